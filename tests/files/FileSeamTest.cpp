// Every file the game reads, writes or looks for goes through its file system: a game plays,
// saves and loads on files held in memory, and the data folder on the disk stays untouched.
#include <gtest/gtest.h>

#include "files/MemoryFileSystem.h"
#include "files/SavedGames.h"
#include "store/Collection.h"
#include "store/CollectionFile.h"
#include "store/TuikaMondaiFile.h"
#include "text/Cp932.h"

namespace numabe::files {
namespace {

using testhost::GameHost;
using testhost::Looks;
using testhost::Game;
using testhost::Rules;
namespace fs = std::filesystem;

bool OnDisk(const GameHost& host, const char* name) { return fs::exists(host.DataFolder() / name); }

TEST(FileSeam, AGameSavedAndLoadedThroughItsFileSystemNeverTouchesTheDisk) {
  GameHost host;
  MemoryFileSystem memory;
  host.files.Use(memory);
  TForm1& f = host.Create();
  testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 7; });
  PoseQuestion(f);
  EatInOrder(f, 3);
  const TDataRec played = Looks(f).RecordOfGame(Level::Easy);
  const std::u16string answer = Game(f).KaitoranHyojiBun;

  testhost::Probe(f).SaveGame(Level::Easy);
  EXPECT_FALSE(OnDisk(host, "record_easy.dat"));
  EXPECT_FALSE(OnDisk(host, "Settei_Easy.ini"));
  ASSERT_TRUE(memory.IsFile(Looks(f).RecordFile(Level::Easy)));
  EXPECT_EQ(memory.files[Looks(f).RecordFile(Level::Easy)].size(), kRecordSize);
  ASSERT_TRUE(memory.IsFile(Looks(f).SetteiFile(Level::Easy)));

  // Another question replaces the board; the saved game comes back from memory alone.
  testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 20; });
  PoseQuestion(f);
  ASSERT_EQ(testhost::Probe(f).ReadRecord(Level::Easy), TForm1::RecordRead::Taken);
  testhost::Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Looks(f).RecordOfGame(Level::Easy), played);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answer);
  EXPECT_EQ(Looks(f).Answer(), answer);
}

TEST(FileSeam, AFileOnlyOnTheDiskIsNotSeenThroughAnotherFileSystem) {
  GameHost host;
  TForm1& f = host.Create();
  testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 3; });
  PoseQuestion(f);
  EatInOrder(f, 2);
  testhost::Probe(f).SaveGame(Level::Hard);  // the real disk
  ASSERT_TRUE(OnDisk(host, "record_hard.dat"));
  ASSERT_NE(Looks(f).ReadSettei(Level::Hard).ReadString(settei::kKaitoran, settei::kStr), u"");
  MemoryFileSystem memory;
  host.files.Use(memory);
  TDataRec rec;
  EXPECT_EQ(testhost::Probe(f).ReadRecordFile(Level::Hard, rec), TForm1::RecordRead::Missing);
  EXPECT_EQ(Looks(f).ReadSettei(Level::Hard).ReadString(settei::kKaitoran, settei::kStr), u"");
}

TEST(FileSeam, TheStartUpReadsOfTheCollectionAndTheProverbFileGoThroughIt) {
  // The window is given the file system when it is made, so its start-up reads through it too.
  GameHost host;
  MemoryFileSystem memory;
  host.files.Use(memory);
  memory.files[host.DataFolder() / kCollectionFileName] = WithReadingAdded("", 12);
  std::u16string proverbs;
  for (int line = 0; line < 14; ++line) proverbs += u"#\r\n";
  proverbs += u"猫に小判だよ\r\nねこにこばんだよ\r\n";
  memory.files[host.DataFolder() / kTuikaMondaiFileName] = cp932::Encode(proverbs);

  TForm1& f = host.Create();
  EXPECT_TRUE(Looks(f).Zukan().Contains(12));
  EXPECT_FALSE(Looks(f).ZukanFileKept());
  ASSERT_EQ(Rules(f).TuikaJukugos, 1);
  EXPECT_EQ(Rules(f).TuikaYomi[0], u"ねこにこばんだよ");
  EXPECT_FALSE(OnDisk(host, "Zukan.txt"));
  EXPECT_FALSE(OnDisk(host, kTuikaMondaiFileName));

  // A proverb met in play is written back through the same file system.
  testhost::Probe(f).MeetProverb(30);
  EXPECT_TRUE(ReadCollectionFile(Looks(f).DataFile(std::string(kCollectionFileName).c_str()), memory).met.Contains(30));
  EXPECT_FALSE(OnDisk(host, "Zukan.txt"));
}

}  // namespace
}  // namespace numabe::files
