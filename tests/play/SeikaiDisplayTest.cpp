// The written form of a completed proverb: its furigana, its room beside the labels, and hearing it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/Furigana.h"
#include "play/PlaySupport.h"
#include "text/Cp932.h"

namespace numabe::playtest {
namespace {

struct Box {
  float left, top, right, bottom;
};
Box BoxOf(const scene::Control& c) {
  return {c.AbsoluteX(), c.AbsoluteY(), c.AbsoluteX() + c.Width(), c.AbsoluteY() + c.Height()};
}

std::vector<const scene::Text*> ShownFurigana(const TForm1& f) {
  std::vector<const scene::Text*> out;
  for (const scene::Text* t : Looks(f).Furigana())
    if (t->AbsoluteVisible()) out.push_back(t);
  return out;
}

// Every written form stands in the room between the answer field, the score panel and the board,
// with each reading over its own run and no two readings on top of each other.
void ExpectLaidOutInItsRoom(TForm1& f, int n) {
  const Box frame = BoxOf(Looks(f).View<scene::Rectangle>("RectSeikai"));
  EXPECT_GE(frame.left, 0);
  EXPECT_LE(frame.right, Looks(f).View("Rectangle2").AbsoluteX());  // the score labels
  EXPECT_LE(frame.bottom, Looks(f).View("RectLeafs").AbsoluteY());   // the board
  EXPECT_GE(frame.top, BoxOf(Looks(f).View<scene::Text>("TextKaito")).bottom);     // the answer field
  const Box text = BoxOf(Looks(f).View<scene::Text>("TextSeikai"));
  EXPECT_EQ(Looks(f).ShownSeikai(), Looks(f).WrittenFormOf(n));
  EXPECT_LE(text.right, frame.right + 0.01f);
  EXPECT_LE(text.bottom, frame.bottom + 0.01f);

  const std::vector<RubySpan> spans = Looks(f).FuriganaOf(n);
  const auto shown = ShownFurigana(f);
  ASSERT_EQ(shown.size(), spans.size());
  const std::u16string& written = Looks(f).ShownSeikai();
  const float size = Looks(f).View<scene::Text>("TextSeikai").FontSize();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const scene::Text& ruby = *shown[i];
    EXPECT_EQ(ruby.Str(), spans[i].reading);
    EXPECT_LT(ruby.FontSize(), size);
    const Box r = BoxOf(ruby);
    EXPECT_GE(r.left, frame.left - 0.01f);
    EXPECT_LE(r.right, frame.right + 0.01f);
    EXPECT_GE(r.top, frame.top - 0.01f);
    // Above the text: the reading's row ends before the text's glyphs start.
    EXPECT_LT(r.top, text.top);
    // Its run lies under it, or as near as the readings of a crowded compound allow: within one
    // furigana character.
    const float runLeft = text.left + f.TheScene().MeasureText(written.substr(0, spans[i].start), size).width;
    const float runRight =
        text.left + f.TheScene().MeasureText(written.substr(0, spans[i].start + spans[i].length), size).width;
    EXPECT_LT(r.left, runRight + ruby.FontSize());
    EXPECT_GT(r.right, runLeft - ruby.FontSize());
    if (i > 0) EXPECT_GE(r.left + 0.01f, BoxOf(*shown[i - 1]).right) << "readings " << i - 1 << " and " << i;
  }
}

TEST(SeikaiDisplay, EveryBuiltInProverbShowsItsFuriganaOverItsKanjiInItsOwnRoomAtFullSize) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  for (int n = 1; n <= kCatalogueSize; ++n) {
    SCOPED_TRACE("proverb " + std::to_string(n) + " " + U8(Looks(f).WrittenFormOf(n)));
    Probe(f).ShowSeikai(n);
    ExpectLaidOutInItsRoom(f, n);
    EXPECT_EQ(Looks(f).View<scene::Text>("TextSeikai").FontSize(), 18);  // none is too long for its room
  }
}

TEST(SeikaiDisplay, APlayersOwnProverbIsSplitByItsKanaAndALongOneShrinksWholeInsteadOfReachingTheScore) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const std::u16string longOne = u"むかしむかしあるところに大きな桃がどんぶらこと流れてきました";
  testhost::Probe(f).UseExtraProverbs({u"猿も木から落ちる", longOne, u"ことわざ"},
                                     {u"さるもきからおちる", u"むかしむかしあるところにおおきなももがどんぶらことながれてきました", u"ことわざです"});

  Probe(f).ShowSeikai(kCatalogueSize + 1);
  ExpectLaidOutInItsRoom(f, kCatalogueSize + 1);
  EXPECT_EQ(ShownFurigana(f).size(), 3u);
  EXPECT_FALSE(Looks(f).Enabled().kikinaoshi);  // the player's own proverbs are never spoken

  Probe(f).ShowSeikai(kCatalogueSize + 2);
  ExpectLaidOutInItsRoom(f, kCatalogueSize + 2);
  EXPECT_LT(Looks(f).View<scene::Text>("TextSeikai").FontSize(), 18);
  EXPECT_EQ(Looks(f).ShownSeikai(), longOne);  // whole, only smaller

  // Kana that are not its reading: the whole reading over the whole written form.
  Probe(f).ShowSeikai(kCatalogueSize + 3);
  ExpectLaidOutInItsRoom(f, kCatalogueSize + 3);
  ASSERT_EQ(ShownFurigana(f).size(), 1u);
  EXPECT_EQ(ShownFurigana(f)[0]->Str(), u"ことわざです");

  // A shorter one after them takes the full size again, and a proverb without kanji has none.
  Probe(f).ShowSeikai(59);
  EXPECT_EQ(Looks(f).View<scene::Text>("TextSeikai").FontSize(), 18);
  EXPECT_TRUE(ShownFurigana(f).empty());
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// Eats kana until a proverb has been completed and spoken.
void CompleteAProverb(GameHost& host) {
  while (host.speech.spoken.empty() && Game(*host.form).LeafMojiCount > 0) host.EatNext();
  ASSERT_FALSE(host.speech.spoken.empty()) << "no proverb was completed";
}

TEST(SeikaiDisplay, AClickOrEnterOnTheWrittenFormSpeaksTheProverbAgainAndChangesNothingElse) {
  // A board of two proverbs, so the game is still in the middle of its question.
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
  TForm1& f = *host->form;
  CompleteAProverb(*host);
  const int32_t n = Game(f).MondaiNo[Game(f).SeikaiSumiBunNo];
  ASSERT_LE(n, kCatalogueSize);
  const std::u16string notation = *cp932::TryDecode(Looks(f).SpeakMoji(n));
  ASSERT_EQ(host->speech.spoken.back(), notation);

  host->Advance(3000);  // the badge of nothing, flashes: the game at rest
  const TGameState before = Game(f);
  const auto files = FilesIn(host->DataFolder());
  const std::u16string message = Looks(f).Message();
  const std::u16string answer = Looks(f).Answer();
  const std::size_t spoken = host->speech.spoken.size();
  const int sounds = static_cast<int>(host->sound.played.size());

  // A click on a reading, on the kanji, and Enter on the written form from the keyboard.
  ASSERT_FALSE(ShownFurigana(f).empty());
  EXPECT_EQ(host->ClickCentreOf(*ShownFurigana(f).front()), &Looks(f).View<scene::Button>("BtnKikinaoshi"));
  host->Advance(1000);
  EXPECT_EQ(host->ClickCentreOf("TextSeikai"), &Looks(f).View("BtnKikinaoshi"));
  EXPECT_EQ(host->scene.Deliver(Probe(f).Use("BtnKikinaoshi")), &Looks(f).View("BtnKikinaoshi"));
  ASSERT_EQ(host->speech.spoken.size(), spoken + 3);
  for (std::size_t i = spoken; i < spoken + 3; ++i) EXPECT_EQ(host->speech.spoken[i], notation);
  EXPECT_EQ(host->speech.speeds.back(), 100);

  EXPECT_TRUE(Game(f) == before) << "the game's state changed";
  EXPECT_EQ(FilesIn(host->DataFolder()), files);
  EXPECT_EQ(Looks(f).Message(), message);
  EXPECT_EQ(Looks(f).Answer(), answer);
  EXPECT_TRUE(Looks(f).Shown().seikai);
  EXPECT_EQ(static_cast<int>(host->sound.played.size()), sounds);

  // With the sound off it says nothing; once the next kana is eaten the written form is gone.
  Probe(f).Use<scene::CheckBox>("CheckBoxSound").SetChecked(false);
  host->ClickCentreOf("TextSeikai");
  EXPECT_EQ(host->speech.spoken.size(), spoken + 3);
  Probe(f).Use<scene::CheckBox>("CheckBoxSound").SetChecked(true);
  host->EatNext();
  EXPECT_FALSE(Looks(f).Shown().seikai);
  host->scene.Deliver(Probe(f).Use("BtnKikinaoshi"));  // a key cannot reach it hidden; were it to, it says nothing
  EXPECT_NE(host->ClickCentreOf("TextSeikai"), &Looks(f).View("BtnKikinaoshi"));
  EXPECT_EQ(host->speech.spoken.size(), spoken + 3);
}

}  // namespace
}  // namespace numabe::playtest
