// A run of a written text with the reading that stands over it (furigana).
#pragma once
#include <cstddef>
#include <string>

namespace numabe {

// start and length count UTF-16 units of the written text.
struct RubySpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::u16string reading;
  bool operator==(const RubySpan&) const = default;
};

}  // namespace numabe
