// Reading and writing the collection file as a whole.
#pragma once
#include <filesystem>

#include "store/Collection.h"

namespace numabe {

// The collection kept in a file. A missing, unreadable or oversized file (a folder, a file far
// larger than any collection) gives an empty collection. Never throws.
MetProverbs ReadCollectionFile(const std::filesystem::path& file);

// Replaces the file's content with the collection in one step: a reader, or the next start after a
// crash, finds the old collection or the new one, never a mix. False when the file could not be
// written (missing folder, read-only disk, disk full); the old file is then left as it was and the
// caller reports it. Never throws.
bool WriteCollectionFile(const std::filesystem::path& file, const MetProverbs& met);

}  // namespace numabe
