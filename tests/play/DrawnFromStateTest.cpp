// The board drawn from the state at the end of every event: what that drawing leaves to animations
// and what it shows before the game waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Probe.h"
#include "play/GameInvariants.h"
#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;
using testhost::GameHost;
using testhost::Probe;

// Two games from the same seed, played alike: one of them is given an event that changes nothing
// of the game, so whatever differs afterwards is that event's drawing.
struct Twins {
  std::unique_ptr<GameHost> plain = GameWithFirstQuestion();
  std::unique_ptr<GameHost> nudged = GameWithFirstQuestion();
  TForm1& a = *plain->form;
  TForm1& b = *nudged->form;
  void Advance(int64_t ms) {
    plain->Advance(ms);
    nudged->Advance(ms);
  }
};

// A leaf the snail cannot reach (it does not touch the empty area), with a kana: a click on it is
// an event that does nothing.
std::optional<TCellPos> UnreachableKana(const GameHost& host) {
  const TForm1& f = *host.form;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host.HasKana(r, c) && !host.Reachable(r, c)) return TCellPos{r, c};
  return std::nullopt;
}

TEST(DrawnFromState, AnEventThatChangesNothingKeepsTheBlinksInStep) {
  Twins t;
  ASSERT_EQ(Probe(t.a).BoardText(), Probe(t.b).BoardText());
  std::vector<int> blinking;
  for (int k = 0; k < kLeafViews; ++k)
    if (Looks(t.a).Leaf(k).blinking) blinking.push_back(k);
  ASSERT_FALSE(blinking.empty()) << "the easy level's first kana blink";
  const auto idle = UnreachableKana(*t.nudged);
  ASSERT_TRUE(idle);

  t.Advance(300);
  // A click the game refuses, mid-blink: it ends with the board drawn again, as every event does.
  ASSERT_EQ(t.nudged->ClickLeaf(idle->Tate, idle->Yoko), &Looks(t.b).LeafControl(LeafIndex(idle->Tate, idle->Yoko)));
  // Through a whole beat of the blink, the two games show the same colours.
  for (int64_t after = 0; after <= 1000; after += 50) {
    for (int k : blinking) {
      SCOPED_TRACE(testing::Message() << "leaf " << k << ", " << after << " ms after the click");
      ASSERT_TRUE(Looks(t.b).Leaf(k).blinking);
      ASSERT_EQ(Looks(t.b).Leaf(k).kanaColor, Looks(t.a).Leaf(k).kanaColor);
    }
    t.Advance(50);
  }
  EXPECT_EQ(BrokenInvariant(t.b), "");
}

TEST(DrawnFromState, AFlyingKanaKeepsToItsFlightWhileOtherEventsDrawTheBoard) {
  Twins t;
  const TCellPos next = *t.plain->NextInOrder();
  const int k = LeafIndex(next.Tate, next.Yoko);
  for (GameHost* host : {t.plain.get(), t.nudged.get()}) {
    ASSERT_TRUE(host->ClickLeaf(next.Tate, next.Yoko));
    host->AdvanceUntil([host] { return Rules(*host->form).FlyingLeaf >= 0; });
  }
  t.Advance(200);
  // Pressed while the kana flies: the hint waits for the snail, but the event draws the board.
  ASSERT_TRUE(t.nudged->Click("BtnHint"));
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_FLOAT_EQ(Looks(t.b).Leaf(k).kanaX, Looks(t.a).Leaf(k).kanaX);
    EXPECT_FLOAT_EQ(Looks(t.b).Leaf(k).kanaY, Looks(t.a).Leaf(k).kanaY);
    EXPECT_TRUE(Looks(t.b).Leaf(k).kanaShown);
    t.Advance(100);
  }
  // Landed, it waits hidden where its flight ended for an undo, though the answer has grown.
  t.plain->AdvanceUntilReady();
  t.nudged->AdvanceUntilReady();
  EXPECT_FALSE(Looks(t.b).Leaf(k).kanaShown);
  EXPECT_FLOAT_EQ(Looks(t.b).Leaf(k).kanaX, Looks(t.b).FlightX(k).StopValue);
  EXPECT_EQ(Probe(t.b).Answer(), Probe(t.a).Answer());
}

TEST(DrawnFromState, TheCompletedProverbIsOnShowWhileItIsSpoken) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  Probe probe(f);
  struct Heard {
    std::u16string answer;
    std::u16string board;
    TCellPos snail;
    std::pair<float, float> snailView;
    std::string broken;
  };
  std::vector<Heard> heard;
  host->speech.whileSpeaking = [&](const std::u16string&) {
    heard.push_back({probe.Answer(), probe.BoardText(), probe.Snail(), probe.SnailView(), BrokenView(f)});
  };
  host->SolveQuestion();
  ASSERT_EQ(static_cast<int>(heard.size()), Game(f).MondaiCount);
  for (const Heard& h : heard) {
    SCOPED_TRACE(U8(h.answer));
    // The answer field spells a whole reading of the question, with the kana just landed.
    bool whole = false;
    for (int i = 0; i < Game(f).MondaiCount; ++i) whole = whole || h.answer == Looks(f).ReadingOf(Game(f).MondaiNo[i]);
    EXPECT_TRUE(whole);
    EXPECT_EQ(h.broken, "");
    const TMap& cell = Game(f).Map[h.snail.Tate][h.snail.Yoko];
    EXPECT_FLOAT_EQ(h.snailView.first, cell.X);
    EXPECT_FLOAT_EQ(h.snailView.second, cell.Y);
  }
}

}  // namespace
}  // namespace numabe
