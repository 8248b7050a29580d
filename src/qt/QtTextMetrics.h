// Text measuring for auto-sized controls with the same font the painter draws with.
#pragma once
#include <string>

#include "services/TextMetrics.h"

namespace numabe::qt {

class QtTextMetrics : public ITextMetrics {
 public:
  // Width of the line and its height (ascent plus descent) in the game's default font at
  // fontSize pixels.
  TextSize Measure(const std::u16string& text, float fontSize) override;
};

}  // namespace numabe::qt
