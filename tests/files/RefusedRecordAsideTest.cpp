// A record the game refused is moved aside, never overwritten, before its level's first save.
#include <gtest/gtest.h>

#include <regex>

#include "files/FailingFileSystem.h"
#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
namespace fs = std::filesystem;

// The names in the data folder that begin with prefix.
std::vector<std::string> NamesStartingWith(const GameHost& host, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(host.DataFolder())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

// The one file put aside for name, checked to be named name.damaged-YYYYMMDD-HHMMSS.
std::string AsideOf(const GameHost& host, const std::string& name) {
  const std::vector<std::string> names = NamesStartingWith(host, name + ".damaged-");
  EXPECT_EQ(names.size(), 1u) << name;
  if (names.size() != 1) return "";
  EXPECT_TRUE(std::regex_match(names[0], std::regex(std::regex_replace(name, std::regex("\\."), "\\.") +
                                                    "\\.damaged-20[0-9]{6}-[0-9]{6}")))
      << names[0];
  return names[0];
}

TEST(RefusedRecordAside, BothRefusedRecordsAreMovedAsideBeforeTheirLevelsFirstSaveAndTheMessageNamesThem) {
  GameHost host;
  const std::string easyRecord(1000, '\x01');
  const std::string hardRecord = Bytes(Pack(TitleBoardRecord())).substr(0, 1667);
  const std::string easySettei = "[Kaitoran]\r\nStr=\x82\xA0\r\n\r\n";
  WriteBytes(host.DataFolder() / "record_easy.dat", easyRecord);
  WriteBytes(host.DataFolder() / "Settei_Easy.ini", easySettei);
  WriteBytes(host.DataFolder() / "record_hard.dat", hardRecord);
  TForm1& f = host.StartGame();
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  EXPECT_TRUE(host.dialogs.questions.empty());

  // Closing at the title board saves nothing and moves nothing.
  EXPECT_TRUE(NamesStartingWith(host, "record_easy.dat.damaged-").empty());

  // The first question's game is saved on closing: the refused easy pair goes aside first.
  PressShutudai(host);
  ASSERT_TRUE(f.FormCloseQuery());
  const std::string easyAside = AsideOf(host, "record_easy.dat");
  EXPECT_EQ(Slurp(host.DataFolder() / easyAside), easyRecord);
  const std::string setteiAside = AsideOf(host, "Settei_Easy.ini");
  EXPECT_EQ(setteiAside, "Settei_Easy.ini" + easyAside.substr(std::string("record_easy.dat").size()));
  EXPECT_EQ(Slurp(host.DataFolder() / setteiAside), easySettei);
  EXPECT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").LeafMojiCount, Game(f).LeafMojiCount);
  // The hard level was not saved: its file stays where it was.
  EXPECT_EQ(Slurp(host.DataFolder() / "record_hard.dat"), hardRecord);
  EXPECT_TRUE(NamesStartingWith(host, "record_hard.dat.damaged-").empty());

  // Switching to hard starts a new game there without telling it again; its first save moves it.
  Probe(f).Press("RadioButtonHard");
  EXPECT_EQ(host.dialogs.messages.size(), 1u);
  ASSERT_TRUE(f.FormCloseQuery());
  const std::string hardAside = AsideOf(host, "record_hard.dat");
  EXPECT_EQ(Slurp(host.DataFolder() / hardAside), hardRecord);
  EXPECT_TRUE(NamesStartingWith(host, "Settei_Hard.ini.damaged-").empty()) << "there was no settings file to move";

  // The refusal told where both files would go, in words a parent understands.
  EXPECT_EQ(host.dialogs.messages[0],
            u"保存された「やさしい」と「むずかしい」のゲームの記録が壊れているため、読み込みませんでした。\n"
            u"壊れた記録のファイルは消さずに、次に保存するときに名前を「" +
                FromUtf8(easyAside) + u"」と「" + FromUtf8(hardAside) + u"」に変えて、同じフォルダに残します。");
  // Each moved once: a later save overwrites the new game only.
  Probe(f).SaveGame(Level::Hard);
  EXPECT_EQ(NamesStartingWith(host, "record_hard.dat.damaged-").size(), 1u);
}

// Something in the record's place that is no file at all goes aside the same way, so saving works
// again; when it cannot be moved, the save is told as failed and overwrites nothing.
TEST(RefusedRecordAside, AFolderInTheRecordsPlaceGoesAsideAndAFailedMoveSavesNothing) {
  for (const bool moveFails : {false, true}) {
    SCOPED_TRACE(moveFails ? "the move fails" : "the move works");
    GameHost host;
    fs::create_directories(host.DataFolder() / "record_easy.dat");
    WriteBytes(host.DataFolder() / "record_easy.dat" / "inside.txt", "kept");
    TForm1& f = host.StartGame();
    ASSERT_TRUE(Looks(f).RecordRefused(Level::Easy));
    PressShutudai(host);
    FailingFileSystem failing(Step::Rename, 0, EACCES);
    if (moveFails) host.files.Use(failing);
    host.dialogs.messages.clear();
    testhost::Probe(f).AwaitSave();
    Probe(f).SaveGame(Level::Easy);
    EXPECT_TRUE(Looks(f).IsSaved());
    if (moveFails) {
      EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{u"ゲームを保存できませんでした。"});
      EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat" / "inside.txt"), "kept");
      EXPECT_TRUE(NamesStartingWith(host, "record_easy.dat.damaged-").empty());
    } else {
      EXPECT_TRUE(host.dialogs.messages.empty());
      EXPECT_EQ(Slurp(host.DataFolder() / AsideOf(host, "record_easy.dat") / "inside.txt"), "kept");
      EXPECT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").LeafMojiCount, Game(f).LeafMojiCount);
    }
  }
}

// A sound record whose settings file cannot be read or decoded is refused with it: the pair cannot
// be judged together, and a save would otherwise replace the settings file the player may recover.
TEST(RefusedRecordAside, ARecordBesideAnUnreadableSettingsFileIsRefusedAndBothGoAside) {
  const std::string record = Bytes(Pack(TitleBoardRecord()));
  // An editor's UTF-16 copy of the settings file, which is no CP932 text.
  const std::string utf16("\xFF\xFE[\0K\0a\0i\0t\0o\0r\0a\0n\0]\0\r\0\n\0", 26);
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder in the settings file's place" : "a settings file in UTF-16");
    GameHost host;
    WriteBytes(host.DataFolder() / "record_easy.dat", record);
    if (folder) {
      WriteBytes(host.DataFolder() / "Settei_Easy.ini" / "inside.txt", "kept");
    } else {
      WriteBytes(host.DataFolder() / "Settei_Easy.ini", utf16);
    }
    TForm1& f = host.StartGame();
    EXPECT_TRUE(Looks(f).RecordRefused(Level::Easy));
    ASSERT_EQ(host.dialogs.messages.size(), 1u);
    EXPECT_TRUE(host.dialogs.messages[0].starts_with(u"保存された「やさしい」のゲームの記録が壊れているため"))
        << ToUtf8(host.dialogs.messages[0]);
    EXPECT_TRUE(host.dialogs.questions.empty());

    PressShutudai(host);
    ASSERT_TRUE(f.FormCloseQuery());
    EXPECT_EQ(Slurp(host.DataFolder() / AsideOf(host, "record_easy.dat")), record);
    const std::string setteiAside = AsideOf(host, "Settei_Easy.ini");
    if (folder) {
      EXPECT_EQ(Slurp(host.DataFolder() / setteiAside / "inside.txt"), "kept");
    } else {
      EXPECT_EQ(Slurp(host.DataFolder() / setteiAside), utf16);
    }
    // The new game's pair is saved in their places.
    EXPECT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").LeafMojiCount, Game(f).LeafMojiCount);
    EXPECT_TRUE(fs::is_regular_file(host.DataFolder() / "Settei_Easy.ini"));
  }
}

}  // namespace
}  // namespace numabe::files
