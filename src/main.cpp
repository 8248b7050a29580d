// Program entry: builds the game on the Qt host, with real sound and real speech, and runs it.
#include <QApplication>
#include <QProcess>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>

#include "qt/CarryZip.h"
#include "qt/FirstFrameReport.h"
#include "qt/GameSetup.h"
#include "qt/HeapReport.h"
#include "qt/HeapTrim.h"
#include "qt/StopSignals.h"

namespace {

// Files carried in from another computer replaced the saved games: the game starts again from them.
void StartAgainIfAsked() {
  if (numabe::qt::RestartAsked()) {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  }
}

// The game's window has closed and its close saved the game, each file flushed to disk and renamed
// into place before the close returned. Nothing left holds anything the player would miss: the
// process ends here, and the system takes back the audio device, the display connection and the
// memory, rather than the player waiting for SDL's audio thread to wind down, Qt's event loop to
// come round and every object to be freed one by one. A sanitizer build takes everything down in
// order instead, so its checks see the whole program's end.
[[maybe_unused]] void EndNow(int status) {
  StartAgainIfAsked();
  std::fflush(nullptr);
  std::_Exit(status);
}

// Blocks at least this large get a mapping of their own (see main).
constexpr int kOwnMappingFrom = 32 * 1024;

}  // namespace

int main(int argc, char* argv[]) {
  // Each thread that allocates (Qt's painting pool, the picture decoder, every proverb's voice) would
  // otherwise get a heap of its own from the C library, each keeping what it once held: over an
  // afternoon of play they add up to many megabytes that no cache owns. Two heaps are plenty for
  // the few threads at work at once.
  mallopt(M_ARENA_MAX, 2);
  // The painter's images (pictures scaled for the screen, kana, their tints and glow halos, most of
  // them 16 to 200 KiB) come and go as its caches turn over. Left to itself, the C library maps
  // such blocks on their own only until the first one is freed; from then on it carves them out of
  // its heaps, between small objects that live on (strings, table entries, Qt's glyphs), and the
  // holes they leave behind are not handed back by themselves: the heap grew by about a megabyte
  // every ten minutes of play while what the objects held stayed the same. Blocks from this size
  // up are mapped on their own and returned the moment they are freed.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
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
  // What the heaps free between the blocks that stay goes back to the system now and then.
  numabe::qt::TrimHeapNowAndThen(window);
  // And what the allocator holds over a long session: NUMABE_REPORT_HEAP=1 (see bench/memory_soak.sh).
  numabe::qt::ReportHeap(window);
#ifndef NUMABE_SANITIZED
  // At once when the window has closed, not after the event loop has wound down.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, [] { EndNow(0); });
#endif
  window.show();
  const int status = app.exec();
#ifdef NUMABE_SANITIZED
  StartAgainIfAsked();
  return status;
#else
  EndNow(status);
#endif
}
