// Reading and writing the collection file as a whole.
#pragma once
#include <filesystem>

#include "store/Collection.h"
#include "store/FileSystem.h"

namespace numabe {

// How the collection file was found by a read.
enum class CollectionFileState {
  Missing,     // no file: the collection starts empty
  Read,        // read whole (lines that are no catalogue reading are ignored)
  Unreadable,  // there is something by that name that could not be read: a folder, a file the
               // player may not read, a read error, a file far larger than any collection
};

// The collection kept in a file; an empty one when the file is missing or unreadable. The state
// says which, so that a caller never overwrites a file it could not read. Never throws.
MetProverbs ReadCollectionFile(const std::filesystem::path& file, CollectionFileState* state = nullptr,
                               IFileSystem& fs = RealFileSystem());

// Replaces the file's content with the collection in one step: a reader, or the next start after a
// crash, finds the old collection or the new one, never a mix. False when the file could not be
// written (missing folder, read-only disk, disk full); the old file is then left as it was and the
// caller reports it. Never throws.
bool WriteCollectionFile(const std::filesystem::path& file, const MetProverbs& met,
                         IFileSystem& fs = RealFileSystem());

}  // namespace numabe
