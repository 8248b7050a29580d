// Carrying the player's files out of one game and into another: the check, the question, the one-step store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "files/FailingFileSystem.h"
#include "files/SavedGames.h"
#include "store/CarriedSet.h"

namespace numabe::files {
namespace {

namespace fs = std::filesystem;
using testhost::GameHost;
using testhost::Looks;

const std::u16string kOffer = u"前回の続きからゲームを始めますか？";

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = Slurp(entry.path());
  return files;
}

// A game in its second question's middle, with a proverb met and the player's own proverbs.
struct GameAtSchool {
  GameHost host;
  TForm1& f;
  GameAtSchool() : f(Start(host)) {}
  static TForm1& Start(GameHost& host) {
    WriteBytes(host.DataFolder() / "NewTuikamondai.txt", std::string(14, '\n') + "\x8c\xa9\r\n\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\r\n");
    TForm1& f = host.Create();
    host.FinishTitle();
    PressShutudai(host);
    SolveByClicks(host);
    PressShutudai(host);
    EatFirstByClicks(host, 2);
    return f;
  }
};

// A game at home that has a saved game of its own.
struct GameAtHome {
  GameHost host;
  TForm1& f;
  GameAtHome() : f(Start(host)) {}
  static TForm1& Start(GameHost& host) {
    TForm1& f = host.Create();
    host.FinishTitle();
    PressShutudai(host);
    EatFirstByClicks(host, 1);
    testhost::Probe(f).SaveGame(Looks(f).LevelName());
    return f;
  }
};

TEST(Carry, AGameCarriedOutResumesElsewhereWithTheSameBytes) {
  GameAtSchool school;
  const std::vector<CarriedFile> out = testhost::Probe(school.f).CarryOutFiles();
  // The game on the board was saved first: the set holds it as it stands, byte for byte.
  const auto atSchool = FolderBytes(school.host.DataFolder());
  std::vector<std::string> names;
  for (const CarriedFile& file : out) {
    names.push_back(file.name);
    EXPECT_TRUE(atSchool.at(file.name) == file.bytes) << file.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"record_easy.dat", "Settei_Easy.ini", "NewTuikamondai.txt", "Zukan.txt"}));

  GameAtHome home;
  home.host.dialogs.questions.clear();
  home.host.dialogs.answers = {true};
  ASSERT_TRUE(testhost::Probe(home.f).CarryIn(CarriedSet{out, {}}));
  ASSERT_EQ(home.host.dialogs.questions.size(), 1u);
  const std::u16string& question = home.host.dialogs.questions[0];
  EXPECT_NE(question.find(u"・「やさしい」の保存されたゲーム\n・追加問題\n・ことわざ図鑑\n"), std::u16string::npos);
  EXPECT_EQ(question.find(u"むずかしい"), std::u16string::npos);
  // Closing the game at home now saves nothing over what was carried in.
  EXPECT_TRUE(home.f.FormCloseQuery());
  const auto atHome = FolderBytes(home.host.DataFolder());
  for (const CarriedFile& file : out) EXPECT_TRUE(atHome.at(file.name) == file.bytes) << file.name;
  EXPECT_EQ(atHome.count(".Carry.journal"), 0u);

  // The next start there offers the carried game and takes it up where it was left.
  GameHost next;
  for (const auto& [name, bytes] : atHome) WriteBytes(next.DataFolder() / name, bytes);
  next.dialogs.answers = {true};
  TForm1& g = next.Create();
  next.FinishTitle();
  ASSERT_NE(std::find(next.dialogs.questions.begin(), next.dialogs.questions.end(), kOffer), next.dialogs.questions.end());
  // The score label catches up with the score in its own time on both.
  school.host.Advance(3000);
  next.Advance(3000);
  EXPECT_EQ(Describe(g), Describe(school.f));
  EXPECT_EQ(Looks(g).Zukan().Count(), Looks(school.f).Zukan().Count());
}

TEST(Carry, ARefusedSetOrANoChangesNothingStored) {
  GameAtSchool school;
  std::vector<CarriedFile> good = testhost::Probe(school.f).CarryOutFiles();
  auto with = [&good](const std::string& name, std::string bytes) {
    std::vector<CarriedFile> set = good;
    for (CarriedFile& file : set) {
      if (file.name == name) file.bytes = std::move(bytes);
    }
    return set;
  };
  GameAtHome home;
  const auto before = FolderBytes(home.host.DataFolder());
  const std::u16string kept = u"\n保存されているゲームやファイルは、そのままです。";
  const std::vector<std::pair<const char*, std::pair<CarriedSet, std::u16string>>> cases = {
      {"a truncated record",
       {CarriedSet{with("record_easy.dat", good[0].bytes.substr(0, 600)), {}},
        u"保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。" + kept}},
      {"a collection in another encoding",
       {CarriedSet{with("Zukan.txt", std::string("\xff\xfe\x42\x30", 4)), {}}, u"ことわざ図鑑のファイルを読み込めませんでした。" + kept}},
      {"a zip the host found damaged",
       {CarriedSet{{}, CarryRefusal{CarryFault::Damaged, ""}}, u"ファイルが壊れているため、読み込みませんでした。" + kept}},
      {"a path out of the folder",
       {CarriedSet{{{"../x", "x"}}, {}}, u"「../x」はこのゲームのファイルではないため、読み込みませんでした。" + kept}},
  };
  for (const auto& [what, c] : cases) {
    home.host.dialogs.messages.clear();
    home.host.dialogs.questions.clear();
    EXPECT_FALSE(testhost::Probe(home.f).CarryIn(c.first)) << what;
    EXPECT_EQ(home.host.dialogs.messages, std::vector<std::u16string>{c.second}) << what;
    EXPECT_TRUE(home.host.dialogs.questions.empty()) << what;
    EXPECT_TRUE(FolderBytes(home.host.DataFolder()) == before) << what;
  }
  // A good set answered No is not stored either.
  home.host.dialogs.answers = {false};
  EXPECT_FALSE(testhost::Probe(home.f).CarryIn(CarriedSet{good, {}}));
  EXPECT_TRUE(FolderBytes(home.host.DataFolder()) == before);
  EXPECT_FALSE(Looks(home.f).CarriedIn());
}

TEST(Carry, AFailedStoreLeavesEveryFileAsItWas) {
  GameAtSchool school;
  const std::vector<CarriedFile> good = testhost::Probe(school.f).CarryOutFiles();
  GameAtHome home;
  const auto before = FolderBytes(home.host.DataFolder());
  FailingFileSystem failing(Step::Rename, 3);
  home.host.files.Use(failing);
  home.host.dialogs.answers = {true};
  home.host.dialogs.messages.clear();
  EXPECT_FALSE(testhost::Probe(home.f).CarryIn(CarriedSet{good, {}}));
  ASSERT_EQ(home.host.dialogs.messages.size(), 1u);
  EXPECT_EQ(home.host.dialogs.messages[0].find(u"ファイルを保存できなかったため"), 0u);
  EXPECT_TRUE(FolderBytes(home.host.DataFolder()) == before);
  home.host.files.Use(RealFileSystem());
}

}  // namespace
}  // namespace numabe::files
