// The real services of the Qt host: modal dialogs, the event pump, folders and the random source.
#pragma once
#include <QString>
#include <random>
#include <string>
#include <vector>

#include "services/Dialogs.h"
#include "services/EventPump.h"
#include "services/Folders.h"
#include "services/Random.h"

class QWidget;

namespace numabe::qt {

class GameWindow;

// Modal message boxes centred over the game window, titled with its caption, with Japanese
// buttons. A message given while the window has not been shown yet (at start-up, before the title
// board is laid) is kept until ShowKept, which the start-up calls once the window shows the title:
// never alone on the desktop, never over a half-built board. A question cannot wait for its
// answer, so one asked that early shows the window first.
class QtDialogs : public IDialogs {
 public:
  explicit QtDialogs(QWidget& window) : window_(window) {}
  // A message with an OK button.
  void ShowMessage(const std::u16string& text) override;
  // はい / いいえ; Escape or closing the box is Cancelled.
  Answer Ask(const std::u16string& text) override;

  // Whether messages wait for ShowKept.
  bool HasKept() const { return !kept_.empty(); }
  // Shows the kept messages over the window one after another, in the order they were given, and
  // returns when the last is closed. A message given meanwhile (the window is visible now) is shown
  // at once, after the one it came under.
  void ShowKept();

 private:
  QWidget& window_;
  std::vector<std::u16string> kept_;
};

// Lets waiting loops of the game see events and animation time pass.
class QtEventPump : public IEventPump {
 public:
  explicit QtEventPump(GameWindow& window) : window_(window) {}
  // Processes pending Qt events, then ticks the window's clock; when that changed nothing it
  // naps a few milliseconds so a waiting loop does not spin the processor.
  void ProcessMessages() override;
  // Waits with the scene held and input held off, the window still painting: the clock passes the
  // time without firing anything, and what fell due meanwhile fires at the next tick.
  void Sleep(int ms) override;

 private:
  GameWindow& window_;
};

// The folder that holds the game's Data folder when the program lives in executableFolder: that
// folder itself when Data lies beside the executable (the build tree), else the installed share
// folder reached by dataFromExecutable (for example "../share/numabe-tokagesan") when Data lies
// there; with neither, the executable's folder, so missing files are reported where the build
// puts them. Absolute and clean, with a trailing '/'.
QString FolderHoldingData(const QString& executableFolder, const QString& dataFromExecutable);

// Where the game's files are, UTF-8: the folder holding Data and the user's documents folder.
class QtFolders : public IFolders {
 public:
  // The folder holding Data, beside the executable or installed (see FolderHoldingData).
  std::string ExecutableFolder() override;
  std::string DocumentsFolder() override;
};

// One Mersenne Twister, seeded from the clock by Randomize.
class ClockRandom : public IRandom {
 public:
  void Randomize() override;
  // 0 .. n-1; 0 when n < 1.
  int Uniform(int n) override;

 private:
  std::mt19937 gen_;
};

}  // namespace numabe::qt
