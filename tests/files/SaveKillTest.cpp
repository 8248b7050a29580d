// A game killed at any step of a save: the next start finds a record and a settings file that belong together.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "files/KillingFileSystem.h"
#include "files/SavedGames.h"
#include "store/SaveJournal.h"

namespace numabe::files {
namespace {

using testhost::GameHost;
using testhost::Looks;
using testhost::Game;

// Makes the window on the given files, as the program starts on the files of the data folder.
TForm1& StartOn(GameHost& host, IFileSystem& fs) {
  host.files.Use(fs);
  return host.Create();
}

struct Pair {
  std::string record, settei;
  bool operator==(const Pair&) const = default;
};

Pair PairIn(IFileSystem& disk, const TForm1& f) {
  return {disk.Read(Looks(f).RecordFile(Level::Easy)).value_or("(none)"),
          disk.Read(Looks(f).SetteiFile(Level::Easy)).value_or("(none)")};
}

std::set<std::string> Names(MemoryFileSystem& disk, const TForm1& f) {
  const std::vector<std::string> names = disk.List(ToUtf8(Looks(f).DataFolda()));
  return {names.begin(), names.end()};
}

TEST(SaveKill, AtEveryStepTheNextStartFindsAPairThatBelongsTogether) {
  int steps = 0;
  for (int step = 1; step < 100; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    MemoryFileSystem disk;
    GameHost first;
    TForm1& f = StartOn(first, disk);
    first.FinishTitle();
    PressShutudai(first);
    EatFirstByClicks(first, 2);
    testhost::Probe(f).SaveGame(Level::Easy);
    const Pair before = PairIn(disk, f);
    const std::u16string answerBefore = Game(f).KaitoranHyojiBun;
    EatFirstByClicks(first, 3);
    // The pair the save is to write, and the files it leaves, from a save that runs to its end.
    MemoryFileSystem finished = disk;
    first.files.Use(finished);
    testhost::Probe(f).SaveGame(Level::Easy);
    const Pair after = PairIn(finished, f);
    const std::u16string answerAfter = Game(f).KaitoranHyojiBun;
    ASSERT_NE(before.record, after.record);
    ASSERT_NE(before.settei, after.settei);

    KillingFileSystem killing(disk, step);
    first.files.Use(killing);
    testhost::Probe(f).SaveGame(Level::Easy);
    if (!killing.killed()) {
      steps = killing.steps();
      break;
    }

    GameHost next;
    next.folders.docsDir = first.folders.docsDir;  // the same data folder
    next.dialogs.answers = {true};
    TForm1& g = StartOn(next, disk);
    const Pair found = PairIn(disk, g);
    EXPECT_TRUE(found == before || found == after) << "the record and the settings file are of different saves";
    EXPECT_EQ(Names(disk, g), Names(finished, f)) << "a temporary file or the journal stayed behind";
    next.FinishTitle();
    EXPECT_EQ(Game(g).KaitoranHyojiBun, found == after ? answerAfter : answerBefore);
    if (HasFailure()) break;
  }
  // The journal (write, flush, rename), the two files (the same each) and the journal's removal.
  EXPECT_EQ(steps, 10);
}

// A game on disk saved once, then killed in its next save right after the journal was put in
// place: only the journal knows the new pair. Gives what a save run to its end would have left.
struct SaveInJournal {
  MemoryFileSystem finished;
  Pair after;
  std::u16string answerAfter;
};
SaveInJournal KillASaveAfterItsJournal(GameHost& first, MemoryFileSystem& disk) {
  TForm1& f = StartOn(first, disk);
  first.FinishTitle();
  PressShutudai(first);
  EatFirstByClicks(first, 2);
  testhost::Probe(f).SaveGame(Level::Easy);
  EatFirstByClicks(first, 3);
  SaveInJournal save{disk, {}, {}};
  first.files.Use(save.finished);
  testhost::Probe(f).SaveGame(Level::Easy);
  save.after = PairIn(save.finished, f);
  save.answerAfter = Game(f).KaitoranHyojiBun;
  KillingFileSystem killedSave(disk, 4);
  first.files.Use(killedSave);
  testhost::Probe(f).SaveGame(Level::Easy);
  EXPECT_TRUE(killedSave.killed());
  EXPECT_NE(PairIn(disk, f), save.after);
  return save;
}

// The start that finishes a save can be killed too: the start after it finishes the save then.
TEST(SaveKill, AStartKilledWhileFinishingASaveLeavesItToTheNextStart) {
  MemoryFileSystem disk;
  GameHost first;
  SaveInJournal save = KillASaveAfterItsJournal(first, disk);
  ASSERT_FALSE(HasFailure());
  const TForm1& f = *first.form;

  int steps = 0;
  for (int step = 1; step < 100; ++step) {
    SCOPED_TRACE("start killed at step " + std::to_string(step));
    MemoryFileSystem copy = disk;
    KillingFileSystem killing(copy, step);
    {
      GameHost killed;
      killed.folders.docsDir = first.folders.docsDir;
      StartOn(killed, killing);
    }
    if (!killing.killed()) {
      steps = killing.steps();
      break;
    }
    GameHost next;
    next.folders.docsDir = first.folders.docsDir;
    TForm1& g = StartOn(next, copy);
    EXPECT_EQ(PairIn(copy, g), save.after);
    EXPECT_EQ(Names(copy, g), Names(save.finished, f));
    if (HasFailure()) break;
  }
  // The two files written, flushed and renamed, the journal removed, and the temporary files
  // of the killed save removed.
  EXPECT_GE(steps, 7);
}

// The data folder as a start finds it when it has become read-only: reads as they are, every write
// refused.
class ReadOnlyView final : public IFileSystem {
 public:
  explicit ReadOnlyView(IFileSystem& disk) : disk_(disk) {}
  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    return disk_.Read(file, limit);
  }
  bool IsFile(const std::filesystem::path& file) noexcept override { return disk_.IsFile(file); }
  void Write(const std::filesystem::path& file, std::string_view) override { Refuse(file); }
  void Flush(const std::filesystem::path& file) override { Refuse(file); }
  void Rename(const std::filesystem::path&, const std::filesystem::path& to) override { Refuse(to); }
  void Remove(const std::filesystem::path&) noexcept override {}
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override { return disk_.List(folder); }
  std::string TimeStamp() override { return disk_.TimeStamp(); }

 private:
  [[noreturn]] static void Refuse(const std::filesystem::path& file) {
    throw FileError("read-only: " + file.string());
  }
  IFileSystem& disk_;
};

// A save killed after its journal was in place, then a start on a folder that refuses writes: that
// start cannot finish the save, so it reads the pair from the journal, and the next start that can
// write finishes it.
TEST(SaveKill, AStartThatCannotFinishTheSaveReadsThePairTheJournalHolds) {
  MemoryFileSystem disk;
  GameHost first;
  SaveInJournal save = KillASaveAfterItsJournal(first, disk);
  ASSERT_FALSE(HasFailure());
  const Pair onDisk = PairIn(disk, *first.form);

  ReadOnlyView readOnly(disk);
  GameHost next;
  next.folders.docsDir = first.folders.docsDir;
  next.dialogs.answers = {true};
  TForm1& g = StartOn(next, readOnly);
  next.FinishTitle();
  EXPECT_EQ(Game(g).KaitoranHyojiBun, save.answerAfter) << "the start read the pair on disk, not the journal's";
  EXPECT_EQ(PairIn(disk, g), onDisk) << "a read-only folder was changed";
  EXPECT_TRUE(
      disk.Read(std::filesystem::path(ToUtf8(Looks(g).DataFolda())) / ".Save_Easy.journal", 1 << 20).has_value())
      << "the journal was lost";

  // The next start on a folder that takes writes finishes the save as usual.
  GameHost later;
  later.folders.docsDir = first.folders.docsDir;
  later.dialogs.answers = {true};
  TForm1& h = StartOn(later, disk);
  later.FinishTitle();
  EXPECT_EQ(PairIn(disk, h), save.after);
  EXPECT_EQ(Game(h).KaitoranHyojiBun, save.answerAfter);
}

}  // namespace
}  // namespace numabe::files

namespace numabe::files {
namespace {

std::set<std::string> NamesOnDisk(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(SaveKill, TheTemporaryFilesACrashLeftAreRemovedAtTheNextStart) {
  GameHost host;
  const std::string own = std::to_string(::getpid());
  // No process has an id this large (Linux stops at 2^22).
  const std::string gone = "999999999";
  std::set<std::string> stale = {
      ".record_easy.dat." + gone + ".tmp", ".Settei_Easy.ini." + gone + ".tmp", ".record_hard.dat." + own + ".tmp",
      ".Settei_Hard.ini." + gone + ".tmp", ".Zukan.txt." + gone + ".tmp",      ".NewTuikamondai.txt." + gone + ".tmp",
      "..Save_Easy.journal." + gone + ".tmp"};
  std::set<std::string> kept = {
      // Not the game's temporary files.
      ".notes.txt." + gone + ".tmp", ".record_easy.dat.12a.tmp", ".record_easy.dat..tmp", "record_easy.dat.tmp",
      "record_easy.dat.damaged-20261218-093005"};
  // A game running beside this one (process 1 always runs) may be saving right now; in a page,
  // where no other process of ours runs, the same file is a crash's leftover.
#ifdef __EMSCRIPTEN__
  stale.insert(".record_easy.dat.1.tmp");
#else
  kept.insert(".record_easy.dat.1.tmp");
#endif
  for (const std::set<std::string>* names : {&stale, &kept}) {
    for (const std::string& name : *names) WriteBytes(host.DataFolder() / name, "half a file");
  }
  host.Create();
  EXPECT_EQ(NamesOnDisk(host.DataFolder()), kept);
}

// A journal the game did not write (damaged, or made by hand) is removed and changes no file: it
// can name no file but the level's own two.
TEST(SaveKill, AJournalThatIsNotWholeIsRemovedAndTouchesNoFile) {
  const std::string record = Bytes(Pack(TitleBoardRecord()));
  const std::string pair = "numabe-journal 1\nrecord_easy.dat\n4\nRECD\nSettei_Easy.ini\n4\nINIT\nend\n";
  struct Case {
    const char* name;
    std::string journal;
  };
  const Case cases[] = {
      {"CutShort", pair.substr(0, pair.size() - 5)},
      {"ASizeThatDoesNotFit", "numabe-journal 1\nrecord_easy.dat\n9\nRECD\nend\n"},
      {"AnotherFile", "numabe-journal 1\n../../escaped.txt\n4\nEVIL\nend\n"},
      {"TheOtherLevelsFile", "numabe-journal 1\nrecord_hard.dat\n4\nRECD\nend\n"},
      {"NotAJournal", "\x89PNG\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHost host;
    WriteBytes(host.DataFolder() / "record_easy.dat", record);
    WriteBytes(host.DataFolder() / ".Save_Easy.journal", c.journal);
    TForm1& f = host.Create();
    EXPECT_EQ(NamesOnDisk(host.DataFolder()), std::set<std::string>{"record_easy.dat"});
    EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), record);
    EXPECT_FALSE(std::filesystem::exists(host.folders.docsDir / "escaped.txt"));
    EXPECT_FALSE(Looks(f).RecordRefused(Level::Easy));
  }
  // The whole journal is finished: both files get what it holds.
  GameHost host;
  WriteBytes(host.DataFolder() / "record_easy.dat", record);
  WriteBytes(host.DataFolder() / ".Save_Easy.journal", pair);
  host.Create();
  EXPECT_EQ(NamesOnDisk(host.DataFolder()), (std::set<std::string>{"Settei_Easy.ini", "record_easy.dat"}));
  EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), "RECD");
  EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini"), "INIT");
}

}  // namespace
}  // namespace numabe::files
