// What the page shows of the game, as JSON, for the browser tests to wait on and to click by.
#pragma once
#include <string>

#include "app/Unit1.h"

namespace numabe::web {

// The message bar, the answer and written-form fields, the counters, whether the title runs, whether
// the host is idle (waits for the player in its own loop: see WebHost::Idle) and whether the snail
// is ready for a click (idle, and not while the game waits for the voice, which drops clicks), the
// buttons and toggles with their places and states, and the board's cells (kana, question slot,
// kana number, the leaf's place), all in scene coordinates; the keyboard's leaf cursor, and the
// name of the control the keyboard acts on (focused, may be null).
std::string GameReport(const TForm1& form, const scene::Control* focused, bool idle);

}  // namespace numabe::web
