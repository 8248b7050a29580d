// Program entry: builds the game on the Qt host, with real sound and real speech, and runs it.
#include <QApplication>
#include <QTimer>

#include <atomic>
#include <csignal>

#include "qt/FirstFrameReport.h"
#include "qt/GameSetup.h"

namespace {

// A polite stop from outside (logout, kill) closes the window the normal way.
std::atomic<bool> g_stopRequested{false};
extern "C" void RequestStop(int) { g_stopRequested = true; }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("NumabeTokagesan"));

  numabe::qt::GameSetup game;
  if (!game.Start()) return 1;
  numabe::qt::GameWindow& window = game.Window();

  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  QTimer stopWatch;
  QObject::connect(&stopWatch, &QTimer::timeout, [&] {
    if (g_stopRequested.exchange(false)) window.close();
  });
  stopWatch.start(100);

  // Start-up can be measured from outside: NUMABE_REPORT_FIRST_FRAME=1 (see bench/startup.sh).
  numabe::qt::ReportFirstFrame(window);
  window.show();
  return app.exec();
}
