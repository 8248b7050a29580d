// Reading and writing the ini text of the settings files.
#include "store/IniText.h"

#include <algorithm>

#include "store/TuikaMondaiFile.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

// Holds settings text as ordered sections of key and value entries, searched one by one with ASCII
// letter case folded. Parse decodes and trims bytes into that list, WriteString edits it in place,
// and Bytes encodes it again in the same order. Lines that Parse skips are not held, so they are
// gone from the next Bytes.
bool IsBlank(char16_t c) { return c <= u' '; }

// The full-width space U+3000 lies above U+0020, so it counts as text and stays.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

TIniText::Section* TIniText::Find(std::u16string_view section) {
  for (Section& s : sections_) {
    if (SameName(s.name, section)) return &s;
  }
  return nullptr;
}

const TIniText::Section* TIniText::Find(std::u16string_view section) const {
  return const_cast<TIniText*>(this)->Find(section);
}

TIniText TIniText::Parse(std::string_view bytes) {
  TIniText ini;
  Section* current = nullptr;
  for (const std::u16string& raw : SplitLines(cp932::Decode(bytes))) {
    const std::u16string_view line = Trim(raw);
    // The length test also keeps front and back from being called on an empty line.
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      const std::u16string_view name = Trim(line.substr(1, line.size() - 2));
      current = ini.Find(name);
      // current is set anew whenever sections_ grows, so it does not dangle after a reallocation.
      // A repeated header continues the section opened first.
      if (!current) current = &ini.sections_.emplace_back(Section{std::u16string(name), {}});
      continue;
    }
    // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c".
    const auto eq = line.find(u'=');
    if (!current || eq == std::u16string_view::npos) continue;
    const std::u16string_view key = Trim(line.substr(0, eq));
    const bool known = std::any_of(current->entries.begin(), current->entries.end(),
                                   [&](const Entry& e) { return SameName(e.key, key); });
    // Here the first value of a key wins; in WriteString the latest one does.
    if (!known) current->entries.push_back(Entry{std::u16string(key), std::u16string(Trim(line.substr(eq + 1)))});
  }
  return ini;
}

// A key held with an empty value reads the same as a missing one.
std::u16string TIniText::ReadString(std::u16string_view section, std::u16string_view key) const {
  const Section* s = Find(section);
  if (!s) return {};
  for (const Entry& e : s->entries) {
    if (SameName(e.key, key)) return e.value;
  }
  return {};
}

void TIniText::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  Section* s = Find(section);
  if (!s) s = &sections_.emplace_back(Section{std::u16string(section), {}});
  for (Entry& e : s->entries) {
    if (SameName(e.key, key)) {
      e.value = value;
      return;
    }
  }
  s->entries.push_back(Entry{std::u16string(key), std::u16string(value)});
}

bool TIniText::SectionExists(std::u16string_view section) const { return Find(section) != nullptr; }

void TIniText::EraseSection(std::u16string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
}

std::string TIniText::Bytes() const {
  std::u16string text;
  for (const Section& s : sections_) {
    text += u"[" + s.name + u"]\r\n";
    for (const Entry& e : s.entries) text += e.key + u"=" + e.value + u"\r\n";
    text += u"\r\n";
  }
  return cp932::Encode(text);
}

}  // namespace numabe
