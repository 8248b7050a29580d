// On request (NUMABE_REPORT_FIRST_FRAME=1, NUMABE_REPORT_PAINTS=1), tells on standard error when a window showed its first painted frame, and what each paint covered.
#pragma once

class QWidget;

namespace numabe::qt {

// When the environment has NUMABE_REPORT_FIRST_FRAME=1, watches window and, once its first paint
// has been handed to the display, prints one line to standard error:
//   first frame: 0.150 s after the process started, 52.1 ms of CPU (38.4 on the window's thread), at 1712345678.123456 s
// The seconds since the process started count in the kernel's clock ticks (10 ms); the wall-clock
// time lets a script that noted its own launch time measure more finely. The processor time is
// that of all the process's threads, and of the window's own, until then. Otherwise does nothing.
void ReportFirstFrame(QWidget& window);

// When the environment has NUMABE_REPORT_PAINTS=1, prints one line to standard error for every
// paint of window, with the pixels Qt asked it to paint, so a measuring script can see what the
// real window repaints and how often:
//   paint: 123.456789 s, 14112 pixels in 1 rectangles
// Otherwise does nothing.
void ReportPaints(QWidget& window);

}  // namespace numabe::qt
