// The game's fonts: one default family for every text, and a fallback when a family is missing.
#pragma once
#include <QFont>
#include <string>

namespace numabe::qt {

// The family every text uses unless a control names its own.
inline constexpr const char* kDefaultFontFamily = "Noto Sans CJK JP";

// A font of family (UTF-8; empty or not installed means the game's default family, and that in
// turn falls back to the system's font) at a size in pixels.
QFont GameFont(const std::string& family, float pixelSize);

}  // namespace numabe::qt
