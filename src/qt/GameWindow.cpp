// The game window: real time into the virtual clock, mouse and keys into control clicks, the scene
// onto the screen, and the application's last word on errors that escape the game's handlers.
#include "qt/GameWindow.h"
#include "qt/GameMessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace numabe::qt {
namespace {

constexpr int kFrameMs = 16;  // about 60 frames a second while anything animates
constexpr int64_t kLongestWaitMs = 24 * 60 * 60 * 1000;
// The swamp's own dark green, as at the background picture's lower corners: shown around the scene
// where the screen's shape differs from it, so the picture seems to go on.
const QColor kSwampColour(0x12, 0x25, 0x22);

}  // namespace

GameWindow::GameWindow(const QString& caption, QWidget* parent) : QWidget(parent) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Without a child widget to hold it, the window itself must take the keyboard focus.
  setFocusPolicy(Qt::StrongFocus);
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  SetErrorReport({});
}

GameWindow::~GameWindow() { timer_.stop(); }

void GameWindow::SetErrorReport(ErrorReport report) {
  if (report) {
    guard_.SetReport(std::move(report));
    return;
  }
  guard_.SetReport([this](const std::string& what) {
    GameMessageBox::Tell(this, QMessageBox::Critical, windowTitle(), QString::fromUtf8(what));
  });
}

void GameWindow::SetScene(scene::Scene* scene) {
  scene_ = scene;
  scene::ResetForScene(scene_, pressed_, focus_, painter_);
  paintedChanges_ = 0;
  if (!scene_) {
    timer_.stop();
    update();
    return;
  }
  sizePending_ = false;
  // A second click on a button within the desktop's double-click interval acts as nothing.
  scene_->SetDoubleClickInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  FixSizeToScene(!isFullScreen());
  // The pictures decode on a worker while the window comes up.
  painter_.Prefetch(*scene_, devicePixelRatioF());
  realTime_.start();
  lastTickMs_ = 0;
  update();
  Schedule();
}

void GameWindow::Prefetch(const std::vector<std::string>& pictures) { painter_.PrefetchPictures(pictures); }

bool GameWindow::RunHandler(const std::function<void()>& f) { return guard_.Run(f); }

void GameWindow::Tick() {
  if (!scene_ || guard_.Reporting() || closed_) return;
  // A handler may open a modal dialog; its event loop keeps the clock going, so the game's
  // timers keep ticking under a dialog. Schedule() below sets the real next wake-up.
  timer_.start(kFrameMs);
  const int64_t now = realTime_.elapsed();
  int64_t lapse = std::max<int64_t>(0, now - lastTickMs_);
  // Taken before advancing: a handler that pumps events ticks again for its own time only.
  lastTickMs_ = now;
  scene::StepClock(scene_->TheClock(), lapse, guard_);
  // Painted before returning rather than handed to Qt to paint later: a frame costs one pass of
  // the event loop, not two, which is most of what a flashing kana costs.
  RepaintIfChanged(true);
  Schedule();
}

void GameWindow::SkipTime(int ms) {
  if (!scene_ || ms <= 0) return;
  scene_->TheClock().Skip(ms);
  lastTickMs_ = std::min(lastTickMs_ + ms, static_cast<int64_t>(realTime_.elapsed()));
}

void GameWindow::Schedule() {
  if (!scene_ || closed_) {
    timer_.stop();
    return;
  }
  auto& clock = scene_->TheClock();
  // Wake for the next timer tick, animation end or visible step: every frame while something
  // moves smoothly, a few times a second for the snail's crawl, not at all when nothing is due.
  const int64_t due = clock.NextChangeDue();
  if (due < 0) {
    timer_.stop();  // nothing scheduled: sleep until the user does something
    return;
  }
  const int64_t wait = due <= clock.Now() ? kFrameMs : std::min<int64_t>(due - clock.Now(), kLongestWaitMs);
  timer_.start(static_cast<int>(wait));
}

void GameWindow::RepaintIfChanged(bool now) {
  if (!scene_ || scene_->ChangeCount() == paintedChanges_) return;
  // Only the areas that changed are painted again: a flashing kana or the crawling snail costs
  // the pixels of one leaf, not of the whole window.
  const QRegion region = ChangedRegion(*scene_, SceneTransform(), rect(), dirtyAreas_);
  if (!now || !isVisible()) {
    update(region);
    return;
  }
  if (!SendToServer(region)) repaint(region);
  // What an earlier tick handed to Qt to paint later waits as a posted update request, and the
  // areas it changed are no longer in the scene's list: it is painted now too.
  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
  // Nothing this call had to paint shows in the window (it lies outside it): the screen is up to
  // date.
  if (region.isEmpty()) paintedChanges_ = scene_->ChangeCount();
}

bool GameWindow::SendToServer(const QRegion& region) {
  if (x11_ && internalWinId() != x11_->Drawable()) {
    x11_.reset();  // the native window was made again: ask afresh
    x11Asked_ = false;
  }
  if (!x11Asked_) {
    x11Asked_ = true;
    x11_ = X11Frames::For(*this);
  }
  if (!x11_ || region.isEmpty() || !x11_->Ready()) return false;
  // Handed to the window as a paint event of its own, so that what watches the window's paints
  // (the paint report, the first frame's) sees these frames too.
  QPaintEvent event(region);
  sending_ = true;
  QCoreApplication::sendEvent(this, &event);
  sending_ = false;
  return true;
}

void GameWindow::PaintNow() { RepaintIfChanged(true); }

void GameWindow::FixSizeToScene(bool fixed) {
  if (!fixed) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return;
  }
  if (scene_) setFixedSize(SceneSize());
}

QSize GameWindow::SceneSize() const {
  if (!scene_) return {};
  return QSize(std::max(1, static_cast<int>(std::ceil(scene_->Root().Width()))),
               std::max(1, static_cast<int>(std::ceil(scene_->Root().Height()))));
}

void GameWindow::SetFullScreen(bool on) {
  if (on == isFullScreen()) return;
  if (on) {
    // Lifted before asking: a window manager may refuse full screen to a window of fixed size.
    sizePending_ = false;
    FixSizeToScene(false);
    showFullScreen();
  } else {
    showNormal();
  }
}

void GameWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (isFullScreen()) {
    // Full screen asked for by the window manager itself: the scene now fits whatever size it gives.
    sizePending_ = false;
    FixSizeToScene(false);
  } else if (scene_ && size() != SceneSize()) {
    // Fixed once the window manager has given the normal window back its place and size; fixing
    // it now would put a window of the scene's size where the full screen began, in the corner.
    sizePending_ = true;
  } else {
    FixSizeToScene(true);
  }
  update();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sizePending_ && !isFullScreen()) {
    sizePending_ = false;
    FixSizeToScene(true);
  }
}

QTransform FitTransform(QSizeF scene, QSize area) {
  if (scene.width() <= 0 || scene.height() <= 0 || area.isEmpty()) return {};
  const double scale = std::min(area.width() / scene.width(), area.height() / scene.height());
  // Whole pixels for the offset, so the scene's edges fall on pixel edges.
  const double left = std::round((area.width() - scene.width() * scale) / 2);
  const double top = std::round((area.height() - scene.height() * scale) / 2);
  return QTransform(scale, 0, 0, scale, left, top);
}

QTransform GameWindow::SceneTransform() const {
  if (!scene_ || size() == SceneSize()) return {};
  return FitTransform(QSizeF(scene_->Root().Width(), scene_->Root().Height()), size());
}

QPointF GameWindow::ToScene(QPointF windowPos) const { return SceneTransform().inverted().map(windowPos); }

const scene::Control* GameWindow::ControlAt(QPointF pos) const {
  if (!scene_ || pos.x() < 0 || pos.y() < 0 || pos.x() >= scene_->Root().Width() || pos.y() >= scene_->Root().Height())
    return nullptr;
  return scene_->ControlAt(static_cast<float>(pos.x()), static_cast<float>(pos.y()));
}

void GameWindow::PaintScene(QPainter& p, const QRegion& region) {
  paintedChanges_ = scene_->ChangeCount();
  // Asked afresh: the game may have disabled or hidden the focused control since the last paint.
  painter_.SetFocused(focus_.Focused(*scene_));
  painter_.PaintWindow(p, *scene_, SceneTransform(), region, kSwampColour);
}

void GameWindow::paintEvent(QPaintEvent* event) {
  if (sending_) {
    x11_->Send(event->region(), [this](QPainter& p, const QRegion& region) { PaintScene(p, region); });
    return;
  }
  if (x11_) x11_->PaintedByQt(event->region());
  QPainter p(this);
  if (!scene_) {
    p.fillRect(event->rect(), kSwampColour);
    return;
  }
  PaintScene(p, event->region());
  // The frame reaches the display once this paint returns; a zero timer runs after that.
  if (onFirstFrame_) QTimer::singleShot(0, this, std::exchange(onFirstFrame_, nullptr));
}

const scene::Control* GameWindow::Actor(QPointF pos) const {
  return scene::Scene::ActingControl(ControlAt(pos));
}

void GameWindow::UpdateHover(QPointF pos) {
  const scene::Control* actor = Actor(pos);
  // Only controls that look different under the mouse are tracked, so moving over the board does
  // not repaint anything.
  if (actor && actor->Kind() != scene::ControlKind::Button && actor->Kind() != scene::ControlKind::CheckBox &&
      actor->Kind() != scene::ControlKind::RadioButton)
    actor = nullptr;
  if (actor != painter_.Hovered()) {
    painter_.SetHovered(actor);
    update();
  }
}

void GameWindow::mousePressEvent(QMouseEvent* event) {
  if (onPress_) onPress_();
  if (event->button() != Qt::LeftButton || !scene_ || closed_) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressPoint_ = ToScene(event->position());
  pressed_ = ControlAt(pressPoint_);
  painter_.SetPressed(Actor(pressPoint_));
  UpdateHover(pressPoint_);
  update();
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const scene::Control* pressed = pressed_;
  pressed_ = nullptr;
  painter_.SetPressed(nullptr);
  update();
  if (!pressed || !scene_ || closed_) return;
  const QPointF at = ToScene(event->position());
  if (ControlAt(at) != pressed) return;
  // Bring the clock up to now first, so whatever the click starts starts at the real time. The
  // click was meant for the button as the window showed it: when what fell due changes it (the
  // playback's last kana lands and 中止 turns back into 正解例), the click is dropped rather than
  // taken as the other button's.
  const std::vector<std::string> face = scene::FaceOf(Actor(pressPoint_));
  Tick();
  if (!scene_ || closed_) return;
  if (scene::FaceOf(Actor(pressPoint_)) != face) {
    UpdateHover(at);
    return;
  }
  const int dialogsClosed = dialogsClosed_;
  RunHandler([&] { scene_->ClickAt(static_cast<float>(pressPoint_.x()), static_cast<float>(pressPoint_.y())); });
  RepaintIfChanged();
  Schedule();
  if (dialogsClosed_ == dialogsClosed) {
    UpdateHover(at);
  } else {
    HoverWhereTheMouseIs();  // the click opened a dialog (the editor): the mouse has moved on since
  }
}

void GameWindow::HoverWhereTheMouseIs() {
  if (!scene_) return;
  const QPoint local = mapFromGlobal(QCursor::pos());
  if (rect().contains(local)) {
    UpdateHover(ToScene(QPointF(local)));
  } else if (painter_.Hovered()) {
    painter_.SetHovered(nullptr);
    update();
  }
}

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!scene_) return;
  UpdateHover(ToScene(event->position()));
}

void GameWindow::leaveEvent(QEvent*) {
  if (painter_.Hovered()) {
    painter_.SetHovered(nullptr);
    update();
  }
}

const scene::Control* GameWindow::FocusedControl() const {
  return scene_ ? focus_.Focused(*scene_) : nullptr;
}

bool GameWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowUnblocked && scene_ && !closed_) {
    // A dialog over the window has closed: the keyboard goes back to the board, and the button
    // that opened it loses its light unless the mouse is still over it.
    ++dialogsClosed_;
    focus_.Home(*scene_);
    HoverWhereTheMouseIs();
    update();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      MoveFocus(!back);
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  if (onPress_ && !event->isAutoRepeat()) onPress_();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && !event->isAutoRepeat() &&
      (event->key() == Qt::Key_F11 || (event->key() == Qt::Key_Escape && isFullScreen()))) {
    SetFullScreen(event->key() == Qt::Key_F11 && !isFullScreen());
    event->accept();
    return;
  }
  if (!scene_ || closed_ || scene_->Held() ||
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (scene::Control* board = focus_.Focused(*scene_); board && board->TakesKeys()) {
    std::optional<scene::Key> key;
    switch (event->key()) {
      case Qt::Key_Up: key = scene::Key::Up; break;
      case Qt::Key_Down: key = scene::Key::Down; break;
      case Qt::Key_Left: key = scene::Key::Left; break;
      case Qt::Key_Right: key = scene::Key::Right; break;
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter: key = scene::Key::Activate; break;
      default: break;
    }
    if (key) {
      // A held arrow keeps moving the cursor; a held Space or Enter clicks once, as a held mouse
      // button does, so it never starts another move after this one.
      if (*key != scene::Key::Activate || !event->isAutoRepeat()) DeliverKey(*board, *key);
      event->accept();
      return;
    }
  }
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!focus_.Focused(*scene_)) break;
      // Holding the key down clicks once, as holding the mouse button does.
      if (!event->isAutoRepeat()) ActivateFocused();
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
      const bool forward = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
      // In a radio group the arrow moves to the neighbouring button and selects it.
      if (!focus_.MoveInGroup(*scene_, forward)) break;
      update();
      ActivateFocused();
      event->accept();
      return;
    }
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void GameWindow::MoveFocus(bool forward) {
  if (!scene_ || closed_) return;
  const scene::Control* before = focus_.Focused(*scene_);
  if (focus_.Move(*scene_, forward) != before) update();
}

void GameWindow::ActivateFocused() {
  // Bring the clock up to now first, as a mouse click does; what falls due may disable the control
  // or change what it says, and then the key means nothing.
  const scene::Control* focused = focus_.Focused(*scene_);
  const std::vector<std::string> face = scene::FaceOf(focused);
  Tick();
  if (!scene_ || closed_) return;
  RunHandler([&] {
    scene::Control* c = focus_.Focused(*scene_);
    if (c && c == focused && scene::FaceOf(c) == face) scene_->Deliver(*c);
  });
  RepaintIfChanged();
  Schedule();
}

void GameWindow::DeliverKey(scene::Control& c, scene::Key key) {
  // Bring the clock up to now first, as a click does: a move that has just ended takes the key.
  Tick();
  if (!scene_ || closed_ || focus_.Focused(*scene_) != &c) return;
  RunHandler([&] { scene_->DeliverKey(c, key); });
  RepaintIfChanged();
  Schedule();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {  // a second request while the first is still being answered
    event->ignore();
    return;
  }
  bool allow = true;
  if (canClose_) {
    closing_ = true;
    // A failing close hook is reported and the window still closes: the user must be able to quit.
    RunHandler([&] { allow = canClose_(); });
    closing_ = false;
  }
  if (!allow) {
    event->ignore();
    return;
  }
  event->accept();
  closed_ = true;
  timer_.stop();
  if (onClosed_) RunHandler(onClosed_);
}

void GameWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace numabe::qt
