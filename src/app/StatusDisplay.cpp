// The status labels' number format and the score badge that flies to the score panel.
#include <string>

#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe {

std::u16string ZeroPad(int32_t value, int32_t width) {
  if (value < 0) return FromUtf8(std::to_string(value));
  int64_t power = 1;
  for (int32_t i = 1; i <= width; ++i) {
    power *= 10;
    if (value / power == 0) {
      return std::u16string(static_cast<size_t>(width - i), u'0') + FromUtf8(std::to_string(value));
    }
  }
  return std::u16string(static_cast<size_t>(width > 0 ? width : 0), u'-');
}

// The score has already changed; the label follows when the badge lands. A new badge during a
// flight restarts the flight at once, and its landing shows the latest score.
void TForm1::ShowScoreBadge(const std::u16string& text, scene::Argb color) {
  TextGetScore->SetText(text);
  RectGetScore->SetFillColor(color);
  RectGetScore->SetPosition(FloatAniGetScore_X->StartValue, FloatAniGetScore_Y->StartValue);
  RectGetScore->SetVisible(true);
  FloatAniGetScore_X->Start();
  FloatAniGetScore_Y->Start();
}

void TForm1::FloatAniGetScore_YFinish(scene::Animation&) {
  RectGetScore->SetVisible(false);
  LblScore->SetText(u"得点:" + ZeroPad(Score, 6));
}

}  // namespace numabe
