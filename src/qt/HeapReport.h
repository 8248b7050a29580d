// On request (NUMABE_REPORT_HEAP=1), tells on standard error every few seconds what the C library's allocator holds.
#pragma once

class QObject;

namespace numabe::qt {

// When the environment has NUMABE_REPORT_HEAP=1, prints one line to standard error every five
// seconds for as long as owner lives, so a measuring script can tell the memory the program's
// objects hold from what the allocator keeps for it:
//   heap: 12.345 MiB in use, 16.666 MiB held (10.123 in its heaps, 3.210 of them free; 6.543 mapped alone)
// "In use" is what the program's objects hold; "held" what the allocator has taken from the system
// for them: its heaps, with the part of them no object holds (whose pages the game hands back now
// and then, see HeapTrim.h, so that part need not be resident), and the large blocks it maps one
// by one and hands back as soon as they are freed.
// Otherwise does nothing.
void ReportHeap(QObject& owner);

}  // namespace numabe::qt
