// Measures texts for controls that size themselves to their text.
#pragma once
#include <string>

namespace numabe {

struct TextSize {
  float width = 0;
  float height = 0;
};

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  // Size of one line of text in the game's font at the given point size.
  virtual TextSize Measure(const std::u16string& text, float fontSize) = 0;
};

}  // namespace numabe
