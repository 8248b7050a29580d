// What the browser's own Japanese voice is given for a notation, and how fast it speaks.
#pragma once
#include <string>

#include "sound/AccentPlan.h"

namespace numabe::web {

// The kana of the plan as they are pronounced, one accent phrase after another with a space
// between them, 、 and 。 where the notation pauses. The browser's voice takes no accent marks,
// so the phrase breaks are what it gets of the notation's accent: it gives each phrase the accent
// its own dictionary knows for those kana, and never reads a kanji of the written form another way
// than the game's reading (the child hears exactly the kana just spelled).
std::u16string VoiceText(const AccentPlan& plan);

// The browser voice's rate (1 = its own) for a speed (100 = normal): about the child's pace the
// espeak scripts keep.
double VoiceRate(int speed);

// How many morae the plan has; the page bounds its wait for a voice by it.
int MoraCount(const AccentPlan& plan);

}  // namespace numabe::web
