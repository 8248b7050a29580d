// Where the game's files live on this machine.
#pragma once
#include <string>

namespace numabe {

class IFolders {
 public:
  virtual ~IFolders() = default;
  // Folder of the running executable, UTF-8, ending in '/'. The Data folder lies in it.
  virtual std::string ExecutableFolder() = 0;
  // The user's documents folder, UTF-8, without a trailing '/'; empty when unknown.
  virtual std::string DocumentsFolder() = 0;
};

}  // namespace numabe
