// The atomic replace of a file: the new bytes or the old file byte for byte, never a half-written one.
#include "store/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <set>

#include "files/FailingFileSystem.h"

namespace numabe {
namespace {

namespace fs = std::filesystem;

// Checks the atomic replacement of one file or several, and the bounded reading of a file, in real
// temporary folders. A helper folder creates itself under a random name, lists its entries and is
// removed with its object. For the failures, a file system that breaks at a chosen step is handed
// to the replacing functions; afterwards both the bytes and the list of names must be as before.
// Reading keeps a missing file, which gives nothing, apart from something in its place that is no
// file, which throws.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("numabe-store-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The form with an error code does not throw; an exception leaving a destructor would end the
    // program.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // The set sorts the names, so a comparison does not depend on the order in which the folder
    // lists them.
    for (const auto& e : fs::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

 private:
  fs::path path_;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using files::FailingFileSystem;
using files::Step;

// The length counts ten letters and blanks plus three control bytes; without it the string would
// end at the zero. Such bytes show that content is handled as binary.
const std::string kOld = std::string("old record\0\x01\x02", 13);
const std::string kNew(1668, '\x5A');

TEST(ReplaceFile, PutsTheNewBytesInPlaceAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const fs::path file = dir.path() / "record_easy.dat";
  // The stream is a temporary that closes at the end of this statement, so the old bytes are in
  // the file before the replacement starts.
  std::ofstream(file, std::ios::binary) << kOld;
  ReplaceFile(file, kNew);
  EXPECT_EQ(Slurp(file), kNew);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"record_easy.dat"});
}

TEST(ReplaceFile, CreatesAFileThatWasNotThere) {
  TempFolder dir;
  // With no old file to replace, the call creates one instead of reporting an error.
  ReplaceFile(dir.path() / "Settei_Hard.ini", "[Kaitoran]\r\nStr=\r\n\r\n");
  EXPECT_EQ(Slurp(dir.path() / "Settei_Hard.ini"), "[Kaitoran]\r\nStr=\r\n\r\n");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"Settei_Hard.ini"});
}

class ReplaceFileFailure : public ::testing::TestWithParam<Step> {};

// Whichever step fails, the caller learns of it by exception and finds the folder as it was: the
// old bytes under the old name, and no temporary file beside them.
TEST_P(ReplaceFileFailure, LeavesTheOldFileByteForByteAndReportsIt) {
  TempFolder dir;
  const fs::path file = dir.path() / "record_easy.dat";
  std::ofstream(file, std::ios::binary) << kOld;
  FailingFileSystem failing(GetParam());
  EXPECT_THROW(ReplaceFile(file, kNew, failing), FileError);
  EXPECT_EQ(Slurp(file), kOld);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"record_easy.dat"});
}

INSTANTIATE_TEST_SUITE_P(EachStep, ReplaceFileFailure, ::testing::Values(Step::Write, Step::Flush, Step::Rename),
                         [](const auto& info) {
                           switch (info.param) {
                             case Step::Write: return std::string("Write");
                             case Step::Flush: return std::string("Flush");
                             case Step::Rename: return std::string("Rename");
                           }
                           // The switch returns for the three steps; this line gives the function
                           // a result for any other value.
                           return std::string();
                         });

TEST(ReplaceFile, AMissingFolderIsReportedWithTheFileName) {
  TempFolder dir;
  // The exception is caught by hand because EXPECT_THROW alone does not look at the message, which
  // must name the file.
  try {
    ReplaceFile(dir.path() / "gone" / "record_easy.dat", kNew);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("record_easy.dat"), std::string::npos) << e.what();
  }
}

TEST(ReplaceFile, AFolderStandingInTheFilesPlaceIsLeftAsItWas) {
  TempFolder dir;
  // The inner folder shows that the content survives too: a replacement that cleared the way first
  // would have removed it.
  fs::create_directories(dir.path() / "record_easy.dat" / "inside");
  EXPECT_THROW(ReplaceFile(dir.path() / "record_easy.dat", kNew), FileError);
  EXPECT_TRUE(fs::is_directory(dir.path() / "record_easy.dat" / "inside"));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"record_easy.dat"});
}

class ReplaceFilesFailure : public ::testing::TestWithParam<Step> {};

// The first file has already passed the step that fails for the second. Both old files can survive
// only if the writing and flushing of all files comes before the first rename.
TEST_P(ReplaceFilesFailure, OfTheSecondFileBeforeAnyRenameLeavesBothOldFiles) {
  TempFolder dir;
  std::ofstream(dir.path() / "record_easy.dat", std::ios::binary) << kOld;
  std::ofstream(dir.path() / "Settei_Easy.ini", std::ios::binary) << "[Kaitoran]\r\nStr=\r\n\r\n";
  // The 2 lets the step succeed once and fail the second time, which is at the second file.
  FailingFileSystem failing(GetParam(), 2);
  EXPECT_THROW(ReplaceFiles({{dir.path() / "record_easy.dat", kNew}, {dir.path() / "Settei_Easy.ini", "new"}}, failing),
               FileError);
  EXPECT_EQ(Slurp(dir.path() / "record_easy.dat"), kOld);
  EXPECT_EQ(Slurp(dir.path() / "Settei_Easy.ini"), "[Kaitoran]\r\nStr=\r\n\r\n");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"Settei_Easy.ini", "record_easy.dat"}));
}

INSTANTIATE_TEST_SUITE_P(WriteOrFlush, ReplaceFilesFailure, ::testing::Values(Step::Write, Step::Flush),
                         [](const auto& info) { return std::string(info.param == Step::Write ? "Write" : "Flush"); });

TEST(ReplaceFiles, ReplacesEveryFileWhenAllStepsSucceed) {
  TempFolder dir;
  std::ofstream(dir.path() / "a", std::ios::binary) << "old a";
  // One call covers both situations: a is replaced, while b did not exist and is created.
  ReplaceFiles({{dir.path() / "a", "new a"}, {dir.path() / "b", "new b"}});
  EXPECT_EQ(Slurp(dir.path() / "a"), "new a");
  EXPECT_EQ(Slurp(dir.path() / "b"), "new b");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a", "b"}));
}

TEST(ReplaceFiles, ASecondRenameFailingPutsTheFirstFileBackAndLeavesNoTemporaryFile) {
  TempFolder dir;
  std::ofstream(dir.path() / "a", std::ios::binary) << "old a";
  std::ofstream(dir.path() / "b", std::ios::binary) << "old b";
  // When the second rename fails, the first has already put the new bytes in place of a. The old a
  // must therefore be recoverable until all renames are done.
  FailingFileSystem failing(Step::Rename, 2);
  EXPECT_THROW(ReplaceFiles({{dir.path() / "a", "new a"}, {dir.path() / "b", "new b"}}, failing), FileError);
  EXPECT_EQ(Slurp(dir.path() / "a"), "old a");
  EXPECT_EQ(Slurp(dir.path() / "b"), "old b");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a", "b"}));
}

TEST(ReplaceFiles, ASecondRenameFailingRemovesAFirstFileThatWasNotThere) {
  TempFolder dir;
  std::ofstream(dir.path() / "b", std::ios::binary) << "old b";
  FailingFileSystem failing(Step::Rename, 2);
  // Here a had no earlier content, so undoing its rename means removing it; an empty or new a left
  // behind would show in the list of names.
  EXPECT_THROW(ReplaceFiles({{dir.path() / "a", "new a"}, {dir.path() / "b", "new b"}}, failing), FileError);
  EXPECT_EQ(Slurp(dir.path() / "b"), "old b");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"b"});
}

TEST(ReadFileBytes, GivesTheWholeFileNothingWhenMissingAndStopsAtTheLimit) {
  TempFolder dir;
  const fs::path file = dir.path() / "record_hard.dat";
  // A missing file is an ordinary answer, an empty optional, and not an exception.
  EXPECT_EQ(ReadFileBytes(file), std::nullopt);
  EXPECT_EQ(ReadFileBytes(file / "inside"), std::nullopt);  // the folder on the way is missing
  std::ofstream(file, std::ios::binary) << kNew << kNew;
  EXPECT_EQ(ReadFileBytes(file), kNew + kNew);
  // The file holds twice 1668 bytes, 3336 in all, and the limit cuts the result to 1669. A file
  // over the limit is not an error at this level.
  EXPECT_EQ(ReadFileBytes(file, 1669)->size(), 1669u);
  EXPECT_EQ(ReadFileBytes(file / "inside"), std::nullopt);  // a file stands where a folder would
  std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
  // An empty file gives an empty string, which is not the same as the nothing given for a missing
  // one.
  EXPECT_EQ(ReadFileBytes(file), "");
}

TEST(ReadFileBytes, AFolderInTheFilesPlaceIsAnError) {
  TempFolder dir;
  EXPECT_THROW(ReadFileBytes(dir.path()), FileError);
}

TEST(ReadFileBytes, APipeInTheFilesPlaceIsAnErrorInsteadOfAWaitForAWriter) {
  TempFolder dir;
  const fs::path pipe = dir.path() / "Zukan.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Node's file system, under which the engine's tests also run, makes a plain file instead.
  if (!fs::is_fifo(pipe)) GTEST_SKIP() << "this file system makes no named pipes";
  // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does so
  // here, so a reader that did not look at the kind of file first would hang the test.
  EXPECT_THROW(ReadFileBytes(pipe), FileError);
}

TEST(RealFileSystem, IsFileOnlyForARegularFile) {
  TempFolder dir;
  const fs::path file = dir.path() / "record_easy.dat";
  const fs::path pipe = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Node's file system, under which the engine's tests also run, makes a plain file instead.
  if (!fs::is_fifo(pipe)) GTEST_SKIP() << "this file system makes no named pipes";
  // Nothing has been written under this name yet, so a missing path also counts as no file.
  EXPECT_FALSE(RealFileSystem().IsFile(file));
  std::ofstream(file, std::ios::binary) << kNew;
  EXPECT_TRUE(RealFileSystem().IsFile(file));
  EXPECT_FALSE(RealFileSystem().IsFile(dir.path()));
  EXPECT_FALSE(RealFileSystem().IsFile(pipe));
  // The second argument is a limit: three of the 1668 bytes come back.
  EXPECT_EQ(RealFileSystem().Read(file, 3), kNew.substr(0, 3));
}

}  // namespace
}  // namespace numabe
