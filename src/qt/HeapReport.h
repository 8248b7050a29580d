// On request (NUMABE_REPORT_HEAP=1), tells on standard error every few seconds what the C library's allocator holds.
#pragma once

class QObject;

namespace numabe::qt {

// When the environment has NUMABE_REPORT_HEAP=1, prints one line to standard error every five
// seconds for as long as owner lives, so a measuring script can tell the memory the program's
// objects hold from what the allocator keeps for it:
//   heap: 12.345 MiB in use, 18.765 MiB held in its heaps (4.321 free), 6.543 MiB mapped alone
// "Held in its heaps" is what the allocator's heaps took from the system, "free" the part of it no
// object holds, "mapped alone" the large blocks it maps one by one and hands back when freed.
// Otherwise does nothing.
void ReportHeap(QObject& owner);

}  // namespace numabe::qt
