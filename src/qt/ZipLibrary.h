// libzip loaded at run time, on first use, instead of linked: linked, the dynamic loader would map
// it and the cryptography and compression libraries it pulls in (libcrypto among them) before
// main, on the thread that then builds the window, for files a player carries only now and then.
//
// libzip's own header still gives every type and constant; the table below holds a pointer of
// each function's own type, so a call reads `zip.zip_fopen_index(...)`.
#pragma once
#include <zip.h>

#include <string>
#include <vector>

namespace numabe::qt {

// The file name (soname) of the installed library, as the dynamic loader looks it up.
inline constexpr const char* kZipLibrary = "libzip.so.4";

// Every function of libzip the game calls, each named once.
#define NUMABE_ZIP_FUNCTIONS(X)                                                                        \
  X(zip_close) X(zip_discard) X(zip_error_init) X(zip_fclose) X(zip_file_add) X(zip_fopen_index)       \
  X(zip_fread) X(zip_get_num_entries) X(zip_open_from_source) X(zip_source_buffer)                    \
  X(zip_source_buffer_create) X(zip_source_close) X(zip_source_free) X(zip_source_keep)               \
  X(zip_source_open) X(zip_source_read) X(zip_source_stat) X(zip_stat_index) X(zip_stat_init)

#define NUMABE_DECLARE_ZIP_FUNCTION(name) decltype(&::name) name = nullptr;

// A table is complete or it is not used: a library or a function that could not be loaded leaves
// failure set (dlerror's message) and the table counts as missing, however many were found.
struct ZipFunctions {
  NUMABE_ZIP_FUNCTIONS(NUMABE_DECLARE_ZIP_FUNCTION)
  std::string failure;
  bool IsLoaded() const { return failure.empty(); }
};

#undef NUMABE_DECLARE_ZIP_FUNCTION

// The table loaded from the library at the given name or path. The first call for a name loads
// it; later calls, from any thread, return the same table, which lives as long as the process.
const ZipFunctions& LoadZip(const std::string& library = kZipLibrary);

// The installed library's table; throws std::runtime_error with a message for the player when it
// cannot be loaded.
const ZipFunctions& Zip();

}  // namespace numabe::qt
