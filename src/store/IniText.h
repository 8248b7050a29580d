// A small ini text of sections and keys, read from and written to CP932 bytes exactly as the game's settings files are.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace numabe {

// Sections and keys in the order they were first created; names match without regard to ASCII
// letter case and keep the spelling they were created with.
class TIniText {
 public:
  TIniText() = default;

  // Reads CP932 bytes (lines ended by CR LF, LF or CR). Each line is trimmed of blanks; "[Name]"
  // opens a section; "key=value" inside a section sets the key, with the blanks around the first
  // "=" dropped. Other lines, keys before the first section and repeats of a key are ignored.
  // Throws cp932::CodecError on bytes that are not CP932.
  static TIniText Parse(std::string_view bytes);

  // The value, or an empty text when the section or the key is missing.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key) const;
  // Sets the value, creating the section and the key at the end when they are missing.
  void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  bool SectionExists(std::u16string_view section) const;
  void EraseSection(std::u16string_view section);

  // CP932 bytes without byte-order mark: per section a "[Name]" line, one "key=value" line per key
  // with the value exactly as held, then an empty line; every line ended by CR LF.
  // Throws cp932::CodecError when a text has no CP932 form.
  std::string Bytes() const;

 private:
  struct Entry {
    std::u16string key;
    std::u16string value;
  };
  struct Section {
    std::u16string name;
    std::vector<Entry> entries;
  };
  Section* Find(std::u16string_view section);
  const Section* Find(std::u16string_view section) const;

  std::vector<Section> sections_;
};

}  // namespace numabe
