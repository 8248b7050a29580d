// The two levels of play; they differ in the points, the prices and the easy level's blinking.
#pragma once
#include <string_view>

namespace numabe {

enum class Level { Easy, Hard };

// The level a name stands for, as older callers named it: "Easy" is the easy level, any other
// text the hard one.
inline Level LevelOfName(std::u16string_view name) { return name == u"Easy" ? Level::Easy : Level::Hard; }

}  // namespace numabe
