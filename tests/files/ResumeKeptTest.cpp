// The saved game survives the offer at the end of the title until a question of a new game is posed.
#include <gtest/gtest.h>

#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;

const std::u16string kOffer = u"前回の続きからゲームを始めますか？";
const std::u16string kPrompt = u"[出題]ボタンを押せば始まります。";

// The two files of a saved easy game: 13 solved, 3450 points, a question half eaten.
struct SavedEasyGame {
  std::string record, settei;
};

SavedEasyGame MakeSavedEasyGame() {
  GameHost first;
  TForm1& f = first.Create();
  first.FinishTitle();
  PressShutudai(first);
  EatFirstByClicks(first, 2);
  testhost::ChangeState(f, [](TGameState& s) {
    s.SeikaiCount = 13;
    s.Score = 3450;
  });
  Probe(f).SaveGame(Level::Easy);
  return {Slurp(first.DataFolder() / "record_easy.dat"), Slurp(first.DataFolder() / "Settei_Easy.ini")};
}

// A start of the game on the saved files; the offer at the title's end gets the given answer.
struct StartOnSavedGame {
  SavedEasyGame saved = MakeSavedEasyGame();
  GameHost host;
  TForm1& f;
  explicit StartOnSavedGame(Answer answer) : f(Start(host, saved, answer)) {}

  static TForm1& Start(GameHost& host, const SavedEasyGame& saved, Answer answer) {
    WriteBytes(host.DataFolder() / "record_easy.dat", saved.record);
    WriteBytes(host.DataFolder() / "Settei_Easy.ini", saved.settei);
    host.dialogs.answers = {answer};
    TForm1& f = host.Create();
    host.FinishTitle();
    return f;
  }
  void ExpectSavedGameKept() {
    EXPECT_TRUE(Slurp(host.DataFolder() / "record_easy.dat") == saved.record) << "record_easy.dat was replaced";
    EXPECT_TRUE(Slurp(host.DataFolder() / "Settei_Easy.ini") == saved.settei) << "Settei_Easy.ini was replaced";
  }
  // The next start offers the saved game again, and Yes brings it back.
  void ExpectOfferedAtTheNextStart() {
    GameHost next;
    WriteBytes(next.DataFolder() / "record_easy.dat", Slurp(host.DataFolder() / "record_easy.dat"));
    WriteBytes(next.DataFolder() / "Settei_Easy.ini", Slurp(host.DataFolder() / "Settei_Easy.ini"));
    next.dialogs.answers = {true};
    TForm1& g = next.Create();
    next.FinishTitle();
    EXPECT_EQ(next.dialogs.questions, std::vector<std::u16string>{kOffer});
    EXPECT_EQ(Game(g).SeikaiCount, 13);
    EXPECT_EQ(Game(g).Score, 3450);
  }
};

enum class Then { Close, SwitchToHardAndClose };

struct KeptCase {
  const char* name;
  Answer answer;
  Then then;
};

class SavedGameAtTheOffer : public ::testing::TestWithParam<KeptCase> {};

TEST_P(SavedGameAtTheOffer, IsKeptWhenNoQuestionOfANewGameWasPosed) {
  StartOnSavedGame s(GetParam().answer);
  EXPECT_EQ(s.host.dialogs.questions, std::vector<std::u16string>{kOffer});
  EXPECT_EQ(Looks(s.f).Message(), kPrompt);
  EXPECT_TRUE(Looks(s.f).Enabled().shutudai);
  if (GetParam().then == Then::SwitchToHardAndClose) {
    // Leaving the title board for the other level saves nothing of it; the hard game is new.
    Probe(s.f).Press("RadioButtonHard");
    EXPECT_TRUE(Looks(s.f).Checked().hard);
    EXPECT_GT(Game(s.f).LeafMojiCount, 0);
  }
  EXPECT_TRUE(s.f.FormCloseQuery());
  s.ExpectSavedGameKept();
  s.ExpectOfferedAtTheNextStart();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SavedGameAtTheOffer,
    ::testing::Values(KeptCase{"EscapeThenClose", Answer::Cancelled, Then::Close},
                      KeptCase{"NoThenClose", Answer::No, Then::Close},
                      KeptCase{"EscapeThenSwitchToHard", Answer::Cancelled, Then::SwitchToHardAndClose},
                      KeptCase{"NoThenSwitchToHard", Answer::No, Then::SwitchToHardAndClose}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameAtTheOffer, NoThenAQuestionPosedIsTheNewGameThatIsSaved) {
  StartOnSavedGame s(Answer::No);
  PressShutudai(s.host);
  EXPECT_EQ(s.host.dialogs.questions, std::vector<std::u16string>{kOffer});
  ASSERT_GT(Game(s.f).LeafMojiCount, 0);
  EXPECT_TRUE(s.f.FormCloseQuery());
  const TDataRec rec = RecordIn(s.host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(rec.SeikaiCount, 0);
  EXPECT_EQ(rec.LeafMojiCount, Game(s.f).LeafMojiCount);
}

// A question closed without an answer is still open: the question button asks it again first.
struct AskedAgainCase {
  const char* name;
  Answer second;
  int seikai;        // SeikaiCount after the press, and in the record saved on closing
  bool titleBoard;   // the title board is still shown: nothing was loaded or posed
  bool kept;         // the saved files are still as they were after a close
};

class EscapeAtTheOffer : public ::testing::TestWithParam<AskedAgainCase> {};

TEST_P(EscapeAtTheOffer, TheQuestionButtonAsksAgain) {
  const AskedAgainCase& c = GetParam();
  StartOnSavedGame s(Answer::Cancelled);
  s.host.dialogs.answers = {c.second};
  PressShutudai(s.host);
  EXPECT_EQ(s.host.dialogs.questions, (std::vector<std::u16string>{kOffer, kOffer}));
  EXPECT_EQ(Game(s.f).SeikaiCount, c.seikai);
  EXPECT_EQ(IsTitleBoard(Game(s.f)), c.titleBoard);
  EXPECT_TRUE(Looks(s.f).Enabled().shutudai);
  EXPECT_TRUE(s.f.FormCloseQuery());
  if (c.kept) {
    s.ExpectSavedGameKept();
  } else {
    EXPECT_EQ(RecordIn(s.host.DataFolder() / "record_easy.dat").SeikaiCount, c.seikai);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EscapeAtTheOffer,
    ::testing::Values(AskedAgainCase{"YesResumes", Answer::Yes, 13, false, false},
                      AskedAgainCase{"NoPosesTheFirstQuestion", Answer::No, 0, false, false},
                      AskedAgainCase{"EscapeAgainChangesNothing", Answer::Cancelled, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numabe::files
