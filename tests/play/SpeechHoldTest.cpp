// The game waits for a proverb to be spoken: what was completed is shown first, and nothing runs
// or takes a click while the voice plays.
#include <gtest/gtest.h>

#include <optional>

#include "play/PlaySupport.h"

namespace numabe::playtest {
namespace {

// What the player sees and what the game is doing, at one moment.
struct Moment {
  std::u16string answer;       // the answer field
  std::u16string written;      // the written form, "" while hidden
  std::u16string message;      // the message bar
  int flying = -1;             // the leaf whose kana flies
  int visibleKana = 0;         // kana shown on the board
  TCellPos snail{};
  int32_t leavesLeft = 0;
  int32_t hints = 0;
  int32_t incorrect = 0;
  bool walking = false;
  int64_t clock = 0;
};

Moment Now(const GameHost& host) {
  const TForm1& f = *host.form;
  Moment m;
  m.answer = Looks(f).Answer();
  m.written = Looks(f).Shown().seikai ? Looks(f).ShownSeikai() : u"";
  m.message = Looks(f).Message();
  m.flying = Rules(f).FlyingLeaf;
  for (int k = 0; k < kLeafViews; ++k)
    m.visibleKana += Looks(f).Leaf(k).shown && Looks(f).Leaf(k).kanaShown && !Looks(f).Leaf(k).kana.empty() ? 1 : 0;
  m.snail = {Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  m.leavesLeft = Game(f).LeafMojiCount;
  m.hints = Game(f).UseHintCount;
  m.incorrect = Game(f).FuseikaiCount;
  m.walking = Rules(f).MushiAutoMove;
  m.clock = const_cast<GameHost&>(host).scene.TheClock().Now();
  return m;
}

// Acts as a host whose window stays alive while the voice plays: a few seconds pass and the
// player clicks a leaf next to the empty area and the buttons.
void PlayerActsWhileSpeaking(GameHost& host) {
  TForm1& f = *host.form;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host.Reachable(r, c)) host.ClickLeaf(r, c);
  host.Advance(3000);
  host.ClickHint();
  host.ClickShutudai();
  host.ClickSeikairei();
  host.Advance(3000);
}

TEST(SpeechHold, ACompletedProverbIsShownBeforeItIsSpokenAndNothingRunsWhileItIsSpoken) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  int ticks = 0;
  auto walk = Looks(f).Timer1().OnTimer;
  Probe(f).Writable(Looks(f).Timer1()).OnTimer = [&](scene::Timer& t) {
    ++ticks;
    walk(t);
  };
  std::optional<Moment> atStart, atEnd;
  int ticksAtStart = 0, ticksAtEnd = 0;
  host->speech.whileSpeaking = [&](const std::u16string&) {
    if (atStart) return;
    atStart = Now(*host);
    ticksAtStart = ticks;
    PlayerActsWhileSpeaking(*host);
    atEnd = Now(*host);
    ticksAtEnd = ticks;
  };
  while (host->speech.spoken.empty() && Game(f).LeafMojiCount > 0) host->Eat(*host->NextInOrder());
  ASSERT_TRUE(atStart.has_value()) << "no proverb was spoken";

  // The frame before the voice: the kana has landed (none flies, none of the eaten ones is on the
  // board), the answer is whole, and the written form and its meaning are shown.
  const int32_t n = Game(f).MondaiNo[Game(f).SeikaiSumiBunNo];
  EXPECT_EQ(atStart->flying, -1);
  EXPECT_EQ(atStart->visibleKana, atStart->leavesLeft);
  EXPECT_EQ(atStart->answer, Looks(f).ReadingOf(n));
  EXPECT_EQ(atStart->written, Looks(f).WrittenFormOf(n));
  EXPECT_NE(atStart->message.find(u"意味"), std::u16string::npos);

  // Six seconds and every click during the voice changed nothing: no tick, no walk, no hint, no
  // question abandoned.
  EXPECT_EQ(ticksAtEnd, ticksAtStart);
  EXPECT_EQ(atEnd->snail, atStart->snail);
  EXPECT_FALSE(atEnd->walking);
  EXPECT_EQ(atEnd->leavesLeft, atStart->leavesLeft);
  EXPECT_EQ(atEnd->hints, atStart->hints);
  EXPECT_EQ(atEnd->incorrect, atStart->incorrect);
  EXPECT_EQ(atEnd->answer, atStart->answer);
  EXPECT_FALSE(Game(f).SeikaiReiHyoji);

  // Afterwards the game goes on as before: the clicks were dropped, not kept, and the next kana
  // can be eaten.
  host->Advance(1000);
  EXPECT_EQ(Game(f).UseHintCount, atStart->hints);
  EXPECT_EQ(Game(f).FuseikaiCount, atStart->incorrect);
  if (Game(f).LeafMojiCount > 0) {
    const int32_t left = Game(f).LeafMojiCount;
    host->Eat(*host->NextInOrder());
    EXPECT_EQ(Game(f).LeafMojiCount, left - 1);
  }
}

// 中止 pressed while the playback's proverb is spoken is not lost: the playback stops as soon as the
// voice ends, and goes on from there when asked.
TEST(SpeechHold, StopPressedWhileAPlaybackProverbIsSpokenStopsThePlaybackWhenTheVoiceEnds) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  ASSERT_TRUE(Rules(f).SeikaiIdo);
  std::optional<bool> runningAfterPress;
  host->speech.whileSpeaking = [&](const std::u16string&) {
    if (runningAfterPress) return;
    EXPECT_FALSE(host->Click("BtnSeikairei")) << "the press acted while the voice played";
    runningAfterPress = Rules(f).SeikaiIdo;
  };
  host->AdvanceUntil([&] { return runningAfterPress.has_value(); });
  EXPECT_TRUE(*runningAfterPress);
  // The voice has ended.
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_TRUE(Game(f).SeikaiReiHyoji);
  EXPECT_EQ(Looks(f)
                .View<scene::Image>("ImgBtnKaito")
                .Picture()
                .substr(Looks(f).View<scene::Image>("ImgBtnKaito").Picture().rfind("Data/")),
            "Data/seikairei.png");
  EXPECT_EQ(Looks(f).Message(), u"[正解例]ボタンを押せば動き出します。\r\n[出題]ボタンを押せば次の問題が出題されます。");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, 1);
  const TCellPos snail{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  host->Advance(3000);
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), snail) << "the snail walked on after the stop";

  ASSERT_TRUE(host->Click("BtnSeikairei"));  // resume
  host->RunPlayback();
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(KanaOnBoard(f), 0);
}

TEST(SpeechHold, TheTitleWordIsShownWholeBeforeItIsSpokenAndTheTitleWaitsForIt) {
  GameHost host;
  host.InstallData();
  TForm1& f = host.Create();
  std::optional<Moment> atStart, atEnd;
  bool offeredDuring = false;
  const int32_t serial = Looks(f).MondaiSerial();
  host.speech.whileSpeaking = [&](const std::u16string&) {
    atStart = Now(host);
    host.Advance(3000);
    host.ClickShutudai();
    atEnd = Now(host);
    offeredDuring = !Looks(f).Title();
  };
  host.FinishTitle();
  ASSERT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(atStart->answer, u"ぬまべのとかげさん");
  EXPECT_EQ(atStart->flying, -1);
  EXPECT_EQ(atStart->visibleKana, 0);
  EXPECT_FALSE(offeredDuring);  // the title ends only after the voice
  EXPECT_EQ(atEnd->answer, atStart->answer);
  EXPECT_EQ(Looks(f).MondaiSerial(), serial) << "the click on the question button during the voice posed a question";
}

}  // namespace
}  // namespace numabe::playtest
