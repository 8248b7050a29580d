// The furigana of the built-in proverbs, and the split of a written form the game does not know.
#include "game/Furigana.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/Catalogue.h"

namespace numabe {
namespace {

// Each run of kanji in brackets with its reading after the bar, in proverb-number order beside
// the catalogue. Compounds are split where each part has a reading of its own (三|さん 年|ねん),
// so a reading stands over its own kanji; words read as a whole (河童, 今日) stay one run.
constexpr std::array<std::u16string_view, kCatalogueSize> kMarkup{{
    u"[鬼|おに]に[金棒|かなぼう]",  // 1
    u"[猿|さる]も[木|き]から[落|お]ちる",  // 2
    u"[住|す]めば[都|みやこ]",  // 3
    u"[玉|たま]にきず",  // 4
    u"[嘘|うそ]も[方便|ほうべん]",  // 5
    u"[棚|たな]からぼた[餅|もち]",  // 6
    u"[犬|いぬ]も[歩|ある]けば[棒|ぼう]に[当|あ]たる",  // 7
    u"[多勢|たぜい]に[無勢|ぶぜい]",  // 8
    u"[宝|たから]の[持|も]ち[腐|ぐさ]れ",  // 9
    u"[他山|たざん]の[石|いし]",  // 10
    u"[立|た]つ[鳥|とり][跡|あと]を[濁|にご]さず",  // 11
    u"[立|た]て[板|いた]に[水|みず]",  // 12
    u"[蓼|たで][食|く]う[虫|むし]も[好|す]き[好|ず]き",  // 13
    u"[他人|たにん]の[空似|そらに]",  // 14
    u"[旅|たび]は[道|みち][連|づ]れ[世|よ]は[情|なさ]け",  // 15
    u"[桃栗|ももくり][三|さん][年|ねん][柿|かき][八|はち][年|ねん]",  // 16
    u"[馬|うま]の[耳|みみ]に[念仏|ねんぶつ]",  // 17
    u"[蛙|かえる]の[子|こ]は[蛙|かえる]",  // 18
    u"[腹|はら][八分目|はちぶんめ]",  // 19
    u"[瓢箪|ひょうたん]から[駒|こま]",  // 20
    u"[医者|いしゃ]の[不|ふ][養生|ようじょう]",  // 21
    u"[以心|いしん][伝心|でんしん]",  // 22
    u"[急|いそ]がば[回|まわ]れ",  // 23
    u"[石|いし]の[上|うえ]にも[三|さん][年|ねん]",  // 24
    u"[一難|いちなん][去|さ]ってまた[一難|いちなん]",  // 25
    u"[一事|いちじ]が[万事|ばんじ]",  // 26
    u"[河童|かっぱ]の[川|かわ][流|なが]れ",  // 27
    u"[我田|がでん][引水|いんすい]",  // 28
    u"[金|かね]は[天下|てんか]の[回|まわ]り[物|もの]",  // 29
    u"[金|かね][持|も]ち[喧嘩|けんか]せず",  // 30
    u"[寸鉄|すんてつ][人|ひと]を[刺|さ]す",  // 31
    u"[大|だい]は[小|しょう]を[兼|か]ねる",  // 32
    u"どんぐりの[背|せい][比|くら]べ",  // 33
    u"[急|せ]いては[事|こと]を[仕|し][損|そん]じる",  // 34
    u"[青天|せいてん]の[霹靂|へきれき]",  // 35
    u"[恥|はじ]の[上|うわ][塗|ぬ]り",  // 36
    u"[花|はな]より[団子|だんご]",  // 37
    u"[好|す]きこそ[物|もの]の[上手|じょうず]なれ",  // 38
    u"[過|す]ぎたるは[及|およ]ばざるが[如|ごと]し",  // 39
    u"[臥薪|がしん][嘗胆|しょうたん]",  // 40
    u"[稼|かせ]ぐに[追|お]いつく[貧乏|びんぼう]なし",  // 41
    u"[勝|か]って[兜|かぶと]の[緒|お]を[締|し]めよ",  // 42
    u"[壁|かべ]に[耳|みみ]あり[障子|しょうじ]に[目|め]あり",  // 43
    u"[亀|かめ]の[甲|こう]より[年|とし]の[功|こう]",  // 44
    u"[早|はや][起|お]きは[三文|さんもん]の[徳|とく]",  // 45
    u"[明日|あした]は[明日|あした]の[風|かぜ]が[吹|ふ]く",  // 46
    u"[一挙|いっきょ][両得|りょうとく]",  // 47
    u"[一攫|いっかく][千金|せんきん]",  // 48
    u"[一刻|いっこく][千金|せんきん]",  // 49
    u"[一寸|いっすん][先|さき]は[闇|やみ]",  // 50
    u"[能|のう]ある[鷹|たか]は[爪|つめ]を[隠|かく]す",  // 51
    u"[残|のこ]り[物|もの]には[福|ふく]がある",  // 52
    u"[暖簾|のれん]に[腕|うで][押|お]し",  // 53
    u"[乗|の]りかかった[船|ふね]",  // 54
    u"[下手|へた]の[考|かんが]え[休|やす]むに[似|に]たり",  // 55
    u"[頭|あたま][隠|かく]して[尻|しり][隠|かく]さず",  // 56
    u"[暑|あつ]さ[寒|さむ]さも[彼岸|ひがん]まで",  // 57
    u"[後|あと]は[野|の]となれ[山|やま]となれ",  // 58
    u"あばたもえくぼ",  // 59
    u"[虻蜂|あぶはち][取|と]らず",  // 60
    u"[雨|あめ][降|ふ]って[地|じ][固|かた]まる",  // 61
    u"[魚心|うおごころ]あれば[水心|みずごころ]",  // 62
    u"[雨後|うご]の[筍|たけのこ]",  // 63
    u"[嘘|うそ]から[出|で]た[実|まこと]",  // 64
    u"[嘘|うそ]つきは[泥棒|どろぼう]の[始|はじ]まり",  // 65
    u"[生|う]みの[親|おや]より[育|そだ]ての[親|おや]",  // 66
    u"[売|う]り[言葉|ことば]に[買|か]い[言葉|ことば]",  // 67
    u"[瓜|うり]の[蔓|つる]には[茄子|なすび]はならぬ",  // 68
    u"[老|お]いては[子|こ]に[従|したが]え",  // 69
    u"[岡目|おかめ][八目|はちもく]",  // 70
    u"[同|おな]じ[穴|あな]の[狢|むじな]",  // 71
    u"[鬼|おに]の[居|い]ぬ[間|ま]の[洗濯|せんたく]",  // 72
    u"[鬼|おに]の[目|め]にも[涙|なみだ]",  // 73
    u"[帯|おび]に[短|みじか]し[襷|たすき]に[長|なが]し",  // 74
    u"[溺|おぼ]れる[者|もの]は[藁|わら]をも[掴|つか]む",  // 75
    u"[歳月|さいげつ][人|ひと]を[待|ま]たず",  // 76
    u"[血|ち]は[水|みず]よりも[濃|こ]い",  // 77
    u"[短気|たんき]は[損気|そんき]",  // 78
    u"[塵|ちり]も[積|つ]もれば[山|やま]となる",  // 79
    u"[月|つき]とすっぽん",  // 80
    u"[鉄|てつ]は[熱|あつ]いうちに[打|う]て",  // 81
    u"[口|くち][八丁|はっちょう][手|て][八丁|はっちょう]",  // 82
    u"[出|で]る[杭|くい]は[打|う]たれる",  // 83
    u"[灯台|とうだい][下|もと][暗|くら]し",  // 84
    u"[同病|どうびょう][相|あい][憐|あわ]れむ",  // 85
    u"[豆腐|とうふ]に[鎹|かすがい]",  // 86
    u"[所|ところ][変|か]われば[品|しな][変|か]わる",  // 87
    u"[年|とし][寄|よ]りの[冷|ひ]や[水|みず]",  // 88
    u"[捕|と]らぬ[狸|たぬき]の[皮|かわ][算用|ざんよう]",  // 89
    u"[飛|と]んで[火|ひ]に[入|い]る[夏|なつ]の[虫|むし]",  // 90
    u"[情|なさ]けは[人|ひと]の[為|ため]ならず",  // 91
    u"[七|なな][転|ころ]び[八|や][起|お]き",  // 92
    u"[二|に][階|かい]から[目薬|めぐすり]",  // 93
    u"[憎|にく]まれっ[子|こ][世|よ]に[憚|はばか]る",  // 94
    u"[糠|ぬか]に[釘|くぎ]",  // 95
    u"[濡|ぬ]れ[手|て]で[粟|あわ]",  // 96
    u"[鳶|とんび]が[鷹|たか]を[生|う]む",  // 97
    u"[無|な]い[袖|そで]は[振|ふ]れぬ",  // 98
    u"[泣|な]きっ[面|つら]に[蜂|はち]",  // 99
    u"[名|な]は[体|たい]を[表|あらわ]す",  // 100
    u"[悪銭|あくせん][身|み]に[付|つ]かず",  // 101
    u"[当|あ]たるも[八卦|はっけ][当|あ]たらぬも[八卦|はっけ]",  // 102
    u"[案|あん]ずるより[産|う]むが[易|やす]し",  // 103
    u"[言|い]うは[易|やす]く[行|おこな]うは[難|かた]し",  // 104
    u"[生|い]き[馬|うま]の[目|め]を[抜|ぬ]く",  // 105
    u"[衣|い][食|しょく][足|た]りて[礼節|れいせつ]を[知|し]る",  // 106
    u"[鰯|いわし]の[頭|あたま]も[信心|しんじん]から",  // 107
    u"[一|いち][富士|ふじ][二|に][鷹|たか][三|さん][茄子|なすび]",  // 108
    u"[一|いち]を[聞|き]いて[十|じゅう]を[知|し]る",  // 109
    u"[命|いのち]あっての[物種|ものだね]",  // 110
    u"[言|い]わぬが[花|はな]",  // 111
    u"[独活|うど]の[大木|たいぼく]",  // 112
    u"[噂|うわさ]をすれば[影|かげ]",  // 113
    u"[雲泥|うんでい]の[差|さ]",  // 114
    u"[得手|えて]に[帆|ほ]を[揚|あ]げ",  // 115
    u"[縁|えん]は[異|い]なもの[味|あじ]なもの",  // 116
    u"[江戸|えど]の[敵|かたき]を[長崎|ながさき]で",  // 117
    u"[絵|え]に[描|か]いた[餅|もち]",  // 118
    u"[海老|えび]で[鯛|たい]を[釣|つ]る",  // 119
    u"[大男|おおおとこ][総身|そうみ]に[知恵|ちえ]が[回|まわ]りかね",  // 120
    u"[親|おや]の[心|こころ][子|こ][知|し]らず",  // 121
    u"[親|おや]は[無|な]くとも[子|こ]は[育|そだ]つ",  // 122
    u"[女|おんな][三人|さんにん][寄|よ]れば[姦|かしま]しい",  // 123
    u"[飼|か]い[犬|いぬ]に[手|て]を[噛|か]まれる",  // 124
    u"[貧乏|びんぼう][暇|ひま]なし",  // 125
    u"[金|かね]の[切|き]れ[目|め]が[縁|えん]の[切|き]れ[目|め]",  // 126
    u"[果報|かほう]は[寝|ね]て[待|ま]て",  // 127
    u"[烏|からす]の[行水|ぎょうずい]",  // 128
    u"[借|か]りてきた[猫|ねこ]",  // 129
    u"[枯|か]れ[木|き]も[山|やま]の[賑|にぎ]わい",  // 130
    u"[可愛|かわい]い[子|こ]には[旅|たび]をさせよ",  // 131
    u"[可愛|かわい]さ[余|あま]って[憎|にく]さ[百|ひゃく][倍|ばい]",  // 132
    u"[堪忍|かんにん][袋|ぶくろ]の[緒|お]が[切|き]れる",  // 133
    u"[聞|き]いて[極楽|ごくらく][見|み]て[地獄|じごく]",  // 134
    u"[気|き]が[利|き]きすぎて[間|ま]が[抜|ぬ]ける",  // 135
    u"[雉|きじ]も[鳴|な]かずば[撃|う]たれまい",  // 136
    u"[窮鼠|きゅうそ][猫|ねこ]を[噛|か]む",  // 137
    u"[義|ぎ]を[見|み]てせざるは[勇|ゆう][無|な]きなり",  // 138
    u"[腐|くさ]っても[鯛|たい]",  // 139
    u"[口|くち]は[災|わざわ]いの[元|もと]",  // 140
    u"[国|くに][破|やぶ]れて[山河|さんが]あり",  // 141
    u"[苦|くる]しい[時|とき]の[神|かみ][頼|だの]み",  // 142
    u"[君子|くんし][危|あや]うきに[近寄|ちかよ]らず",  // 143
    u"[芸|げい]は[身|み]を[助|たす]ける",  // 144
    u"[犬猿|けんえん]の[仲|なか]",  // 145
    u"[喧嘩|けんか][両|りょう][成敗|せいばい]",  // 146
    u"[光陰|こういん][矢|や]の[如|ごと]し",  // 147
    u"[後悔|こうかい][先|さき]に[立|た]たず",  // 148
    u"[郷|ごう]に[入|い]っては[郷|ごう]に[従|したが]え",  // 149
    u"[弘法|こうぼう][筆|ふで]を[選|えら]ばず",  // 150
    u"[昨日|きのう]の[敵|てき]は[今日|きょう]の[友|とも]",  // 151
    u"[空|あ]き[家|や]の[雪隠|せっちん]",  // 152
    u"[阿吽|あうん]の[呼吸|こきゅう]",  // 153
    u"[青菜|あおな]に[塩|しお]",  // 154
    u"[青|あお]は[藍|あい]より[出|い]でて[藍|あい]より[青|あお]し",  // 155
    u"[慌|あわ]てる[乞食|こじき]は[貰|もら]いが[少|すく]ない",  // 156
    u"[家柄|いえがら]より[芋茎|いもがら]",  // 157
    u"いざ[鎌倉|かまくら]",  // 158
    u"[石橋|いしばし]を[叩|たた]いて[渡|わた]る",  // 159
    u"[居候|いそうろう]の[三杯目|さんばいめ]",  // 160
    u"いつまでもあると[思|おも]うな[親|おや]と[金|かね]",  // 161
    u"[井|い]の[中|なか]の[蛙|かわず][大海|たいかい]を[知|し]らず",  // 162
    u"[風|かぜ]が[吹|ふ]けば[桶屋|おけや]が[儲|もう]かる",  // 163
    u"[紺屋|こうや]の[白袴|しろばかま]",  // 164
    u"[虎穴|こけつ]に[入|い]らずんば[虎子|こじ]を[得|え]ず",  // 165
    u"[引|ひ]かれ[者|もの]の[小唄|こうた]",  // 166
}};

// The block runs past the letters to the voicing and iteration marks, so ゝ and ゞ count as hiragana
// too.
bool IsHiragana(char16_t c) { return c >= 0x3041 && c <= 0x309F; }
// The range stops before the middle dot (0x30FB) and the long-vowel mark (0x30FC). IsKana adds the
// latter by itself, while the middle dot stays a non-kana character and is handled like kanji.
bool IsKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30FA; }
// Characters read as they are written: kana, the long-vowel mark and the kana iteration marks.
bool IsKana(char16_t c) { return IsHiragana(c) || IsKatakana(c) || c == u'ー' || c == 0x30FD || c == 0x30FE; }
// ヶ is read (か, が, こ) rather than spelled, like a kanji.
bool ReadAsWritten(char16_t c) { return IsKana(c) && c != u'ヶ' && c != u'ヵ'; }
// Katakana up to ヶ (0x30F6) lie exactly 0x60 above their hiragana: カ 0x30AB becomes か 0x304B. The
// four katakana after ヶ have no such partner and, like everything that is not katakana, come back
// unchanged.
char16_t Fold(char16_t c) { return IsKatakana(c) && c <= 0x30F6 ? static_cast<char16_t>(c - 0x60) : c; }

// A stretch of the written form that is either all read as written or all not. Start and length
// count UTF-16 units, the same units the spans use. A kanji stored as a surrogate pair takes two
// units, both non-kana, so it is never cut in half.
struct Segment {
  bool kana = false;
  std::size_t start = 0;
  std::size_t length = 0;
};

// Cuts the written form into the longest possible runs, so kana and non-kana segments alternate
// and cover it without gaps. 鬼に金棒 gives 鬼 (0, 1), に (1, 1) and 金棒 (2, 2). Neighbouring kanji stay
// one segment because nothing in the text tells where their readings part.
std::vector<Segment> Segments(std::u16string_view w) {
  std::vector<Segment> out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool kana = ReadAsWritten(w[i]);
    if (!out.empty() && out.back().kana == kana) {
      ++out.back().length;
    } else {
      out.push_back({kana, i, 1});
    }
  }
  return out;
}

// Compares unit by unit after folding, so a katakana word matches its hiragana reading. Small and
// full-size kana stay different: っ does not match つ.
bool SameKana(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// The splits of the reading that the segments from i on can take when segment i starts at
// reading position p: 0, 1 or 2 (two or more), worked out once for each (i, p).
class SplitCounter {
 public:
  // Keeps a reference to the segments and views of both texts, so all three must outlive the
  // counter. The memo has one row per segment and one column for each reading position from 0 to
  // r.size() inclusive, since a segment may be asked about at the very end of the reading; -1
  // marks a pair not worked out yet.
  SplitCounter(const std::vector<Segment>& segs, std::u16string_view w, std::u16string_view r)
      : segs_(segs), w_(w), r_(r), memo_(segs.size() * (r.size() + 1), -1) {}

  // Recurses one level per segment. A kana segment can match in one way at most, while a non-kana
  // segment tries every end that leaves it at least one kana. For 鬼に金棒 read おににかなぼう, 鬼 may take お
  // or おに, as a に follows either time, so the count is 2. For 壁に耳 read かべにみみ there is one に to
  // match, so it is 1.
  int Count(std::size_t i, std::size_t p) {
    // A split counts only when the last segment ends exactly where the reading does; leftover kana
    // make it invalid.
    if (i == segs_.size()) return p == r_.size() ? 1 : 0;
    // The reference stays valid through the recursive calls below because the memo is never
    // resized after construction.
    int& known = memo_[i * (r_.size() + 1) + p];
    if (known >= 0) return known;
    const Segment& s = segs_[i];
    int count = 0;
    if (s.kana) {
      // The length test comes first so that a segment reaching past the reading's end is rejected
      // rather than compared with a shortened piece. A mismatch leaves the count at 0.
      if (p + s.length <= r_.size() && SameKana(w_.substr(s.start, s.length), r_.substr(p, s.length)))
        count = Count(i + 1, p + s.length);
    } else {
      // Stopping at 2 loses nothing, as callers only need to tell none, one and several apart, and
      // it keeps the numbers from growing with the reading's length.
      for (std::size_t e = p + 1; e <= r_.size() && count < 2; ++e) count = std::min(2, count + Count(i + 1, e));
    }
    known = count;
    return count;
  }

  // The reading's end position of each segment in the one split there is (Count(0, 0) == 1).
  std::vector<std::size_t> TheSplit() {
    // For 壁に耳 with かべにみみ the ends are 2, 3 and 5: each segment's reading runs from the previous
    // end to its own.
    std::vector<std::size_t> ends;
    std::size_t p = 0;
    for (std::size_t i = 0; i < segs_.size(); ++i) {
      std::size_t e = p + segs_[i].length;
      if (!segs_[i].kana) {
        // The first end from which the rest can still be split is the right one, since only one
        // split exists. The loop has no upper bound of its own: it relies on Count(0, 0) being 1,
        // so call this only after checking that.
        for (e = p + 1; Count(i + 1, e) == 0; ++e) {
        }
      }
      ends.push_back(e);
      p = e;
    }
    return ends;
  }

 private:
  const std::vector<Segment>& segs_;
  std::u16string_view w_, r_;
  std::vector<int> memo_;
};

// Past this much work (segments x reading x reading) a written form gets the whole reading; no
// proverb comes near it.
constexpr std::size_t kMostSplitWork = 20'000'000;
// SplitFurigana tests this limit before it starts the count, because each segment adds one level
// of recursion.
constexpr std::size_t kMostSegments = 1000;  // the depth the count may recurse to

}  // namespace

// Copies plain text as it stands and turns each [written|reading] run into a span over its written
// part. "[鬼|おに]に[金棒|かなぼう]" gives the text 鬼に金棒 with おに at (0, 1) and かなぼう at (2, 2). Malformed
// mark-up throws std::invalid_argument instead of yielding a partial result.
RubyText ParseRubyMarkup(std::u16string_view markup) {
  RubyText out;
  std::size_t i = 0;
  while (i < markup.size()) {
    const char16_t c = markup[i];
    // Well-formed runs are consumed whole further down, so a bar or closing bracket met here
    // belongs to no run.
    if (c == u']' || c == u'|') throw std::invalid_argument("furigana mark-up: a bar or bracket outside a run");
    if (c != u'[') {
      out.written += c;
      ++i;
      continue;
    }
    const std::size_t bar = markup.find(u'|', i);
    const std::size_t close = markup.find(u']', i);
    const std::size_t next = markup.find(u'[', i + 1);
    // Rejects a missing or misplaced bar or bracket, a run opened inside another, an empty written
    // part or reading, and a second bar. The npos tests come first, so the later position
    // arithmetic works on real positions.
    if (bar == std::u16string_view::npos || close == std::u16string_view::npos || bar > close ||
        (next != std::u16string_view::npos && next < close) || bar == i + 1 || close == bar + 1 ||
        markup.substr(bar + 1, close - bar - 1).find(u'|') != std::u16string_view::npos)
      throw std::invalid_argument("furigana mark-up: a run needs [written|reading]");
    // The span must be recorded before the run's text is appended, because its start is the length
    // of the written text so far.
    out.spans.push_back({out.written.size(), bar - i - 1, std::u16string(markup.substr(bar + 1, close - bar - 1))});
    out.written += markup.substr(i + 1, bar - i - 1);
    i = close + 1;
  }
  return out;
}

// The returned reference stays valid for the rest of the run. Positions count in the text the
// mark-up spells, which is dropped here, so they fit only a written form identical to it. An empty
// list can also mean a proverb written entirely in kana, such as number 59.
const std::vector<RubySpan>& BuiltInFurigana(int proverbNo) {
  // Parsed once; the test of the table keeps every entry well formed.
  static const std::array<std::vector<RubySpan>, kCatalogueSize + 1> kSpans = [] {
    std::array<std::vector<RubySpan>, kCatalogueSize + 1> spans;  // element 0 stays empty
    // Proverb numbers start at 1 while the mark-up table starts at 0, hence the shift.
    for (int n = 1; n <= kCatalogueSize; ++n) spans[n] = ParseRubyMarkup(kMarkup[n - 1]).spans;
    return spans;
  }();
  // Zero, negative numbers and numbers beyond the catalogue share the empty element 0, so callers
  // need no range check.
  if (proverbNo < 1 || proverbNo > kCatalogueSize) return kSpans[0];
  return kSpans[proverbNo];
}

// Matches the kana of the written form against the reading and gives each stretch between them its
// share. 壁に耳 with かべにみみ yields かべ over 壁 and みみ over 耳. When the reading does not fit, or fits in
// several ways, the whole reading goes over the whole form rather than a guess.
std::vector<RubySpan> SplitFurigana(std::u16string_view written, std::u16string_view reading) {
  // A form spelled entirely in the reading's kana needs no furigana, even when one is in katakana
  // and the other in hiragana.
  if (written.empty() || SameKana(written, reading)) return {};
  const std::vector<Segment> segs = Segments(written);
  if (segs.size() <= kMostSegments && segs.size() * (reading.size() + 1) * (reading.size() + 1) <= kMostSplitWork) {
    SplitCounter counter(segs, written, reading);
    // Zero means the reading contradicts the written kana, two means it is ambiguous; both fall
    // through to the single span at the end.
    if (counter.Count(0, 0) == 1) {
      const std::vector<std::size_t> ends = counter.TheSplit();
      std::vector<RubySpan> spans;
      std::size_t p = 0;
      for (std::size_t i = 0; i < segs.size(); ++i) {
        // Only non-kana segments get a span, but the reading position must move on past kana
        // segments as well, or the next kanji would take their kana into its reading.
        if (!segs[i].kana) spans.push_back({segs[i].start, segs[i].length, std::u16string(reading.substr(p, ends[i] - p))});
        p = ends[i];
      }
      return spans;
    }
  }
  // Also reached when the form is too long to count, and when the reading is empty, in which case
  // the span carries an empty reading.
  return {RubySpan{0, written.size(), std::u16string(reading)}};
}

}  // namespace numabe
