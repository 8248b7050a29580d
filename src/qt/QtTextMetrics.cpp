// Measures one line of text with QFontMetricsF of the game's default font.
#include "qt/QtTextMetrics.h"

#include <QFontMetricsF>
#include <QString>

#include "qt/GameFont.h"

namespace numabe::qt {

TextSize QtTextMetrics::Measure(const std::u16string& text, float fontSize) {
  QFontMetricsF metrics(GameFont({}, fontSize));
  if (text.empty()) return {0, static_cast<float>(metrics.height())};
  return {static_cast<float>(metrics.horizontalAdvance(QString::fromStdU16String(text))),
          static_cast<float>(metrics.height())};
}

}  // namespace numabe::qt
