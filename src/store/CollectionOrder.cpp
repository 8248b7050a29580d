// The あいうえお order in which the collection lists the catalogue proverbs.
#include "store/CollectionOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace numabe {
namespace {

// One kana seen by the dictionary rule: the plain large kana it is filed under, then its
// voicing (0 plain, 1 voiced, 2 semi-voiced) and its size (0 small, 1 large) for ties.
struct KanaKey {
  char16_t base;
  int voicing;
  int size;
};

constexpr std::u16string_view kVoiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼゔ";
constexpr std::u16string_view kVoicedBase = u"かきくけこさしすせそたちつてとはひふへほう";
constexpr std::u16string_view kSemiVoiced = u"ぱぴぷぺぽ";
constexpr std::u16string_view kSemiVoicedBase = u"はひふへほ";
constexpr std::u16string_view kSmall = u"ぁぃぅぇぉっゃゅょゎゕゖ";
constexpr std::u16string_view kSmallBase = u"あいうえおつやゆよわかけ";

// The large plain hiragana run from あ (U+3042) to ん (U+3093) in あいうえお order, ending
// わ ゐ ゑ を ん, so once folded their code units order them.
KanaKey KeyOf(char16_t c) {
  if (size_t i = kVoiced.find(c); i != std::u16string_view::npos) return {kVoicedBase[i], 1, 1};
  if (size_t i = kSemiVoiced.find(c); i != std::u16string_view::npos) return {kSemiVoicedBase[i], 2, 1};
  if (size_t i = kSmall.find(c); i != std::u16string_view::npos) return {kSmallBase[i], 0, 0};
  return {c, 0, 1};
}

std::vector<KanaKey> KeysOf(std::u16string_view text) {
  std::vector<KanaKey> keys;
  keys.reserve(text.size());
  for (char16_t c : text) keys.push_back(KeyOf(c));
  return keys;
}

// Compares one level of the keys across the whole reading; a reading that is a prefix of
// the other comes first.
template <typename Level>
int CompareLevel(const std::vector<KanaKey>& a, const std::vector<KanaKey>& b, Level level) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = level(a[i]);
    const auto y = level(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace

bool GojuonLess(std::u16string_view a, std::u16string_view b) {
  const std::vector<KanaKey> ka = KeysOf(a);
  const std::vector<KanaKey> kb = KeysOf(b);
  if (int c = CompareLevel(ka, kb, [](const KanaKey& k) { return k.base; }); c != 0) return c < 0;
  if (int c = CompareLevel(ka, kb, [](const KanaKey& k) { return k.voicing; }); c != 0) return c < 0;
  return CompareLevel(ka, kb, [](const KanaKey& k) { return k.size; }) < 0;
}

std::array<int, kCatalogueSize> CatalogueInGojuonOrder() {
  std::array<int, kCatalogueSize> numbers{};
  std::iota(numbers.begin(), numbers.end(), 1);
  const auto& entries = BuiltInCatalogue();
  std::stable_sort(numbers.begin(), numbers.end(), [&entries](int x, int y) {
    return GojuonLess(entries[x - 1].Q, entries[y - 1].Q);
  });
  return numbers;
}

}  // namespace numabe
