// The Data folder made at build time: every picture, sound and the template the game opens.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/AssetFiles.h"
#include "text/Cp932.h"
#include "store/TuikaMondaiFile.h"

namespace {

// Checks the data folder against what the game needs, reading each file straight from the folder
// NUMABE_DATA_DIR names. Pictures are decoded through Qt into one pixel format and checked by
// size, alpha, colour and brightness. Sounds go through the small WAV parser below, and the
// template goes through the game's own CP932 decoder and proverb parser. Each test loads its files
// afresh, so no state passes between tests and their order does not matter. File names are joined
// directly to the folder string, so that string must end with its own separator.
std::string DataPath(const std::string& name) { return std::string(NUMABE_DATA_DIR) + name; }

// Only a file that cannot be opened gives nullopt; an empty file gives an empty string. Binary
// mode keeps CR and LF as they are on disk, which the template's line-end test relies on.
std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing or undecodable file gives a null image, which stays null through the conversion, so
// callers test isNull before reading pixels. The common ARGB32 format lets images from different
// files be compared value by value.
QImage LoadPicture(const std::string& name) {
  return QImage(QString::fromStdString(DataPath(name))).convertToFormat(QImage::Format_ARGB32);
}

// ---- Pictures ----------------------------------------------------------------------------

struct PictureCase {
  const char* file;
  int width;
  int height;
  // Chooses the alpha rule: true wants clear corners and a fair amount of solid drawing, false
  // wants every pixel solid.
  bool transparentBackground;
};
// Test listings name a case by its file.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasItsLayoutSizeAndRealContent) {
  const PictureCase& c = GetParam();
  const QImage image = LoadPicture(c.file);
  ASSERT_FALSE(image.isNull()) << c.file << " is missing or not a PNG";
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);

  // Only alpha 255 counts as opaque, so softened edges are left out. The colour set keeps whole
  // ARGB values, so one colour at two alphas counts twice.
  int opaque = 0;
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      if (qAlpha(px) == 255) ++opaque;
      colours.insert(px);
    }
  }
  const int area = image.width() * image.height();
  EXPECT_GT(colours.size(), 50u) << c.file << " looks like a flat placeholder";
  if (c.transparentBackground) {
    for (QPoint corner : {QPoint(0, 0), QPoint(c.width - 1, 0), QPoint(0, c.height - 1), QPoint(c.width - 1, c.height - 1)}) {
      EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << c.file << " corner " << corner.x() << "," << corner.y();
    }
    // For a 119 x 53 button the area is 6307 and the limit 315, so at least 316 solid pixels are
    // needed.
    EXPECT_GT(opaque, area / 20) << c.file << " draws almost nothing";
  } else {
    EXPECT_EQ(opaque, area) << c.file << " must cover the whole window";
  }
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, PictureTest,
    testing::Values(PictureCase{"background.png", 790, 550, false}, PictureCase{"leaf.png", 70, 50, true},
                    PictureCase{"snail_left.png", 432, 42, true}, PictureCase{"snail_right.png", 432, 42, true},
                    PictureCase{"btn_shutudai.png", 119, 53, true}, PictureCase{"btn_hint.png", 119, 53, true},
                    PictureCase{"btn_undo.png", 119, 53, true}, PictureCase{"seikairei.png", 119, 53, true},
                    PictureCase{"stop.png", 119, 53, true}, PictureCase{"btn_tuikamondai.png", 119, 53, true},
                    PictureCase{"btn_zukan.png", 119, 53, true},
                    PictureCase{"title.png", 523, 81, true}, PictureCase{"logo.png", 300, 37, true},
                    PictureCase{"seikai.png", 523, 81, true}, PictureCase{"kanzen.png", 523, 81, true},
                    PictureCase{"fuseikai.png", 523, 81, true}, PictureCase{"GameOver.png", 523, 81, true},
                    PictureCase{"GameClear.png", 523, 81, true}, PictureCase{"newrecord.png", 523, 81, true},
                    PictureCase{"tensai.png", 523, 81, true},
                    PictureCase{"background@2x.png", 1580, 1100, false}, PictureCase{"leaf@2x.png", 140, 100, true},
                    PictureCase{"snail_left@2x.png", 864, 84, true}, PictureCase{"snail_right@2x.png", 864, 84, true}),
    [](const testing::TestParamInfo<PictureCase>& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      std::replace(name.begin(), name.end(), '@', '_');
      return name;
    });

// The pictures drawn at twice the size for screens with more pixels are the same drawings: brought
// down to the window's size they match the window's own pictures, so full screen shows the same
// scene, only sharper.
TEST(TwiceSizedPictureTest, ShrunkToTheWindowsSizeMatchesThePictureOfThatSize) {
  for (const char* name : {"background", "leaf", "snail_left", "snail_right"}) {
    const QImage once = LoadPicture(std::string(name) + ".png");
    const QImage twice = LoadPicture(std::string(name) + "@2x.png");
    ASSERT_FALSE(once.isNull()) << name;
    ASSERT_FALSE(twice.isNull()) << name;
    // Must hold before the pixel loop: the comparison is only meaningful when both sides of the
    // picture are exactly doubled, as with 790 x 550 and 1580 x 1100.
    ASSERT_EQ(twice.size(), once.size() * 2) << name;
    const QImage shrunk = twice.scaled(once.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < once.height(); ++y)
      for (int x = 0; x < once.width(); ++x) {
        const QRgb a = once.pixel(x, y), b = shrunk.pixel(x, y);
        sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
               std::abs(qAlpha(a) - qAlpha(b));
      }
    // The sum covers four channels, so this is the mean difference per channel on the 0 to 255
    // scale. For the 70 x 50 leaf the divisor is 14000, and the summed differences must stay below
    // 84000.
    EXPECT_LT(sum / (4.0 * once.width() * once.height()), 6.0) << name << " differs from its window-sized picture";
  }
}

// Relative luminance as used for text contrast ratios.
double Luminance(QRgb px) {
  auto channel = [](int v) {
    // Undoes the sRGB curve: very dark values lie on a straight segment, the rest on a power
    // curve.
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part; the caller
  // drops the see-through pixels itself.
  return 0.2126 * channel(qRed(px)) + 0.7152 * channel(qGreen(px)) + 0.0722 * channel(qBlue(px));
}

TEST(LeafPictureTest, CornsilkKanaReadsOnTheMiddleOfTheLeaf) {
  const QImage leaf = LoadPicture("leaf.png");
  ASSERT_FALSE(leaf.isNull());
  // The kana is drawn over the middle half of the leaf, top to bottom.
  double sum = 0;
  int count = 0;
  for (int y = 0; y < leaf.height(); ++y) {
    // With a leaf 70 wide, integer division gives columns 17 to 51.
    for (int x = leaf.width() / 4; x < leaf.width() * 3 / 4; ++x) {
      const QRgb px = leaf.pixel(x, y);
      // Faint pixels at the leaf's edge would let the colour stored under them distort the mean.
      if (qAlpha(px) < 200) continue;
      sum += Luminance(px);
      ++count;
    }
  }
  // Guards the division by count below.
  ASSERT_GT(count, 0);
  const double cornsilk = Luminance(qRgb(0xFF, 0xF8, 0xDC));
  // The lighter colour belongs on top of the ratio. Cornsilk's luminance is about 0.936, so a
  // contrast of 3 allows the leaf a mean of at most about 0.279.
  const double contrast = (cornsilk + 0.05) / (sum / count + 0.05);
  EXPECT_GE(contrast, 3.0) << "the leaf is too light for light kana";
}

// A strip is eight frames of 54 x 42 side by side, 432 pixels in all; index 7 covers columns 378
// to 431.
QImage Frame(const QImage& strip, int index) { return strip.copy(index * 54, 0, 54, 42); }

TEST(SnailPictureTest, FramesChangeFromOneToTheNextSoTheStripAnimates) {
  for (const char* file : {"snail_left.png", "snail_right.png"}) {
    const QImage strip = LoadPicture(file);
    ASSERT_FALSE(strip.isNull()) << file;
    for (int i = 0; i < 8; ++i) {
      // The modulo also compares frame 7 with frame 0, where the animation starts over.
      EXPECT_NE(Frame(strip, i), Frame(strip, (i + 1) % 8)) << file << " frames " << i << " and " << (i + 1) % 8;
    }
  }
}

// Frames are flipped one at a time because flipping the whole strip would also reverse their
// order, setting frame 0 against frame 7.
TEST(SnailPictureTest, LeftStripIsTheRightStripTurnedFrameByFrame) {
  const QImage left = LoadPicture("snail_left.png");
  const QImage right = LoadPicture("snail_right.png");
  ASSERT_FALSE(left.isNull());
  ASSERT_FALSE(right.isNull());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Frame(left, i), Frame(right, i).mirrored(true, false)) << "frame " << i;
  }
}

// ---- Sounds ------------------------------------------------------------------------------

struct Wav {
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
  // Counts every stored sample, so the result is a true duration only for one channel, which
  // SoundTest checks separately. 11025 samples at 22050 give 0.5; a rate of 0 gives 0 instead of
  // dividing by it.
  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Reads a little-endian number of up to four bytes, highest byte first; the caller must make sure
// they lie inside the string. Bytes 0x22 0x56 give 0x5622, which is 22050. The unsigned cast stops
// bytes from 0x80 up being sign-extended over the others.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Walks the RIFF chunks; nullopt when the file is not a complete RIFF WAVE with fmt and data.
std::optional<Wav> ParseWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Wav wav;
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    // A chunk announcing more bytes than remain means a cut-off file. This check also keeps the
    // reads below inside the string.
    if (at + 8 + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      // Offsets count from the chunk's start, whose id and size take eight bytes. Anything in the
      // chunk beyond the 16 basic bytes is skipped.
      wav.format = static_cast<int>(Le(b, at + 8, 2));
      wav.channels = static_cast<int>(Le(b, at + 10, 2));
      wav.rate = static_cast<int>(Le(b, at + 12, 4));
      wav.bits = static_cast<int>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      // Reads 16-bit samples whatever the bits field says; the caller checks that field. An odd
      // last byte is dropped.
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
      }
      haveData = true;
    }
    // RIFF pads chunks of odd size to an even length without counting the pad: a size of 5 moves
    // on by 14.
    at += 8 + size + (size % 2);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

std::optional<Wav> LoadWav(const std::string& name) {
  const std::optional<std::string> bytes = ReadBytes(DataPath(name));
  if (!bytes) return std::nullopt;
  return ParseWav(*bytes);
}

struct SoundCase {
  const char* file;
  double shortest;
  double longest;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

class SoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundTest, IsAudibleUnclippedPcmOfAFittingLength) {
  const SoundCase& c = GetParam();
  const std::optional<Wav> wav = LoadWav(c.file);
  ASSERT_TRUE(wav) << c.file << " is missing or not a RIFF WAVE";
  EXPECT_EQ(wav->format, 1) << "PCM";
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->rate, 22050);
  EXPECT_EQ(wav->bits, 16);
  EXPECT_GE(wav->Seconds(), c.shortest);
  EXPECT_LE(wav->Seconds(), c.longest);
  ASSERT_FALSE(wav->samples.empty());

  double energy = 0;
  int peak = 0;
  for (std::int16_t s : wav->samples) {
    energy += static_cast<double>(s) * s;
    // Widened to int before abs, since the absolute value of -32768 does not fit 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // Scaled to full range, so the 0.05 limit corresponds to about 1638 in sample units.
  const double rms = std::sqrt(energy / wav->samples.size()) / 32768.0;
  EXPECT_GT(rms, 0.05) << c.file << " is (nearly) silent";
  EXPECT_LT(peak, 32767) << c.file << " clips";
  // Starting or stopping away from zero is heard as a click.
  EXPECT_LT(std::abs(wav->samples.front()), 1000);
  EXPECT_LT(std::abs(wav->samples.back()), 1000);
}

const SoundCase kSounds[] = {
    {"MojiIdo.wav", 0.05, 0.3}, {"shutudai.wav", 0.1, 1.0},  {"seikai.wav", 0.3, 1.5},    {"kanzen.wav", 0.5, 2.0},
    {"fuseikai.wav", 0.3, 1.2}, {"gameover.wav", 1.2, 2.5}, {"gameclear.wav", 1.5, 3.0},
};

INSTANTIATE_TEST_SUITE_P(DataFolder, SoundTest, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The ranges in kSounds overlap, kanzen.wav being allowed 2.0 seconds and gameover.wav as little
// as 1.2, so the order of lengths needs its own test.
TEST(SoundLengthTest, GameOverAndGameClearOutlastEveryShortEffect) {
  std::optional<Wav> over = LoadWav("gameover.wav");
  std::optional<Wav> clear = LoadWav("gameclear.wav");
  ASSERT_TRUE(over && clear);
  for (const char* effect : {"MojiIdo.wav", "shutudai.wav", "seikai.wav", "kanzen.wav", "fuseikai.wav"}) {
    const std::optional<Wav> wav = LoadWav(effect);
    ASSERT_TRUE(wav) << effect;
    EXPECT_GT(over->Seconds(), wav->Seconds()) << effect;
    EXPECT_GT(clear->Seconds(), wav->Seconds()) << effect;
  }
}

TEST(WavParserTest, RejectsTruncatedAndForeignFiles) {
  const std::optional<std::string> good = ReadBytes(DataPath("MojiIdo.wav"));
  ASSERT_TRUE(good);
  // The whole file must parse first, so that the refusals below come from the changes made to it.
  ASSERT_TRUE(ParseWav(*good));
  EXPECT_FALSE(ParseWav(good->substr(0, good->size() / 2)));
  EXPECT_FALSE(ParseWav("RIFX" + good->substr(4)));
  EXPECT_FALSE(ParseWav(""));
}

// ---- Template ----------------------------------------------------------------------------

class TemplateTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> read = ReadBytes(DataPath("tuikamondai.txt"));
    // A fatal failure here makes gtest skip the test body, so the tests can use bytes without
    // checking the read.
    ASSERT_TRUE(read) << "tuikamondai.txt is missing";
    bytes = *read;
  }
  std::string bytes;
};

TEST_F(TemplateTest, IsCp932WithoutBomAndEveryLineEndsInCrLf) {
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_TRUE(numabe::cp932::TryDecode(bytes).has_value());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Looking for these bytes before decoding works because the second byte of a CP932 character
    // is 0x40 or higher, never CR or LF.
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(TemplateTest, HeaderIsFourteenLinesOfInstructionsAndTheSamplesParse) {
  const std::optional<std::u16string> text = numabe::cp932::TryDecode(bytes);
  ASSERT_TRUE(text);
  const std::vector<std::u16string> lines = numabe::SplitLines(*text);
  // Fourteen header lines plus two for at least one proverb; it also keeps the indexing below in
  // range.
  ASSERT_GE(lines.size(), 16u);
  for (std::size_t i = 0; i < 14; ++i) EXPECT_FALSE(lines[i].empty()) << "header line " << i + 1;
  EXPECT_NE(lines[0].find(u"ぬまべのとかげさん"), std::u16string::npos);

  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  // The header lines are passed in too, so the exact match below also shows that none of them
  // comes back as a proverb.
  for (const numabe::TuikaPair& p : numabe::ParseTuikaMondaiLines(lines)) pairs.emplace_back(p.Jukugo, p.Yomi);
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"笑う門には福来る", u"わらうかどにはふくきたる"},
      {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"},
      {u"百聞は一見に如かず", u"ひゃくぶんはいっけんにしかず"},
      {u"雨垂れ石を穿つ", u"あまだれいしをうがつ"},
  };
  EXPECT_EQ(pairs, expected);
}

}  // namespace
