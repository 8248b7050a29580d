// Printing what the C library's allocator holds, for measuring memory over a long session from outside.
#include "qt/HeapReport.h"

#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace numabe::qt {
namespace {

// A timer owned by the caller's object drives a stateless printer that takes a fresh allocator
// snapshot at each tick.
constexpr int kEveryMs = 5000;

void PrintHeap() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  constexpr double kMiB = 1024.0 * 1024.0;
  // Separately mapped blocks are not counted in uordblks or arena, so hblkhd is added to both: 7
  // MiB used of a 10 MiB arena plus 6 mapped gives 13 in use, 16 held.
  std::fprintf(stderr, "heap: %.3f MiB in use, %.3f MiB held (%.3f in its heaps, %.3f of them free; %.3f mapped alone)\n",
               double(info.uordblks + info.hblkhd) / kMiB, double(info.arena + info.hblkhd) / kMiB,
               double(info.arena) / kMiB, double(info.fordblks) / kMiB, double(info.hblkhd) / kMiB);
  std::fflush(stderr);
#endif
}

}  // namespace

void ReportHeap(QObject& owner) {
  const char* wanted = std::getenv("NUMABE_REPORT_HEAP");
  if (wanted == nullptr || std::strcmp(wanted, "1") != 0) return;
  // The parent deletes the timer, which ends the reports.
  auto* timer = new QTimer(&owner);
  QObject::connect(timer, &QTimer::timeout, &PrintHeap);
  timer->start(kEveryMs);
  // The first timeout comes only after a full interval, so this gives the starting figure.
  PrintHeap();
}

}  // namespace numabe::qt
