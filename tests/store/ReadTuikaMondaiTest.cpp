// Start-up read of the player's proverb file: present, absent, and not readable as CP932.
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

TEST(ReadTuikaMondai, NoFileMeansNoProverbsAndNoMessage) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  EXPECT_EQ(f.TuikaJukugos, 0);
  EXPECT_TRUE(f.TuikaYomi.empty());
  EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST(ReadTuikaMondai, ReadsThePairsAndReportsHowMany) {
  testhost::GameHost host;
  WriteBytes(host.DataFolder() / "NewTuikamondai.txt",
             ProverbFile({u"笑う門には福来る", u"わらうかどにはふくきたる", u"", u"猫に小判", u"ねこにこばん",
                          u"短い", u"みじか"}));
  TForm1& f = host.Create();
  ASSERT_EQ(f.TuikaJukugos, 2);
  EXPECT_EQ(f.TuikaJukugo, (std::vector<std::u16string>{u"笑う門には福来る", u"猫に小判"}));
  EXPECT_EQ(f.TuikaYomi, (std::vector<std::u16string>{u"わらうかどにはふくきたる", u"ねこにこばん"}));
  EXPECT_EQ(f.TuikaShutudaiSumi, (std::vector<bool>{false, false}));
  EXPECT_EQ(f.TuikaShutudaiCount, 0);
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"2個の追加問題を読み込みました。"});
}

TEST(ReadTuikaMondai, AFileWithNoProverbsStillReportsZero) {
  testhost::GameHost host;
  WriteBytes(host.DataFolder() / "NewTuikamondai.txt", ProverbFile({}));
  TForm1& f = host.Create();
  EXPECT_EQ(f.TuikaJukugos, 0);
  EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"0個の追加問題を読み込みました。"});
}

TEST(ReadTuikaMondai, BytesThatAreNotCp932AreReportedAndTheFileIsLeftAlone) {
  testhost::GameHost host;
  std::string bytes = ProverbFile({u"猫に小判", u"ねこにこばん"});
  bytes += "\x82";  // half a double-byte character at the very end
  const auto path = host.DataFolder() / "NewTuikamondai.txt";
  WriteBytes(path, bytes);
  TForm1& f = host.Create();
  EXPECT_EQ(f.TuikaJukugos, 0);
  ASSERT_EQ(host.dialogs.messages.size(), 2u);
  EXPECT_EQ(host.dialogs.messages[0], u"追加問題のファイルを読み込めませんでした。");
  EXPECT_EQ(host.dialogs.messages[1], u"0個の追加問題を読み込みました。");
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
  EXPECT_EQ(f.NN, 3);  // the game starts all the same
}

// Random bytes through the whole reader: decoding either fails cleanly or gives text whose pairs
// all meet the rules.
TEST(ReadTuikaMondai, RandomBytesNeverBreakTheReader) {
  std::mt19937 gen(2024);
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    // Mostly kana, ASCII and line ends, so that many inputs decode and parse; now and then any byte.
    std::string bytes;
    const int tokens = std::uniform_int_distribution<int>(0, 400)(gen);
    for (int t = 0; t < tokens; ++t) {
      const int pick = std::uniform_int_distribution<int>(0, 99)(gen);
      if (pick < 45) {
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
    auto text = cp932::TryDecode(bytes);
    if (!text) continue;
    ++decoded;
    for (const TuikaPair& p : ParseTuikaMondaiLines(SplitLines(*text))) {
      EXPECT_FALSE(p.Jukugo.empty());
      EXPECT_GE(CharCount(p.Yomi), 5);
    }
  }
  EXPECT_GT(decoded, 100) << "the generator should also make text that decodes";
}

}  // namespace
}  // namespace numabe
