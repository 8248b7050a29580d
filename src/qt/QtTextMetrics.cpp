// Measures one line of text with QFontMetricsF of the game's default font, once per size and text.
#include "qt/QtTextMetrics.h"

#include <QFontMetricsF>

#include "qt/GameFont.h"

namespace numabe::qt {
namespace {

constexpr size_t kMostKnown = 512;

}  // namespace

TextSize QtTextMetrics::Measure(const std::u16string& text, float fontSize) {
  std::pair<float, std::u16string> key(fontSize, text);
  if (auto known = known_.find(key); known != known_.end()) return known->second;
  QFontMetricsF metrics(GameFont({}, fontSize));
  const TextSize size{text.empty() ? 0.0f : static_cast<float>(metrics.horizontalAdvance(QString::fromStdU16String(text))),
                      static_cast<float>(metrics.height())};
  if (known_.size() >= kMostKnown) known_.clear();
  known_.emplace(std::move(key), size);
  return size;
}

}  // namespace numabe::qt
