// The met-proverb collection and its line-per-reading text.
#include "store/Collection.h"

#include <functional>
#include <map>

#include "text/Utf.h"

namespace numabe {
namespace {

// Every catalogue reading in UTF-8, to its proverb number; built once.
const std::map<std::string, int, std::less<>>& ReadingNumbers() {
  // The transparent std::less<> lets ParseCollection look up a string_view without making a string
  // for each line.
  static const std::map<std::string, int, std::less<>> kNumbers = [] {
    std::map<std::string, int, std::less<>> numbers;
    for (int n = 1; n <= kCatalogueSize; ++n) numbers.emplace(ToUtf8(CatalogueEntryFor(n)->Q), n);
    return numbers;
  }();
  return kNumbers;
}

// The carriage return counts as blank, so lines ending in CR LF match their readings too.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimBlanks(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool MetProverbs::Contains(int proverbNo) const {
  // The range is tested first because bitset::test throws for a position outside the set.
  return proverbNo >= 1 && proverbNo <= kCatalogueSize && met_.test(proverbNo - 1);
}

bool MetProverbs::Add(int proverbNo) {
  if (proverbNo < 1 || proverbNo > kCatalogueSize || met_.test(proverbNo - 1)) return false;
  met_.set(proverbNo - 1);
  return true;
}

int MetProverbs::Count() const { return static_cast<int>(met_.count()); }

std::vector<int> MetProverbs::Numbers() const {
  std::vector<int> numbers;
  for (int n = 1; n <= kCatalogueSize; ++n) {
    if (met_.test(n - 1)) numbers.push_back(n);
  }
  return numbers;
}

MetProverbs ParseCollection(std::string_view bytes) {
  MetProverbs met;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const auto& numbers = ReadingNumbers();
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    // Steps past the line and its line feed: "a\nb" loses two bytes and leaves "b", which has no
    // line feed and is then taken whole.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const auto found = numbers.find(TrimBlanks(line));
    // Add ignores a number already met, so repeated lines do no harm.
    if (found != numbers.end()) met.Add(found->second);
  }
  return met;
}

bool IsCollectionText(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
  // A damaged line among good ones is the player's file still; every line failing is another
  // encoding (Shift_JIS kana are never UTF-8).
  bool anyText = false;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = TrimBlanks(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.empty()) continue;
    // Bytes that come back unchanged from the round trip are valid UTF-8, and one such line
    // settles the answer.
    if (ToUtf8(FromUtf8(line)) == line) return true;
    anyText = true;
  }
  // With no line but blank ones nothing speaks against the file, so it counts as text.
  return !anyText;
}

std::string WithReadingAdded(std::string text, int proverbNo) {
  if (proverbNo < 1 || proverbNo > kCatalogueSize) return text;
  // Taken before the text grows, since the lines below change its end. "a\r\n" gets the reading
  // with CR LF; "a" first gets a plain line feed, then the reading with another. A reading already
  // in the text is not looked for.
  const bool crLf = text.ends_with("\r\n");
  if (!text.empty() && !text.ends_with('\n')) text += '\n';
  text += ToUtf8(CatalogueEntryFor(proverbNo)->Q);
  text += crLf ? "\r\n" : "\n";
  return text;
}

}  // namespace numabe
