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
  EXPECT_EQ(ReadCollectionFile(File()).Count(), 0);
}

TEST_F(CollectionFile, WrittenCollectionIsReadBackAsUtf8Lines) {
  const MetProverbs met = Met({95, 4});
  ASSERT_TRUE(WriteCollectionFile(File(), met));
  EXPECT_EQ(ReadBytes(File()), "たまにきず\nぬかにくぎ\n");
  EXPECT_EQ(ReadCollectionFile(File()), met);
}

TEST_F(CollectionFile, WritingReplacesTheWholeOldContent) {
  WriteBytes(File(), std::string(5000, 'x') + "\nおににかなぼう\n");
  ASSERT_TRUE(WriteCollectionFile(File(), Met({4})));
  EXPECT_EQ(ReadBytes(File()), "たまにきず\n");
}

TEST_F(CollectionFile, DamagedFileGivesAnEmptyCollectionAndIsReplacedByTheNextWrite) {
  WriteBytes(File(), std::string("\x00\xFF\x81\x40\x00\x00garbage", 12));
  EXPECT_EQ(ReadCollectionFile(File()).Count(), 0);

  ASSERT_TRUE(WriteCollectionFile(File(), Met({1})));
  EXPECT_EQ(ReadCollectionFile(File()), Met({1}));
}

TEST_F(CollectionFile, FileFarLargerThanAnyCollectionIsNotRead) {
  std::string huge = "たまにきず\n";
  huge += std::string(2 << 20, '\n');
  WriteBytes(File(), huge);
  EXPECT_EQ(ReadCollectionFile(File()).Count(), 0);
}

TEST_F(CollectionFile, FolderInThePlaceOfTheFileIsNeitherReadNorWritten) {
  std::filesystem::create_directories(File());
  EXPECT_EQ(ReadCollectionFile(File()).Count(), 0);
  EXPECT_FALSE(WriteCollectionFile(File(), Met({1})));
}

TEST_F(CollectionFile, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(WriteCollectionFile(File().parent_path() / "gone" / "Zukan.txt", Met({1})));
}

TEST_F(CollectionFile, FailedWriteLeavesNothingBehindInTheFolder) {
  std::filesystem::create_directories(File());
  ASSERT_FALSE(WriteCollectionFile(File(), Met({1, 2, 3})));
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "bin" || name == "Documents" || name == kCollectionFileName) << name << " stayed behind";
  }
  EXPECT_TRUE(std::filesystem::is_empty(File()));
}

}  // namespace
}  // namespace numabe
