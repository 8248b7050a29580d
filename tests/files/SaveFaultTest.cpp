// Saves that fail: the player is told, the game keeps running and the previous files survive byte for byte.
#include <gtest/gtest.h>

#include <set>

#include "files/FailingFileSystem.h"
#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::GameHost;
using testhost::Looks;
namespace fs = std::filesystem;

// Makes saves fail at a chosen step and checks what is left: one message, an unchanged game and
// the old pair of files. SavedOnce saves an easy game and then changes it in memory, so old files
// and new state can be told apart. The tests then swap a FailingFileSystem into the host and save,
// either directly or through FormCloseQuery. Other tests damage the data folder or a settings file
// by hand, or look at which files closing the window writes.
const std::u16string kNotSaved = u"ゲームを保存できませんでした。";

// A game whose easy level was saved once; its two files are the "previous files".
struct SavedOnce {
  // The host must be declared before f, since members are initialised in this order and f comes
  // from host.Create().
  GameHost host;
  TForm1& f;
  std::string record, settei;

  SavedOnce() : f(host.Create()) {
    PoseQuestion(f);
    testhost::Probe(f).SaveGame(Level::Easy);
    record = Slurp(host.DataFolder() / "record_easy.dat");
    settei = Slurp(host.DataFolder() / "Settei_Easy.ini");
    EatInOrder(f, 2);  // the game moves on, so a new save would differ
    testhost::ChangeState(f, [](TGameState& s) { s.Score = 500; });
  }
  // Comparing the whole set of names also catches a journal or temporary file left behind by the
  // failed save.
  void ExpectPreviousFiles() {
    EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), record);
    EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini"), settei);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(host.DataFolder())) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Settei_Easy.ini", "record_easy.dat"}));
  }
};

// nth counts the calls of that step from 1 within the save: Write with 2 hits the record, because
// the journal is written first. The cases use 0 where no single call is meant, as for a read-only
// folder.
struct FaultCase {
  const char* name;
  Step step;
  int nth;
  int error;
};

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, IsToldAndLeavesThePreviousFiles) {
  SavedOnce s;
  FailingFileSystem failing(GetParam().step, GetParam().nth, GetParam().error);
  s.host.files.Use(failing);
  const std::string game = Describe(s.f);
  testhost::Probe(s.f).AwaitSave();
  testhost::Probe(s.f).SaveGame(Level::Easy);
  // Exactly one failure shows that the fault was reached and that the save did not run into it
  // again.
  EXPECT_EQ(failing.failures, 1);
  // True after a failed save as well: it tells that the attempt is over, not that the files were
  // written.
  EXPECT_TRUE(Looks(s.f).IsSaved());
  EXPECT_EQ(s.host.dialogs.messages, std::vector<std::u16string>{kNotSaved});
  EXPECT_EQ(Describe(s.f), game);
  // When the third rename fails, the record has already been replaced, so this passes only if the
  // old record was put back.
  s.ExpectPreviousFiles();

  // Once the disk works again the next save goes through.
  s.host.files.Use(RealFileSystem());
  testhost::Probe(s.f).SaveGame(Level::Easy);
  // 500 is the score set after the first save, so finding it proves that the record is new.
  EXPECT_EQ(RecordIn(s.host.DataFolder() / "record_easy.dat").Score, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFault,
    // A save writes, flushes and renames the journal of the pair first, then the record, then the
    // settings file, and removes the journal last.
    ::testing::Values(FaultCase{"JournalWriteInterruptedMidway", Step::Write, 1, ENOSPC},
                      FaultCase{"RecordWriteInterruptedMidway", Step::Write, 2, ENOSPC},
                      FaultCase{"SettingsWriteInterruptedMidway", Step::Write, 3, ENOSPC},
                      FaultCase{"ReadOnlyDataFolder", Step::Write, 0, EACCES},
                      FaultCase{"JournalFlushFails", Step::Flush, 1, EIO},
                      FaultCase{"RecordFlushFails", Step::Flush, 2, EIO},
                      FaultCase{"SettingsFlushFails", Step::Flush, 3, EIO},
                      FaultCase{"JournalRenameFails", Step::Rename, 1, EACCES},
                      FaultCase{"RecordRenameFails", Step::Rename, 2, EACCES},
                      FaultCase{"SettingsRenameFailsAfterTheRecordWasReplaced", Step::Rename, 3, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFault, ADataFolderThatIsAFileIsToldAndTheGameGoesOn) {
  GameHost host;
  TForm1& f = host.Create();
  PoseQuestion(f);
  fs::remove_all(host.DataFolder());
  // A plain file now stands at the folder's path, so no file can be created beneath it.
  WriteBytes(host.DataFolder(), "not a folder");
  const std::string game = Describe(f);
  testhost::Probe(f).SaveGame(Level::Hard);
  EXPECT_TRUE(Looks(f).IsSaved());
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{kNotSaved});
  EXPECT_EQ(Describe(f), game);
  EXPECT_EQ(Slurp(host.DataFolder()), "not a folder");
}

TEST(SaveFault, ASettingsFileThatIsNotCp932IsReplacedWhole) {
  GameHost host;
  TForm1& f = host.Create();
  PoseQuestion(f);
  // In CP932 the byte 82 opens a two-byte character, and a carriage return cannot complete it. The
  // file is written after Create, so the start has not seen it.
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", "[Kaitoran]\r\nStr=\x82\r\n");
  testhost::Probe(f).SaveGame(Level::Easy);
  EXPECT_TRUE(host.dialogs.messages.empty());
  // rfind with position 0 can match only at the very start, so this is a test for the prefix.
  EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini").rfind("[Kaitoran]\r\nStr=", 0), 0u);
}

TEST(CloseQuery, DuringTheTitleClosesWithoutSaving) {
  GameHost host;
  TForm1& f = host.Create();
  // FinishTitle is not called, so the close comes while the title is still running.
  ASSERT_TRUE(Looks(f).Title());
  EXPECT_TRUE(f.FormCloseQuery());
  EXPECT_FALSE(fs::exists(host.DataFolder() / "record_easy.dat"));
  EXPECT_FALSE(fs::exists(host.DataFolder() / "record_hard.dat"));
  EXPECT_FALSE(fs::exists(host.DataFolder() / "Settei_Easy.ini"));
}

TEST(CloseQuery, SavesTheCurrentLevelsGame) {
  GameHost host;
  TForm1& f = host.Create();
  PoseQuestion(f);
  EatInOrder(f, 1);
  EXPECT_TRUE(f.FormCloseQuery());
  EXPECT_TRUE(Looks(f).IsSaved());
  const TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  // The posed question has 8 leaves with characters, and EatInOrder takes one of them.
  EXPECT_EQ(rec.LeafMojiCount, 7);
  EXPECT_TRUE(rec.IsEasy);
  EXPECT_FALSE(fs::exists(host.DataFolder() / "record_hard.dat"));
}

TEST(CloseQuery, AFailedSaveIsToldAndTheWindowStillCloses) {
  SavedOnce s;
  FailingFileSystem failing(Step::Write, 0, EACCES);
  s.host.files.Use(failing);
  // The close is still allowed when the save fails; a false here would keep the player from
  // leaving while the disk refuses writes.
  EXPECT_TRUE(s.f.FormCloseQuery());
  EXPECT_EQ(s.host.dialogs.messages, std::vector<std::u16string>{kNotSaved});
  s.ExpectPreviousFiles();
}

}  // namespace
}  // namespace numabe::files
