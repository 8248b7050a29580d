// Start-up read of the player's proverb file: present, absent, unreadable, and with bytes that are not CP932.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "host/GameFixture.h"
#include "text/Cp932.h"
#include "text/Utf.h"
#include "store/TuikaMondaiFile.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::Rules;

// The parent folder is made first because an ofstream does not create folders. Binary mode keeps
// each CR, LF and CP932 byte as given, and the temporary stream closes at the end of its
// statement, so the file is complete before a test goes on to start the game.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ProverbFile(const std::vector<std::u16string>& body) {
  std::u16string text;
  for (int i = 1; i <= 14; ++i) text += u"説明\r\n";
  for (const auto& line : body) text += line + u"\r\n";
  return cp932::Encode(text);
}

// No file is a quieter case than a file without pairs: here the message list stays empty, while an
// existing file with nothing usable is reported with a count of 0.
TEST(ReadTuikaMondai, NoFileMeansNoProverbsAndNoMessage) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  EXPECT_EQ(Rules(f).TuikaJukugos, 0);
  EXPECT_TRUE(Rules(f).TuikaYomi.empty());
  EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST(ReadTuikaMondai, ReadsThePairsAndReportsHowMany) {
  testhost::GameHost host;
  // The file has to be in place before host.Create(), since the read happens at start-up. Of the
  // three pairs two are kept: the blank line between pairs is skipped, and みじか has three kana
  // where a reading needs at least five.
  WriteBytes(host.DataFolder() / "NewTuikamondai.txt",
             ProverbFile({u"笑う門には福来る", u"わらうかどにはふくきたる", u"", u"猫に小判", u"ねこにこばん",
                          u"短い", u"みじか"}));
  TForm1& f = host.Create();
  ASSERT_EQ(Rules(f).TuikaJukugos, 2);
  EXPECT_EQ(Rules(f).TuikaJukugo, (std::vector<std::u16string>{u"笑う門には福来る", u"猫に小判"}));
  EXPECT_EQ(Rules(f).TuikaYomi, (std::vector<std::u16string>{u"わらうかどにはふくきたる", u"ねこにこばん"}));
  // The three lists run in parallel, so the dropped pair must leave no used mark behind: two
  // pairs, two marks, both still false.
  EXPECT_EQ(Rules(f).TuikaShutudaiSumi, (std::vector<bool>{false, false}));
  EXPECT_EQ(Rules(f).TuikaShutudaiCount, 0);
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"2個の追加問題を読み込みました。"});
}

TEST(ReadTuikaMondai, AFileWithNoProverbsStillReportsZero) {
  testhost::GameHost host;
  WriteBytes(host.DataFolder() / "NewTuikamondai.txt", ProverbFile({}));
  TForm1& f = host.Create();
  EXPECT_EQ(Rules(f).TuikaJukugos, 0);
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"0個の追加問題を読み込みました。"});
}

TEST(ReadTuikaMondai, BadBytesBecomeReplacementCharactersAndTheFileIsLeftAlone) {
  testhost::GameHost host;
  std::string bytes = ProverbFile({u"猫に小判", u"ねこにこばん"});
  // size() - 2 is the place just before the final CRLF. The CR that follows 0x82 is no valid
  // second byte, so the half character turns into one U+FFFD at the end of the reading and the
  // line end survives.
  bytes.insert(bytes.size() - 2, "\x82");  // half a double-byte character just before the last line end
  // This byte forms a third body line with no reading after it, so the count stays at 1.
  bytes += "\x80\r\n";
  const auto path = host.DataFolder() / "NewTuikamondai.txt";
  WriteBytes(path, bytes);
  TForm1& f = host.Create();
  ASSERT_EQ(Rules(f).TuikaJukugos, 1);
  EXPECT_EQ(Rules(f).TuikaJukugo[0], u"猫に小判");
  EXPECT_EQ(Rules(f).TuikaYomi[0], u"ねこにこばん\uFFFD");
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"1個の追加問題を読み込みました。"});
  // An unchanged length shows that the reader did not write the text back: U+FFFD has no CP932
  // form, so a rewrite could not return the same bytes.
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
}

TEST(ReadTuikaMondai, AFileThatCannotBeReadIsReportedAndTheGameStartsWithoutExtraProverbs) {
  testhost::GameHost host;
  std::filesystem::create_directories(host.DataFolder() / "NewTuikamondai.txt");  // a folder in the file's place
  TForm1& f = host.Create();
  EXPECT_EQ(Rules(f).TuikaJukugos, 0);
  EXPECT_TRUE(Rules(f).TuikaJukugo.empty());
  // One message: a count of none read beside it would contradict it.
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"追加問題のファイルを読み込めませんでした。"});
  EXPECT_EQ(Game(f).NN, 3);  // the title board is up all the same
  EXPECT_TRUE(testhost::Looks(f).Timer1().Enabled());
}

// The message at start-up counts what the rules keep, whatever the file's line ends.
TEST(ReadTuikaMondai, TheStartUpMessageCountsTheUsablePairs) {
  std::u16string header;
  for (int i = 1; i <= 14; ++i) header += u"説明\r\n";
  struct Case {
    const char* name;
    std::u16string text;
    int count;
  };
  const Case cases[] = {
      {"empty file", u"", 0},
      {"exactly fifteen lines", header + u"猫に小判\r\n", 0},
      {"only blank lines after the header", header + u"\r\n \r\n\t\r\n\r\n", 0},
      {"proverbs in lines 13 and 14 only", header.substr(8) + u"猫に小判\r\nねこにこばん\r\n\r\n\r\n\r\n", 0},
      {"two pairs and a short reading", header + u"猫に小判\r\nねこにこばん\r\n短い\r\nみじか\r\n雨垂れ\r\nあまだれいし\r\n", 2},
      {"LF line ends", u"\n\n\n\n\n\n\n\n\n\n\n\n\n\n猫に小判\nねこにこばん\n", 1},
      {"CR line ends without a last one", u"\r\r\r\r\r\r\r\r\r\r\r\r\r\r猫に小判\rねこにこばん", 1},
      {"odd last line", header + u"猫に小判\r\nねこにこばん\r\n雨垂れ石を穿つ\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case keeps the messages and files of one case out of the next.
    testhost::GameHost host;
    WriteBytes(host.DataFolder() / "NewTuikamondai.txt", cp932::Encode(c.text));
    TForm1& f = host.Create();
    EXPECT_EQ(Rules(f).TuikaJukugos, c.count);
    EXPECT_EQ(static_cast<int>(Rules(f).TuikaYomi.size()), c.count);
    EXPECT_EQ(static_cast<int>(Rules(f).TuikaShutudaiSumi.size()), c.count);
    // The whole list is compared, so a second message would fail the case as well as a wrong
    // count.
    EXPECT_EQ(host.dialogs.messages,
              std::vector<std::u16string>{FromUtf8(std::to_string(c.count)) + u"個の追加問題を読み込みました。"});
  }
}

// Random bytes through the whole reader: decoding either fails cleanly or gives text whose pairs
// all meet the rules.
TEST(ReadTuikaMondai, RandomBytesNeverBreakTheReader) {
  // The fixed seed makes the engine give the same numbers on each run, so a failing round can be
  // repeated with the same standard library.
  std::mt19937 gen(2024);
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    // Mostly kana, ASCII and line ends, so that many inputs decode and parse; now and then any byte.
    std::string bytes;
    const int tokens = std::uniform_int_distribution<int>(0, 400)(gen);
    for (int t = 0; t < tokens; ++t) {
      const int pick = std::uniform_int_distribution<int>(0, 99)(gen);
      // Out of 100 picks, 45 give a kana, 20 printable ASCII, 15 LF, 15 CRLF, 4 a lone CR and 1 a
      // byte of any value.
      if (pick < 45) {
        // In CP932 the lead byte 0x82 with a second byte from 0x9F to 0xF1 is a hiragana, so these
        // two bytes decode together.
        bytes += '\x82';
        bytes += static_cast<char>(std::uniform_int_distribution<int>(0x9F, 0xF1)(gen));
      } else if (pick < 65) {
        bytes += static_cast<char>(std::uniform_int_distribution<int>(0x20, 0x7E)(gen));
      } else if (pick < 80) {
        bytes += '\n';
      } else if (pick < 95) {
        bytes += "\r\n";
      } else if (pick < 99) {
        bytes += '\r';
      } else {
        bytes += static_cast<char>(gen() % 256);
      }
    }
    // Unlike the start-up read, which puts U+FFFD for bad bytes, TryDecode gives no text for them,
    // and such rounds are skipped.
    auto text = cp932::TryDecode(bytes);
    if (!text) continue;
    ++decoded;
    for (const TuikaPair& p : ParseTuikaMondaiLines(SplitLines(*text))) {
      EXPECT_FALSE(p.Jukugo.empty());
      EXPECT_GE(CharCount(p.Yomi), 5);
    }
  }
  // Without this floor the test would pass even if no input decoded and the checks above were not
  // reached.
  EXPECT_GT(decoded, 100) << "the generator should also make text that decodes";
}

}  // namespace
}  // namespace numabe
