// The written form of a completed proverb: shown with its furigana, cleared, and heard again.
#include <string>

#include "app/Unit1.h"
#include "scene/RubyLayout.h"

namespace numabe {

namespace {
constexpr float kSeikaiFontSize = 18;
// Room kept free before the score panel, so the written form's glow never reaches its labels.
constexpr float kSeikaiGap = 8;
// The button over the written form reaches this far past it, so its ring leaves the glyphs room.
constexpr float kKikinaoshiPad = 3;
}  // namespace

std::vector<RubySpan> TForm1::FuriganaOf(int n) const {
  if (n >= 1 && n <= kCatalogueSize) return BuiltInFurigana(n);
  return SplitFurigana(WrittenFormOf(n), ReadingOf(n));
}

void TForm1::ShowSeikai(int32_t n) {
  SeikaiBun = WrittenFormOf(n);
  SeikaiBunNo = n;
  const float room = Rectangle2->X() - RectSeikai->X() - kSeikaiGap;
  const scene::RubyLine line =
      scene::LayOutRubyLine(SeikaiBun, FuriganaOf(n), kSeikaiFontSize, room,
                            [this](const std::u16string& text, float size) { return scene_.MeasureText(text, size); });
  TextSeikai->SetFontSize(line.fontSize);
  TextSeikai->SetText(SeikaiBun);
  TextSeikai->SetPosition(0, line.textY);

  while (TextFurigana.size() < line.rubies.size()) {
    auto& ruby = scene_.Make<scene::Text>(*RectSeikai, "TextFurigana" + std::to_string(TextFurigana.size()));
    ruby.SetColor(TextSeikai->Color());
    ruby.SetGlowColor(TextSeikai->GlowColor());
    ruby.SetHorzAlign(scene::TextAlign::Leading);
    ruby.SetHitTest(false);
    ruby.SetAutoSize(true);
    TextFurigana.push_back(&ruby);
  }
  for (std::size_t i = 0; i < TextFurigana.size(); ++i) {
    scene::Text& ruby = *TextFurigana[i];
    const bool used = i < line.rubies.size();
    ruby.SetVisible(used);
    if (!used) {
      ruby.SetText(u"");
      continue;
    }
    ruby.SetFontSize(line.rubyFontSize);
    ruby.SetText(line.rubies[i].text);
    ruby.SetPosition(line.rubies[i].x, 0);
  }

  RectSeikai->SetVisible(true);
  RectSeikai->SetSize(line.width, line.height);
  // Over all of it, so a click on a reading or between the kanji speaks the proverb as well.
  BtnKikinaoshi->SetBounds(-kKikinaoshiPad, -kKikinaoshiPad, line.width + 2 * kKikinaoshiPad,
                           line.height + 2 * kKikinaoshiPad);
  BtnKikinaoshi->BringToFront();
  BtnKikinaoshi->SetEnabled(n >= 1 && n <= kCatalogueSize);  // the player's own are never spoken
}

void TForm1::ClearSeikai() {
  SeikaiBun.clear();
  SeikaiBunNo = 0;
  TextSeikai->SetText(u"");
  for (scene::Text* ruby : TextFurigana) {
    ruby->SetText(u"");
    ruby->SetVisible(false);
  }
  RectSeikai->SetVisible(false);
}

void TForm1::BtnKikinaoshiClick(scene::Control&) {
  const ShownOnReturn shown(*this);
  if (kikinaoshichu_ || !RectSeikai->Visible() || SeikaiBunNo < 1 || SeikaiBunNo > kCatalogueSize) return;
  kikinaoshichu_ = true;
  Speak(SpeakMoji[SeikaiBunNo]);
  kikinaoshichu_ = false;
}

}  // namespace numabe
