// Replacing a file's whole content so that it holds either the old bytes or the new ones, never a mix.
#pragma once
#include <string>
#include <string_view>

namespace numabe {

// Writes bytes to a temporary file in the target's folder, flushes it to the disk and renames it
// over path (UTF-8). Returns false when any step fails; the old file is then left as it was and
// no temporary file stays behind. A new file gets the usual permissions (0666 less the umask); a
// replaced one keeps its own.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace numabe
