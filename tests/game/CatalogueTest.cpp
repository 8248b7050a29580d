// Tests of the built-in proverb catalogue: its order, its three columns and their formats.
#include "game/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "text/Utf.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

// The readings every proverb number must carry, kept apart from the catalogue so that a
// reordered or mistyped entry shows up here.
constexpr std::u16string_view kExpectedReadings[] = {
    u"おににかなぼう", u"さるもきからおちる", u"すめばみやこ", u"たまにきず", u"うそもほうべん", u"たなからぼたもち",
    u"いぬもあるけばぼうにあたる", u"たぜいにぶぜい", u"たからのもちぐされ", u"たざんのいし", u"たつとりあとをにごさず", u"たていたにみず",
    u"たでくうむしもすきずき", u"たにんのそらに", u"たびはみちづれよはなさけ", u"ももくりさんねんかきはちねん", u"うまのみみにねんぶつ", u"かえるのこはかえる",
    u"はらはちぶんめ", u"ひょうたんからこま", u"いしゃのふようじょう", u"いしんでんしん", u"いそがばまわれ", u"いしのうえにもさんねん",
    u"いちなんさってまたいちなん", u"いちじがばんじ", u"かっぱのかわながれ", u"がでんいんすい", u"かねはてんかのまわりもの", u"かねもちけんかせず",
    u"すんてつひとをさす", u"だいはしょうをかねる", u"どんぐりのせいくらべ", u"せいてはことをしそんじる", u"せいてんのへきれき", u"はじのうわぬり",
    u"はなよりだんご", u"すきこそもののじょうずなれ", u"すぎたるはおよばざるがごとし", u"がしんしょうたん", u"かせぐにおいつくびんぼうなし", u"かってかぶとのおをしめよ",
    u"かべにみみありしょうじにめあり", u"かめのこうよりとしのこう", u"はやおきはさんもんのとく", u"あしたはあしたのかぜがふく", u"いっきょりょうとく", u"いっかくせんきん",
    u"いっこくせんきん", u"いっすんさきはやみ", u"のうあるたかはつめをかくす", u"のこりものにはふくがある", u"のれんにうでおし", u"のりかかったふね",
    u"へたのかんがえやすむににたり", u"あたまかくしてしりかくさず", u"あつささむさもひがんまで", u"あとはのとなれやまとなれ", u"あばたもえくぼ", u"あぶはちとらず",
    u"あめふってじかたまる", u"うおごころあればみずごころ", u"うごのたけのこ", u"うそからでたまこと", u"うそつきはどろぼうのはじまり", u"うみのおやよりそだてのおや",
    u"うりことばにかいことば", u"うりのつるにはなすびはならぬ", u"おいてはこにしたがえ", u"おかめはちもく", u"おなじあなのむじな", u"おにのいぬまのせんたく",
    u"おにのめにもなみだ", u"おびにみじかしたすきにながし", u"おぼれるものはわらをもつかむ", u"さいげつひとをまたず", u"ちはみずよりもこい", u"たんきはそんき",
    u"ちりもつもればやまとなる", u"つきとすっぽん", u"てつはあついうちにうて", u"くちはっちょうてはっちょう", u"でるくいはうたれる", u"とうだいもとくらし",
    u"どうびょうあいあわれむ", u"とうふにかすがい", u"ところかわればしなかわる", u"としよりのひやみず", u"とらぬたぬきのかわざんよう", u"とんでひにいるなつのむし",
    u"なさけはひとのためならず", u"ななころびやおき", u"にかいからめぐすり", u"にくまれっこよにはばかる", u"ぬかにくぎ", u"ぬれてであわ",
    u"とんびがたかをうむ", u"ないそではふれぬ", u"なきっつらにはち", u"なはたいをあらわす", u"あくせんみにつかず", u"あたるもはっけあたらぬもはっけ",
    u"あんずるよりうむがやすし", u"いうはやすくおこなうはかたし", u"いきうまのめをぬく", u"いしょくたりてれいせつをしる", u"いわしのあたまもしんじんから", u"いちふじにたかさんなすび",
    u"いちをきいてじゅうをしる", u"いのちあってのものだね", u"いわぬがはな", u"うどのたいぼく", u"うわさをすればかげ", u"うんでいのさ",
    u"えてにほをあげ", u"えんはいなものあじなもの", u"えどのかたきをながさきで", u"えにかいたもち", u"えびでたいをつる", u"おおおとこそうみにちえがまわりかね",
    u"おやのこころこしらず", u"おやはなくともこはそだつ", u"おんなさんにんよればかしましい", u"かいいぬにてをかまれる", u"びんぼうひまなし", u"かねのきれめがえんのきれめ",
    u"かほうはねてまて", u"からすのぎょうずい", u"かりてきたねこ", u"かれきもやまのにぎわい", u"かわいいこにはたびをさせよ", u"かわいさあまってにくさひゃくばい",
    u"かんにんぶくろのおがきれる", u"きいてごくらくみてじごく", u"きがききすぎてまがぬける", u"きじもなかずばうたれまい", u"きゅうそねこをかむ", u"ぎをみてせざるはゆうなきなり",
    u"くさってもたい", u"くちはわざわいのもと", u"くにやぶれてさんがあり", u"くるしいときのかみだのみ", u"くんしあやうきにちかよらず", u"げいはみをたすける",
    u"けんえんのなか", u"けんかりょうせいばい", u"こういんやのごとし", u"こうかいさきにたたず", u"ごうにいってはごうにしたがえ", u"こうぼうふでをえらばず",
    u"きのうのてきはきょうのとも", u"あきやのせっちん", u"あうんのこきゅう", u"あおなにしお", u"あおはあいよりいでてあいよりあおし", u"あわてるこじきはもらいがすくない",
    u"いえがらよりいもがら", u"いざかまくら", u"いしばしをたたいてわたる", u"いそうろうのさんばいめ", u"いつまでもあるとおもうなおやとかね", u"いのなかのかわずたいかいをしらず",
    u"かぜがふけばおけやがもうかる", u"こうやのしろばかま", u"こけつにいらずんばこじをえず", u"ひかれもののこうた",
};
static_assert(std::size(kExpectedReadings) == kCatalogueSize);

std::string Show(int proverbNo, std::u16string_view text) {
  return "proverb " + std::to_string(proverbNo) + ": " + ToUtf8(text);
}

bool IsHiragana(char16_t c) { return c >= u'ぁ' && c <= u'ゖ'; }

bool Contains(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

bool IsSmallKana(char16_t c) { return Contains(u"ぁぃぅぇぉっゃゅょゎゕゖ", c); }

// Hiragana as laid on the board: of the small kana only っゃゅょ occur.
bool IsBoardKana(char16_t c) { return IsHiragana(c) && (!IsSmallKana(c) || Contains(u"っゃゅょ", c)); }

bool IsPauseOrPhraseBreak(char16_t c) { return c == u'/' || c == u'、' || c == u'。'; }

// Whether a kana of the notation may stand for the kana of the reading at the same place.
bool SpokenAs(char16_t written, char16_t spoken) {
  if (written == spoken) return true;
  switch (written) {
    case u'は': return spoken == u'わ';
    case u'を': return spoken == u'お';
    case u'へ': return spoken == u'え';
    case u'づ': return spoken == u'ず';
    case u'ぢ': return spoken == u'じ';
    case u'う': case u'い': case u'お': return spoken == u'ー';  // long vowels
    default: return false;
  }
}

std::vector<std::u16string> Phrases(std::u16string_view notation) {
  std::vector<std::u16string> phrases(1);
  for (char16_t c : notation) {
    if (IsPauseOrPhraseBreak(c)) phrases.emplace_back();
    else phrases.back() += c;
  }
  return phrases;
}

TEST(CatalogueTest, ReadingsFollowTheProverbListInNumberOrder) {
  const auto& catalogue = BuiltInCatalogue();
  for (int i = 0; i < kCatalogueSize; ++i) {
    EXPECT_EQ(catalogue[i].Q, kExpectedReadings[i]) << Show(i + 1, catalogue[i].Q);
  }
  EXPECT_EQ(catalogue.front().Q, u"おににかなぼう");
  EXPECT_EQ(catalogue.back().Q, u"ひかれもののこうた");
}

TEST(CatalogueTest, TellingEntriesHaveTheirExactThreeColumns) {
  struct Case {
    int no;
    std::u16string_view q, seikai, speakMoji;
  };
  const Case cases[] = {
      {1, u"おににかなぼう", u"鬼に金棒", u"おに'に/かな'ぼー"},
      {4, u"たまにきず", u"玉にきず", u"たま'に/きず"},
      {95, u"ぬかにくぎ", u"糠に釘", u"ぬかに/くぎ"},
      {6, u"たなからぼたもち", u"棚からぼた餅", u"たなからぼたもち"},
      {15, u"たびはみちづれよはなさけ", u"旅は道連れ世は情け", u"たび'わみちずれ、よ'わなさけ"},
      {43, u"かべにみみありしょうじにめあり", u"壁に耳あり障子に目あり", u"かべにみみ'あり。しょうじにめ'あり"},
      {59, u"あばたもえくぼ", u"あばたもえくぼ", u"あば'たも/え'くぼ"},
      {155, u"あおはあいよりいでてあいよりあおし", u"青は藍より出でて藍より青し",
       u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし"},
      {166, u"ひかれもののこうた", u"引かれ者の小唄", u"ひかれものの/こうた"},
  };
  for (const Case& c : cases) {
    const CatalogueEntry& entry = BuiltInCatalogue()[c.no - 1];
    EXPECT_EQ(entry.Q, c.q) << Show(c.no, entry.Q);
    EXPECT_EQ(entry.Seikai, c.seikai) << Show(c.no, entry.Seikai);
    EXPECT_EQ(entry.SpeakMoji, c.speakMoji) << Show(c.no, entry.SpeakMoji);
  }
}

TEST(CatalogueTest, ProverbNumbersOutsideTheCatalogueAddressNoEntry) {
  for (int no : {0, -1, kCatalogueSize + 1, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(CatalogueEntryFor(no).has_value()) << no;
  }
  ASSERT_TRUE(CatalogueEntryFor(1).has_value());
  EXPECT_EQ(CatalogueEntryFor(1)->Q, u"おににかなぼう");
  ASSERT_TRUE(CatalogueEntryFor(kCatalogueSize).has_value());
  EXPECT_EQ(CatalogueEntryFor(kCatalogueSize)->Seikai, u"引かれ者の小唄");
}

TEST(CatalogueTest, ReadingsAreUniquePlainHiraganaOfFiveToSeventeenKana) {
  std::set<std::u16string_view> seen;
  int withSmallKana = 0;
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::u16string_view q = BuiltInCatalogue()[i].Q;
    const int length = CharCount(q);
    EXPECT_GE(length, 5) << Show(i + 1, q);
    EXPECT_LE(length, 17) << Show(i + 1, q);
    EXPECT_TRUE(seen.insert(q).second) << "repeated " << Show(i + 1, q);
    bool hasSmall = false;
    for (char16_t c : q) {
      EXPECT_TRUE(IsBoardKana(c)) << Show(i + 1, q);
      hasSmall = hasSmall || IsSmallKana(c);
    }
    withSmallKana += hasSmall ? 1 : 0;
  }
  EXPECT_EQ(withSmallKana, 33);
}

TEST(CatalogueTest, WrittenFormsAreUniqueJapaneseTextsOfAtMostFourteenCharacters) {
  std::set<std::u16string_view> seen;
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::u16string_view seikai = BuiltInCatalogue()[i].Seikai;
    EXPECT_GE(CharCount(seikai), 1) << Show(i + 1, seikai);
    EXPECT_LE(CharCount(seikai), 14) << Show(i + 1, seikai);
    EXPECT_TRUE(seen.insert(seikai).second) << "repeated " << Show(i + 1, seikai);
    // A character outside the Japanese code page is a slip (a Chinese form, a stray symbol).
    EXPECT_TRUE(cp932::TryEncode(seikai).has_value()) << Show(i + 1, seikai);
    for (char16_t c : seikai) EXPECT_GE(c, 0x3000) << "no ASCII or spaces: " << Show(i + 1, seikai);
  }
}

TEST(CatalogueTest, SpeechNotationsUseOnlyKanaAndMarksAndFitElevenToFortyFourCp932Bytes) {
  const auto& catalogue = BuiltInCatalogue();
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::u16string_view notation = catalogue[i].SpeakMoji;
    for (char16_t c : notation) {
      EXPECT_TRUE(IsBoardKana(c) || c == u'ー' || c == u'\'' || IsPauseOrPhraseBreak(c)) << Show(i + 1, notation);
      // These kana are never pronounced as written; the notation must spell the sound.
      EXPECT_FALSE(Contains(u"をづぢ", c)) << Show(i + 1, notation);
    }
    const std::optional<std::string> bytes = cp932::TryEncode(notation);
    ASSERT_TRUE(bytes.has_value()) << Show(i + 1, notation);
    EXPECT_GE(bytes->size(), 11u) << Show(i + 1, notation);
    EXPECT_LE(bytes->size(), 44u) << Show(i + 1, notation);
    // Proverb 95 has the shortest notation and 155 the longest; nothing goes beyond them.
    if (i + 1 != 95) {
      EXPECT_GT(bytes->size(), 11u) << Show(i + 1, notation);
    }
    if (i + 1 != 155) {
      EXPECT_LT(bytes->size(), 44u) << Show(i + 1, notation);
    }
  }
  EXPECT_EQ(cp932::Encode(catalogue[94].SpeakMoji).size(), 11u);
  EXPECT_EQ(cp932::Encode(catalogue[154].SpeakMoji).size(), 44u);
}

TEST(CatalogueTest, SpeechNotationsSpellTheirReadingAsPronounced) {
  for (int i = 0; i < kCatalogueSize; ++i) {
    const CatalogueEntry& entry = BuiltInCatalogue()[i];
    std::u16string spoken;
    for (char16_t c : entry.SpeakMoji) {
      if (c != u'\'' && !IsPauseOrPhraseBreak(c)) spoken += c;
    }
    ASSERT_EQ(spoken.size(), entry.Q.size()) << Show(i + 1, entry.SpeakMoji) << " for " << ToUtf8(entry.Q);
    for (size_t k = 0; k < spoken.size(); ++k) {
      EXPECT_TRUE(SpokenAs(entry.Q[k], spoken[k]))
          << Show(i + 1, entry.SpeakMoji) << " at kana " << k << " of " << ToUtf8(entry.Q);
    }
    // A long-vowel mark lengthens the kana before it, so it never starts the notation.
    EXPECT_NE(spoken.front(), u'ー') << Show(i + 1, entry.SpeakMoji);
  }
}

TEST(CatalogueTest, AccentPhrasesFollowTheTokyoAccentDictionaries) {
  // Phrases checked against the dictionaries' accent of each word and the Tokyo rules for its
  // inflected forms.
  const struct {
    int no;
    std::u16string_view phrase;
  } cases[] = {
      // Flat words and compounds carry no mark.
      {13, u"むしも"}, {18, u"こわ"}, {90, u"とんで"}, {90, u"いる"},
      {97, u"うむ"}, {103, u"うむが"}, {140, u"わざわいの"}, {162, u"かわず"}, {9, u"もちぐされ"},
      {53, u"うでおし"}, {105, u"いきうまの"}, {99, u"なきっつらに"}, {157, u"いもがら"},
      {60, u"あぶはち"}, {61, u"じかたまる"}, {72, u"いぬまの"}, {136, u"なかずば"},
      {135, u"まが"}, {135, u"ぬける"}, {66, u"うみの"},
      // An accented verb falls right before ず or ぬ; a flat one stays flat (72, 136 above).
      {76, u"また'ず"}, {89, u"とら'ぬ"}, {148, u"たた'ず"}, {60, u"とら'ず"},
      {143, u"ちかよら'ず"}, {56, u"しりかくさ'ず"}, {68, u"なら'ぬ"},
      // The passive of an accented verb keeps an accent on れ; する is flat, so すれば falls on
      // れ; a flat verb's command falls after its last mora.
      {83, u"うたれ'る"}, {124, u"かまれ'る"}, {113, u"すれ'ば"}, {23, u"まわれ'"},
      {135, u"ききす'ぎて"},
      // Accented words (ひょうたん falls after its third mora), and a word spoken alike wherever
      // it occurs (16 and 24 both say 三年).
      {20, u"ひょーた'んから"}, {52, u"あ'る"}, {132, u"に'くさ"}, {16, u"さ'んねん"}, {24, u"さ'んねん"},
      {68, u"つ'るにわ"}, {68, u"な'すびわ"}, {115, u"えて'に"}, {66, u"そだて'の"},
      // One phrase where the words are said as one: the first word's accent holds.
      {19, u"はらはちぶ'んめ"}, {162, u"い'のなかの"},
      // As UniDic gives the words: flat 蓼, 鷹, 虎穴, 一寸先 and 両得; head-high 以心, 我田, 臥薪
      // and 一挙; 川流れ 3, 亀の甲 4, 乗りかかる 4, 損じる 3; 転び and 目 joining 七 and 八 on their
      // first mora and after 八; っ子 leaving 憎まれ flat.
      {13, u"たでく'ー"}, {51, u"たかわ"}, {97, u"たかお"}, {165, u"こけつに"}, {50, u"いっすんさきわ"},
      {47, u"りょーとく"}, {22, u"い'しん"}, {28, u"が'でん"}, {40, u"が'しん"}, {47, u"い'っきょ"},
      {27, u"かわな'がれ"}, {44, u"かめのこ'ーより"}, {54, u"のりかか'った"}, {34, u"しそんじ'る"},
      {92, u"ななこ'ろび"}, {70, u"おかめはち'もく"}, {94, u"にくまれっこ"},
      // 思う ends in a real う.
      {161, u"おも'うな"},
  };
  for (const auto& c : cases) {
    const std::u16string_view notation = BuiltInCatalogue()[c.no - 1].SpeakMoji;
    const std::vector<std::u16string> phrases = Phrases(notation);
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), c.phrase), phrases.end())
        << Show(c.no, notation) << " lacks the phrase " << ToUtf8(c.phrase);
  }
}

TEST(CatalogueTest, SpeechNotationPhrasesAreNonEmptyWithAtMostOneAccentOnAFullMora) {
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::u16string_view notation = BuiltInCatalogue()[i].SpeakMoji;
    for (const std::u16string& phrase : Phrases(notation)) {
      ASSERT_FALSE(phrase.empty()) << "empty phrase in " << Show(i + 1, notation);
      EXPECT_LE(std::count(phrase.begin(), phrase.end(), u'\''), 1) << Show(i + 1, notation);
      EXPECT_NE(phrase.front(), u'\'') << Show(i + 1, notation);
      for (size_t k = 1; k < phrase.size(); ++k) {
        // The accent falls after a mora that can carry the pitch, never after ー, っ or ん.
        if (phrase[k] == u'\'') {
          EXPECT_FALSE(Contains(u"ーっん", phrase[k - 1])) << Show(i + 1, notation);
        }
      }
    }
  }
}

}  // namespace
}  // namespace numabe
