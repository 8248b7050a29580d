// Program entry: builds the game on the Qt host, with real sound and real speech, and runs it.
#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "qt/CarryZip.h"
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
  // What each repaint covers can be measured too: NUMABE_REPORT_PAINTS=1 (see bench/cpu_at_rest.sh).
  numabe::qt::ReportPaints(window);
  window.show();
  const int status = app.exec();
  // Files carried in from another computer replaced the saved games: the game starts again from them.
  if (numabe::qt::RestartAsked()) {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  }
#ifdef NUMABE_SANITIZED
  // A sanitizer build takes everything down in order, so its checks see the whole program's end.
  return status;
#else
  // The window has closed and its close saved the game, each file flushed to disk and renamed into
  // place before the close returned. Nothing left holds anything the player would miss: the
  // process ends here, and the system takes back the audio device, the display connection and the
  // memory, rather than the player waiting for SDL's audio thread to wind down and every object to
  // be freed one by one.
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}
