// The ini reader and writer of the settings files: exact bytes out, forgiving reading in.
#include "store/IniText.h"

#include <gtest/gtest.h>

#include "text/Cp932.h"

namespace numabe {
namespace {

// Checks ini text held in memory, from parsing or from values set one by one to the bytes that
// would go into a file. Sections and keys keep the order in which they first appeared, and names
// match in either case while the first spelling is the one written. Reading forgives blanks, bare
// line feeds and stray lines, but not bad encoding: bytes or text without a CP932 counterpart
// throw.
TEST(IniText, WritesSectionsInTheOrderFirstCreatedWithAnEmptyLineAfterEach) {
  TIniText ini;
  ini.WriteString(u"B", u"x", u"1");
  ini.WriteString(u"A", u"y", u"2");
  ini.WriteString(u"B", u"z", u"3");
  ini.WriteString(u"b", u"X", u"4");  // same section and key, other case: the value changes, the names stay
  // The key x keeps its place before z although its value was set last, and z joins B although A
  // was created in between.
  EXPECT_EQ(ini.Bytes(), "[B]\r\nx=4\r\nz=3\r\n\r\n[A]\r\ny=2\r\n\r\n");
}

TEST(IniText, WritesValuesExactlyAsHeldInCp932WithoutByteOrderMark) {
  TIniText ini;
  ini.WriteString(u"Kaitoran", u"Str", u"ねこ");
  // Values are not quoted or escaped: outer blanks, the equals sign, the semicolon and the quotes
  // go out as they are.
  ini.WriteString(u"Kaitoran", u"Odd", u" a=b;\"c\" ");
  ini.WriteString(u"Kaitoran", u"Empty", u"");
  EXPECT_EQ(ini.Bytes(), "[Kaitoran]\r\nStr=\x82\xcb\x82\xb1\r\nOdd= a=b;\"c\" \r\nEmpty=\r\n\r\n");
}

TEST(IniText, AnEmptyTextWritesNoBytes) { EXPECT_EQ(TIniText().Bytes(), ""); }

TEST(IniText, ReadingTrimsLinesAndTheBlanksAroundTheFirstEquals) {
  // Only the first equals sign splits a line, so the name is Str and the value ね = こ, with the
  // second sign part of it. The line without any sign is passed over.
  const TIniText ini = TIniText::Parse("  [ Kaitoran ]  \r\n\t Str \t=  \x82\xcb = \x82\xb1 \t\r\nnoequals\r\n\r\n");
  EXPECT_EQ(ini.ReadString(u"Kaitoran", u"Str"), u"ね = こ");
}

TEST(IniText, NamesMatchWithoutRegardToCase) {
  const TIniText ini = TIniText::Parse("[TuikaMondai]\r\nMONDAI0=\x94\x4c\r\n");
  EXPECT_EQ(ini.ReadString(u"tuikamondai", u"Mondai0"), u"猫");
  EXPECT_TRUE(ini.SectionExists(u"TUIKAMONDAI"));
}

TEST(IniText, AnythingMissingReadsAsEmpty) {
  // A key before the first section belongs to none; asking for it under an empty section name does
  // not find it either.
  const TIniText ini = TIniText::Parse("stray=1\r\n[A]\r\nk=v\r\n");
  EXPECT_EQ(ini.ReadString(u"A", u"other"), u"");
  EXPECT_EQ(ini.ReadString(u"B", u"k"), u"");
  EXPECT_EQ(ini.ReadString(u"", u"stray"), u"");
  EXPECT_EQ(TIniText::Parse("").ReadString(u"A", u"k"), u"");
}

TEST(IniText, ReadsLinesEndedByLineFeedsAloneAndTheFirstOfRepeatedKeys) {
  // The later [a] continues [A] instead of starting a section of its own. For a repeated key the
  // first value stays when parsing, whereas WriteString replaces the value.
  const TIniText ini = TIniText::Parse("[A]\nk=first\nk=second\n[a]\nj=joined\n");
  EXPECT_EQ(ini.ReadString(u"A", u"k"), u"first");
  EXPECT_EQ(ini.ReadString(u"A", u"j"), u"joined");
  EXPECT_EQ(ini.Bytes(), "[A]\r\nk=first\r\nj=joined\r\n\r\n");
}

TEST(IniText, ErasingASectionKeepsTheOthersInOrder) {
  TIniText ini = TIniText::Parse("[A]\r\na=1\r\n\r\n[TuikaMondai]\r\nMondai0=x\r\n\r\n[C]\r\nc=3\r\n\r\n");
  ini.EraseSection(u"tuikamondai");
  EXPECT_FALSE(ini.SectionExists(u"TuikaMondai"));
  EXPECT_EQ(ini.Bytes(), "[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n\r\n");
  // Erasing a section that does not exist changes nothing.
  ini.EraseSection(u"Missing");
  EXPECT_EQ(ini.Bytes(), "[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n\r\n");
}

TEST(IniText, WrittenBytesReadBackToTheSameTexts) {
  TIniText ini;
  ini.WriteString(u"Kaitoran", u"Str", u"いぬもあるけば");
  ini.WriteString(u"TuikaMondai", u"Mondai12", u"猫に小判");
  const TIniText back = TIniText::Parse(ini.Bytes());
  EXPECT_EQ(back.ReadString(u"Kaitoran", u"Str"), u"いぬもあるけば");
  EXPECT_EQ(back.ReadString(u"TuikaMondai", u"Mondai12"), u"猫に小判");
  // The empty line after each section is not kept as content, so writing and reading again does
  // not add more of them.
  EXPECT_EQ(back.Bytes(), ini.Bytes());
}

TEST(IniText, BytesThatAreNotCp932AreAnError) {
  // The lead byte 82 is followed by the line end and so is only half a character. The parser does
  // not put a replacement character in its place.
  EXPECT_THROW(TIniText::Parse("[A]\r\nk=\x82\r\n"), cp932::CodecError);
}

TEST(IniText, ATextWithoutCp932FormIsAnErrorWhenWritten) {
  TIniText ini;
  // Setting the value is accepted; the error comes only when the bytes are asked for.
  ini.WriteString(u"A", u"k", u"\U0001F40C");
  EXPECT_THROW(ini.Bytes(), cp932::CodecError);
}

}  // namespace
}  // namespace numabe
