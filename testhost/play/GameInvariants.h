// The rules the game state keeps between events, checked by the random-play tests.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "app/StatusTexts.h"
#include "game/FloodFill.h"
#include "game/Scoring.h"
#include "play/PlaySupport.h"

namespace numabe::playtest {

// The leaves without a kana, with the snail's leaf, form one region joined through shared edges.
inline bool EmptyRegionIsOneAroundTheSnail(const TForm1& f) {
  const TGameState& game = Game(f);
  // The fill starts on the snail's leaf whatever it holds (a kana in flight still lies there).
  TBoard map = game.Map;
  return StaysConnected(map, game.NN, game.Mushi.Tate, game.Mushi.Yoko);
}

// The board's size and the snail's place, broken, or an empty text: every other check reads
// the board through them.
inline std::string BrokenBoardShape(const TGameState& game) {
  if (game.NN < 3 || game.NN > 9) return "NN " + std::to_string(game.NN) + " is outside 3..9";
  if (game.LeafCount != game.NN * game.NN) return "LeafCount is not NN x NN";
  if (static_cast<int>(game.Map.size()) != game.NN) return "the board has not NN rows";
  for (const auto& row : game.Map)
    if (static_cast<int>(row.size()) != game.NN) return "a board row has not NN cells";
  if (!OnBoard(game.NN, game.Mushi.Tate, game.Mushi.Yoko)) return "the snail is off the board";
  return {};
}

// The first broken rule of the game state between events, or an empty text.
inline std::string BrokenState(const TForm1& f) {
  const TGameState& game = Game(f);
  const TRuleState& rules = Rules(f);
  if (std::string broken = BrokenBoardShape(game); !broken.empty()) return broken;
  if (!EmptyRegionIsOneAroundTheSnail(f)) return "the empty leaves are not one region around the snail";

  // The kana left: counted right while a question is played and nothing flies.
  const int kana = KanaOnBoard(f);
  const bool inPlay = !Looks(f).Title() && !game.SeikaiReiHyoji && !game.GameOver && game.LeafMojiCount > 0;
  if (rules.FlyingLeaf < 0) {
    if (!game.Map[game.Mushi.Tate][game.Mushi.Yoko].Moji.empty()) return "the snail stands on a kana";
    if (inPlay && game.LeafMojiCount != kana) {
      return "LeafMojiCount " + std::to_string(game.LeafMojiCount) + " but " + std::to_string(kana) + " kana";
    }
    if (!Looks(f).Title() && !game.SeikaiReiHyoji && !game.GameOver && game.LeafMojiCount <= 0 && kana != 0) {
      return "the question is over with kana on the board";
    }
  } else {
    if (rules.FlyingLeaf != LeafIndex(game.Mushi.Tate, game.Mushi.Yoko))
      return "a kana flies from a leaf the snail is not on";
    if (inPlay && game.LeafMojiCount + (rules.MojiBack ? 1 : 0) != kana)
      return "LeafMojiCount misses a flying kana";
  }
  if (!Looks(f).Title() && (game.SeikaiReiHyoji || game.GameOver) && game.LeafMojiCount > 0)
    return "kana counted after the question ended";
  if (rules.MushiAutoMove && rules.SeikaiIdo) return "the player and the playback both walk the snail";
  if (rules.MushiAutoMove && (!rules.Reach || rules.RootCount < 2))
    return "the snail walks a route that reaches nothing";

  // The question and the kana on the board, each where its proverb's reading puts it.
  if (game.MondaiCount < 0 || game.MondaiCount > kMondaiSlots) return "MondaiCount outside 0..20";
  for (int k = 0; k < kMondaiSlots; ++k) {
    const int32_t n = game.MondaiNo[k];
    if (k >= game.MondaiCount && n != 0) return "a slot past MondaiCount holds a proverb";
    if (n < 0 || n > kCatalogueSize + rules.TuikaJukugos) return "MondaiNo holds no proverb's number";
  }
  if (!Looks(f).Title() && !IsTitleBoard(game)) {
    for (int r = 0; r < game.NN; ++r) {
      for (int c = 0; c < game.NN; ++c) {
        const TMap& cell = game.Map[r][c];
        if (cell.Moji.empty()) continue;
        if (cell.OldMondaiNo < 0 || cell.OldMondaiNo >= game.MondaiCount) return "a kana of no question slot";
        const int32_t offset = cell.OldMondaiNo == game.MondaiCount - 1 ? game.OldKaitoranMojiCount : 0;
        const std::u16string want =
            CharAt(Looks(f).ReadingOf(game.MondaiNo[cell.OldMondaiNo]), cell.OldMojiNo + offset - 1);
        if (cell.Moji != want) return "the kana at " + std::to_string(r) + "," + std::to_string(c) + " is not its proverb's";
      }
    }
  }

  // Counters and marks.
  const auto marked = std::count(game.ShutudaiSumi.begin() + 1, game.ShutudaiSumi.end(), true);
  if (game.ShutudaiCount != marked) return "ShutudaiCount is not the marks set";
  if (static_cast<int>(rules.TuikaJukugo.size()) != rules.TuikaJukugos ||
      static_cast<int>(rules.TuikaYomi.size()) != rules.TuikaJukugos ||
      static_cast<int>(rules.TuikaShutudaiSumi.size()) != rules.TuikaJukugos) {
    return "the extra proverb lists differ in length";
  }
  if (rules.TuikaShutudaiCount < std::count(rules.TuikaShutudaiSumi.begin(), rules.TuikaShutudaiSumi.end(), true)) {
    return "TuikaShutudaiCount is below the extra proverbs marked";
  }
  if (game.Score < 0 || game.HighScore < 0) return "a negative score";
  if (game.SeikaiCount < 0 || game.SeikaiCount > kGeniusClearAt) return "SeikaiCount outside 0..35";
  if (game.RenzokuFuseikaiCount < 0 || game.RenzokuFuseikaiCount > kMissesToGameOver)
    return "RenzokuFuseikaiCount outside 0..5";
  if (game.FuseikaiCount < game.RenzokuFuseikaiCount) return "more incorrect in a row than incorrect";
  if (game.GameOver && !EndsGame(game.RenzokuFuseikaiCount)) return "a game over without five incorrect in a row";
  if (game.SeikaiBunCount < 0 || game.SeikaiBunCount > game.MondaiCount)
    return "SeikaiBunCount outside the question";
  if (game.SeikaiSumiBunNo < -1 || game.SeikaiSumiBunNo >= std::max(game.MondaiCount, 1))
    return "SeikaiSumiBunNo outside the question";
  if (game.UseHintCount < 0) return "a negative hint count";

  if (Looks(f).Checked().easy == Looks(f).Checked().hard) return "both or neither level checked";
  return {};
}

// The first view between events that does not show the state as the board and the labels are
// drawn from it, or an empty text: every handler ends with that drawing.
inline std::string BrokenView(const TForm1& f) {
  const TGameState& game = Game(f);
  const TRuleState& rules = Rules(f);
  if (!BrokenBoardShape(game).empty()) return {};  // the state's own check tells it
  for (int r = 0; r < game.NN; ++r) {
    for (int c = 0; c < game.NN; ++c) {
      const TMap& cell = game.Map[r][c];
      const int k = LeafIndex(r, c);
      const std::string at = " at " + std::to_string(r) + "," + std::to_string(c);
      if (rules.FlyingLeaf == k) {
        if (Looks(f).Leaf(k).blinking) return "a flying kana blinks";
        continue;
      }
      if (cell.Moji.empty()) {
        if (Looks(f).Leaf(k).kanaShown) return "an empty leaf shows a kana" + at;
        if (Looks(f).Leaf(k).blinking) return "an empty leaf blinks" + at;
        continue;
      }
      if (Looks(f).Leaf(k).kana != cell.Moji || !Looks(f).Leaf(k).kanaShown)
        return "a leaf shows another kana than it holds" + at;
      const bool target = r == rules.SeikaiIkisakiTate && c == rules.SeikaiIkisakiYoko;
      if (Looks(f).Leaf(k).blinking != (cell.HintHyoji || target)) return "a leaf blinks against its state" + at;
    }
  }
  const TMap& snail = game.Map[game.Mushi.Tate][game.Mushi.Yoko];
  if (Looks(f).View("RectTokagesan_L").X() != snail.X || Looks(f).View("RectTokagesan_L").Y() != snail.Y ||
      Looks(f).View("RectTokagesan_R").X() != snail.X || Looks(f).View("RectTokagesan_R").Y() != snail.Y) {
    return "the snail is drawn off its cell";
  }
  // The labels show what the state gives them (the score once its badge has landed); the texts
  // themselves are tested with the status display.
  const TStatusTexts texts = StatusTexts(game, Looks(f).Title());
  if (Looks(f).ShownLabels().seikai != texts.SeikaiCount) return "LblSeikaiCount";
  if (Looks(f).ShownLabels().fuseikai != texts.FuseikaiCount) return "LblFuseikaiCount";
  if (Looks(f).ShownLabels().renzoku != texts.RenzokuFuseikaiCount) return "LblRenzokuFuseikaiCount";
  if (!Looks(f).Badge().shown && Looks(f).ShownLabels().score != texts.Score) return "LblScore";
  if (Looks(f).ShownLabels().hint != texts.HintCount) {
    return "LblHintCount shows " + ToUtf8(Looks(f).ShownLabels().hint) + " for " +
           std::to_string(game.UseHintCount) + " hints on " + std::to_string(game.NN);
  }
  if (Looks(f).Answer() != game.KaitoranHyojiBun) return "the answer field shows another text";
  if (Looks(f).View("RectTokagesan_L").Visible() == Looks(f).View("RectTokagesan_R").Visible())
    return "not exactly one snail picture";
  return {};
}

// The first broken rule of the state or of what shows it, or an empty text.
inline std::string BrokenInvariant(const TForm1& f) {
  if (std::string bad = BrokenState(f); !bad.empty()) return bad;
  return BrokenView(f);
}

}  // namespace numabe::playtest
