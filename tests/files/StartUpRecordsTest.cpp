// The start-up read of both record files and the offer to resume at the end of the title.
#include <gtest/gtest.h>

#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::GameHost;
using testhost::Looks;
using testhost::Game;
namespace fs = std::filesystem;

const std::u16string kRefusedEasy = u"保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。";
const std::u16string kOffer = u"前回の続きからゲームを始めますか？";

// Starts from a record that passes the record check, so tests vary only the high score, the sound
// setting and the level.
TDataRec Saved(int32_t highScore, bool sound, bool easy) {
  TDataRec rec = TitleBoardRecord();
  rec.HighScore = highScore;
  rec.IsSound = sound;
  rec.IsEasy = easy;
  return rec;
}

// The messages with only their first line: the refusal goes on to say where the file will be kept.
std::vector<std::u16string> FirstLines(const std::vector<std::u16string>& messages) {
  std::vector<std::u16string> lines;
  // For a message without a line break, find gives npos and substr then keeps the whole text.
  for (const std::u16string& m : messages) lines.push_back(m.substr(0, m.find(u'\n')));
  return lines;
}

// Call this before Create, which reads the record files; WriteBytes makes the data folder if
// needed.
void Put(const GameHost& host, const char* name, const TDataRec& rec) {
  WriteBytes(host.DataFolder() / name, Bytes(Pack(rec)));
}

TEST(StartUpRecords, TheSoundCheckBoxFollowsTheEasyRecordEvenWhenHardWasPlayedLast) {
  GameHost host;
  // The two records disagree on purpose. The sound setting must come from the easy one, and the
  // high score of 100 is the larger of the two.
  Put(host, "record_easy.dat", Saved(100, false, true));
  Put(host, "record_hard.dat", Saved(50, true, false));
  TForm1& f = host.Create();
  EXPECT_FALSE(Looks(f).Checked().sound);
  EXPECT_EQ(Game(f).HighScore, 100);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:000100");
  EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST(StartUpRecords, AFirstRunReadsNothing) {
  GameHost host;
  TForm1& f = host.Create();
  EXPECT_EQ(Game(f).HighScore, 0);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:000000");
  EXPECT_TRUE(Looks(f).Checked().sound);
  // With no file the buffer keeps the values of a default TDataRec, and the box stays checked.
  EXPECT_EQ(testhost::Probe(f).Record(Level::Easy), TDataRec{});
}

TEST(StartUpRecords, ADataFolderThatIsAFileHoldsNoSavedGames) {
  GameHost host;
  // A plain file stands where the folder should be, so no record path can exist below it. That
  // counts as having no saved games, not as damage, hence no message and no refusal.
  WriteBytes(host.DataFolder(), "not a folder");
  TForm1& f = host.Create();
  EXPECT_TRUE(host.dialogs.messages.empty());
  EXPECT_FALSE(Looks(f).RecordRefused(Level::Easy) || Looks(f).RecordRefused(Level::Hard));
}

// One damaged content of record_easy.dat; the name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

class DamagedEasyRecord : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedEasyRecord, IsToldOnceNotTakenNotOfferedAndLeftUntouched) {
  GameHost host;
  // The sound hard record shows that refusing one file does not stop the other: its high score and
  // sound setting are the ones in force afterwards.
  Put(host, "record_hard.dat", Saved(700, true, false));
  WriteBytes(host.DataFolder() / "record_easy.dat", GetParam().bytes);
  TForm1& f = host.Create();
  EXPECT_EQ(FirstLines(host.dialogs.messages), std::vector<std::u16string>{kRefusedEasy});
  EXPECT_EQ(Game(f).HighScore, 700);
  EXPECT_TRUE(Looks(f).Checked().sound);
  // Nothing of the refused bytes may reach the buffer, which still equals a default record.
  EXPECT_EQ(testhost::Probe(f).Record(Level::Easy), TDataRec{});
  EXPECT_TRUE(Looks(f).RecordRefused(Level::Easy));

  // At the end of the title only the hard game is offered, and Yes loads it.
  testhost::Probe(f).OfferResume();
  EXPECT_EQ(host.dialogs.questions, std::vector<std::u16string>{kOffer});
  EXPECT_TRUE(Looks(f).Checked().hard);
  // Checked last, after the start-up and the loading of the hard game, to show that neither wrote
  // to the refused file.
  EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), GetParam().bytes);
}

// LeafCount follows the side, 144 for 12, so the record is consistent and only the size of the
// board is wrong. The high score of 999999 and the sound switched off would show at once if such a
// record were taken.
TDataRec WithBoardSide(int32_t nn) {
  TDataRec rec = Saved(999999, false, true);
  rec.NN = nn;
  rec.LeafCount = nn * nn;
  return rec;
}

// The cases cover a wrong length, a length one byte below the full 1668, the right length with a
// bad value, and an empty file. The last differs from a missing file, which is a normal first run.
INSTANTIATE_TEST_SUITE_P(Files, DamagedEasyRecord,
                         ::testing::Values(DamagedCase{"Of1000Bytes", std::string(1000, '\x01')},
                                           DamagedCase{"OneByteTooShort", Bytes(Pack(Saved(5, false, true))).substr(0, 1667)},
                                           DamagedCase{"WithBoardSide12", Bytes(Pack(WithBoardSide(12)))},
                                           DamagedCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpRecords, TwoRefusedRecordsAreToldInOneMessage) {
  GameHost host;
  // The two files fail for different reasons, one by its length and one by its board side, yet
  // both levels are named in a single message.
  WriteBytes(host.DataFolder() / "record_easy.dat", "short");
  Put(host, "record_hard.dat", WithBoardSide(12));
  TForm1& f = host.Create();
  EXPECT_EQ(FirstLines(host.dialogs.messages),
            std::vector<std::u16string>{
                u"保存された「やさしい」と「むずかしい」のゲームの記録が壊れているため、読み込みませんでした。"});
  testhost::Probe(f).OfferResume();
  EXPECT_TRUE(host.dialogs.questions.empty());
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せば始まります。");
}

TEST(StartUpRecords, ARecordFileThatCannotBeReadIsRefused) {
  GameHost host;
  // A folder bearing the record's name exists but cannot be read as a file. Unlike a missing
  // record, this is refused and told to the player.
  fs::create_directories(host.DataFolder() / "record_easy.dat");
  TForm1& f = host.Create();
  EXPECT_EQ(FirstLines(host.dialogs.messages), std::vector<std::u16string>{kRefusedEasy});
  EXPECT_TRUE(Looks(f).RecordRefused(Level::Easy));
}

// For each level: whether its file exists, whether its game is cleared, and how many questions are
// solved; offered is the expected outcome.
struct ResumeCase {
  const char* name;
  bool easyFile, easyClear;
  int easySolved;
  bool hardFile, hardClear;
  int hardSolved;
  bool offered;
};

class OfferResumeCases : public ::testing::TestWithParam<ResumeCase> {};

// Yes is answered whenever asked; the game loaded then is the easy one whenever its file exists.
TEST_P(OfferResumeCases, OffersAGameThatCanGoOn) {
  const ResumeCase& c = GetParam();
  GameHost host;
  auto put = [&](const char* name, bool clear, int solved, bool easy) {
    TDataRec rec = Saved(0, true, easy);
    rec.GameClear = clear;
    rec.SeikaiCount = solved;
    Put(host, name, rec);
  };
  if (c.easyFile) put("record_easy.dat", c.easyClear, c.easySolved, true);
  if (c.hardFile) put("record_hard.dat", c.hardClear, c.hardSolved, false);
  TForm1& f = host.Create();
  testhost::Probe(f).OfferResume();
  EXPECT_EQ(host.dialogs.questions.size(), c.offered ? 1u : 0u);
  if (c.offered) {
    // When the easy file exists it is the one loaded, even if only the hard game made the offer
    // worthwhile: in the last case the count must be 35 from the easy record, not 8.
    EXPECT_EQ(Game(f).SeikaiCount, c.easyFile ? c.easySolved : c.hardSolved);
    EXPECT_EQ(Looks(f).Checked().easy, c.easyFile);
  } else {
    EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せば始まります。");
  }
  // The title ends and the question buttons come on in every case, whether or not a game was
  // offered.
  EXPECT_FALSE(Looks(f).Title());
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  EXPECT_TRUE(Looks(f).Enabled().tuikaMondai);
}

// A game not yet cleared is offered, and so is one cleared at 30, where the genius level is still
// open. One cleared at 35 has nothing left to play, so alone it brings no offer.
INSTANTIATE_TEST_SUITE_P(
    Records, OfferResumeCases,
    ::testing::Values(ResumeCase{"NoFiles", false, false, 0, false, false, 0, false},
                      ResumeCase{"EasyInPlay", true, false, 12, false, false, 0, true},
                      ResumeCase{"EasyClearedAt30", true, true, 30, false, false, 0, true},
                      ResumeCase{"EasyClearedAt35", true, true, 35, false, false, 0, false},
                      ResumeCase{"HardClearedAt30", false, false, 0, true, true, 30, true},
                      ResumeCase{"BothClearedAt35", true, true, 35, true, true, 35, false},
                      ResumeCase{"OnlyHardWorthItButEasyExists", true, true, 35, true, false, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfferResume, NoKeepsTheTitleBoardAndAsksForTheFirstQuestion) {
  GameHost host;
  Put(host, "record_easy.dat", Saved(0, true, true));
  TForm1& f = host.Create();
  // The answer is queued before OfferResume asks. Declining must lead to the same message as
  // having no saved game at all.
  host.dialogs.answers = {false};
  const int32_t nn = Game(f).NN;
  testhost::Probe(f).OfferResume();
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せば始まります。");
  EXPECT_EQ(Game(f).NN, nn);
  EXPECT_FALSE(Looks(f).Title());
}

}  // namespace
}  // namespace numabe::files
