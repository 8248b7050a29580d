// The extra-proverb editor opened from the main window: which file it shows, OK, Cancel and failed saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/MemoryFileSystem.h"
#include "game/AssetFiles.h"
#include "host/GameFixture.h"
#include "store/TuikaMondaiFile.h"
#include "store/Unit2.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

namespace fs = std::filesystem;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;
using testhost::ScriptedEditor;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The template as the build made it, lines joined the way the memo shows them.
std::u16string TemplateAsShown() {
  const std::u16string file = cp932::Decode(Bytes(fs::path(NUMABE_DATA_DIR) / "tuikamondai.txt"));
  std::u16string text;
  for (char16_t c : file) {
    if (c != u'\r') text += c;
  }
  if (!text.empty() && text.back() == u'\n') text.pop_back();
  return text;
}

// A proverb file of the game's own kind: fourteen header lines, then the pairs; lines joined by '\n'.
std::u16string ProverbText(const std::u16string& pairs) {
  std::u16string text;
  for (int i = 1; i <= 14; ++i) text += u"説明\n";
  return text + pairs;
}

// What the editor writes for a memo text: CP932, every line followed by CR LF.
std::string SavedBytes(const std::u16string& memo) {
  std::u16string text;
  for (char16_t c : memo) text += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
  return cp932::Encode(text + u"\r\n");
}

class EditorTest : public testing::Test {
 protected:
  EditorTest() {
    fs::create_directories(host_.folders.exeDir / "Data");
    fs::copy_file(fs::path(NUMABE_DATA_DIR) / "tuikamondai.txt", TemplatePath());
  }
  fs::path PlayerFile() const { return host_.DataFolder() / "NewTuikamondai.txt"; }
  fs::path TemplatePath() const { return host_.folders.exeDir / "Data" / "tuikamondai.txt"; }
  // The button as the player finds it after the title: enabled, clicked with the mouse.
  void ClickEditorButton() {
    TForm1& f = *host_.form;
    Probe(f).Use<scene::Button>("BtnTuikaMondai").SetEnabled(true);
    EXPECT_EQ(host_.scene.ClickAt(Looks(f).View("BtnTuikaMondai").X() + 50, Looks(f).View("BtnTuikaMondai").Y() + 25),
              &Looks(f).View<scene::Button>("BtnTuikaMondai"));
  }

  GameHost host_;
};

TEST_F(EditorTest, FirstOpeningShowsTheTemplateAndOkMakesThePlayersFileShownFromThenOn) {
  host_.Create();
  const std::string templateBytes = Bytes(TemplatePath());
  const std::u16string edited = ProverbText(u"猫に小判\nねこにこばん");
  host_.editor.presses = {ScriptedEditor::Ok(edited)};
  ClickEditorButton();
  ASSERT_EQ(host_.editor.shown.size(), 1u);
  EXPECT_EQ(host_.editor.shown[0], TemplateAsShown());
  EXPECT_EQ(host_.editor.okResults, std::vector<bool>{true});
  EXPECT_EQ(Bytes(PlayerFile()), SavedBytes(edited));
  EXPECT_EQ(Bytes(TemplatePath()), templateBytes) << "the template is never written";

  host_.editor.presses = {ScriptedEditor::Cancel()};
  ClickEditorButton();
  ASSERT_EQ(host_.editor.shown.size(), 2u);
  EXPECT_EQ(host_.editor.shown[1], edited) << "the player's file, not the template";
  EXPECT_TRUE(host_.dialogs.messages.empty());
}

TEST_F(EditorTest, SavingUnchangedTextGivesTheSameBytes) {
  host_.Create();
  host_.editor.presses = {ScriptedEditor::OkAsShown()};
  ClickEditorButton();
  EXPECT_EQ(Bytes(PlayerFile()), Bytes(TemplatePath()));
}

TEST_F(EditorTest, CancelAndTheTitleBarCloseWriteNothing) {
  host_.Create();
  // No player's file yet: closing leaves none behind.
  host_.editor.presses = {ScriptedEditor::Cancel()};
  ClickEditorButton();
  host_.editor.presses = {};  // closed from the title bar
  ClickEditorButton();
  EXPECT_EQ(host_.editor.titleBarCloses, 1);
  EXPECT_FALSE(fs::exists(PlayerFile()));
  EXPECT_EQ(fs::directory_iterator(host_.DataFolder()), fs::directory_iterator());

  // A player's file, and one in another code's line ends, stays as it was.
  const std::string old = "\x82\xa0\n\x82\xa2";
  PutBytes(PlayerFile(), old);
  const auto stamp = fs::last_write_time(PlayerFile());
  host_.editor.presses = {ScriptedEditor::Cancel()};
  ClickEditorButton();
  host_.editor.presses = {};
  ClickEditorButton();
  EXPECT_EQ(host_.editor.shown.back(), u"あ\nい");
  EXPECT_EQ(Bytes(PlayerFile()), old);
  EXPECT_EQ(fs::last_write_time(PlayerFile()), stamp);
  EXPECT_TRUE(host_.dialogs.messages.empty());
}

TEST_F(EditorTest, MissingOrUnreadableFileIsReportedAndTheEditorStaysShut) {
  host_.Create();
  fs::remove(TemplatePath());
  ClickEditorButton();
  EXPECT_EQ(host_.dialogs.messages, std::vector<std::u16string>{u"ファイルがありません。"});

  fs::create_directories(PlayerFile());  // a folder where the player's file belongs
  ClickEditorButton();
  EXPECT_EQ(host_.dialogs.messages.back(), u"ファイルを読み込めませんでした。");
  EXPECT_TRUE(host_.editor.shown.empty());
}

// The editor reads and writes its files through the window's file system: with the files in
// memory it opens the template, saves the player's file and opens it again, with no file on disk.
TEST(EditorFiles, GoThroughTheWindowsFileSystemWithNothingOnTheDisk) {
  GameHost host;
  TForm1& f = host.Create();
  files::MemoryFileSystem memory;
  host.files.Use(memory);
  const std::string playerFile = Looks(f).DataFile(kTuikaMondaiFileName);
  memory.files[ToUtf8(Looks(f).Folda()) + assets::TuikaMondaiTemplate] = cp932::Encode(u"説明\r\n見本\r\n");

  const std::u16string edited = ProverbText(u"猫に小判\nねこにこばん");
  host.editor.presses = {ScriptedEditor::Ok(edited)};
  Probe(f).BtnTuikaMondaiClick();
  ASSERT_EQ(host.editor.shown, std::vector<std::u16string>{u"説明\n見本"});
  EXPECT_EQ(memory.files[playerFile], SavedBytes(edited));
  EXPECT_FALSE(fs::exists(playerFile));

  host.editor.presses = {ScriptedEditor::Cancel()};
  Probe(f).BtnTuikaMondaiClick();
  ASSERT_EQ(host.editor.shown.size(), 2u);
  EXPECT_EQ(host.editor.shown[1], edited);

  memory.files.clear();
  Probe(f).BtnTuikaMondaiClick();
  EXPECT_EQ(host.editor.shown.size(), 2u);
  EXPECT_EQ(host.dialogs.messages.back(), u"ファイルがありません。");
  EXPECT_TRUE(fs::is_empty(host.DataFolder()));
}

TEST_F(EditorTest, BadBytesInThePlayersFileShowAsReplacementCharacters) {
  PutBytes(PlayerFile(), "\x82\xa0\x80\r\n\x82");
  host_.Create();
  host_.editor.presses = {ScriptedEditor::Cancel()};
  ClickEditorButton();
  ASSERT_EQ(host_.editor.shown.size(), 1u);
  EXPECT_EQ(host_.editor.shown[0], u"あ\uFFFD\n\uFFFD");
}

// A failed save shows a message and keeps the window open with the text; the old file stays.
TEST_F(EditorTest, FailedSaveKeepsTheEditorOpenAndTheOldFile) {
  struct Case {
    const char* name;
    std::u16string text;
    bool removeDataFolder;
  };
  const Case cases[] = {
      {"a character CP932 cannot hold", ProverbText(u"고양이\nねこにこばん"), false},
      {"a replacement character from a bad byte", ProverbText(u"猫に\uFFFD小判\nねこにこばん"), false},
      {"a data folder that is gone", ProverbText(u"猫に小判\nねこにこばん"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHost host;
    const std::string old = SavedBytes(ProverbText(u"雨垂れ石を穿つ\nあまだれいしをうがつ"));
    PutBytes(host.DataFolder() / "NewTuikamondai.txt", old);
    TForm1& f = host.Create();
    host.dialogs.messages.clear();
    if (c.removeDataFolder) host.editor.whileOpen = [&] { fs::remove_all(host.DataFolder()); };
    // OK fails; the next OK sends the text still in the window; then the player gives up.
    host.editor.presses = {ScriptedEditor::Ok(c.text), ScriptedEditor::OkAsShown(), ScriptedEditor::Cancel()};
    Probe(f).BtnTuikaMondaiClick();
    EXPECT_EQ(host.editor.okResults, (std::vector<bool>{false, false}));
    EXPECT_TRUE(host.editor.presses.empty()) << "the window stayed open for every press";
    EXPECT_EQ(host.dialogs.messages,
              (std::vector<std::u16string>{u"保存できませんでした。", u"保存できませんでした。"}));
    if (c.removeDataFolder) {
      EXPECT_FALSE(fs::exists(host.DataFolder()));
    } else {
      EXPECT_EQ(Bytes(host.DataFolder() / "NewTuikamondai.txt"), old);
      EXPECT_EQ(std::distance(fs::directory_iterator(host.DataFolder()), fs::directory_iterator()), 1);
    }
  }
}

TEST_F(EditorTest, AfterAFailedSaveTheMendedTextIsSaved) {
  host_.Create();
  const std::u16string mended = ProverbText(u"猫に小判\nねこにこばん");
  host_.editor.presses = {ScriptedEditor::Ok(ProverbText(u"猫に小判🐈\nねこにこばん")), ScriptedEditor::Ok(mended)};
  ClickEditorButton();
  EXPECT_EQ(host_.editor.okResults, (std::vector<bool>{false, true}));
  EXPECT_EQ(host_.dialogs.messages, std::vector<std::u16string>{u"保存できませんでした。"});
  EXPECT_EQ(Bytes(PlayerFile()), SavedBytes(mended));
}

// What the editor saves is read at the next start; the running game keeps the list it began with.
TEST_F(EditorTest, SavedProverbsJoinOnlyAfterTheNextStart) {
  TForm1& f = host_.Create();
  host_.editor.presses = {
      ScriptedEditor::Ok(ProverbText(u"猫に小判\nねこにこばん\n\n雨垂れ石を穿つ\nあまだれいしをうがつ\n"))};
  ClickEditorButton();
  EXPECT_EQ(Rules(f).TuikaJukugos, 0);
  EXPECT_TRUE(Rules(f).TuikaYomi.empty());
  EXPECT_TRUE(host_.dialogs.messages.empty());

  GameHost next;
  fs::create_directories(next.DataFolder());
  fs::copy_file(PlayerFile(), next.DataFolder() / "NewTuikamondai.txt");
  TForm1& g = next.Create();
  EXPECT_EQ(Rules(g).TuikaJukugos, 2);
  EXPECT_EQ(Rules(g).TuikaJukugo, (std::vector<std::u16string>{u"猫に小判", u"雨垂れ石を穿つ"}));
  EXPECT_EQ(Rules(g).TuikaYomi, (std::vector<std::u16string>{u"ねこにこばん", u"あまだれいしをうがつ"}));
  EXPECT_EQ(next.dialogs.messages, std::vector<std::u16string>{u"2個の追加問題を読み込みました。"});
}

}  // namespace
}  // namespace numabe
