// The checks of a carried set reuse the start-up read's own: the record check, the collection's text rule.
#include "store/CarriedSet.h"

#include <algorithm>
#include <set>

#include "store/CollectionFile.h"
#include "store/IniText.h"
#include "store/Level.h"
#include "store/RecordCheck.h"
#include "store/SaveJournal.h"
#include "store/TuikaMondaiFile.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

// Judges a set of the player's files before it may replace the stored ones, and does the replacing
// and the collecting of such sets. A listing can be judged first by names and claimed sizes alone;
// the files read in then pass the same test on their real sizes, so a listing's claim is never
// relied on. Contents are judged last, against the mix of carried and stored files the next start
// would read. Each check stops at the first fault and gives it with the file concerned, if there
// is one. The table of names drives both the checks and the collecting.
bool IsOurs(const std::string& name) {
  const auto& names = CarriedFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<CarryRefusal> NamesAndSizesRefusal(const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
  // Counted before any name is looked at, so the loop below runs at most once per known name.
  if (entries.size() > CarriedFileNames().size()) return CarryRefusal{CarryFault::TooMany, ""};
  std::set<std::string> seen;
  for (const auto& [name, size] : entries) {
    if (!IsOurs(name)) return CarryRefusal{CarryFault::NotOurs, name};
    if (!seen.insert(name).second) return CarryRefusal{CarryFault::Twice, name};
    // The limit itself passes: 1048576 bytes are accepted, 1048577 refused.
    if (size > kLargestCarriedFile) return CarryRefusal{CarryFault::TooLarge, name};
  }
  if (entries.empty()) return CarryRefusal{CarryFault::Empty, ""};
  return std::nullopt;
}

// A settings file is read as the load reads it: one that cannot be decoded reads as empty.
TIniText SetteiOf(const std::optional<std::string>& bytes) {
  if (!bytes) return TIniText();
  try {
    return TIniText::Parse(*bytes);
  } catch (const cp932::CodecError&) {
    return TIniText();
  }
}

}  // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. A name
// added here also raises the entry limit in NamesAndSizesRefusal.
const std::vector<std::string>& CarriedFileNames() {
  static const std::vector<std::string> names{
      RecordFileName(Level::Easy), SetteiFileName(Level::Easy), RecordFileName(Level::Hard),
      SetteiFileName(Level::Hard), kTuikaMondaiFileName,        std::string(kCollectionFileName)};
  return names;
}

std::optional<CarryRefusal> CarriedEntriesRefusal(const std::vector<CarriedEntry>& entries) {
  std::vector<std::pair<std::string, std::uint64_t>> listed;
  for (const CarriedEntry& e : entries) listed.emplace_back(e.name, e.size);
  return NamesAndSizesRefusal(listed);
}

std::optional<CarryRefusal> CarriedSetRefusal(const std::vector<CarriedFile>& files,
                                              const std::function<std::u16string(int32_t n)>& catalogue,
                                              const std::function<std::optional<std::string>(const std::string& name)>& stored) {
  std::vector<std::pair<std::string, std::uint64_t>> listed;
  for (const CarriedFile& f : files) listed.emplace_back(f.name, f.bytes.size());
  if (auto refusal = NamesAndSizesRefusal(listed)) return refusal;

  // Gives a pointer into files, or null when the set lacks the name; a carried file of zero bytes
  // is still present. Names are unique by now, so the first match is the only one.
  auto carried = [&files](const std::string& name) -> const std::string* {
    for (const CarriedFile& f : files) {
      if (f.name == name) return &f.bytes;
    }
    return nullptr;
  };
  // What the next start reads: the carried file where the set holds one, the stored one elsewhere.
  auto nextStart = [&](const std::string& name) -> std::optional<std::string> {
    if (const std::string* bytes = carried(name)) return *bytes;
    return stored(name);
  };

  if (const std::string* zukan = carried(std::string(kCollectionFileName)); zukan && !IsCollectionFileContent(*zukan)) {
    return CarryRefusal{CarryFault::Collection, std::string(kCollectionFileName)};
  }

  // The extra proverbs the next start's list holds, for the records' extra slots.
  std::vector<std::u16string> jukugo;
  // Filled in step with jukugo: the same index in both belongs to one extra proverb. Both stay
  // empty when neither the set nor the folder has the file.
  std::vector<std::u16string> yomi;
  if (auto tuika = nextStart(kTuikaMondaiFileName)) {
    for (TuikaPair& p : ParseTuikaMondaiLines(SplitLines(cp932::DecodeReplacing(*tuika)))) {
      jukugo.push_back(std::move(p.Jukugo));
      yomi.push_back(std::move(p.Yomi));
    }
  }
  for (Level level : {Level::Easy, Level::Hard}) {
    const std::string* record = carried(RecordFileName(level));
    const std::string* settei = carried(SetteiFileName(level));
    // A level the set leaves out entirely is not judged.
    if (!record && !settei) continue;
    // A record is one saved game with its settings file: one without the other would pair it with
    // another game's.
    if (!record || !settei) {
      // Names the half that did come: a record without its settings file is reported under the
      // record's name.
      return CarryRefusal{CarryFault::Unpaired, record ? RecordFileName(level) : SetteiFileName(level)};
    }
    const TIniText ini = SetteiOf(*settei);
    if (!CheckRecordFile(*record, ReadingsWith(catalogue, ini, jukugo, yomi)).record) {
      return CarryRefusal{CarryFault::Record, RecordFileName(level)};
    }
  }
  return std::nullopt;
}

// Checks nothing itself: names are joined to folder as they stand, so the set must have passed
// CarriedSetRefusal first.
void StoreCarriedSet(const std::vector<CarriedFile>& files, const std::filesystem::path& folder, IFileSystem& fs) {
  std::vector<TFileContent> contents;
  for (const CarriedFile& f : files) contents.push_back(TFileContent{folder / f.name, f.bytes});
  ReplaceFilesAsOne(contents, folder / kCarryJournalFileName, fs);
}

std::vector<CarriedFile> StoredPlayerFiles(const std::filesystem::path& folder, IFileSystem& fs) {
  std::vector<CarriedFile> files;
  for (const std::string& name : CarriedFileNames()) {
    try {
      // Reading one byte past the limit tells a file that is too large from one exactly at it; the
      // larger one is left out. The catch is inside the loop, so one unreadable file does not cost
      // the others.
      if (auto bytes = fs.Read(folder / name, kLargestCarriedFile + 1); bytes && bytes->size() <= kLargestCarriedFile) {
        files.push_back(CarriedFile{name, std::move(*bytes)});
      }
    } catch (const FileError&) {
    }
  }
  return files;
}

}  // namespace numabe
