// Whole-file reading and atomic writing of the game's CP932 text files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/TestHost.h"
#include "store/Cp932TextFile.h"

namespace numabe {
namespace {

namespace fs = std::filesystem;

// Checks the reader's three answers and the writer's promise that a file is replaced whole or left
// alone. Files are prepared and inspected through plain binary streams, so what is compared is
// exact bytes. The folder's complete listing is compared as well, which shows a leftover temporary
// file as an extra name. Each test gets its own temporary folders, so names from one test do not
// turn up in another.
class Cp932TextFileTest : public testing::Test {
 protected:
  std::string Path(const char* name) const { return (folders_.docsDir / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folders_.docsDir)) names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  testhost::TempFolders folders_;
};

TEST_F(Cp932TextFileTest, ReadTellsMissingUnreadableAndReadApart) {
  EXPECT_EQ(ReadCp932TextFile(Path("none.txt")).status, Cp932TextFile::Status::Missing);

  fs::create_directory(Path("folder.txt"));
  EXPECT_EQ(ReadCp932TextFile(Path("folder.txt")).status, Cp932TextFile::Status::Unreadable);

  // The byte 80 is no character in CP932. It costs one U+FFFD in the text, yet the file still
  // counts as read.
  Put(Path("text.txt"), "\x82\xa0\r\n\x80\r\n");
  const Cp932TextFile file = ReadCp932TextFile(Path("text.txt"));
  EXPECT_EQ(file.status, Cp932TextFile::Status::Read);
  EXPECT_EQ(file.text, u"あ\r\n\uFFFD\r\n");

  // An empty file is a file that was read, not a missing one.
  Put(Path("empty.txt"), "");
  EXPECT_EQ(ReadCp932TextFile(Path("empty.txt")).status, Cp932TextFile::Status::Read);
}

TEST_F(Cp932TextFileTest, WriteEndsEveryLineWithCrLfWithoutByteOrderMark) {
  // The empty line becomes a bare CR LF, and the blanks around A are kept.
  ASSERT_TRUE(WriteCp932Lines(Path("out.txt"), {u"あ", u"", u" A "}));
  EXPECT_EQ(Bytes(Path("out.txt")), "\x82\xa0\r\n\r\n A \r\n");
  // Writing no lines over an existing file empties it: neither the old text nor a lone line end
  // remains.
  ASSERT_TRUE(WriteCp932Lines(Path("out.txt"), {}));
  EXPECT_EQ(Bytes(Path("out.txt")), "");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.txt"}) << "no temporary file stays behind";
}

TEST_F(Cp932TextFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = "\x82\xa0\r\n";
  Put(Path("old.txt"), old);
  struct Case {
    const char* name;
    std::string path;
    std::vector<std::u16string> lines;
  };
  // In the first case ねこ can be encoded and only the second line cannot, so a writer that stored
  // lines as it went would leave part of the text behind. D83D is the first half of a pair without
  // its second. The last case has good text and fails on the folder alone.
  const Case cases[] = {
      {"character outside CP932", Path("old.txt"), {u"ねこ", u"고양이"}},
      {"replacement character from a bad byte", Path("old.txt"), {u"ね\uFFFDこ"}},
      {"half a surrogate pair", Path("old.txt"), {std::u16string(1, char16_t{0xD83D})}},
      {"folder that does not exist", Path("gone/old.txt"), {u"ねこ"}},
  };
  // All cases share the one old file. It needs no renewal between them, because each must leave it
  // unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WriteCp932Lines(c.path, c.lines));
    EXPECT_EQ(Bytes(Path("old.txt")), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.txt"});
  }

  fs::create_directory(Path("dir.txt"));
  // The text can be encoded, so the failure comes from the folder that has the file's name.
  EXPECT_FALSE(WriteCp932Lines(Path("dir.txt"), {u"ねこ"}));
  EXPECT_TRUE(fs::is_directory(Path("dir.txt")));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"dir.txt", "old.txt"}));
}

TEST_F(Cp932TextFileTest, WriteKeepsAReplacedFilesPermissionsAndGivesANewOneTheUsualOnes) {
  Put(Path("private.txt"), "old");
  // Only the owner may read and write, mode 0600. The writer has to carry this over to the file
  // that takes the old one's place.
  fs::permissions(Path("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteCp932Lines(Path("private.txt"), {u"new"}));
  EXPECT_EQ(Bytes(Path("private.txt")), "new\r\n");
  EXPECT_EQ(fs::status(Path("private.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // The mask belongs to the whole process, so the old one is kept and put back after the write.
  // With 022 a file created as 0666 ends up as 0644, the value expected below.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteCp932Lines(Path("fresh.txt"), {u"x"}));
  ::umask(mask);
  EXPECT_EQ(static_cast<int>(fs::status(Path("fresh.txt")).permissions() & fs::perms::all), 0644);
}

}  // namespace
}  // namespace numabe
