// Start-up of the main window: folders, components as designed, the leaf grid and the title board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "host/GameFixture.h"
#include "host/Probe.h"
#include "text/Utf.h"
#include "store/RecordLayout.h"

namespace numabe {
namespace {

using testhost::GameHost;
using testhost::Looks;
using testhost::Game;

// Starts without a data folder and checks that Create makes it, shows no message and leaves the
// design's settings in place.
TEST(StartUp, FirstStartCreatesDataFolderAndKeepsDesignDefaults) {
  GameHost host;
  // Confirms the starting condition; with a folder already there, the check after Create would
  // prove nothing.
  ASSERT_FALSE(std::filesystem::exists(host.DataFolder()));
  TForm1& f = host.Create();
  EXPECT_TRUE(std::filesystem::is_directory(host.DataFolder()));
  EXPECT_EQ(Looks(f).DataFolda(), FromUtf8(host.folders.DocumentsFolder()) + u"/ゆうぐれ木箱堂/NumabeTokagesanData");
  EXPECT_EQ(Looks(f).Folda(), FromUtf8(host.folders.ExecutableFolder()));
  EXPECT_TRUE(host.dialogs.messages.empty());
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:000000");
  EXPECT_TRUE(Looks(f).Checked().sound);
  EXPECT_EQ(host.speech.creates, 1);
  // The generator is seeded once per start.
  EXPECT_EQ(host.random.randomizes, 1);
  EXPECT_TRUE(Looks(f).Timer1().Enabled());
  // This 200 ms tick also sets the pace of the title, so the timings in the credit line test
  // depend on it.
  EXPECT_EQ(Looks(f).Timer1().Interval(), 200);
}

// Neighbours in the window keep a few pixels between them: the counters and the level box, the
// sound box and 問題の追加, the sound box and the message bar.
TEST(StartUp, NeighbouringControlsDoNotTouch) {
  GameHost host;
  TForm1& f = host.Create();
  struct Pair {
    const char* what;
    float leftEnds, rightStarts;
  };
  // Positions are relative to the parent, so the panel's X is added to get window coordinates.
  // With the designed places the hint label ends at 515 + 0 + 144 = 659.
  const float counters =
      Looks(f).View("Rectangle1").X() + Looks(f).View("LblSeikaiCount").X() + Looks(f).View("LblSeikaiCount").Width();
  // The four labels must end at the same x, which lets the single value counters stand for all of
  // them in the checks below.
  for (const char* name : {"LblSeikaiCount", "LblFuseikaiCount", "LblRenzokuFuseikaiCount", "LblHintCount"}) {
    const scene::Control& label = Looks(f).View(name);
    EXPECT_FLOAT_EQ(Looks(f).View("Rectangle1").X() + label.X() + label.Width(), counters) << name;
  }
  // The check box lies inside RectSound, so its right edge is compared with that box's width and
  // not with a window position.
  const Pair pairs[] = {
      {"counters and level box", counters, Looks(f).View("GroupBoxGameLevel").X()},
      {"sound box and 問題の追加", Looks(f).View("RectSound").X() + Looks(f).View("RectSound").Width(),
       Looks(f).View("BtnTuikaMondai").X()},
      {"sound check box inside its box", Looks(f).View("CheckBoxSound").X() + Looks(f).View("CheckBoxSound").Width(),
       Looks(f).View("RectSound").Width()},
      {"message bar and sound box", Looks(f).View("RectMsg").X() + Looks(f).View("RectMsg").Width(),
       Looks(f).View("RectSound").X()},
  };
  // The table asks only that neighbours do not overlap; the wider gap is required separately
  // below.
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    EXPECT_LE(p.leftEnds, p.rightStarts);
  }
  // The designed gaps are 665 - 659 = 6 pixels here and 676 - (578 + 94) = 4 for the sound box, so
  // the latter has no room to spare.
  EXPECT_GE(Looks(f).View("GroupBoxGameLevel").X() - counters, 4);
  EXPECT_GE(Looks(f).View("BtnTuikaMondai").X() - (Looks(f).View("RectSound").X() + Looks(f).View("RectSound").Width()),
            4);
}

// Compares places, captions, colours and states with literal values right after Create, before the
// clock has moved.
TEST(StartUp, ComponentsStandWhereTheWindowDesignPutsThem) {
  GameHost host;
  TForm1& f = host.Create();
  struct Place {
    const char* name;
    float x, y, w, h;
    bool visible;
  };
  // Coordinates are relative to each control's parent: LblHintCount at 0, 69 is measured from the
  // corner of Rectangle1, not of the window. A control moved to another parent needs new numbers
  // here.
  const Place places[] = {
      {"RectLeafs", 10, 101, 559, 420, true},     {"RectKaito", 5, 0, 0, 0, true},
      {"RectSeikai", 5, 40, 124, 44, false},      {"Rectangle2", 340, 0, 175, 57, true},
      {"LblScore", 0, 0, 175, 23, true},          {"LblHighScore", 0, 23, 175, 28, true},
      {"Rectangle1", 515, 0, 150, 97, true},      {"LblHintCount", 0, 69, 144, 23, true},
      {"GroupBoxGameLevel", 665, 0, 113, 70, true}, {"RectTensai", 668, 70, 110, 25, false},
      {"Rectangle3", 578, 390, 200, 133, true},   {"BtnSeikairei", 100, 70, 100, 64, true},
      {"RectSound", 578, 530, 94, 40, true},     {"BtnTuikaMondai", 676, 520, 102, 55, true},
      {"RectMsg", 0, 530, 570, 50, true},         {"ImgTitle", -8, 200, 622, 129, false},
      {"ImgLogo", 208, 328, 361, 82, false},      {"RectGetScore", 250, 320, 105, 50, false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const scene::Control& c = Looks(f).View(p.name);
    EXPECT_FLOAT_EQ(c.X(), p.x);
    EXPECT_FLOAT_EQ(c.Y(), p.y);
    // The name is wrapped in a string_view because == on two plain char pointers would compare
    // addresses, not text.
    if (std::string_view(p.name) != "RectKaito") {  // the answer frame follows its text's size
      EXPECT_FLOAT_EQ(c.Width(), p.w);
      EXPECT_FLOAT_EQ(c.Height(), p.h);
    }
    EXPECT_EQ(c.Visible(), p.visible);
  }
  // The title is still running after Create, and these buttons start out disabled.
  for (const char* button : {"BtnShutudai", "BtnHint", "BtnUndo", "BtnSeikairei", "BtnTuikaMondai"}) {
    EXPECT_FALSE(Looks(f).View(button).Enabled()) << button;
  }
  EXPECT_TRUE(Looks(f).Checked().easy);
  EXPECT_FALSE(Looks(f).Checked().hard);
  EXPECT_TRUE(Looks(f).Checked().tensai);
  EXPECT_FALSE(Looks(f).View("Image1").Visible());
  EXPECT_EQ(Looks(f).View<scene::Rectangle>("RectLeafs").FillColor(), 0x3000FF00u);
  EXPECT_EQ(Looks(f).View<scene::Text>("LblScore").GlowColor(), colors::DeepPink);
  EXPECT_EQ(Looks(f).View<scene::Text>("TextKaito").GlowColor(), colors::DarkSlateGray);
  EXPECT_EQ(Looks(f).Message(), u"");
  // The six status labels: captions, colours, right-aligned.
  struct LabelCase {
    const char* name;
    std::u16string text;
    scene::Argb color;
  };
  // Scores are padded to six digits and counts to two, so a zero shows at full width.
  const LabelCase labels[] = {
      {"LblScore", u"得点:000000", colors::Gold},          {"LblHighScore", u"最高得点:000000", colors::Gold},
      {"LblSeikaiCount", u"正解:00", colors::Azure},       {"LblFuseikaiCount", u"不正解:00", colors::Azure},
      {"LblRenzokuFuseikaiCount", u"連続不正解:00", colors::Azure}, {"LblHintCount", u"ヒント:00", colors::Azure},
  };
  for (const LabelCase& c : labels) {
    const auto& label = Looks(f).View<scene::Text>(c.name);
    EXPECT_EQ(label.Str(), c.text);
    EXPECT_EQ(label.Color(), c.color);
    EXPECT_EQ(label.HorzAlign(), scene::TextAlign::Trailing);
    EXPECT_FLOAT_EQ(label.FontSize(), 18);
  }
  // The warning flash of the consecutive-incorrect label waits, ready to blink azure to red.
  EXPECT_FALSE(Looks(f).ShownLabels().renzokuFlashing);
  EXPECT_EQ(Looks(f).RenzokuWarning().StartValue, colors::Azure);
  EXPECT_EQ(Looks(f).RenzokuWarning().StopValue, colors::Red);
  EXPECT_TRUE(Looks(f).RenzokuWarning().Loop);
  EXPECT_FLOAT_EQ(Looks(f).RenzokuWarning().Duration, 1);
}

// The start, 250, 320, is the designed place of RectGetScore and the stop, 340, 0, that of
// Rectangle2. Moving either control in the design means changing these values as well.
TEST(StartUp, BadgeFliesFromItsDesignPlaceToTheScorePanel) {
  GameHost host;
  TForm1& f = host.Create();
  EXPECT_FLOAT_EQ(Looks(f).BadgeFlightX().StartValue, 250);
  EXPECT_FLOAT_EQ(Looks(f).BadgeFlightY().StartValue, 320);
  EXPECT_FLOAT_EQ(Looks(f).BadgeFlightX().StopValue, 340);
  EXPECT_FLOAT_EQ(Looks(f).BadgeFlightY().StopValue, 0);
}

// Checks each leaf together with its kana picture and animations, then the stacking order of the
// board's children.
TEST(StartUp, LeafViewsAreMadeRowByRowWithTheirTextsAndAnimations) {
  GameHost host;
  TForm1& f = host.Create();
  // Children are held from back to front, so the last one lies on top; the order checks below rely
  // on this.
  const auto& boardChildren = Looks(f).View("RectLeafs").Children();
  for (int k = 0; k < kLeafViews; ++k) {
    ASSERT_NE(&Looks(f).LeafControl(k), nullptr);
    // The tag carries the leaf's index k, and the kana picture and the vertical flight carry the
    // same one, so each can be traced back to its leaf.
    EXPECT_EQ(Looks(f).LeafControl(k).Tag, k);
    EXPECT_EQ(Looks(f).KanaControl(k).Tag, k);
    EXPECT_EQ(Looks(f).KanaControl(k).Parent(), &Looks(f).LeafControl(k));
    // The kana covers its leaf, so it must let clicks through; otherwise it would take them in the
    // leaf's place.
    EXPECT_FALSE(Looks(f).KanaControl(k).HitTest());
    EXPECT_TRUE(Looks(f).KanaControl(k).Stretch());
    EXPECT_TRUE(Looks(f).Flash(k).Loop);
    EXPECT_FLOAT_EQ(Looks(f).Flash(k).Duration, 1);
    EXPECT_EQ(Looks(f).Flash(k).StartValue, colors::OrangeRed);
    EXPECT_TRUE(Looks(f).FlightX(k).StartFromCurrent);
    EXPECT_FLOAT_EQ(Looks(f).FlightY(k).Duration, 0.5f);
    EXPECT_EQ(Looks(f).FlightY(k).Tag, k);
  }
  // Higher leaves lie above lower ones; the left-facing snail was brought in front of them all.
  auto pos = [&](const scene::Control* c) { return std::find(boardChildren.begin(), boardChildren.end(), c); };
  // Indexes run nine to a row, so 0 is the top left leaf and 80 is row 8, column 8. Comparing
  // iterators compares their places in the stacking order.
  EXPECT_LT(pos(&Looks(f).LeafControl(0)), pos(&Looks(f).LeafControl(80)));
  // Only the keyboard's leaf cursor lies above the snail.
  ASSERT_GE(boardChildren.size(), 2u);
  EXPECT_EQ(boardChildren.back(), Looks(f).Cursor().View());
  EXPECT_EQ(boardChildren[boardChildren.size() - 2], &Looks(f).View<scene::Rectangle>("RectTokagesan_L"));
}

// The game name has nine kana, one for each cell of the board: the first is already shown as the
// answer and the other eight lie on leaves, which leaves one cell for the snail.
TEST(StartUp, TitleQuestionLaysTheGameNameOnAThreeByThreeBoard) {
  GameHost host;
  TForm1& f = host.Create();
  EXPECT_TRUE(Looks(f).Title());
  EXPECT_EQ(Game(f).NN, 3);
  EXPECT_EQ(Game(f).MondaiCount, 1);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, u"ぬ");
  EXPECT_EQ(Looks(f).Answer(), u"ぬ");
  EXPECT_EQ(Game(f).LeafMojiCount, 8);
  // The snail cannot be moved yet at this point.
  EXPECT_FALSE(Game(f).Mushi.Ido);
  // Proverb numbers start at 1, so all zeros mean that the title question uses no proverb from the
  // catalogue, and the count of posed questions stays at 0 too.
  EXPECT_EQ(Game(f).MondaiNo, (std::array<int32_t, kMondaiSlots>{}));
  EXPECT_EQ(Game(f).ShutudaiCount, 0);
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:00");
  // Rebuilds the text from the board, wherever the kana were laid. OldMojiNo counts from 1, hence
  // the - 1, and a kana that is missing leaves a blank that fails the comparison.
  std::u16string laid(8, u' ');
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (Game(f).Map[r][c].OldMondaiNo == 0) laid[Game(f).Map[r][c].OldMojiNo - 1] = Game(f).Map[r][c].Moji[0];
  EXPECT_EQ(laid, u"まべのとかげさん");
  // The snail's own cell belongs to no question, which is marked by -1; slot 0 is a real question.
  EXPECT_EQ(Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko].OldMondaiNo, -1);
  // Both snail pictures take their place from the cell the snail is on, so the left one is checked
  // for x and the right one for y.
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_L").X(), Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko].X);
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_R").Y(), Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko].Y);
}

// Writes a record for each level before the window is created and checks what start-up takes from
// which.
TEST(StartUp, SavedRecordsGiveTheLargerHighScoreAndTheEasyLevelsSoundSetting) {
  GameHost host;
  std::filesystem::create_directories(host.DataFolder());
  auto write = [&](const char* name, int32_t highScore, bool sound) {
    TDataRec rec;  // the title board saved before the first question
    rec.NN = 3;
    rec.LeafCount = 9;
    rec.MondaiCount = 1;
    for (auto& row : rec.RecordMap)
      for (TSavedCell& cell : row) cell.MojiMarker = -1;
    rec.HighScore = highScore;
    rec.IsSound = sound;
    const TRecordImage image = Pack(rec);
    std::ofstream(host.DataFolder() / name, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  };
  // The two records disagree on purpose. The larger score is in the hard one, and sound is off
  // only in the easy one; since the box is on by default, finding it off shows that the easy
  // record was applied.
  write("record_easy.dat", 12000, false);
  write("record_hard.dat", 34500, true);
  TForm1& f = host.Create();
  EXPECT_EQ(Game(f).HighScore, 34500);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:034500");
  EXPECT_FALSE(Looks(f).Checked().sound);
  // The larger score goes to the game state alone; the easy level's record keeps its own 12000.
  EXPECT_EQ(testhost::Probe(f).Record(Level::Easy).HighScore, 12000);
}

// A record of five bytes must not stop the start: defaults apply, one message appears and the file
// stays as it was.
TEST(StartUp, ACutOffRecordIsReportedAndIgnored) {
  GameHost host;
  std::filesystem::create_directories(host.DataFolder());
  std::ofstream(host.DataFolder() / "record_easy.dat", std::ios::binary) << "short";
  TForm1& f = host.Create();
  EXPECT_EQ(Game(f).HighScore, 0);
  EXPECT_TRUE(Looks(f).Checked().sound);
  ASSERT_EQ(host.dialogs.messages.size(), 1u);
  // The size is still that of "short", so start-up did not replace the unreadable file with a new
  // record.
  EXPECT_EQ(std::filesystem::file_size(host.DataFolder() / "record_easy.dat"), 5u);
}

TEST(StartUp, ShutdownReleasesTheSpeechInstance) {
  GameHost host;
  TForm1& f = host.Create();
  f.FormDestroy();
  // Read while the host still exists, so the release comes from FormDestroy itself and happens
  // once.
  EXPECT_EQ(host.speech.releases, 1);
}

// Steps the clock to one millisecond before each change and then onto it, so that being early or
// late by a single step fails.
TEST(StartUp, CreditLineAppearsFourSecondsAfterTheTitlePicture) {
  GameHost host;
  TForm1& f = host.Create();
  // The timer ticks every 200 ms, so at 199 nothing has happened yet.
  host.Advance(199);
  EXPECT_FALSE(Looks(f).Shown().title);
  host.Advance(1);  // the first tick shows the title picture and starts its fade-in
  EXPECT_TRUE(Looks(f).Shown().title);
  // Counted from the tick at 200 ms, the credit line is due at 4200 ms in all; this stops at 4199.
  host.Advance(3999);
  EXPECT_FALSE(Looks(f).Shown().logo);
  host.Advance(1);
  EXPECT_TRUE(Looks(f).Shown().logo);
  // The title's fade-in has finished by the time the credit line appears.
  EXPECT_FLOAT_EQ(Looks(f).View("ImgTitle").Opacity(), 1);
}

}  // namespace
}  // namespace numabe
