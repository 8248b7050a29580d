// Speech that keeps the game window alive: the window is painted before the first sample and keeps
// repainting while the voice plays, but takes no input.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "services/Speech.h"

namespace numabe::qt {

class GameWindow;

// While it lives, the application takes no clicks, keys or wheel turns: they are dropped, never
// kept to act afterwards. Only the game window, when given, still gets its mouse buttons: its scene
// is held meanwhile and keeps the last click for the game to judge once the wait is over. A window
// asked to close meanwhile (its title bar, a stop from outside) is closed once the hold ends, so no
// close can run in the middle of a game handler.
class InputHold : public QObject {
 public:
  explicit InputHold(QWidget* gameWindow = nullptr);
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> gameWindow_;
  std::vector<QPointer<QWidget>> closeAsked_;
};

// Wraps the real speech. PlaySync paints what the game just changed, then speaks on a worker
// thread while this thread runs the event loop under an InputHold: the window repaints when
// uncovered or moved and never looks hung, and the game, whose scene is held for the speech, takes
// no step until it returns after the speech has ended.
class WindowSpeech final : public ISpeech {
 public:
  WindowSpeech(GameWindow& window, ISpeech& inner) : window_(window), inner_(inner) {}
  bool Create() override { return inner_.Create(); }
  void PlaySync(const std::u16string& notation, int speed) override;
  void Release() override { inner_.Release(); }

 private:
  GameWindow& window_;
  ISpeech& inner_;
  bool speaking_ = false;
};

}  // namespace numabe::qt
