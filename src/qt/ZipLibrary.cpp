// Loading libzip's function table with dlopen, once per library name.
#include "qt/ZipLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace numabe::qt {
namespace {

std::unique_ptr<ZipFunctions> Loaded(const std::string& library) {
  auto table = std::make_unique<ZipFunctions>();
  // Every function is bound now, so a library that cannot be used fails here, not mid-call; local,
  // so its names stand in for no other library's.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = dlerror();
    table->failure = message != nullptr ? message : library;
    return table;
  }
  const auto find = [&](auto& function, const char* name) {
    if (!table->failure.empty()) return;
    dlerror();
    void* found = dlsym(handle, name);
    if (found == nullptr) {
      const char* message = dlerror();
      table->failure = message != nullptr ? message : name;
      return;
    }
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(found);
  };
#define NUMABE_FIND_ZIP_FUNCTION(name) find(table->name, #name);
  NUMABE_ZIP_FUNCTIONS(NUMABE_FIND_ZIP_FUNCTION)
#undef NUMABE_FIND_ZIP_FUNCTION
  if (!table->failure.empty()) {
    const std::string failure = table->failure;
    dlclose(handle);  // nothing from it was ever called
    table = std::make_unique<ZipFunctions>();
    table->failure = failure;
  }
  return table;
}

}  // namespace

const ZipFunctions& LoadZip(const std::string& library) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<ZipFunctions>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  auto& table = tables[library];
  if (!table) table = Loaded(library);
  return *table;
}

const ZipFunctions& Zip() {
  const ZipFunctions& zip = LoadZip();
  if (!zip.IsLoaded()) {
    throw std::runtime_error("zip ファイルを扱うライブラリ（" + std::string(kZipLibrary) +
                             "）を読み込めませんでした。ゲームを入れ直してください。\n" + zip.failure);
  }
  return zip;
}

}  // namespace numabe::qt
