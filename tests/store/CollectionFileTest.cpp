// The collection file on disk: missing, written and read back, damaged, and not writable.
#include "store/CollectionFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/TestHost.h"

namespace numabe {
namespace {

// Exercises the reading and writing of the collection file on a real disk, inside temporary
// folders that each test gets anew. Bytes are put and fetched with plain binary streams instead of
// the functions under test, so a mistake shared by reader and writer would still show. A read
// answers with a state, a set of proverbs and the raw text, and the tests check that these agree.
// The failure cases put a folder in the file's place or leave out the folder that should hold it.
class CollectionFile : public testing::Test {
 protected:
  std::filesystem::path File() const { return folders_.root / std::string(kCollectionFileName); }

  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static MetProverbs Met(std::initializer_list<int> numbers) {
    MetProverbs met;
    for (int n : numbers) met.Add(n);
    return met;
  }

 private:
  testhost::TempFolders folders_;
};

TEST_F(CollectionFile, MissingFileGivesAnEmptyCollection) {
  const CollectionFileContent read = ReadCollectionFile(File());
  EXPECT_EQ(read.state, CollectionFileState::Missing);
  EXPECT_EQ(read.met.Count(), 0);
  EXPECT_EQ(read.text, "");
}

TEST_F(CollectionFile, WrittenTextIsReadBackWhole) {
  // FF and FE never occur in UTF-8, so the middle line names no proverb. It must still come back
  // in the text, while only 4 and 95 count as met.
  const std::string text = "たまにきず\n\xFF\xFE damaged\nぬかにくぎ\n";
  ASSERT_TRUE(WriteCollectionFile(File(), text));
  EXPECT_EQ(ReadBytes(File()), text);
  const CollectionFileContent read = ReadCollectionFile(File());
  EXPECT_EQ(read.state, CollectionFileState::Read);
  EXPECT_EQ(read.met, Met({95, 4}));
  EXPECT_EQ(read.text, text);
}

TEST_F(CollectionFile, AFileInAnotherEncodingIsUnreadable) {
  // The length 8 is given because the last byte is zero: built from the literal alone, the string
  // would end before it.
  WriteBytes(File(), std::string("\xFF\xFE\x5F\x30\x7E\x30\x0A\x00", 8));
  const CollectionFileContent read = ReadCollectionFile(File());
  EXPECT_EQ(read.state, CollectionFileState::Unreadable);
  EXPECT_EQ(read.met.Count(), 0);
}

TEST_F(CollectionFile, FileFarLargerThanAnyCollectionIsNotRead) {
  std::string huge = "たまにきず\n";
  // The file starts with a known reading and goes on with 2097152 blank lines, so it is the size
  // that makes it unreadable, not the content.
  huge += std::string(2 << 20, '\n');
  WriteBytes(File(), huge);
  EXPECT_EQ(ReadCollectionFile(File()).state, CollectionFileState::Unreadable);
}

TEST_F(CollectionFile, FolderInThePlaceOfTheFileIsNeitherReadNorWritten) {
  std::filesystem::create_directories(File());
  EXPECT_EQ(ReadCollectionFile(File()).state, CollectionFileState::Unreadable);
  EXPECT_FALSE(WriteCollectionFile(File(), "あばたもえくぼ\n"));
}

TEST_F(CollectionFile, WriteIntoAMissingFolderFails) {
  // The writer has to report failure here and not create the folder on the way.
  EXPECT_FALSE(WriteCollectionFile(File().parent_path() / "gone" / "Zukan.txt", "あばたもえくぼ\n"));
}

TEST_F(CollectionFile, FailedWriteLeavesNothingBehindInTheFolder) {
  std::filesystem::create_directories(File());
  ASSERT_FALSE(WriteCollectionFile(File(), "あばたもえくぼ\n"));
  // Besides the folder standing in the file's place, only the two folders of the test's own setup
  // may be listed, so a leftover temporary file fails the check.
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "bin" || name == "Documents" || name == kCollectionFileName) << name << " stayed behind";
  }
  // The failed write must not have put anything inside the folder either.
  EXPECT_TRUE(std::filesystem::is_empty(File()));
}

}  // namespace
}  // namespace numabe
