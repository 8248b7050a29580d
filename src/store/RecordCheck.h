// Deciding whether a saved-game record can be loaded without reading outside the board or the question list.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "store/IniText.h"
#include "store/RecordLayout.h"
#include "store/SavedQuestion.h"

namespace numabe {

// The readings a load would rebuild the board from.
struct TRecordReadings {
  // Reading of catalogue proverb n; asked only for 1..166.
  std::function<std::u16string(int32_t n)> catalogue;
  // Reading of the extra proverb that the level's settings file brings for question slot k, as the
  // load would take it; nothing when the settings file brings none for that slot.
  std::function<std::optional<std::u16string>(int32_t slot)> extra;
};

// The readings a load takes with this settings file and this list of extra proverbs (written forms
// and readings, in the list's order): an extra proverb is looked up by the written form the
// settings file gives for its slot; one still in the list reads as it is there, another one as
// saved. The settings file and the lists must outlive the result.
TRecordReadings ReadingsWith(std::function<std::u16string(int32_t n)> catalogue, const TIniText& settei,
                             const std::vector<std::u16string>& jukugo, const std::vector<std::u16string>& yomi);

// Why the record cannot be loaded (the field at fault first), or nothing when it is sound.
// A record whose question list is all zeros is the title board saved before the first question:
// it is sound when no leaf holds a kana. Any other question must be one its example playback
// eats to the last kana. The kana count is not judged: a load counts the kana on the board.
// The record is judged as given; a caller mends it (MendedRecord) first.
std::optional<std::string> RecordRefusal(const TDataRec& rec, const TRecordReadings& readings);

// The readings of the question's slots, as RecordRefusal takes them; all empty for the title board.
// Meant for a record RecordRefusal has taken.
TSlotReadings SlotReadingsOf(const TDataRec& rec, const TRecordReadings& readings);

// The record of a file's first 1668 bytes, mended as MendedRecord does, or why it was refused (a
// file shorter than that, or RecordRefusal).
struct TRecordVerdict {
  std::optional<TDataRec> record;
  std::string refusal;  // empty when the record was taken
};
TRecordVerdict CheckRecordFile(std::string_view bytes, const TRecordReadings& readings);

}  // namespace numabe
