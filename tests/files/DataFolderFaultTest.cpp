// A data folder that goes away, is read-only or full: every save is told, the game plays on, and the files there survive byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "files/FailingFileSystem.h"
#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
namespace fs = std::filesystem;

const std::u16string kNotSaved = u"ゲームを保存できませんでした。";
const std::u16string kCollectionNotSaved = u"ことわざ図鑑を保存できませんでした。";

// The collection of met proverbs cannot be saved either: that is told once, at the first proverb
// the player completes; then each failed save of the game is told.
std::vector<std::u16string> ToldAfterSolving(size_t failedSaves) {
  std::vector<std::u16string> told{kCollectionNotSaved};
  told.insert(told.end(), failedSaves, kNotSaved);
  return told;
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = Slurp(e.path());
  return files;
}

TEST(DataFolderFault, RemovedWhileRunningEverySaveIsToldAndTheGamePlaysOn) {
  GameHost host;
  TForm1& f = host.Create();
  host.FinishTitle();
  PressShutudai(host);
  fs::remove_all(host.DataFolder());

  SolveByClicks(host);  // the end of the question saves
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(1));
  PressShutudai(host);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);

  Probe(f).Press("RadioButtonHard");  // saves the easy game, then starts a hard one: no file to offer
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(2));
  EXPECT_TRUE(host.dialogs.questions.empty());
  EXPECT_TRUE(Looks(f).Checked().hard);
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EatFirstByClicks(host, 1);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);

  EXPECT_TRUE(f.FormCloseQuery());
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(3));
  EXPECT_FALSE(fs::exists(host.DataFolder()));
}

// How the data folder refuses writes from start-up on.
enum class Refusal { ReadOnlyThroughTheSeam, FullDiskThroughTheSeam, ReadOnlyByPermissions };

class RefusingDataFolder : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusingDataFolder, AtStartUpTheSavedGamesStillResumeEverySaveIsToldAndTheFilesSurvive) {
  // A first run leaves both levels saved: an easy question half eaten, a hard one just begun.
  GameHost host;
  {
    GameHost first;
    TForm1& f = first.Create();
    first.FinishTitle();
    PressShutudai(first);
    EatFirstByClicks(first, 2);
    Probe(f).Press("RadioButtonHard");
    EatFirstByClicks(first, 1);
    ASSERT_TRUE(f.FormCloseQuery());
    for (const auto& [name, bytes] : FilesIn(first.DataFolder())) WriteBytes(host.DataFolder() / name, bytes);
  }
  const std::map<std::string, std::string> before = FilesIn(host.DataFolder());
  ASSERT_EQ(before.size(), 4u);

  FailingFileSystem failing(Step::Write, 0, GetParam() == Refusal::FullDiskThroughTheSeam ? ENOSPC : EACCES);
  struct Permissions {
    fs::path folder;
    ~Permissions() {
      if (!folder.empty()) fs::permissions(folder, fs::perms::owner_all);
    }
  } restore;
  if (GetParam() == Refusal::ReadOnlyByPermissions) {
    fs::permissions(host.DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    restore.folder = host.DataFolder();
    // A file made there shows the permissions do not bind this user (root, or node's file system).
    const fs::path probe = host.DataFolder() / ".probe";
    if (const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600); fd >= 0) {
      ::close(fd);
      fs::remove(probe);
      GTEST_SKIP() << "this user writes through permissions";
    }
  }

  if (GetParam() != Refusal::ReadOnlyByPermissions) host.files.Use(failing);
  TForm1& f = host.Create();
  host.FinishTitle();  // Yes: the easy game comes back
  ASSERT_EQ(host.dialogs.questions, std::vector<std::u16string>{u"前回の続きからゲームを始めますか？"});
  ASSERT_TRUE(Looks(f).Checked().easy);
  ASSERT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 3);

  SolveByClicks(host);  // the judged question cannot be saved
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(1));

  Probe(f).Press("RadioButtonHard");  // the easy game cannot be saved; the hard one is offered and read
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(2));
  EXPECT_TRUE(Looks(f).Checked().hard);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
  EatFirstByClicks(host, 2);  // its first kana was eaten in the first run
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 3);

  EXPECT_TRUE(f.FormCloseQuery());
  EXPECT_EQ(host.dialogs.messages, ToldAfterSolving(3));
  EXPECT_EQ(FilesIn(host.DataFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusingDataFolder,
                         ::testing::Values(Refusal::ReadOnlyThroughTheSeam, Refusal::FullDiskThroughTheSeam,
                                           Refusal::ReadOnlyByPermissions),
                         [](const auto& info) {
                           switch (info.param) {
                             case Refusal::ReadOnlyThroughTheSeam: return std::string("ReadOnlyThroughTheSeam");
                             case Refusal::FullDiskThroughTheSeam: return std::string("FullDiskThroughTheSeam");
                             case Refusal::ReadOnlyByPermissions: return std::string("ReadOnlyByPermissions");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace numabe::files
