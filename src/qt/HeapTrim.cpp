// Handing the heap's free pages back to the system now and then.
#include "qt/HeapTrim.h"

#include <QObject>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace numabe::qt {
namespace {

// Seldom enough to cost nothing at rest (the trim itself takes about a millisecond), often enough
// that a question's worth of freed space does not linger.
constexpr int kEveryMs = 30000;
constexpr size_t kWorthTrimming = 1024 * 1024;

void TrimIfWorthIt() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  if (mallinfo2().fordblks >= kWorthTrimming) malloc_trim(0);
#endif
}

}  // namespace

void TrimHeapNowAndThen(QObject& owner) {
  auto* timer = new QTimer(&owner);
  QObject::connect(timer, &QTimer::timeout, &TrimIfWorthIt);
  timer->start(kEveryMs);
}

}  // namespace numabe::qt
