// The modal collection window (ことわざ図鑑): a list of proverbs, the met ones in full, that can speak them.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "services/CarriedFiles.h"
#include "text/Ruby.h"

namespace numabe {

// One line of the collection. What a proverb not met yet may give away is decided by the game:
// such an entry carries only the first kana of its reading, and the window hides the rest.
struct ZukanEntry {
  bool met = false;
  std::u16string written;  // the written form; empty when not met
  std::u16string reading;  // the whole reading when met, its first kana only when not
  std::u16string meaning;  // empty when not met
  std::vector<RubySpan> furigana;  // over the written form; none when not met
};

struct ZukanPage {
  std::vector<ZukanEntry> entries;  // in the order they are listed
  // Whether choosing a met proverb is heard (the game's sound is on); the window says so.
  bool canSpeak = false;
  // Choosing (double-click, Enter) the entry at this index: a met proverb is spoken when the sound
  // is on, anything else (an entry not met, an index out of range) does nothing. Returns when the
  // speech has ended.
  std::function<void(std::size_t index)> speak;
  // The player's files to carry to another computer, the game on the board saved into them first.
  std::function<std::vector<CarriedFile>()> filesOut;
  // A set of files read in from another computer, checked, asked about and stored; true when the
  // stored files were replaced, and the game must then start afresh from them.
  std::function<bool(const CarriedSet& set)> filesIn;
};

class IZukanDialog {
 public:
  virtual ~IZukanDialog() = default;
  // Shows the page modally with the first met entry current (the first entry when none is met),
  // so the player sees their own proverbs first, and returns when the window is closed.
  virtual void ShowModal(const ZukanPage& page) = 0;
};

}  // namespace numabe
