// The settings file of a saved game: its exact bytes with and without extra proverbs.
#include "store/SetteiFile.h"

#include <gtest/gtest.h>

namespace numabe {
namespace {

// CP932 bytes of the texts used below.
const std::string kNe = "\x82\xcb";           // ね
const std::string kNeko = "\x82\xcb\x82\xb1";  // ねこ
// The second byte of 猫 is 0x4C, the ASCII letter L, so CP932 text cannot be searched byte by byte
// for ASCII characters.
const std::string kNekoNiKoban = "\x94\x4c\x82\xc9\x8f\xac\x94\xbb";                    // 猫に小判
const std::string kNekoNiKobanYomi = "\x82\xcb\x82\xb1\x82\xc9\x82\xb1\x82\xce\x82\xf1";  // ねこにこばん

// The first text goes to Kaitoran and the second to OldKaitoran; they differ so that a mix-up of
// the two sections shows.
TSetteiContent Question(std::vector<TTuikaSlot> tuika) { return {u"ねこ", u"ね", std::move(tuika)}; }

TEST(SetteiFile, AQuestionWithoutExtraProverbsWritesTheTwoAnswerFieldSections) {
  EXPECT_EQ(SaveSettei(TIniText(), Question({})),
            "[Kaitoran]\r\nStr=" + kNeko + "\r\n\r\n[OldKaitoran]\r\nStr=" + kNe + "\r\n\r\n");
}

TEST(SetteiFile, EmptyAnswerFieldsAreWrittenAsEmptyValues) {
  // The keys are written even without a value, so a save clears what an earlier one left there.
  EXPECT_EQ(SaveSettei(TIniText(), TSetteiContent{}), "[Kaitoran]\r\nStr=\r\n\r\n[OldKaitoran]\r\nStr=\r\n\r\n");
}

TEST(SetteiFile, AQuestionWithExtraProverbsWritesOneWrittenFormAndReadingPerSlot) {
  const std::string present = "[Kaitoran]\r\nStr=\r\n\r\n[OldKaitoran]\r\nStr=\r\n\r\n";
  // The present text already has both answer sections, so the new TuikaMondai section is added
  // after them. Slots 0 and 12 show that the keys carry the slot number and not a running count.
  const std::string saved = SaveSettei(TIniText::Parse(present),
                                       Question({{0, u"猫に小判", u"ねこにこばん"}, {12, u"ね", u"ねこ"}}));
  EXPECT_EQ(saved, "[Kaitoran]\r\nStr=" + kNeko + "\r\n\r\n[OldKaitoran]\r\nStr=" + kNe + "\r\n\r\n" +
                       "[TuikaMondai]\r\nMondai0=" + kNekoNiKoban + "\r\nYomi0=" + kNekoNiKobanYomi +
                       "\r\nMondai12=" + kNe + "\r\nYomi12=" + kNeko + "\r\n\r\n");
}

TEST(SetteiFile, TheFirstSaveOfAQuestionWithExtraProverbsPutsThemFirst) {
  // Starting from an empty text, the extra section is written before the answer sections, so the
  // order of sections depends on what was there before the save.
  EXPECT_EQ(SaveSettei(TIniText(), Question({{3, u"ね", u"ねこ"}})),
            "[TuikaMondai]\r\nMondai3=" + kNe + "\r\nYomi3=" + kNeko + "\r\n\r\n[Kaitoran]\r\nStr=" + kNeko +
                "\r\n\r\n[OldKaitoran]\r\nStr=" + kNe + "\r\n\r\n");
}

TEST(SetteiFile, ASaveWithoutExtraProverbsRemovesTheOldSectionAndKeepsTheRest) {
  // The old section is spelled in lower case and must still be found and removed, keys and all.
  // Player belongs to neither answer field and keeps its place and content.
  const std::string present = "[Kaitoran]\r\nStr=x\r\n\r\n[tuikamondai]\r\nMondai4=y\r\nYomi4=z\r\nMondai9=q\r\n\r\n"
                              "[OldKaitoran]\r\nStr=w\r\n\r\n[Player]\r\nName=n\r\n\r\n";
  EXPECT_EQ(SaveSettei(TIniText::Parse(present), Question({})),
            "[Kaitoran]\r\nStr=" + kNeko + "\r\n\r\n[OldKaitoran]\r\nStr=" + kNe + "\r\n\r\n[Player]\r\nName=n\r\n\r\n");
}

TEST(SetteiFile, ASaveWithExtraProverbsDropsTheKeysOfTheOldQuestion) {
  const std::string present = "[TuikaMondai]\r\nMondai4=y\r\nYomi4=z\r\n\r\n[Kaitoran]\r\nStr=x\r\n\r\n";
  // The result is parsed again and asked by key, so this test does not depend on section order.
  const TIniText saved = TIniText::Parse(SaveSettei(TIniText::Parse(present), Question({{1, u"ね", u"ねこ"}})));
  // The old question used slot 4 and the new one uses slot 1, so overwriting keys would not be
  // enough: the old key must read as empty.
  EXPECT_EQ(saved.ReadString(u"TuikaMondai", u"Mondai4"), u"");
  EXPECT_EQ(saved.ReadString(u"TuikaMondai", u"Mondai1"), u"ね");
  EXPECT_EQ(saved.ReadString(u"TuikaMondai", u"Yomi1"), u"ねこ");
}

TEST(SetteiFile, KeysCarryTheSlotInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(settei::MondaiKey(0), u"Mondai0");
  EXPECT_EQ(settei::YomiKey(12), u"Yomi12");
}

}  // namespace
}  // namespace numabe
