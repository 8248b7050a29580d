// The real game window: paints the scene, turns mouse clicks and keys into control clicks, drives
// the scene's virtual clock from real time, and shows the scene scaled in full screen.
#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/HostStep.h"
#include "scene/KeyboardFocus.h"
#include "qt/ScenePainter.h"
#include "qt/X11Frames.h"
#include "scene/Scene.h"

namespace numabe::qt {

// The uniform scale and offset that fit a scene of the given size into an area, centred.
QTransform FitTransform(QSizeF scene, QSize area);

class GameWindow : public QWidget {
 public:
  // Shows what escaped a game event handler; by default a critical message box.
  using ErrorReport = std::function<void(const std::string& what)>;

  // A fixed-size window with only close and minimize buttons, centred on the primary screen when
  // first shown. It shows nothing until a scene is set. F11 (or the window manager) puts it in
  // full screen; F11 or Escape brings it back.
  explicit GameWindow(const QString& caption, QWidget* parent = nullptr);
  ~GameWindow() override;

  // Shows scene (owned by the caller; it must outlive the window or be detached with nullptr),
  // sizes the window to the scene's root and starts driving its clock from now on.
  void SetScene(scene::Scene* scene);
  scene::Scene* CurrentScene() const { return scene_; }
  // Starts decoding, on a worker thread, pictures the first frame will show, before the scene that
  // shows them is built and set.
  void Prefetch(const std::vector<std::string>& pictures);

  // Asked when the user closes the window; false keeps it open (the game saves here).
  void SetCanClose(std::function<bool()> canClose) { canClose_ = std::move(canClose); }
  // Runs once after the window has accepted its close.
  void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
  // Runs once, right after the window's first painted frame has gone to the screen.
  void SetOnFirstFrame(std::function<void()> onFirstFrame) { onFirstFrame_ = std::move(onFirstFrame); }
  void SetErrorReport(ErrorReport report);
  // Runs at every mouse button and key pressed on the window, before the window acts on it: what
  // the press may start next (a sound) can get ready while the button is still down.
  void SetOnPress(std::function<void()> onPress) { onPress_ = std::move(onPress); }

  // Advances the scene's clock by the real time since the last tick, repaints if the scene
  // changed and schedules the next tick for the next visible change (Clock::NextChangeDue): every
  // frame while something moves smoothly, each step of a picture strip, a timer tick or an
  // animation end, and none while nothing is due. Safe to call from inside game handlers.
  void Tick();

  // The thread was blocked for ms milliseconds (a sleep): the clock jumps over them without
  // firing anything, so a timer started afterwards waits its full interval. What fell due
  // meanwhile fires at the next tick, once and late.
  void SkipTime(int ms);

  // Runs f as an event handler of the game: an exception escaping it goes to the error report
  // and the program carries on. Returns false when f threw.
  bool RunHandler(const std::function<void()>& f);

  // Paints at once, before returning, what changed in the scene since the last paint: the frame
  // the player is to see before the thread is taken by a blocking call.
  void PaintNow();
  // The scene's change count as of the last paint.
  uint64_t PaintedChanges() const { return paintedChanges_; }

  ScenePainter& Painter() { return painter_; }

  // Full screen shows the whole scene scaled uniformly to the screen and centred on the swamp's
  // colour; leaving it brings back the window of the scene's own size.
  void SetFullScreen(bool on);

  // Where the scene lies in the window: the uniform scale and offset that fit it, centred, into
  // the window's size. The identity when the window has the scene's own size.
  QTransform SceneTransform() const;

  // The control that Space and Enter act on: the board (a control that takes keys itself) when the
  // scene is shown and when a dialog over the window closes, else a button, check box or radio
  // button the Tab has gone to; null while the focused control is disabled or hidden.
  const scene::Control* FocusedControl() const;

 protected:
  // Tab and Shift+Tab walk the painted controls; Qt's own focus chain never sees them.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A full screen asked for by the window manager lifts the fixed size; leaving it restores it.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Schedule();
  // Asks for a paint of what changed; now paints it before returning.
  void RepaintIfChanged(bool now = false);
  // Paints region now and sends it straight to the X server (X11Frames); false when that road is
  // not open, and nothing was painted.
  bool SendToServer(const QRegion& region);
  void PaintScene(QPainter& p, const QRegion& region);
  // Fixes the window's size to the scene's root, or lets it take any size (full screen).
  void FixSizeToScene(bool fixed);
  // The scene root's size in whole pixels.
  QSize SceneSize() const;
  // The scene point under a point of the window.
  QPointF ToScene(QPointF windowPos) const;
  // The control under a scene point; none outside the scene (on the bands around it in full screen).
  const scene::Control* ControlAt(QPointF scenePos) const;
  // Positions are scene points from here on.
  void UpdateHover(QPointF pos);
  // Hover follows where the mouse really is: after a dialog over the window, which took the
  // mouse's moves and its leaving, the point of the last event is out of date.
  void HoverWhereTheMouseIs();
  // The control a pointer at pos acts on: a button's picture stands for the button.
  const scene::Control* Actor(QPointF pos) const;
  void MoveFocus(bool forward);
  // Clicks the focused control the way a mouse click on it would.
  void ActivateFocused();
  // Gives a key to the focused control that takes keys itself, as a game handler.
  void DeliverKey(scene::Control& c, scene::Key key);

  scene::Scene* scene_ = nullptr;
  ScenePainter painter_;
  std::unique_ptr<X11Frames> x11_;  // made at the first timed frame, null off X11
  bool x11Asked_ = false;
  bool sending_ = false;  // the paint event is X11Frames' own
  scene::KeyboardFocus focus_;
  QElapsedTimer realTime_;
  std::vector<scene::Scene::Area> dirtyAreas_;
  int64_t lastTickMs_ = 0;
  QTimer timer_;
  uint64_t paintedChanges_ = 0;
  std::function<bool()> canClose_;
  std::function<void()> onClosed_;
  std::function<void()> onFirstFrame_;
  std::function<void()> onPress_;
  scene::HandlerGuard guard_;
  bool closing_ = false;
  int dialogsClosed_ = 0;  // dialogs over the window closed so far
  bool closed_ = false;
  bool centred_ = false;
  bool sizePending_ = false;  // left full screen; the size is fixed at the next resize
  const scene::Control* pressed_ = nullptr;
  QPointF pressPoint_;  // in the scene
};

}  // namespace numabe::qt
