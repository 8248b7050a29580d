// Extra proverbs of a saved question: renumbered into this run's list on loading, written back on saving.
#include <gtest/gtest.h>

#include "files/SavedGames.h"
#include "store/IniText.h"
#include "text/Cp932.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Rules;

// Loads a hand-made saved question whose proverb comes from the player's own list, then checks the
// number, reading and board it ends up with, and what a later save writes. The record holds only
// the proverb's number while the settings file holds its text, and loading joins the two through
// the current list. Each test therefore writes the settings file and hands over the record before
// calling LoadGame. An extra proverb's number follows its place in the list: 167 for the first,
// 168 for the second.
const std::u16string kWritten = u"猫に小判だよ";
// Eight kana, one for each cell of the 3 x 3 board but the snail's.
const std::u16string kReading = u"ねこにこばんだよ";

// A 3 x 3 board holding one extra proverb of eight kana, saved when it was number 167; the snail
// sits in the top left corner and the kana follow row by row.
TDataRec ExtraProverbRecord() {
  TDataRec rec;
  rec.NN = 3;
  rec.LeafCount = 9;
  rec.MondaiCount = 1;
  rec.MondaiNo[0] = 167;
  rec.LeafMojiCount = 8;
  rec.SeikaiSumiBunNo = -1;
  rec.IsEasy = true;
  rec.Mushi = TMushi{0, 0, 0, 0, 0, true};
  // Cells are numbered row by row, so the kana cells get 1 to 8; the tests expect the first kana
  // in cell 1.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rec.RecordMap[r][c] = TSavedCell{r * 3 + c, 0, r * 3 + c, false};
  // Must follow the loop, which fills this cell like the others; the snail's cell holds no kana.
  rec.RecordMap[0][0] = TSavedCell{-1, -1, 0, false};
  return rec;
}

// Builds the file with one proverb at index 0 and both answer texts empty, encoded in CP932 like
// the files the save test compares.
std::string Settei(const std::u16string& written, const std::u16string& reading) {
  return cp932::Encode(u"[TuikaMondai]\r\nMondai0=" + written + u"\r\nYomi0=" + reading +
                       u"\r\n\r\n[Kaitoran]\r\nStr=\r\n\r\n[OldKaitoran]\r\nStr=\r\n\r\n");
}

// The two lists run in parallel: a proverb and its reading share an index.
void SetExtraList(TForm1& f, std::vector<std::u16string> written, std::vector<std::u16string> readings) {
  testhost::Probe(f).UseExtraProverbs(std::move(written), std::move(readings));
}

// Joins the board row by row with "_" for a cell without kana, so the snail's corner gives the
// leading "_" in the expected texts.
std::u16string BoardText(const TForm1& f) {
  std::u16string text;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c) text += Game(f).Map[r][c].Moji.empty() ? u"_" : Game(f).Map[r][c].Moji;
  return text;
}

TEST(ExtraProverbLoad, AProverbAtAnotherPlaceInTheEditedListIsRenumberedAndReadAsItIsNow) {
  GameHost host;
  // The saved reading differs from the list's on purpose, so the board shows which of the two was
  // used.
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", Settei(kWritten, u"ふるいよみかたです"));
  TForm1& f = host.Create();
  SetExtraList(f, {u"犬も歩けば棒に当たる", kWritten}, {u"いぬもあるけばぼうにあたる", kReading});
  testhost::Probe(f).TakeRecord(Level::Easy, ExtraProverbRecord());
  testhost::Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Game(f).MondaiNo[0], 168);
  EXPECT_EQ(Rules(f).TuikaJukugos, 2);
  // The flags go by place in the list: only the loaded proverb, now second, is marked as posed.
  EXPECT_EQ(Rules(f).TuikaShutudaiSumi, (std::vector<bool>{false, true}));
  EXPECT_EQ(Rules(f).TuikaShutudaiCount, 1);
  EXPECT_EQ(BoardText(f), u"_ねこにこばんだよ");
  // Leaves are numbered nine to a row even on a 3 x 3 board: 9 + 2 is row 1, column 2, the fifth
  // kana.
  EXPECT_EQ(Looks(f).Leaf(9 + 2).kana, u"ば");
}

TEST(ExtraProverbLoad, AProverbNoLongerInTheListJoinsItWithTheSavedReading) {
  GameHost host;
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", Settei(kWritten, kReading));
  TForm1& f = host.Create();
  SetExtraList(f, {u"犬も歩けば棒に当たる"}, {u"いぬもあるけばぼうにあたる"});
  testhost::Probe(f).TakeRecord(Level::Easy, ExtraProverbRecord());
  testhost::Probe(f).LoadGame(Level::Easy);
  // The list held one other proverb, so the saved one is appended as the second and becomes number
  // 168.
  EXPECT_EQ(Rules(f).TuikaJukugos, 2);
  EXPECT_EQ(Rules(f).TuikaJukugo.back(), kWritten);
  EXPECT_EQ(Rules(f).TuikaYomi.back(), kReading);
  EXPECT_EQ(Rules(f).TuikaShutudaiSumi, (std::vector<bool>{false, true}));
  EXPECT_EQ(Game(f).MondaiNo[0], 168);
  EXPECT_EQ(BoardText(f), u"_ねこにこばんだよ");
}

TEST(ExtraProverbLoad, LoadingTheSameGameTwiceCountsItsExtraProverbsTwice) {
  GameHost host;
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", Settei(kWritten, kReading));
  TForm1& f = host.Create();
  SetExtraList(f, {}, {});
  testhost::Probe(f).TakeRecord(Level::Easy, ExtraProverbRecord());
  testhost::Probe(f).LoadGame(Level::Easy);
  testhost::Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Rules(f).TuikaShutudaiCount, 2);
  // The first load adds the proverb to the empty list and the second finds it there, so the list
  // stays at one entry while the count goes up again.
  EXPECT_EQ(Rules(f).TuikaJukugos, 1);
  EXPECT_EQ(Game(f).MondaiNo[0], 167);
}

TEST(ExtraProverbLoad, ASettingsFileThatDoesNotBringTheProverbRefusesTheLoad) {
  GameHost host;
  // Without the [TuikaMondai] section nothing gives the text for number 167. The load must then
  // leave the game exactly as described beforehand.
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", cp932::Encode(u"[Kaitoran]\r\nStr=\r\n\r\n"));
  TForm1& f = host.Create();
  const std::string before = Describe(f);
  testhost::Probe(f).TakeRecord(Level::Easy, ExtraProverbRecord());
  testhost::Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Describe(f), before);
  EXPECT_EQ(Rules(f).TuikaJukugos, 0);
  EXPECT_EQ(host.dialogs.messages.back(), u"保存されたゲームの記録が壊れているため、読み込みませんでした。");
}

TEST(ExtraProverbSave, TheSettingsFileCarriesTheQuestionsExtraProverbsAndDropsThemAfterwards) {
  GameHost host;
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", Settei(kWritten, kReading));
  TForm1& f = host.Create();
  SetExtraList(f, {u"犬も歩けば棒に当たる", kWritten}, {u"いぬもあるけばぼうにあたる", kReading});
  testhost::Probe(f).TakeRecord(Level::Easy, ExtraProverbRecord());
  testhost::Probe(f).LoadGame(Level::Easy);
  // A temporary: GCC 12 warns wrongly on assigning the literal.
  testhost::ChangeState(f, [](TGameState& s) { s.KaitoranHyojiBun = std::u16string(u"ね"); });
  testhost::Probe(f).SaveGame(Level::Easy);
  // Compared byte for byte, so section order matters: [TuikaMondai] is written last, though it
  // stood first in the file that was loaded.
  EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini"),
            cp932::Encode(u"[Kaitoran]\r\nStr=ね\r\n\r\n[OldKaitoran]\r\nStr=\r\n\r\n[TuikaMondai]\r\nMondai0=" +
                          kWritten + u"\r\nYomi0=" + kReading + u"\r\n\r\n"));
  // The saved number is the proverb's place in the current list, not the 167 it was loaded with.
  EXPECT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").MondaiNo[0], 168);

  // The next question draws from the catalogue only: the old section goes.
  SetExtraList(f, {}, {});
  PoseQuestion(f);
  testhost::Probe(f).SaveGame(Level::Easy);
  const TIniText settei = TIniText::Parse(Slurp(host.DataFolder() / "Settei_Easy.ini"));
  EXPECT_FALSE(settei.SectionExists(u"TuikaMondai"));
  // The exact bytes also show that both answer texts follow the new question.
  EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini"),
            cp932::Encode(u"[Kaitoran]\r\nStr=" + Game(f).KaitoranHyojiBun + u"\r\n\r\n[OldKaitoran]\r\nStr=" +
                          Game(f).OldKaitoranHyojiBun + u"\r\n\r\n"));
}

}  // namespace
}  // namespace numabe::files
