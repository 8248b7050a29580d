// The rules the game state keeps between events, checked by the random-play tests.
#pragma once
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/StatusTexts.h"
#include "game/FloodFill.h"
#include "game/Scoring.h"
#include "play/PlaySupport.h"

namespace numabe::playtest {

// The leaves without a kana, with the snail's leaf, form one region joined through shared edges.
inline bool EmptyRegionIsOneAroundTheSnail(const TForm1& f) {
  // The fill starts on the snail's leaf whatever it holds (a kana in flight still lies there).
  TBoard map = f.Map;
  return StaysConnected(map, f.NN, f.Mushi.Tate, f.Mushi.Yoko);
}

// The first broken rule of the game state between events, or an empty text.
inline std::string BrokenState(const TForm1& f) {
  std::ostringstream why;
  auto fail = [&why](const std::string& rule) {
    why << rule;
    return why.str();
  };
  if (f.NN < 3 || f.NN > 9) return fail("NN " + std::to_string(f.NN) + " is outside 3..9");
  if (f.LeafCount != f.NN * f.NN) return fail("LeafCount is not NN x NN");
  if (static_cast<int>(f.Map.size()) != f.NN) return fail("the board has not NN rows");
  for (const auto& row : f.Map)
    if (static_cast<int>(row.size()) != f.NN) return fail("a board row has not NN cells");
  if (f.Mushi.Tate < 0 || f.Mushi.Tate >= f.NN || f.Mushi.Yoko < 0 || f.Mushi.Yoko >= f.NN) {
    return fail("the snail is off the board");
  }
  if (!EmptyRegionIsOneAroundTheSnail(f)) return fail("the empty leaves are not one region around the snail");

  // The kana left: counted right while a question is played and nothing flies.
  const int kana = KanaOnBoard(f);
  const bool inPlay = !f.Title && !f.SeikaiReiHyoji && !f.GameOver && f.LeafMojiCount > 0;
  if (f.FlyingLeaf < 0) {
    if (!f.Map[f.Mushi.Tate][f.Mushi.Yoko].Moji.empty()) return fail("the snail stands on a kana");
    if (inPlay && f.LeafMojiCount != kana) {
      return fail("LeafMojiCount " + std::to_string(f.LeafMojiCount) + " but " + std::to_string(kana) + " kana");
    }
    if (!f.Title && !f.SeikaiReiHyoji && !f.GameOver && f.LeafMojiCount <= 0 && kana != 0) {
      return fail("the question is over with kana on the board");
    }
  } else {
    if (f.FlyingLeaf != LeafIndex(f.Mushi.Tate, f.Mushi.Yoko)) return fail("a kana flies from a leaf the snail is not on");
    if (inPlay && f.LeafMojiCount + (f.MojiBack ? 1 : 0) != kana) return fail("LeafMojiCount misses a flying kana");
  }
  if (!f.Title && (f.SeikaiReiHyoji || f.GameOver) && f.LeafMojiCount > 0) return fail("kana counted after the question ended");
  if (f.MushiAutoMove && f.SeikaiIdo) return fail("the player and the playback both walk the snail");
  if (f.MushiAutoMove && (!f.Reach || f.RootCount < 2)) return fail("the snail walks a route that reaches nothing");

  // The question and the kana on the board, each where its proverb's reading puts it.
  if (f.MondaiCount < 0 || f.MondaiCount > kMondaiSlots) return fail("MondaiCount outside 0..20");
  for (int k = 0; k < kMondaiSlots; ++k) {
    const int32_t n = f.MondaiNo[k];
    if (k >= f.MondaiCount && n != 0) return fail("a slot past MondaiCount holds a proverb");
    if (n < 0 || n > kCatalogueSize + f.TuikaJukugos) return fail("MondaiNo holds no proverb's number");
  }
  if (!f.Title && !IsTitleBoard(f)) {
    for (int r = 0; r < f.NN; ++r) {
      for (int c = 0; c < f.NN; ++c) {
        const TMap& cell = f.Map[r][c];
        if (cell.Moji.empty()) continue;
        if (cell.OldMondaiNo < 0 || cell.OldMondaiNo >= f.MondaiCount) return fail("a kana of no question slot");
        const int32_t offset = cell.OldMondaiNo == f.MondaiCount - 1 ? f.OldKaitoranMojiCount : 0;
        const std::u16string want = CharAt(f.ReadingOf(f.MondaiNo[cell.OldMondaiNo]), cell.OldMojiNo + offset - 1);
        if (cell.Moji != want) return fail("the kana at " + std::to_string(r) + "," + std::to_string(c) + " is not its proverb's");
      }
    }
  }

  // Counters and marks.
  const auto marked = std::count(f.ShutudaiSumi.begin() + 1, f.ShutudaiSumi.end(), true);
  if (f.ShutudaiCount != marked) return fail("ShutudaiCount is not the marks set");
  if (static_cast<int>(f.TuikaJukugo.size()) != f.TuikaJukugos || static_cast<int>(f.TuikaYomi.size()) != f.TuikaJukugos ||
      static_cast<int>(f.TuikaShutudaiSumi.size()) != f.TuikaJukugos) {
    return fail("the extra proverb lists differ in length");
  }
  if (f.TuikaShutudaiCount < std::count(f.TuikaShutudaiSumi.begin(), f.TuikaShutudaiSumi.end(), true)) {
    return fail("TuikaShutudaiCount is below the extra proverbs marked");
  }
  if (f.Score < 0 || f.HighScore < 0) return fail("a negative score");
  if (f.SeikaiCount < 0 || f.SeikaiCount > kGeniusClearAt) return fail("SeikaiCount outside 0..35");
  if (f.RenzokuFuseikaiCount < 0 || f.RenzokuFuseikaiCount > kMissesToGameOver) return fail("RenzokuFuseikaiCount outside 0..5");
  if (f.FuseikaiCount < f.RenzokuFuseikaiCount) return fail("more incorrect in a row than incorrect");
  if (f.GameOver && !EndsGame(f.RenzokuFuseikaiCount)) return fail("a game over without five incorrect in a row");
  if (f.SeikaiBunCount < 0 || f.SeikaiBunCount > f.MondaiCount) return fail("SeikaiBunCount outside the question");
  if (f.SeikaiSumiBunNo < -1 || f.SeikaiSumiBunNo >= std::max(f.MondaiCount, 1)) return fail("SeikaiSumiBunNo outside the question");
  if (f.UseHintCount < 0) return fail("a negative hint count");

  if (f.RadioButtonEasy->Checked() == f.RadioButtonHard->Checked()) return fail("both or neither level checked");
  return {};
}

// The first view between events that does not show the state as the board and the labels are
// drawn from it, or an empty text: every handler ends with that drawing.
inline std::string BrokenView(const TForm1& f) {
  std::ostringstream why;
  auto fail = [&why](const std::string& rule) {
    why << rule;
    return why.str();
  };
  if (f.NN < 3 || f.NN > 9 || !OnBoard(f.NN, f.Mushi.Tate, f.Mushi.Yoko)) return {};
  for (int r = 0; r < f.NN; ++r) {
    for (int c = 0; c < f.NN; ++c) {
      const TMap& cell = f.Map[r][c];
      const int k = LeafIndex(r, c);
      const std::string at = " at " + std::to_string(r) + "," + std::to_string(c);
      if (f.FlyingLeaf == k) {
        if (f.ColorAni[k]->Running()) return fail("a flying kana blinks");
        continue;
      }
      if (cell.Moji.empty()) {
        if (f.TextMoji[k]->Visible()) return fail("an empty leaf shows a kana" + at);
        if (f.ColorAni[k]->Running()) return fail("an empty leaf blinks" + at);
        continue;
      }
      if (f.TextMoji[k]->Str() != cell.Moji || !f.TextMoji[k]->Visible()) return fail("a leaf shows another kana than it holds" + at);
      const bool target = r == f.SeikaiIkisakiTate && c == f.SeikaiIkisakiYoko;
      if (f.ColorAni[k]->Running() != (cell.HintHyoji || target)) return fail("a leaf blinks against its state" + at);
    }
  }
  const TMap& snail = f.Map[f.Mushi.Tate][f.Mushi.Yoko];
  if (f.RectTokagesan_L->X() != snail.X || f.RectTokagesan_L->Y() != snail.Y || f.RectTokagesan_R->X() != snail.X ||
      f.RectTokagesan_R->Y() != snail.Y) {
    return fail("the snail is drawn off its cell");
  }
  // The labels show what the state gives them (the score once its badge has landed); the texts
  // themselves are tested with the status display.
  const TStatusTexts texts = StatusTexts(f, f.Title);
  if (f.LblSeikaiCount->Str() != texts.SeikaiCount) return fail("LblSeikaiCount");
  if (f.LblFuseikaiCount->Str() != texts.FuseikaiCount) return fail("LblFuseikaiCount");
  if (f.LblRenzokuFuseikaiCount->Str() != texts.RenzokuFuseikaiCount) return fail("LblRenzokuFuseikaiCount");
  if (!f.RectGetScore->Visible() && f.LblScore->Str() != texts.Score) return fail("LblScore");
  if (f.LblHintCount->Str() != texts.HintCount) {
    return fail("LblHintCount shows " + ToUtf8(f.LblHintCount->Str()) + " for " + std::to_string(f.UseHintCount) +
                " hints on " + std::to_string(f.NN));
  }
  if (f.TextKaito->Str() != f.KaitoranHyojiBun) return fail("the answer field shows another text");
  if (f.RectTokagesan_L->Visible() == f.RectTokagesan_R->Visible()) return fail("not exactly one snail picture");
  return {};
}

// The first broken rule of the state or of what shows it, or an empty text.
inline std::string BrokenInvariant(const TForm1& f) {
  if (std::string bad = BrokenState(f); !bad.empty()) return bad;
  return BrokenView(f);
}

}  // namespace numabe::playtest
