// The status labels written from the state, their number format and the score badge.
#include <algorithm>
#include <string>

#include "app/StatusTexts.h"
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

TStatusTexts StatusTexts(const TRecordFields& game, bool title) {
  // No question has been posed on the title's board, during the title or after it: no hints.
  title = title || IsTitleBoard(game);
  return {
      .Score = u"得点:" + ZeroPad(game.Score, 6),
      .HighScore = u"最高得点:" + ZeroPad(game.HighScore, 6),
      .SeikaiCount = u"正解:" + ZeroPad(game.SeikaiCount, 2),
      .FuseikaiCount = u"不正解:" + ZeroPad(game.FuseikaiCount, 2),
      .RenzokuFuseikaiCount = u"連続不正解:" + ZeroPad(game.RenzokuFuseikaiCount, 2),
      // Hints paid for beyond the free ones leave none.
      .HintCount = u"ヒント:" + ZeroPad(title ? 0 : std::max(0, game.NN - game.UseHintCount), 2),
  };
}

void TForm1::RefreshStatus(ScoreLabels scores) {
  const TStatusTexts texts = StatusTexts(*this, Title);
  if (scores.score) LblScore->SetText(texts.Score);
  if (scores.highScore) LblHighScore->SetText(texts.HighScore);
  LblSeikaiCount->SetText(texts.SeikaiCount);
  LblFuseikaiCount->SetText(texts.FuseikaiCount);
  // From the third miss in a row the count blinks, anew with each further miss; below three it
  // stands still in its own colour.
  const bool missedAgain = LblRenzokuFuseikaiCount->Str() != texts.RenzokuFuseikaiCount;
  LblRenzokuFuseikaiCount->SetText(texts.RenzokuFuseikaiCount);
  if (RenzokuFuseikaiCount >= 3) {
    if (missedAgain || !ColorAniRenzokuFuseikai->Running()) ColorAniRenzokuFuseikai->Start();
  } else {
    ColorAniRenzokuFuseikai->Stop();
    LblRenzokuFuseikaiCount->SetColor(colors::Azure);
  }
  LblHintCount->SetText(texts.HintCount);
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
  const ShownOnReturn shown(*this);
  RectGetScore->SetVisible(false);
  RefreshStatus({.score = true});
}

}  // namespace numabe
