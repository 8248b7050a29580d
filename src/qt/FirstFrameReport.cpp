// Printing the time of a window's first painted frame, for measuring the start-up from outside.
#include "qt/FirstFrameReport.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace numabe::qt {
namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Seconds since this process was started, from its start time in /proc (in clock ticks since
// boot); negative when that cannot be read.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // After the name come the state (field 3) and so on; the start time is field 22.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  return Seconds(CLOCK_BOOTTIME) - double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      watched->removeEventFilter(this);
      // The paint runs inside the window's repaint, which hands the frame to the display after
      // the paint event returns; a zero timer fires once that is done.
      QTimer::singleShot(0, this, [this] {
        // The processor time is steadier than the wall clock on a busy machine: what the start-up
        // itself cost, all threads and the window's own, whatever else ran on the same cores.
        std::fprintf(stderr, "first frame: %.3f s after the process started, %.1f ms of CPU (%.1f on the window's thread), at %.6f s\n",
                     SecondsSinceProcessStart(), Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1e3,
                     Seconds(CLOCK_THREAD_CPUTIME_ID) * 1e3, Seconds(CLOCK_REALTIME));
        std::fflush(stderr);
        deleteLater();
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    long long pixels = 0;
    for (const QRect& r : region) pixels += static_cast<long long>(r.width()) * r.height();
    std::fprintf(stderr, "paint: %.6f s, %lld pixels in %d rectangles\n", Seconds(CLOCK_REALTIME), pixels,
                 static_cast<int>(region.rectCount()));
    std::fflush(stderr);
    return false;
  }
};

bool Wanted(const char* variable) {
  const char* wanted = std::getenv(variable);
  return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

}  // namespace

void ReportPaints(QWidget& window) {
  if (Wanted("NUMABE_REPORT_PAINTS")) new PaintWatch(window);
}

void ReportFirstFrame(QWidget& window) {
  if (Wanted("NUMABE_REPORT_FIRST_FRAME")) new FirstPaintWatch(window);
}

}  // namespace numabe::qt
