// The example playback: start with and without kana left, stop and resume, its pauses and its end.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// Drives the example playback by pressing its button on a hosted game and advancing the virtual
// clock, then compares the board, counters, messages and button picture with what the question
// recorded. GameWithFirstQuestion supplies the game, optionally with a condition on the question
// and a change to the state. The same button starts, stops and resumes the playback, and
// RunPlayback carries it to its end. A press can itself take virtual time, so a TickRecorder is
// attached beforehand wherever the timer's ticks inside a press matter.
const std::u16string kStopped = u"[正解例]ボタンを押せば動き出します。\r\n[出題]ボタンを押せば次の問題が出題されます。";
const std::u16string kRunning = u"[中止]ボタンを押せば停止します。";

// Keeps the path from its last "Data/" on, so the expectations do not depend on the folder the
// tests run in. A picture without that part makes substr throw, which fails the test.
std::string ButtonPicture(const TForm1& f) {
  const std::string& p = Looks(f).View<scene::Image>("ImgBtnKaito").Picture();
  return p.substr(p.rfind("Data/"));
}

// Every kana the rebuilt board carries is the one the question laid there.
void ExpectBoardAsPosed(const TForm1& f) {
  // The last slot holds the proverb that may be cut: its first OldKaitoranMojiCount characters
  // stand in the answer field and not on the board.
  const int last = Game(f).MondaiCount - 1;
  for (int r = 0; r < Game(f).NN; ++r) {
    for (int c = 0; c < Game(f).NN; ++c) {
      const TMap& m = Game(f).Map[r][c];
      const int k = LeafIndex(r, c);
      // A slot number of -1 marks a cell that was given no kana. It must be the snail's cell, so
      // this also checks that the rebuild put the snail back at its start.
      if (m.OldMondaiNo == -1) {
        EXPECT_TRUE(m.Moji.empty());
        EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), At(r, c));
        continue;
      }
      // OldMojiNo counts from 1 and the reading is indexed from 0. With two characters in the
      // answer field, the last proverb's kana number 1 is character 1 - 1 + 2 = 2 of its reading;
      // in another slot number 1 is character 0.
      const int p = m.OldMojiNo - 1 + (m.OldMondaiNo == last ? Game(f).OldKaitoranMojiCount : 0);
      EXPECT_EQ(m.Moji, CharAt(Looks(f).ReadingOf(Game(f).MondaiNo[m.OldMondaiNo]), p)) << r << "," << c;
      EXPECT_EQ(Looks(f).Leaf(k).kana, m.Moji);
      EXPECT_TRUE(Looks(f).Leaf(k).kanaShown);
      // A kana that was eaten has flown away from its leaf, so its resting place is checked as
      // well as its text.
      EXPECT_FLOAT_EQ(Looks(f).Leaf(k).kanaX, 0.25f * Looks(f).Leaf(k).width);
      EXPECT_FLOAT_EQ(Looks(f).Leaf(k).kanaY, 0);
      EXPECT_FALSE(m.HintHyoji);
    }
  }
}

TEST(Playback, StartWithKanaLeftCountsIncorrectRebuildsTheBoardAndWaitsForTheBadge) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  // Two kana are eaten and the rest stay, so the press gives up an unfinished question and has to
  // cost a penalty.
  host->EatNext();
  host->EatNext();
  TickRecorder rec;
  rec.Attach(*host);
  const int64_t pressedAt = host->scene.TheClock().Now();

  // The press returns only when the penalty badge has landed; meanwhile the timer ticked inside
  // the button's handler and the snail stayed where the rebuild put it.
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  EXPECT_GE(host->scene.TheClock().Now() - pressedAt, 2500);
  EXPECT_FALSE(Looks(f).Badge().shown);
  // A 200 ms timer ticks at least 12 times in 2500 ms, since 2500 / 200 = 12.5.
  EXPECT_GE(std::count_if(rec.ticks.begin(), rec.ticks.end(), [](const Tick& t) { return t.badgeVisible; }), 12);
  for (const Tick& t : rec.ticks) EXPECT_FALSE(rec.Moved(t));
  EXPECT_EQ(Game(f).FuseikaiCount, 1);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 1);
  EXPECT_EQ(Looks(f).Badge().text, u"-1500");
  EXPECT_EQ(Plays(*host, GameSound::Incorrect), 1);
  // The player's count of kana left drops to zero although the board is full again: the rebuilt
  // kana belong to the playback, not to the question being played.
  EXPECT_EQ(Game(f).LeafMojiCount, 0);
  // Every leaf but the snail's carries a kana: 8 of the 9 on a 3 x 3 board.
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
  ExpectBoardAsPosed(f);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, Game(f).OldKaitoranHyojiBun);
  EXPECT_EQ(Looks(f).Answer(), Game(f).OldKaitoranHyojiBun);
  EXPECT_FALSE(Looks(f).Shown().title);
  EXPECT_TRUE(Rules(f).SeikaiIdo);
  EXPECT_EQ(ButtonPicture(f), "Data/stop.png");
  EXPECT_EQ(Looks(f).Message(), kRunning);
  EXPECT_FALSE(Looks(f).Enabled().hint);
  EXPECT_FALSE(Looks(f).Enabled().shutudai);
  EXPECT_FALSE(Looks(f).Enabled().undo);
  // This button stays enabled because it now serves to stop the playback.
  EXPECT_TRUE(Looks(f).Enabled().seikairei);

  host->RunPlayback();
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(static_cast<int>(host->speech.spoken.size()), Game(f).MondaiCount);
  // The playback works from the last slot down to slot 0, so the proverb in slot 0 is the one left
  // in the answer field.
  EXPECT_EQ(Game(f).KaitoranHyojiBun, Looks(f).ReadingOf(Game(f).MondaiNo[0]));
  EXPECT_EQ(Looks(f).SeikaiBun(), Looks(f).WrittenFormOf(Game(f).MondaiNo[0]));
  EXPECT_EQ(KanaOnBoard(f), 0);
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_EQ(ButtonPicture(f), "Data/seikairei.png");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せばゲームを再開します。");
  // The playback's arrivals judge nothing.
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  EXPECT_EQ(Game(f).SeikaiBunCount, 0);
  EXPECT_EQ(Game(f).FuseikaiCount, 1);
  EXPECT_EQ(Game(f).Score, 0);
  EXPECT_EQ(Plays(*host, GameSound::GameOver), 0);
}

// With no kana left the question has already been judged, so the press brings no penalty and the
// 1500 points earned stay untouched through the whole replay.
TEST(Playback, StartAfterAFinishedBoardCountsNothingAndReplaysTheWholeQuestion) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(Looks(f).Badge().shown);  // the judge's badge is still on its way
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // The start takes the judge's badge down at once instead of letting it finish its way.
  EXPECT_FALSE(Looks(f).Badge().shown);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_EQ(Game(f).Score, 1500);
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
  ExpectBoardAsPosed(f);
  host->RunPlayback();
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Game(f).Score, 1500);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
}

TEST(Playback, QuestionWithACutLastProverbIsRebuiltWithItsHeadAndContinuesItFirst) {
  // The question needs a last proverb that is cut and at least one other proverb, so that the
  // order of completion can be told.
  auto host = GameWithFirstQuestion(
      [](const TForm1& f) { return Game(f).OldKaitoranMojiCount > 0 && Game(f).MondaiCount >= 2; },
      [](TGameState& s) { s.SeikaiCount = 5; });
  TForm1& f = *host->form;
  const int last = Game(f).MondaiNo[Game(f).MondaiCount - 1];
  while (!Game(f).BunSeikai) host->EatNext();
  host->EatNext();  // the answer field now holds a kana of the next proverb only
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // The head of the cut proverb must replace whatever the player had put in the answer field. With
  // a count of 2, these are the first two characters of its reading.
  EXPECT_EQ(Game(f).KaitoranHyojiBun, CharsLeft(Looks(f).ReadingOf(last), Game(f).OldKaitoranMojiCount));
  ExpectBoardAsPosed(f);
  // Halts at the first completed proverb, which has to be the cut one: its head is already in the
  // answer field, so any other kana would spoil it.
  host->AdvanceUntil([&] { return Rules(f).SeikaireiHyojibunCount == 1; });
  EXPECT_EQ(Looks(f).SeikaiBun(), Looks(f).WrittenFormOf(last));
  EXPECT_EQ(Game(f).KaitoranHyojiBun, Looks(f).ReadingOf(last));
  host->RunPlayback();
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
}

TEST(Playback, StopHaltsTheSnailMidRouteAndResumeGoesOnAlongTheSameRoute) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 15; });  // long routes on 6 x 6
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // Waits until the snail has taken a step and still has one to go. On a route of 4 cells that is
  // a count of 1 or 2, so entry step + 1 read below exists.
  host->AdvanceUntil([&] { return Rules(f).SeikaiIdoCount >= 1 && Rules(f).SeikaiIdoCount < Rules(f).RootCount - 1; });
  const TCellPos at{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  // The route is copied because the comparison after the resume needs it as it was before the
  // stop.
  const std::vector<int32_t> routeTate = Rules(f).RootTate;
  const std::vector<int32_t> routeYoko = Rules(f).RootYoko;
  const int step = Rules(f).SeikaiIdoCount;

  ASSERT_TRUE(host->Click("BtnSeikairei"));  // stop
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_TRUE(Game(f).SeikaiReiHyoji);
  EXPECT_EQ(ButtonPicture(f), "Data/seikairei.png");
  EXPECT_EQ(Looks(f).Message(), kStopped);
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  host->Advance(3000);
  // 3000 ms hold 15 ticks of the timer, enough for a snail that was not really halted to show it.
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), at);
  EXPECT_EQ(Rules(f).SeikaiIdoCount, step);
  // The click reaches the leaf at the route's end, yet no walk may start while the example is
  // still on show.
  EXPECT_TRUE(host->ClickLeaf(routeTate.back(), routeYoko.back()));  // clicks stay ignored
  EXPECT_FALSE(Rules(f).MushiAutoMove);

  ASSERT_TRUE(host->Click("BtnSeikairei"));  // resume
  EXPECT_TRUE(Rules(f).SeikaiIdo);
  EXPECT_EQ(ButtonPicture(f), "Data/stop.png");
  EXPECT_EQ(Looks(f).Message(), kRunning);
  EXPECT_FALSE(Looks(f).Enabled().shutudai);
  host->AdvanceUntil([&] { return !(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko) == at); });
  // SeikaiIdoCount is the index of the cell the snail stands on. Stopped at index 2, it must next
  // reach entry 3, which rules out a skipped cell or a restarted route.
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), At(routeTate[step + 1], routeYoko[step + 1]));
  host->RunPlayback();
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(KanaOnBoard(f), 0);
}

TEST(Playback, ResumeWhileTheEatenKanaStillFliesWaitsForItToLand) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // Counted after the press, so the sounds of the kana eaten while solving stay out of the total.
  const int eatenBefore = Plays(*host, GameSound::KanaEaten);
  // FlyingLeaf is negative while no kana flies, so this stops as soon as one has taken off.
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
  const TCellPos eating{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  ASSERT_TRUE(host->Click("BtnSeikairei"));  // stop
  ASSERT_TRUE(host->Click("BtnSeikairei"));  // and resume at once
  // Attached only after the resume, so the ticks judged are those between the resume and the
  // landing.
  TickRecorder rec;
  rec.Attach(*host);
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf < 0; });
  for (const Tick& t : rec.ticks) EXPECT_FALSE(rec.Moved(t)) << "the snail walked off while its kana flew";
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), eating);
  host->RunPlayback();
  // Every kana was eaten exactly once.
  EXPECT_EQ(Plays(*host, GameSound::KanaEaten) - eatenBefore, Game(f).LeafCount - 1);
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, Looks(f).ReadingOf(Game(f).MondaiNo[0]));
}

TEST(Playback, ProverbCompletedByAKanaLandingWhilePausedCountsForThePlayback) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // Stop while the kana that completes the first proverb is flying.
  const int lastSlot = Game(f).MondaiCount - 1;
  // Kana are numbered from 1 in reading order, so the highest number in the last slot belongs to
  // the kana that completes that proverb. It is read from the board because a cut proverb has only
  // part of its kana there.
  int lastKana = 0;
  for (const auto& row : Game(f).Map)
    for (const TMap& m : row)
      if (m.OldMondaiNo == lastSlot) lastKana = std::max(lastKana, m.OldMojiNo);
  host->AdvanceUntil([&] {
    // The snail stays on the leaf whose kana is flying, so its cell tells which kana is in the
    // air.
    const TMap& m = Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko];
    return Rules(f).FlyingLeaf >= 0 && m.OldMondaiNo == lastSlot && m.OldMojiNo == lastKana;
  });
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf < 0; });
  // The landing is handled although the playback is stopped. If the proverb were not counted here,
  // the total at the end would fall one short of MondaiCount.
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, 1);
  EXPECT_EQ(Game(f).SeikaiBunCount, Game(f).MondaiCount);  // the player's count of the solved question stays
  EXPECT_TRUE(Looks(f).Shown().seikai);
  // Completing a proverb while paused must not set the playback going again; only the next press
  // may.
  host->Advance(2000);
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  host->RunPlayback();
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せばゲームを再開します。");
}

TEST(Playback, EveryCompletedProverbIsFollowedByA750msStandstillWithTheTimerStopped) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // Each landing is recorded: when it began, when its handler returned, and whether it completed
  // a proverb.
  struct Landing {
    // Times on the virtual clock. They are equal when the handler let no time pass.
    int64_t begin, end;
    bool completed;
  };
  std::vector<Landing> landings;
  scene::Clock& clock = host->scene.TheClock();
  for (int k = 0; k < kLeafViews; ++k) {
    // The game's own handler is copied into the wrapper and still does all the work; the wrapper
    // only measures around it. The wrappers refer to locals of this test, so they must not run
    // after it.
    auto game = Looks(f).FlightY(k).OnFinish;
    Probe(f).Writable(Looks(f).FlightY(k)).OnFinish = [&, game](scene::Animation& a) {
      // Both values are read before the game's handler runs, because that call adds to the count
      // and lets the clock run on.
      const int before = Rules(f).SeikaireiHyojibunCount;
      const int64_t begin = clock.Now();
      game(a);
      // A finish is recorded only if its tag names the snail's leaf or it completed a proverb; the
      // finish of an animation on another leaf is passed over.
      if (a.Tag == LeafIndex(Game(f).Mushi.Tate, Game(f).Mushi.Yoko) || Rules(f).SeikaireiHyojibunCount != before)
        landings.push_back({begin, clock.Now(), Rules(f).SeikaireiHyojibunCount != before});
    };
  }
  TickRecorder rec;
  rec.Attach(*host);
  // Sleeps made before the replay are left out of the count at the end.
  const size_t sleepsBefore = host->pump.sleeps.size();
  host->RunPlayback();

  int completed = 0;
  for (const Landing& l : landings) {
    // The first tick after a landing that moves the snail, if the playback walks on.
    const Tick* next = nullptr;
    for (const Tick& t : rec.ticks)
      if (t.at > l.begin && rec.Moved(t)) {
        // The pointer stays valid because the clock no longer advances here and so no tick is
        // added to the recorder.
        next = &t;
        break;
      }
    bool tickInside = false;
    // Both bounds are strict, so a tick at the very moment the landing begins or its handler
    // returns does not count as inside.
    for (const Tick& t : rec.ticks) tickInside |= t.at > l.begin && t.at < l.end;
    if (l.completed) {
      ++completed;
      EXPECT_GE(l.end - l.begin, 750);
      EXPECT_FALSE(tickInside) << "the timer ran during the standstill";
      if (next) {
        // The timer starts afresh after the standstill, so the next step comes no sooner than 750
        // + 200 = 950 ms after the landing.
        EXPECT_GE(next->at - l.begin, 950);
      }
    } else {
      EXPECT_EQ(l.end, l.begin);
      if (next) {
        // Without a standstill the timer keeps its rhythm. The kana lands halfway between two
        // ticks of 200 ms, which leaves 100 ms to the next one.
        EXPECT_EQ(next->at - l.begin, 100);
      }
    }
  }
  EXPECT_EQ(completed, Game(f).MondaiCount);
  EXPECT_EQ(std::count(host->pump.sleeps.begin() + static_cast<long>(sleepsBefore), host->pump.sleeps.end(), 750),
            Game(f).MondaiCount);
  // The last standstill, too, must leave the timer running.
  EXPECT_TRUE(Looks(f).Timer1().Enabled());
}

// A press during the player's move is remembered and not acted on at once. Rebuilding the board
// under a walking snail or a flying kana would mix the two, so the start waits for the landing.
TEST(Playback, AskedForDuringAWalkOrAFlightStartsWhenTheKanaHasLanded) {
  for (const bool duringFlight : {false, true}) {
    SCOPED_TRACE(duringFlight ? "during the flight" : "during the walk");
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    const TCellPos target = *host->NextInOrder();
    ASSERT_TRUE(host->ClickLeaf(target.Tate, target.Yoko));
    if (duringFlight) host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
    ASSERT_TRUE(host->Click("BtnSeikairei"));
    // Nothing yet: the move goes on over the question's board.
    EXPECT_FALSE(Game(f).SeikaiReiHyoji);
    EXPECT_EQ(Game(f).FuseikaiCount, 0);
    // No kana has been taken off the player's count yet, neither by the move nor by the start of
    // the example.
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
    // This wait spans the rest of the move and then the penalty badge, after which the snail sets
    // off.
    host->AdvanceUntil([&] { return Rules(f).SeikaiIdo; });
    EXPECT_TRUE(Game(f).SeikaiReiHyoji);
    EXPECT_EQ(Game(f).FuseikaiCount, 1);
    EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
    ExpectBoardAsPosed(f);
    host->RunPlayback();
    EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
    // The penalty is counted at the start only, not a second time when the playback ends.
    EXPECT_EQ(Game(f).FuseikaiCount, 1);
  }
}

TEST(Playback, StartedWithFourIncorrectInARowEndsTheGameAtItsEnd) {
  // With four incorrect in a row already counted, the penalty for this press is the fifth, and
  // five end the game.
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.RenzokuFuseikaiCount = 4; });
  TForm1& f = *host->form;
  host->EatNext();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  EXPECT_TRUE(Game(f).GameOver);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 5);
  // The sound for an incorrect answer is left out on the press that ends the game; the game over
  // sound follows when the playback is done.
  EXPECT_EQ(Plays(*host, GameSound::Incorrect), 0);
  EXPECT_TRUE(Rules(f).SeikaiIdo);  // the playback still runs
  host->RunPlayback();
  EXPECT_EQ(Plays(*host, GameSound::GameOver), 1);
  EXPECT_EQ(ShownPicture(*host), "Data/GameOver.png");
  EXPECT_EQ(Looks(f).Message(), u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);

  host->PoseQuestion();  // restarts from the checkpoint
  EXPECT_FALSE(Game(f).GameOver);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 0);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
}

TEST(Playback, StoppedAfterTheGameEndedTheQuestionButtonFirstAnnouncesTheGameOver) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.RenzokuFuseikaiCount = 4; });
  TForm1& f = *host->form;
  host->EatNext();
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // Lets the playback get under way, so the stop comes in its middle with kana still on the board.
  host->Advance(1000);
  ASSERT_TRUE(host->Click("BtnSeikairei"));  // stop
  // A kana in flight still lands after the stop, so the count below is taken only when none is in
  // the air.
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf < 0; });
  const int kanaLeft = KanaOnBoard(f);
  ASSERT_GT(kanaLeft, 0);

  // This press ends the stopped example and announces the game over, but poses no question yet.
  host->PoseQuestion();
  EXPECT_FALSE(Game(f).SeikaiReiHyoji);
  EXPECT_TRUE(Game(f).GameOver);
  EXPECT_EQ(Plays(*host, GameSound::GameOver), 1);
  EXPECT_EQ(ShownPicture(*host), "Data/GameOver.png");
  EXPECT_EQ(Looks(f).Message(), u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。");
  // The player's count is zero although kana remain in view, so the two counts must not be taken
  // for each other.
  EXPECT_EQ(Game(f).LeafMojiCount, 0);
  EXPECT_EQ(KanaOnBoard(f), kanaLeft);  // the board stays as it was
  // The game is over: the kana left on the board take no clicks.
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host->Reachable(r, c)) {
        // True says only that the click reached the leaf. That it starts nothing shows in the
        // unchanged kana count after the wait below.
        EXPECT_TRUE(host->ClickLeaf(r, c));
      }
  host->Advance(3000);
  EXPECT_EQ(KanaOnBoard(f), kanaLeft);
  // Neither the announcement nor the clicks may add to the one incorrect counted at the start.
  EXPECT_EQ(Game(f).FuseikaiCount, 1);

  host->PoseQuestion();  // the next press restarts
  EXPECT_FALSE(Game(f).GameOver);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
}

TEST(Playback, QuestionPosedOrGameStartedWhileTheStartWaitsForTheBadgeDropsTheStart) {
  struct Case {
    const char* name;
    bool newGame;  // the genius box starts a new game; else the question button poses a question
  };
  for (const Case& c : {Case{"question button", false}, Case{"genius box", true}}) {
    SCOPED_TRACE(c.name);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TGameState& s) {
      if (c.newGame) s.SeikaiCount = 31;  // a cleared game in its genius questions
    });
    TForm1& f = *host->form;
    // One kana is eaten and others remain, so the press brings a penalty and with it the badge
    // wait in which the other control is used.
    host->EatNext();
    const int serial = Looks(f).MondaiSerial();
    TickRecorder rec;
    rec.Attach(*host);
    // The 200 ms timer runs inside the example button's wait; at its third tick there the player
    // uses the other control.
    bool pressed = false;
    rec.onTick = [&](int no) {
      // Ticks are numbered from 0, so 2 is the third. SeikaiReiHyoji without SeikaiIdo holds while
      // the example has been chosen but the snail has not set off, which places the press inside
      // the wait.
      if (no == 2 && Game(f).SeikaiReiHyoji && !Rules(f).SeikaiIdo) {
        pressed = host->Click(c.newGame ? "CheckBoxTensai" : "BtnShutudai");
      }
    };
    // The other control is handled while this press is still waiting, so by its return the new
    // question is already posed and the start must find itself outdated.
    ASSERT_TRUE(host->Click("BtnSeikairei"));
    ASSERT_TRUE(pressed);
    rec.onTick = nullptr;
    // Up by exactly one: the other control posed one question and the dropped start posed none.
    EXPECT_EQ(Looks(f).MondaiSerial(), serial + 1);
    EXPECT_EQ(Game(f).NN, 3);
    EXPECT_FALSE(Game(f).SeikaiReiHyoji);
    EXPECT_FALSE(Rules(f).SeikaiIdo);
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
    EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
    EXPECT_EQ(ButtonPicture(f), "Data/seikairei.png");
    EXPECT_NE(Looks(f).Message(), kRunning);
    EXPECT_TRUE(Looks(f).Enabled().shutudai);
    EXPECT_TRUE(Looks(f).Enabled().hint);
    const TCellPos snail{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
    host->Advance(3000);
    // Had the start survived, the snail would walk off in these 3000 ms on the new question's
    // board.
    EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), snail);
    host->EatNext();  // the new question plays
    // On a 3 x 3 board 8 kana are laid and one is eaten, which leaves 9 - 2 = 7.
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
  }
}

TEST(Playback, NewGameFromTheGeniusBoxEndsARunningPlayback) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) {
    s.SeikaiCount = 31;  // a cleared game in its genius questions
  });
  TForm1& f = *host->form;
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  // The badge wait is over and the snail is under way, so the new game has to end a playback that
  // is running and not one still about to start.
  ASSERT_TRUE(Rules(f).SeikaiIdo);
  host->Advance(1000);
  ASSERT_TRUE(host->Click("CheckBoxTensai"));
  // Clicking the box clears it, and the new game begins again on the smallest board.
  EXPECT_FALSE(Looks(f).Checked().tensai);
  EXPECT_EQ(Game(f).NN, 3);
  EXPECT_FALSE(Rules(f).SeikaiIdo);
  EXPECT_FALSE(Game(f).SeikaiReiHyoji);
  EXPECT_EQ(ButtonPicture(f), "Data/seikairei.png");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  EXPECT_TRUE(Looks(f).Enabled().hint);
  const TCellPos snail{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  host->Advance(3000);
  // No step of the ended playback may move the snail on the new board.
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), snail);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  host->EatNext();
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
}

}  // namespace
}  // namespace numabe

namespace numabe {
namespace {

using namespace playtest;

// A board whose next kana cannot be found (here: a kana of the last proverb carries a position no
// reading has) ends the playback as its last proverb would, instead of a wait for ever: the first
// kana missing ends it at the press, the second one after the first kana is eaten.
TEST(Playback, FindingNoNextKanaEndsThePlaybackAndTheBoardTakesNoMoves) {
  for (const int32_t missing : {1, 2}) {
    SCOPED_TRACE("kana " + std::to_string(missing) + " of the last proverb cannot be found");
    auto host = GameWithFirstQuestion([](const TForm1& f) {
      int laid = 0;
      for (int r = 0; r < Game(f).NN; ++r)
        for (int c = 0; c < Game(f).NN; ++c) laid += Game(f).Map[r][c].OldMondaiNo == Game(f).MondaiCount - 1 ? 1 : 0;
      // Three kana of the last proverb make sure that numbers 1 and 2 both exist and that another
      // kana follows them.
      return laid >= 3;
    });
    TForm1& f = *host->form;
    std::optional<TCellPos> lost;
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        if (Game(f).Map[r][c].OldMondaiNo == Game(f).MondaiCount - 1 && Game(f).Map[r][c].OldMojiNo == missing)
          lost = At(r, c);
    // Stays empty if no cell carries the wanted number, so it is checked before it is used.
    ASSERT_TRUE(lost.has_value());
    // Only the recorded number changes. The cell keeps its kana and its slot, so the board looks
    // complete while the search for the next kana fails.
    ChangeState(f, [&](TGameState& s) { s.Map[lost->Tate][lost->Yoko].OldMojiNo = 99; });

    ASSERT_TRUE(host->Click("BtnSeikairei"));
    // With the first kana missing the playback is already over here, so the call must also return
    // when nothing is left to run.
    host->RunPlayback();
    EXPECT_FALSE(Rules(f).SeikaiIdo);
    EXPECT_EQ(ButtonPicture(f), "Data/seikairei.png");
    EXPECT_TRUE(Looks(f).Enabled().shutudai);
    EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せばゲームを再開します。");
    const int kanaLeft = KanaOnBoard(f);
    // Without kana on the board the clicks below would prove nothing.
    ASSERT_GT(kanaLeft, 0);
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        if (host->Reachable(r, c)) host->ClickLeaf(r, c);
    host->Advance(3000);
    EXPECT_EQ(KanaOnBoard(f), kanaLeft);
    EXPECT_EQ(Game(f).FuseikaiCount, 1);

    // Ending early must not block the game: the next question is posed as usual, with a full count
    // of kana and no further penalty.
    host->PoseQuestion();
    EXPECT_EQ(Game(f).FuseikaiCount, 1);
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  }
}

}  // namespace
}  // namespace numabe
