// Text measuring for auto-sized controls with the same font the painter draws with.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "services/TextMetrics.h"

namespace numabe::qt {

class QtTextMetrics : public ITextMetrics {
 public:
  // Width of the line and its height (ascent plus descent) in the game's default font at
  // fontSize pixels.
  TextSize Measure(const std::u16string& text, float fontSize) override;

 private:
  // Lines measured before, by size and text (the default font is the same all session). The game sets the same texts again at every turn
  // of its timer (the answer field, the leaves), and shaping a line costs far more than this
  // look-up; a few hundred lines are all a session shows, so the memory is simply emptied when
  // it grows past that.
  std::map<std::pair<float, std::u16string>, TextSize> known_;
};

}  // namespace numabe::qt
