// Hands the heap's free pages back to the system now and then, so the game's memory stays level over a long session.
#pragma once

class QObject;

namespace numabe::qt {

// For as long as owner lives, looks every half minute at how much of the C library's heaps no
// object holds, and when that has come to a megabyte or more, hands their free pages back to the
// system (malloc_trim). Small blocks that live on (strings, table entries, Qt's glyphs) keep the
// heaps from shrinking by themselves, so the space freed between them would otherwise stay with
// the game for good.
void TrimHeapNowAndThen(QObject& owner);

}  // namespace numabe::qt
