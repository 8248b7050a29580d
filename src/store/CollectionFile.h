// Reading and writing the collection file as a whole.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "store/Collection.h"
#include "store/FileSystem.h"

namespace numabe {

// How the collection file was found by a read.
enum class CollectionFileState {
  Missing,     // no file: the collection starts empty
  Read,        // read whole (lines that are no catalogue reading count for nothing but are kept)
  Unreadable,  // there is something by that name that could not be read or is not the collection's
               // text: a folder, a file the player may not read, a read error, a file far larger
               // than any collection, a file in another encoding (Shift_JIS, UTF-16) or binary
};

// What a read of the collection file found.
struct CollectionFileContent {
  CollectionFileState state = CollectionFileState::Missing;
  MetProverbs met;   // empty unless Read
  std::string text;  // every byte of the file when Read, to be written back with the new lines
};

// Whether a read takes these bytes as the collection file: the collection's text, and no larger
// than any collection could be.
bool IsCollectionFileContent(std::string_view bytes);

// The collection kept in a file. The state says whether it could be read, so that a caller never
// overwrites a file it could not read. Never throws.
CollectionFileContent ReadCollectionFile(const std::filesystem::path& file, IFileSystem& fs = RealFileSystem());

// Replaces the file's content with text in one step: a reader, or the next start after a crash,
// finds the old text or the new one, never a mix. False when the file could not be written
// (missing folder, read-only disk, disk full); the old file is then left as it was and the caller
// reports it. Never throws.
bool WriteCollectionFile(const std::filesystem::path& file, const std::string& text,
                         IFileSystem& fs = RealFileSystem());

}  // namespace numabe
