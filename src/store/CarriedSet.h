// Checking a set of the player's files carried from another computer, and storing a good set as one step.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/CarriedFiles.h"
#include "store/FileSystem.h"

namespace numabe {

// The player's files a carried set may hold, as named in the data folder: the two levels' record
// and settings files, the extra proverbs and the collection.
const std::vector<std::string>& CarriedFileNames();

// The journal that makes the storing of a carried set one step, in the data folder.
inline constexpr const char* kCarryJournalFileName = ".Carry.journal";

// The most bytes any one of the player's files may hold in a carried set; a full collection, the
// largest of them, is about 9 KB.
inline constexpr std::size_t kLargestCarriedFile = 1 << 20;

// Why a zip's listing is refused before anything in it is inflated, or nothing: every entry must
// be one of the player's files by its plain name (no folder, no path), each at most once, and claim
// no more than kLargestCarriedFile bytes.
std::optional<CarryRefusal> CarriedEntriesRefusal(const std::vector<CarriedEntry>& entries);

// Why a set of files read in is refused, or nothing. The names and sizes are judged as in
// CarriedEntriesRefusal, a level's record and settings file come together, and each file is judged
// as the start-up read judges it: a record against its settings file and the extra proverbs the
// next start will have (those of the set, or else the stored file's), the collection file as its
// read takes it. The extra-proverb file and the settings files are taken as any read takes them.
// catalogue gives the reading of built-in proverb n (1..166); stored the bytes of a file in the
// data folder now, or nothing.
std::optional<CarryRefusal> CarriedSetRefusal(const std::vector<CarriedFile>& files,
                                              const std::function<std::u16string(int32_t n)>& catalogue,
                                              const std::function<std::optional<std::string>(const std::string& name)>& stored);

// Replaces the set's files in folder as one step, even against a kill (ReplaceFilesAsOne with the
// carry journal); the player's files the set does not hold stay as they are. Throws FileError.
void StoreCarriedSet(const std::vector<CarriedFile>& files, const std::filesystem::path& folder,
                     IFileSystem& fs = RealFileSystem());

// The player's files in folder now, in the order of CarriedFileNames; a file that is not there, or
// cannot be read, is left out.
std::vector<CarriedFile> StoredPlayerFiles(const std::filesystem::path& folder, IFileSystem& fs = RealFileSystem());

}  // namespace numabe
