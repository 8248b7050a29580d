// Program entry: builds the game on the Qt host, with real sound and real speech, and runs it.
#include <QApplication>

#include "qt/FirstFrameReport.h"
#include "qt/GameSetup.h"
#include "qt/StopSignals.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("NumabeTokagesan"));

  numabe::qt::GameSetup game;
  if (!game.Start()) return 1;
  numabe::qt::GameWindow& window = game.Window();

  // A polite stop from outside (logout, kill) closes the window the normal way, which saves.
  numabe::qt::StopSignals stop([&window] { window.close(); });

  // Start-up can be measured from outside: NUMABE_REPORT_FIRST_FRAME=1 (see bench/startup.sh).
  numabe::qt::ReportFirstFrame(window);
  window.show();
  return app.exec();
}
