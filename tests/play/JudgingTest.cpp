// Judging: whole readings match, completed proverbs are shown and spoken, emptied boards are scored.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

using namespace playtest;

// Plays questions to their end on the test host and checks what judging leaves behind. A test gets
// a game with a question posed, often on a board chosen by a condition or from a prepared state,
// then eats kana one by one or lets a helper solve or fail the question. A completed proverb is
// judged as soon as its last kana is eaten, the question when the board is empty. Results are read
// twice: Game(f) gives the state, Looks(f) what the window shows. State a test depends on must
// therefore be set before the kana that triggers the judging is eaten.
const std::u16string kRestartMessage = u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。";

struct Level {
  const char* name;
  bool hard;
  int perNN;    // points per board side for a perfect answer, and the penalty per side
  int perHelp;  // what each undo or hint takes off a solved question
};
// On a 3 x 3 board a perfect answer is worth 1500 or 3000 points; with two helps it is 1400 or
// 2800.
const Level kLevels[] = {{"easy", false, 500, 50}, {"hard", true, 1000, 100}};

// Does nothing for the easy level, because a new game already starts on it.
void ChooseLevel(TForm1& f, bool hard) {
  if (hard) SelectHardLevelQuietly(f);
}

// Sets up the moment before a proverb could complete, then eats one kana and looks for a match.
// For a reading of 7 kana, the first case holds 6 and eats the seventh, the second holds 5 and
// eats the sixth, and the third holds all 7 and eats an eighth. A match must show in the count,
// the flag, the written form and the speech alike, and a miss must leave all four untouched.
TEST(Judging, AnswerMatchesOnlyTheWholeReadingNeverAPrefixNorMore) {
  struct Case {
    const char* name;
    int headCut;     // characters of the reading that stand in the answer field: its length less this
    bool lastKana;   // the eaten kana is the reading's next one (else a kana that reading lacks there)
    bool matches;
  };
  const Case cases[] = {
      {"the whole reading", 1, true, true},
      {"a prefix of it", 2, true, false},
      {"the reading and one kana more", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    const std::u16string reading = Looks(f).ReadingOf(Game(f).MondaiNo[0]);
    const int len = CharCount(reading);
    // The answer field is made to hold the head; the next kana on the board is made to carry the
    // kana that follows it.
    const TCellPos cell = *host->NextInOrder();
    // CharAt counts from 0, so index len - headCut is the kana right after the head. With headCut
    // 0 that index lies past the end of the reading, hence the fixed kana.
    const std::u16string kana = c.lastKana ? CharAt(reading, len - c.headCut) : std::u16string(u"ゑ");
    // The answer and the board cell change together, before the kana is eaten, since eating it
    // starts the judging.
    ChangeState(f, [&](TGameState& s) {
      s.KaitoranHyojiBun = CharsLeft(reading, len - c.headCut);
      s.Map[cell.Tate][cell.Yoko].Moji = kana;
    });
    host->Eat(cell);
    EXPECT_EQ(Game(f).SeikaiBunCount, c.matches ? 1 : 0);
    EXPECT_EQ(Game(f).BunSeikai, c.matches);
    EXPECT_EQ(Looks(f).Shown().seikai, c.matches);
    EXPECT_EQ(Looks(f).SeikaiBun(), c.matches ? Looks(f).WrittenFormOf(Game(f).MondaiNo[0]) : u"");
    EXPECT_EQ(host->speech.spoken.size(), c.matches ? 1u : 0u);
  }
}

TEST(Judging, TwoProverbsOnOneBoardAreEachShownSpokenAndCountedBeforeTheBoardIsJudged) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount == 2; });
  TForm1& f = *host->form;
  // MondaiNo is spelled from its end: with two proverbs, index 1 comes first and index 0 is left
  // for the second half.
  const int first = Game(f).MondaiNo[1];  // the last drawn proverb is spelled first
  while (!Game(f).BunSeikai) host->EatNext();
  // The first proverb: its written form shows, it is spoken, undo is off, nothing is scored yet.
  EXPECT_EQ(Game(f).KaitoranHyojiBun, Looks(f).ReadingOf(first));
  EXPECT_EQ(Looks(f).ShownSeikai(), Looks(f).WrittenFormOf(first));
  EXPECT_TRUE(Looks(f).Shown().seikai);
  ASSERT_EQ(host->speech.spoken.size(), 1u);
  // SpeakMoji gives the text in code page 932, so it is decoded before it is compared with the
  // UTF-16 text that was spoken.
  EXPECT_EQ(host->speech.spoken[0], cp932::Decode(Looks(f).SpeakMoji(first)));
  EXPECT_EQ(host->speech.speeds[0], 100);
  EXPECT_EQ(Game(f).SeikaiBunCount, 1);
  EXPECT_EQ(Game(f).SeikaiSumiBunNo, 1);
  EXPECT_FALSE(Game(f).YarinaoshiEnabled);
  EXPECT_FALSE(Looks(f).Enabled().undo);
  // Kana are still on the board, so the question is not judged yet; that is why the score, the
  // badge and the solved count below have not moved.
  EXPECT_GT(Game(f).LeafMojiCount, 0);
  EXPECT_EQ(Game(f).Score, 0);
  EXPECT_FALSE(Looks(f).Badge().shown);
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  // On the easy level the first two kana of the proverb before it start blinking.
  int blinking = 0;
  for (int r = 0; r < Game(f).NN; ++r) {
    for (int c = 0; c < Game(f).NN; ++c) {
      const TMap& m = Game(f).Map[r][c];
      // OldMondaiNo 0 is the proverb still to be spelled, and OldMojiNo counts its kana from 1.
      if (m.OldMondaiNo == 0 && (m.OldMojiNo == 1 || m.OldMojiNo == 2)) {
        EXPECT_TRUE(m.HintHyoji);
        EXPECT_TRUE(Looks(f).Leaf(LeafIndex(r, c)).blinking);
        ++blinking;
      }
    }
  }
  EXPECT_EQ(blinking, 2);
  // The markers set HintHyoji on their cells but not HintHyojichu for the game. If they set both,
  // a click on the hint button would be ignored, as it is while a hint shows.
  EXPECT_FALSE(Game(f).HintHyojichu);  // hints stay available

  // Goes on from the half-solved board, so the totals below cover both proverbs.
  host->SolveQuestion();
  EXPECT_EQ(Looks(f).ShownSeikai(), Looks(f).WrittenFormOf(Game(f).MondaiNo[0]));
  EXPECT_EQ(host->speech.spoken.size(), 2u);
  EXPECT_EQ(Game(f).SeikaiBunCount, 2);
  EXPECT_EQ(Game(f).SeikaiCount, 1);
}

// Looks for a suitable board by trying seeds, with a new game for each, and checks the first one
// found. The test spells the last proverb itself instead of using EatNext, because it has to
// prefer kana that belong to the proverb before it.
TEST(Judging, EasyLevelMarkersBlinkOnlyKanaStillOnTheBoard) {
  // The first proverb is spelled with a kana of the proverb before it where both share a kana:
  // that kana is gone when the proverb completes, and its leaf must not blink.
  for (uint32_t seed = 1; seed < 300; ++seed) {
    GameHost host(seed);
    TForm1& f = host.StartGame();
    // The side is 3 + 10 / 5 = 5. The count is set before PoseQuestion, which lays out the board
    // from it.
    ChangeState(f, [](TGameState& s) { s.SeikaiCount = 10; });  // 5 x 5 boards hold several proverbs
    host.PoseQuestion();
    const int last = Game(f).MondaiCount - 1;
    const std::u16string reading = Looks(f).ReadingOf(Game(f).MondaiNo[last]);
    bool borrowed = false;
    bool stuck = false;
    while (!Game(f).BunSeikai && !stuck) {
      // The answer's length is the index of the next kana needed, so prefilled kana are skipped
      // without special care.
      const std::u16string needed = CharAt(reading, CharCount(Game(f).KaitoranHyojiBun));
      std::optional<TCellPos> pick;
      for (int r = 0; r < Game(f).NN; ++r) {
        for (int c = 0; c < Game(f).NN; ++c) {
          if (!host.Reachable(r, c) || Game(f).Map[r][c].Moji != needed) continue;
          const TMap& m = Game(f).Map[r][c];
          // A marker is one of the first two kana of the proverb spelled next, the ones that blink
          // on the easy level.
          const bool marker = m.OldMondaiNo == last - 1 && m.OldMojiNo <= 2;
          // The first fitting kana in row order is kept unless a marker also fits; a marker
          // replaces it, so that the borrowing happens whenever it can.
          if (!pick || marker) pick = TCellPos{r, c};
          if (marker) borrowed = true;
        }
      }
      // Picking by kana alone may lead the snail where the next one cannot be reached. Such a seed
      // is given up, not counted as a failure.
      if (!pick) {
        stuck = true;
      } else {
        host.Eat(*pick);
      }
    }
    // Without a borrowed marker the board proves nothing here, so the next seed is tried.
    if (stuck || !borrowed) continue;
    ASSERT_EQ(Looks(f).SeikaiBun(), Looks(f).WrittenFormOf(Game(f).MondaiNo[last]));
    for (int r = 0; r < Game(f).NN; ++r) {
      for (int c = 0; c < Game(f).NN; ++c) {
        const TMap& m = Game(f).Map[r][c];
        // HasKana drops the eaten marker. The whole board is compared, so a blinking leaf that
        // should be still fails as well as a still one that should blink.
        const bool marker = host.HasKana(r, c) && m.OldMondaiNo == last - 1 && m.OldMojiNo <= 2;
        EXPECT_EQ(Looks(f).Leaf(LeafIndex(r, c)).blinking, marker) << r << "," << c;
        EXPECT_EQ(m.HintHyoji, marker) << r << "," << c;
      }
    }
    return;
  }
  // Reached when no seed gave such a board; without it the test would pass having checked nothing.
  FAIL() << "no board lets the first proverb borrow a kana of the proverb before it";
}

// Takes a question that starts with kana in the answer field and shows that they are the head of
// the last drawn proverb, which is then completed by eating just the rest.
TEST(Judging, PrefilledKanaArePartOfTheAnswerAndBeginTheFirstProverbSpelled) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).OldKaitoranMojiCount > 0; });
  TForm1& f = *host->form;
  const int last = Game(f).MondaiNo[Game(f).MondaiCount - 1];
  EXPECT_EQ(Looks(f).Answer(), CharsLeft(Looks(f).ReadingOf(last), Game(f).OldKaitoranMojiCount));
  while (!Game(f).BunSeikai) host->EatNext();
  EXPECT_EQ(Looks(f).SeikaiBun(), Looks(f).WrittenFormOf(last));
  // One leaf starts without a kana, and the prefilled kana were never eaten from the board. With 9
  // leaves and a reading of 7 kana, 2 of them prefilled, 9 - 1 - 5 = 3 kana remain.
  EXPECT_EQ(Game(f).LeafMojiCount,
            Game(f).LeafCount - 1 - (CharCount(Looks(f).ReadingOf(last)) - Game(f).OldKaitoranMojiCount));
}

TEST(Judging, SolvedQuestionWithoutHelpGainsFullPointsShownByTheBadge) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                      [&](TForm1& f) { ChooseLevel(f, level.hard); });
    TForm1& f = *host->form;
    // A run of incorrect answers, its count blinking, ends with a solved question.
    ChangeState(f, [](TGameState& s) { s.RenzokuFuseikaiCount = 3; });
    host->SolveQuestion();
    // The side is 3 because no question has been solved before this one.
    const int gain = 3 * level.perNN;
    EXPECT_EQ(Game(f).SeikaiCount, 1);
    EXPECT_EQ(Looks(f).ShownLabels().seikai, u"正解:01");
    EXPECT_EQ(Game(f).Score, gain);
    EXPECT_TRUE(Game(f).Clear);
    EXPECT_EQ(Plays(*host, GameSound::SolvedPerfectly), 1);
    EXPECT_EQ(Plays(*host, GameSound::Solved), 0);
    EXPECT_EQ(ShownPicture(*host), "Data/kanzen.png");
    EXPECT_TRUE(Looks(f).Badge().shown);
    EXPECT_EQ(Looks(f).Badge().text, u"+" + FromUtf8(std::to_string(gain)));
    EXPECT_EQ(Looks(f).Badge().color, colors::Gold);
    EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 0);
    EXPECT_EQ(Looks(f).ShownLabels().renzoku, u"連続不正解:00");
    EXPECT_FALSE(Looks(f).ShownLabels().renzokuFlashing);
    EXPECT_EQ(Looks(f).ShownLabels().renzokuColor, colors::Azure);
    EXPECT_FALSE(Looks(f).Enabled().hint);
    EXPECT_FALSE(Looks(f).Enabled().undo);
    EXPECT_TRUE(Looks(f).IsSaved());
    // The score label follows when the badge lands, 2.5 s later.
    host->Advance(2499);
    EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000000");
    host->Advance(1);
    EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:" + ZeroPad(gain, 6));
    EXPECT_FALSE(Looks(f).Badge().shown);
  }
}

// Uses one help of each kind: the hint is paid with a kana eaten, the undo takes that kana back,
// and the question is then solved. Both count the same, so the easy gain is 1500 - 100 = 1400 and
// the hard one 3000 - 200 = 2800. A single help is also enough to lose the perfect sound and
// picture.
TEST(Judging, SolvedQuestionWithAHintAndAnUndoGainsLess) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                      [&](TForm1& f) { ChooseLevel(f, level.hard); });
    TForm1& f = *host->form;
    ASSERT_TRUE(host->Click("BtnHint"));
    host->EatNext();
    ASSERT_TRUE(host->Click("BtnUndo"));
    // The undo has to finish before SolveQuestion eats the next kana.
    host->AdvanceUntilReady();
    host->SolveQuestion();
    const int gain = 3 * level.perNN - 2 * level.perHelp;
    EXPECT_EQ(Game(f).Score, gain);
    EXPECT_EQ(Looks(f).Badge().text, u"+" + FromUtf8(std::to_string(gain)));
    EXPECT_EQ(Plays(*host, GameSound::Solved), 1);
    EXPECT_EQ(Plays(*host, GameSound::SolvedPerfectly), 0);
    EXPECT_EQ(ShownPicture(*host), "Data/seikai.png");
  }
}

TEST(Judging, ManyUndosLeaveASolvedQuestionWorthNothingAndTheBadgeShowsPlusZero) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  ChangeState(f, [](TGameState& s) { s.Score = 700; });
  // 31 undos take off 1550, one more than the 30 that bring the gain to exactly 0, so this checks
  // that a solved question cannot lower the score: 700 stays 700.
  for (int i = 0; i < 31; ++i) {  // 31 x 50 points outweigh the 1500 of a 3 x 3 board
    host->EatNext();
    ASSERT_TRUE(host->Click("BtnUndo"));
    host->AdvanceUntilReady();
  }
  EXPECT_EQ(Game(f).YarinaoshiCount, 31);
  host->SolveQuestion();
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Game(f).Score, 700);
  EXPECT_EQ(Looks(f).Badge().text, u"+0");
  EXPECT_EQ(ShownPicture(*host), "Data/seikai.png");
}

TEST(Judging, BoardEmptiedWithoutSpellingEveryProverbIsIncorrectAndCostsThePenalty) {
  struct Case {
    int scoreBefore;
    int scoreAfter;
  };
  for (const Case& c : {Case{5000, 3500}, Case{1000, 0}}) {  // a penalty larger than the score leaves 0
    SCOPED_TRACE(c.scoreBefore);
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    ChangeState(f, [&](TGameState& s) { s.Score = c.scoreBefore; });
    host->FailQuestion();
    // Makes sure that FailQuestion really left a proverb unspelled; otherwise the checks below
    // would be about a solved question.
    ASSERT_NE(Game(f).SeikaiBunCount, Game(f).MondaiCount);
    EXPECT_EQ(Game(f).SeikaiCount, 0);
    EXPECT_EQ(Game(f).FuseikaiCount, 1);
    EXPECT_EQ(Looks(f).ShownLabels().fuseikai, u"不正解:01");
    EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 1);
    EXPECT_EQ(Looks(f).ShownLabels().renzoku, u"連続不正解:01");
    EXPECT_FALSE(Looks(f).ShownLabels().renzokuFlashing);
    EXPECT_FALSE(Game(f).Clear);
    EXPECT_EQ(Game(f).Score, c.scoreAfter);
    EXPECT_EQ(Looks(f).Badge().text, u"-1500");  // the whole penalty, also when the score stopped at 0
    EXPECT_EQ(Looks(f).Badge().color, colors::DeepPink);
    EXPECT_EQ(Plays(*host, GameSound::Incorrect), 1);
    EXPECT_EQ(Plays(*host, GameSound::GameOver), 0);
    EXPECT_EQ(ShownPicture(*host), "Data/fuseikai.png");
    EXPECT_FALSE(Game(f).YarinaoshiEnabled);
    EXPECT_FALSE(Looks(f).Enabled().undo);
    EXPECT_FALSE(Looks(f).Enabled().hint);
    EXPECT_FALSE(Game(f).GameOver);
  }
}

TEST(Judging, ThirdIncorrectInARowStartsTheWarningFlash) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  // Two misses before this one make it the third; after a single miss the count does not flash
  // yet.
  ChangeState(f, [](TGameState& s) { s.RenzokuFuseikaiCount = 2; });
  host->FailQuestion();
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 3);
  EXPECT_TRUE(Looks(f).ShownLabels().renzokuFlashing);
}

// Four misses are already counted, so one failed question ends the game. The game over sound
// replaces the one for an incorrect answer instead of joining it. With 31 solved the game is in
// the genius level, which begins at 30, and the message offers another try at that level.
TEST(Judging, FifthIncorrectInARowEndsTheGameWithItsOwnSoundPictureAndMessage) {
  struct Case {
    int solvedBefore;
    std::u16string message;
  };
  const Case cases[] = {
      {0, kRestartMessage},
      {31, u"天才級の問題に再挑戦するには[出題]ボタンを押してください。\r\n最初から始めるには[天才級]のチェックを外してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solvedBefore);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TGameState& s) {
      s.SeikaiCount = c.solvedBefore;
      s.RenzokuFuseikaiCount = 4;
    });
    TForm1& f = *host->form;
    host->FailQuestion();
    EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 5);
    EXPECT_TRUE(Game(f).GameOver);
    EXPECT_EQ(Plays(*host, GameSound::GameOver), 1);
    EXPECT_EQ(Plays(*host, GameSound::Incorrect), 0);
    EXPECT_EQ(ShownPicture(*host), "Data/GameOver.png");
    EXPECT_EQ(Looks(f).Message(), c.message);
  }
}

// Starts one question short of the clear. With 29 solved the side is 3 + 29 / 5 = 8, so a perfect
// easy answer adds 8 x 500 and takes 40000 to 44000. A high score of 0 counts as none: it is
// raised to 44000 as well, but without the new record picture, while 900000 stays as it is.
TEST(Judging, ThirtiethSolvedQuestionClearsTheGameAndMayBeatTheHighScore) {
  struct Case {
    const char* name;
    int highScoreBefore;
    const char* picture;
  };
  const Case cases[] = {
      {"no high score yet", 0, "Data/GameClear.png"},
      {"a high score beaten", 1000, "Data/newrecord.png"},
      {"a high score kept", 900000, "Data/GameClear.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TGameState& s) {
      s.SeikaiCount = 29;
      s.Score = 40000;
      s.FuseikaiCount = 6;
      s.HighScore = c.highScoreBefore;
    });
    TForm1& f = *host->form;
    ASSERT_EQ(Game(f).NN, 8);
    // Read before the solve, to show that the label keeps the old high score although the state
    // already has the new one.
    const std::u16string highScoreLabel = Looks(f).ShownLabels().highScore;
    host->SolveQuestion();
    EXPECT_EQ(Game(f).SeikaiCount, 30);
    EXPECT_EQ(Game(f).Score, 44000);
    EXPECT_EQ(Plays(*host, GameSound::GameCleared), 1);
    EXPECT_EQ(Plays(*host, GameSound::SolvedPerfectly), 0);
    EXPECT_EQ(ShownPicture(*host), c.picture);
    EXPECT_EQ(Game(f).HighScore, std::max(c.highScoreBefore, 44000));
    EXPECT_EQ(Looks(f).ShownLabels().highScore, highScoreLabel);  // refreshed by the next question
    EXPECT_TRUE(Game(f).GameClear);
    EXPECT_TRUE(Looks(f).Shown().tensai);
    EXPECT_TRUE(Looks(f).Checked().tensai);
    EXPECT_FALSE(Looks(f).Enabled().levels);
    EXPECT_EQ(Looks(f).Message(),
              u"おめでとうございます。天才級の問題に挑戦するには[出題]ボタンを押してください。\r\n"
              u"最初から始めるには[天才級]のチェックを外してください。");
    // The score and the misses at the moment of clearing are kept aside in the Old fields.
    EXPECT_EQ(Game(f).OldScore, 44000);
    EXPECT_EQ(Game(f).OldFuseikaiCount, 6);
  }
}

// Solves the last genius question on both levels. The high score is beaten here too, yet the
// picture is the genius one and not the new record. The level changes the first line of the
// message; the second is shared.
TEST(Judging, ThirtyFifthSolvedQuestionClearsTheGeniusLevel) {
  struct Case {
    bool hard;
    std::u16string firstLine;
  };
  const Case cases[] = {{false, u"天才級(やさしい)制覇！おめでとうございます。"}, {true, u"こんな天才見たことない！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hard ? "hard" : "easy");
    // The callback takes the form, not the state, because choosing the level needs the form; the
    // counts are then set through ChangeState before the question is posed.
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TForm1& f) {
      ChooseLevel(f, c.hard);
      ChangeState(f, [](TGameState& s) {
        s.SeikaiCount = 34;
        s.Score = 100000;
        s.HighScore = 50000;
      });
    });
    TForm1& f = *host->form;
    ASSERT_EQ(Game(f).NN, 9);
    host->SolveQuestion();
    // With 34 solved the side is 3 + 34 / 5 = 9, so the score ends at 104500 on the easy level and
    // 109000 on the hard one.
    const int score = 100000 + 9 * (c.hard ? 1000 : 500);
    EXPECT_EQ(Game(f).SeikaiCount, 35);
    EXPECT_EQ(Plays(*host, GameSound::GameCleared), 1);
    EXPECT_EQ(Plays(*host, GameSound::SolvedPerfectly), 0);
    EXPECT_EQ(ShownPicture(*host), "Data/tensai.png");
    EXPECT_TRUE(Game(f).GameClear);
    EXPECT_EQ(Looks(f).Message(), c.firstLine + u"\r\n[天才級]のチェックを外せば最初からゲームが始まります。");
    EXPECT_EQ(Game(f).HighScore, score);
    EXPECT_EQ(Game(f).OldScore, score);
  }
}

}  // namespace
}  // namespace numabe
