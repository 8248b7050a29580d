// The proverb collection in play: meeting proverbs, the meaning line, the file across runs, the window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/Furigana.h"
#include "game/Meanings.h"
#include "files/FailingFileSystem.h"
#include "host/GameFixture.h"
#include "store/CollectionFile.h"
#include "store/CollectionOrder.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

namespace fs = std::filesystem;
using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

const std::u16string kSaveError = u"ことわざ図鑑を保存できませんでした。";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytesTo(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game past its title on the test host, and the moves of a player who eats the board in the
// order it was laid for: the last proverb first, each from its first kana on the board.
class Zukan : public testing::Test {
 protected:
  // Files the start-up should find are written by prepare into the data folder before the start.
  template <class Prepare>
  void Start(Prepare prepare) {
    fs::create_directories(host_.DataFolder());
    prepare(host_.DataFolder());
    host_.Create();
    host_.FinishTitle();
  }
  void Start() {
    Start([](const fs::path&) {});
  }
  TForm1& Form() { return *host_.form; }
  fs::path ZukanFile() const { return host_.DataFolder() / std::string(kCollectionFileName); }

  void Pose() {
    ASSERT_EQ(host_.ClickShutudai(), &Looks(Form()).View<scene::Button>("BtnShutudai"));
    ASSERT_GT(Game(Form()).MondaiCount, 0);
  }

  // The next kana in the laid order, as leaf index; -1 when the board is empty.
  int NextLeaf() const {
    const TForm1& f = *host_.form;
    int best = -1;
    for (int r = 0; r < Game(f).NN; ++r) {
      for (int c = 0; c < Game(f).NN; ++c) {
        const TMap& m = Game(f).Map[r][c];
        if (m.Moji.empty()) continue;
        if (best < 0) {
          best = LeafIndex(r, c);
          continue;
        }
        const TMap& b = Game(f).Map[best / 9][best % 9];
        if (m.OldMondaiNo > b.OldMondaiNo || (m.OldMondaiNo == b.OldMondaiNo && m.OldMojiNo < b.OldMojiNo)) {
          best = LeafIndex(r, c);
        }
      }
    }
    return best;
  }

  // Clicks the next kana and lets the snail eat it and the kana land.
  void EatNext() {
    const int k = NextLeaf();
    ASSERT_GE(k, 0) << "the board is empty";
    ASSERT_EQ(host_.ClickLeaf(k / 9, k % 9), &Looks(Form()).LeafControl(k));
    TForm1& f = Form();
    for (int i = 0; i < 400 && !(Game(f).Mushi.Ido && !Rules(f).MushiAutoMove && Rules(f).FlyingLeaf < 0); ++i)
      host_.Advance(50);
    ASSERT_TRUE(Game(f).Mushi.Ido && !Rules(f).MushiAutoMove && Rules(f).FlyingLeaf < 0)
        << "the snail never came to rest";
  }

  // Eats until a proverb has been completed; returns its number.
  int CompleteNextProverb() {
    TForm1& f = Form();
    for (int eaten = 0; eaten < 81; ++eaten) {
      EatNext();
      if (HasFailure()) return 0;
      if (Game(f).BunSeikai) return Game(f).MondaiNo[Game(f).SeikaiSumiBunNo];
    }
    ADD_FAILURE() << "no proverb was completed";
    return 0;
  }

  // Poses a question on the 5 x 5 board of the eleventh question, which always holds two proverbs
  // or more (no reading has 24 kana), so a kana follows the first one completed.
  void PoseWithTwoProverbs() {
    testhost::ChangeState(Form(), [](TGameState& s) { s.SeikaiCount = 10; });
    Pose();
    ASSERT_EQ(Game(Form()).NN, 5);
    ASSERT_GE(Game(Form()).MondaiCount, 2);
  }

  GameHost host_;
};

TEST_F(Zukan, ProverbCompletedByThePlayerEntersTheCollectionAndItsMeaningShowsUntilTheNextKana) {
  Start();
  TForm1& f = Form();
  EXPECT_EQ(Looks(f).Zukan().Count(), 0);
  EXPECT_FALSE(fs::exists(ZukanFile())) << "the title demonstration meets nothing";
  PoseWithTwoProverbs();
  ASSERT_TRUE(Looks(f).Message().empty()) << "the message line is empty in play";

  const int n = CompleteNextProverb();
  ASSERT_GE(n, 1);
  ASSERT_LE(n, kCatalogueSize);
  EXPECT_EQ(Looks(f).Message(), u"意味：" + MeaningOf(n));
  EXPECT_TRUE(Looks(f).Zukan().Contains(n));
  EXPECT_EQ(Looks(f).Zukan().Count(), 1);
  EXPECT_EQ(ReadBytes(ZukanFile()), ToUtf8(Looks(f).ReadingOf(n)) + "\n");

  // The next kana clears the answer field, the written form and the meaning together.
  EatNext();
  EXPECT_FALSE(Game(f).BunSeikai);
  EXPECT_FALSE(Looks(f).Shown().seikai);
  EXPECT_EQ(CharCount(Looks(f).Answer()), 1);
  EXPECT_EQ(Looks(f).Message(), u"");

  // The rest of the board: every proverb of the question is met, and the file keeps them all.
  while (NextLeaf() >= 0) EatNext();
  EXPECT_EQ(Game(f).SeikaiCount, 11);
  EXPECT_EQ(Looks(f).Zukan().Count(), Game(f).MondaiCount);
  EXPECT_EQ(ReadCollectionFile(ZukanFile()).met, Looks(f).Zukan());
  EXPECT_TRUE(host_.dialogs.messages.empty());
}

TEST_F(Zukan, MessageOfTheGameKeepsTheLineAndIsNotClearedByTheNextKana) {
  Start();
  TForm1& f = Form();
  PoseWithTwoProverbs();
  const std::u16string message = u"ほかの知らせ";
  Probe(f).Use<scene::Text>("TextMsg").SetText(message);
  const int n = CompleteNextProverb();
  ASSERT_GE(n, 1);
  EXPECT_TRUE(Looks(f).Zukan().Contains(n)) << "met all the same";
  EXPECT_EQ(Looks(f).Message(), message);
  EatNext();
  EXPECT_EQ(Looks(f).Message(), message);
}

TEST_F(Zukan, ProverbsCompletedByThePlaybackAreNotMetAndShowNoMeaning) {
  Start();
  TForm1& f = Form();
  Pose();
  int meaningsSeen = 0;
  ASSERT_EQ(host_.ClickSeikairei(), &Looks(f).View<scene::Button>("BtnSeikairei"));
  for (int i = 0; i < 4000 && Game(f).SeikaiReiHyoji; ++i) {
    host_.Advance(50);
    if (Looks(f).Message().starts_with(u"意味：")) ++meaningsSeen;
  }
  ASSERT_FALSE(Game(f).SeikaiReiHyoji) << "the playback came to its end";
  EXPECT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount);
  EXPECT_EQ(meaningsSeen, 0) << "the line keeps the playback's hint";
  EXPECT_EQ(Looks(f).Zukan().Count(), 0);
  EXPECT_FALSE(fs::exists(ZukanFile()));
}

TEST(ZukanButton, StandsAboveTheButtonPanelClearOfEveryOtherControl) {
  GameHost host;
  TForm1& f = host.Create();
  EXPECT_FLOAT_EQ(Looks(f).View("BtnZukan").X(), 628);
  EXPECT_FLOAT_EQ(Looks(f).View("BtnZukan").Y(), 318);
  EXPECT_FLOAT_EQ(Looks(f).View("BtnZukan").Width(), 100);
  EXPECT_FLOAT_EQ(Looks(f).View("BtnZukan").Height(), 64);
  EXPECT_EQ(Looks(f).View<scene::Image>("ImgBtnZukan").Picture(), Looks(f).AssetPath(assets::BtnZukan));
  EXPECT_EQ(Looks(f).View("BtnZukan").Parent(), &host.scene.Root());
  const auto apart = [&](const scene::Control& c) {
    const float x = c.AbsoluteX(), y = c.AbsoluteY();
    const scene::Button& b = Looks(f).View<scene::Button>("BtnZukan");
    return x >= b.X() + b.Width() || x + c.Width() <= b.X() || y >= b.Y() + b.Height() || y + c.Height() <= b.Y();
  };
  for (const scene::Control* c : std::initializer_list<const scene::Control*>{
           &Looks(f).View<scene::Rectangle>("RectLeafs"), &Looks(f).View<scene::Rectangle>("Rectangle1"),
           &Looks(f).View<scene::Rectangle>("Rectangle2"), &Looks(f).View<scene::GroupBox>("GroupBoxGameLevel"),
           &Looks(f).View<scene::Rectangle>("RectTensai"), &Looks(f).View<scene::Rectangle>("Rectangle3"),
           &Looks(f).View<scene::Rectangle>("RectSound"), &Looks(f).View<scene::Button>("BtnTuikaMondai"),
           &Looks(f).View<scene::Rectangle>("RectMsg"), &Looks(f).View<scene::Image>("ImgTitle")}) {
    EXPECT_TRUE(apart(*c)) << c->Name();
  }
}

TEST_F(Zukan, ButtonFollowsTheQuestionButtonThroughTheTitleAndThePlayback) {
  fs::create_directories(host_.DataFolder());
  TForm1& f = host_.Create();
  auto inStep = [&] { return Looks(f).Enabled().zukan == Looks(f).Enabled().shutudai; };
  host_.Advance(1000);
  ASSERT_TRUE(Looks(f).Title());
  EXPECT_FALSE(Looks(f).Enabled().zukan) << "off during the title demonstration";
  EXPECT_EQ(host_.ClickCentreOf("BtnZukan"), nullptr);
  host_.FinishTitle();
  EXPECT_TRUE(Looks(f).Enabled().zukan);

  Pose();
  ASSERT_EQ(host_.ClickSeikairei(), &Looks(f).View<scene::Button>("BtnSeikairei"));
  bool sawOff = false;
  for (int i = 0; i < 4000 && Game(f).SeikaiReiHyoji; ++i) {
    host_.Advance(50);
    ASSERT_TRUE(inStep());
    sawOff = sawOff || !Looks(f).Enabled().zukan;
    // Stopped half-way, both come back; resumed, both go off again.
    if (i == 20) {
      ASSERT_EQ(host_.ClickSeikairei(), &Looks(f).View<scene::Button>("BtnSeikairei"));
      EXPECT_TRUE(Looks(f).Enabled().zukan);
      ASSERT_EQ(host_.ClickSeikairei(), &Looks(f).View<scene::Button>("BtnSeikairei"));
    }
  }
  EXPECT_TRUE(sawOff) << "off while the playback runs";
  EXPECT_TRUE(Looks(f).Enabled().zukan);
  EXPECT_TRUE(inStep());
  EXPECT_EQ(host_.ClickCentreOf("BtnZukan"), &Looks(f).View<scene::Button>("BtnZukan"));
  EXPECT_EQ(host_.zukan.shown.size(), 1u);
}

TEST_F(Zukan, CollectionSurvivesARestartAndTheWindowListsItInGojuonOrder) {
  Start();
  PoseWithTwoProverbs();
  const int met = CompleteNextProverb();
  ASSERT_GE(met, 1);
  const std::string saved = ReadBytes(ZukanFile());

  // The next run on the same data: a fresh window reads what the last one wrote.
  GameHost next;
  fs::create_directories(next.DataFolder());
  std::ofstream(next.DataFolder() / std::string(kCollectionFileName), std::ios::binary) << saved;
  next.Create();
  next.FinishTitle();
  TForm1& f = *next.form;
  EXPECT_TRUE(Looks(f).Zukan().Contains(met));
  EXPECT_EQ(Looks(f).Zukan().Count(), 1);

  ASSERT_EQ(next.ClickCentreOf("BtnZukan"), &Looks(f).View<scene::Button>("BtnZukan"));
  ASSERT_EQ(next.zukan.shown.size(), 1u);
  const ZukanPage& page = next.zukan.shown[0];
  const auto order = CatalogueInGojuonOrder();
  ASSERT_EQ(page.entries.size(), order.size());
  EXPECT_TRUE(page.canSpeak);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int n = order[i];
    const ZukanEntry& e = page.entries[i];
    SCOPED_TRACE(ToUtf8(Looks(f).ReadingOf(n)));
    EXPECT_EQ(e.met, n == met);
    if (e.met) {
      EXPECT_EQ(e.written, Looks(f).WrittenFormOf(n));
      EXPECT_EQ(e.reading, Looks(f).ReadingOf(n));
      EXPECT_EQ(e.meaning, MeaningOf(n));
      EXPECT_EQ(e.furigana, BuiltInFurigana(n));
    } else {
      EXPECT_EQ(e.written, u"");
      EXPECT_EQ(e.reading, CharAt(Looks(f).ReadingOf(n), 0));
      EXPECT_EQ(e.meaning, u"");
      EXPECT_TRUE(e.furigana.empty());  // not even the readings over the kanji give it away
    }
  }
}

TEST_F(Zukan, ChoosingAMetProverbSpeaksItWhenTheSoundIsOnAndNothingElseSpeaks) {
  Start([](const fs::path& data) {
    std::ofstream(data / std::string(kCollectionFileName), std::ios::binary) << "おににかなぼう\nさるもきからおちる\n";
  });
  TForm1& f = Form();
  ASSERT_EQ(Looks(f).Zukan().Count(), 2);
  const auto order = CatalogueInGojuonOrder();
  const auto indexOf = [&](int n) { return std::size_t(std::find(order.begin(), order.end(), n) - order.begin()); };
  const std::size_t oni = indexOf(1);
  const std::size_t unmet = indexOf(3);
  host_.speech.spoken.clear();

  host_.zukan.choices = {oni, unmet, order.size(), oni};
  ASSERT_EQ(host_.ClickCentreOf("BtnZukan"), &Looks(f).View<scene::Button>("BtnZukan"));
  const std::u16string oniSpeech = *cp932::TryDecode(Looks(f).SpeakMoji(1));
  EXPECT_EQ(host_.speech.spoken, (std::vector<std::u16string>{oniSpeech, oniSpeech}));

  Probe(f).Press("CheckBoxSound");  // sound off
  host_.zukan.choices = {oni};
  ASSERT_EQ(host_.ClickCentreOf("BtnZukan"), &Looks(f).View<scene::Button>("BtnZukan"));
  EXPECT_FALSE(host_.zukan.shown.back().canSpeak);
  EXPECT_EQ(host_.speech.spoken.size(), 2u);
}

// Twelve met proverbs as the game writes them, one reading a line.
std::string TwelveReadings(const char* lineEnd = "\n") {
  std::string text;
  for (int n = 1; n <= 12; ++n) text += ToUtf8(BuiltInCatalogue()[n - 1].Q) + lineEnd;
  return text;
}

// A line the game cannot read (damaged, or typed by hand) counts for nothing but is never dropped:
// the file is written back with every byte it held and the new reading after them.
TEST_F(Zukan, LinesThatCannotBeReadAreKeptWhenTheFileIsWrittenBack) {
  struct Case {
    const char* name;
    std::string bytes;
    int met;
    const char* lineEnd;  // of the line the game adds
  };
  std::string damaged = TwelveReadings();
  damaged[damaged.find('\n') + 2] = '\xFF';  // the second line's first kana broken
  std::string noEnd = TwelveReadings();
  noEnd.pop_back();
  const Case cases[] = {
      {"OneDamagedLine", damaged, 11, "\n"},
      {"AGarbageLineAndANote", "\x81\x40\xFF garbage\n# my note\n" + TwelveReadings(), 12, "\n"},
      {"WindowsLineEnds", TwelveReadings("\r\n"), 12, "\r\n"},
      {"NoLineEndAfterTheLast", noEnd, 12, "\n"},
      {"AByteOrderMark", "\xEF\xBB\xBF" + TwelveReadings(), 12, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHost host;
    WriteBytesTo(host.DataFolder() / std::string(kCollectionFileName), c.bytes);
    TForm1& f = host.StartGame();
    EXPECT_EQ(Looks(f).Zukan().Count(), c.met);
    EXPECT_TRUE(host.dialogs.messages.empty());
    host.PoseQuestion();
    host.SolveQuestion();
    ASSERT_EQ(Game(f).SeikaiCount, 1);
    std::string expected = c.bytes;
    if (!expected.ends_with('\n')) expected += '\n';
    for (int n : Looks(f).Zukan().Numbers()) {
      if (ParseCollection(c.bytes).Contains(n)) continue;
      expected += ToUtf8(Looks(f).ReadingOf(n)) + c.lineEnd;
    }
    ASSERT_GT(expected.size(), c.bytes.size()) << "no new proverb was met";
    EXPECT_EQ(ReadBytes(host.DataFolder() / std::string(kCollectionFileName)), expected);
  }
}

TEST_F(Zukan, UnwritableCollectionFileIsReportedOnceAndPlayGoesOn) {
  // A disk that takes no more writes.
  Start();
  TForm1& f = Form();
  files::FailingFileSystem full(files::Step::Write, 0);
  host_.files.Use(full);
  PoseWithTwoProverbs();
  while (NextLeaf() >= 0) EatNext();

  EXPECT_EQ(Game(f).SeikaiCount, 11) << "the question was judged as usual";
  EXPECT_EQ(Looks(f).Zukan().Count(), Game(f).MondaiCount) << "met for this run all the same";
  EXPECT_EQ(std::count(host_.dialogs.messages.begin(), host_.dialogs.messages.end(), kSaveError), 1);
}

TEST_F(Zukan, ExtraProverbsAreNeverMetAndShowNoMeaning) {
  Start([](const fs::path& data) {
    std::u16string text;
    for (int i = 1; i <= 14; ++i) text += u"説明\r\n";
    // More than ten, so that with every built-in proverb used the draw starts no new cycle.
    const char16_t* extras[][2] = {
        {u"猫に小判", u"ねこにこばん"},         {u"花より団子", u"はなよりだんご"},
        {u"急がば回れ", u"いそがばまわれ"},     {u"七転び八起き", u"ななころびやおき"},
        {u"笑う門には福来る", u"わらうかどにはふくきたる"}, {u"雨垂れ石を穿つ", u"あまだれいしをうがつ"},
        {u"馬の耳に念仏", u"うまのみみにねんぶつ"}, {u"石の上にも三年", u"いしのうえにもさんねん"},
        {u"弘法も筆の誤り", u"こうぼうもふでのあやまり"}, {u"塵も積もれば山となる", u"ちりもつもればやまとなる"},
        {u"三人寄れば文殊の知恵", u"さんにんよればもんじゅのちえ"}, {u"百聞は一見に如かず", u"ひゃくぶんはいっけんにしかず"}};
    for (const auto& e : extras) text += std::u16string(e[0]) + u"\r\n" + e[1] + u"\r\n";
    std::ofstream(data / "NewTuikamondai.txt", std::ios::binary) << cp932::Encode(text);
  });
  TForm1& f = Form();
  // Every built-in proverb used, so the draw takes extras only.
  testhost::ChangeState(f, [](TGameState& s) {
    for (int n = 1; n <= kCatalogueSize; ++n) s.ShutudaiSumi[n] = true;
    s.ShutudaiCount = kCatalogueSize;
  });
  Pose();
  for (int i = 0; i < Game(f).MondaiCount; ++i) ASSERT_GT(Game(f).MondaiNo[i], kCatalogueSize);
  const int n = CompleteNextProverb();
  ASSERT_GT(n, kCatalogueSize);
  EXPECT_EQ(Looks(f).Message(), u"");
  EXPECT_EQ(Looks(f).Zukan().Count(), 0);
  EXPECT_FALSE(fs::exists(ZukanFile()));
}

// A collection file that is there but cannot be read may hold the player's collection: it is
// kept as it is for the whole run, the player hears of it once, and play meets proverbs in memory.
TEST_F(Zukan, AFileThatCannotBeReadIsKeptUntouchedToldOnceAndTheCollectionGoesOnInMemory) {
  struct Case {
    const char* name;
    std::string bytes;
    bool onlyWithoutPrivileges;  // file permissions do not stop the superuser
  };
  const std::string reading = ToUtf8(BuiltInCatalogue()[0].Q) + "\n";
  const std::string sjis = cp932::Encode(FromUtf8(TwelveReadings("\r\n")));
  std::string utf16;
  for (char16_t u : u"\uFEFF" + FromUtf8(TwelveReadings("\r\n"))) utf16 += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
  constexpr char kPngHead[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\x01\x02\x03\x81\x82\x83";
  const std::string binary(kPngHead, sizeof kPngHead - 1);
  const Case cases[] = {
      {"FarLargerThanACollection", reading + std::string(2 << 20, '\n'), false},
      {"AFolder", "", false},
      {"NotReadableByThePlayer", reading, true},
      {"ReEncodedAsShiftJis", sjis, false},
      {"ReEncodedAsUtf16", utf16, false},
      {"ReEncodedAsUtf16WithoutByteOrderMark", utf16.substr(2), false},
      {"Binary", binary, false},
  };
  const std::u16string kReadError =
      u"ことわざ図鑑のファイルを読み込めませんでした。ファイルはそのまま残し、今回出会ったことわざは保存しません。";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.onlyWithoutPrivileges && geteuid() == 0) continue;
    GameHost host;
    const fs::path file = host.DataFolder() / std::string(kCollectionFileName);
    fs::create_directories(host.DataFolder());
    if (c.bytes.empty()) {
      fs::create_directories(file);
    } else {
      std::ofstream(file, std::ios::binary) << c.bytes;
    }
    if (c.onlyWithoutPrivileges) fs::permissions(file, fs::perms::none);
    TForm1& f = host.StartGame();
    EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{kReadError});
    host.PoseQuestion();
    host.SolveQuestion();
    host.PoseQuestion();
    host.SolveQuestion();
    EXPECT_EQ(Game(f).SeikaiCount, 2);
    EXPECT_GE(Looks(f).Zukan().Count(), 2);
    EXPECT_EQ(host.dialogs.messages, std::vector<std::u16string>{kReadError});
    fs::permissions(file, fs::perms::owner_all);
    if (c.bytes.empty()) {
      EXPECT_TRUE(fs::is_directory(file));
    } else {
      EXPECT_EQ(ReadBytes(file), c.bytes);
    }
  }
}

}  // namespace
}  // namespace numabe
