// Where the game's files live on this machine.
#pragma once
#include <string>

namespace numabe {

class IFolders {
 public:
  virtual ~IFolders() = default;
  // The folder that holds the game's Data folder, UTF-8, ending in '/': the executable's own
  // folder in the build tree, the installed share folder once installed.
  virtual std::string ExecutableFolder() = 0;
  // The user's documents folder, UTF-8, without a trailing '/'; empty when unknown.
  virtual std::string DocumentsFolder() = 0;
};

}  // namespace numabe
