// Loading the sound libraries' function tables with dlopen, once per list of libraries.
#include "sound/SoundLibraries.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace numabe {
namespace {

// dlerror's message for the call that just failed.
std::string LastError(const char* fallback) {
  const char* message = dlerror();
  return message != nullptr ? message : fallback;
}

// The libraries of one list, opened in order; failure says why one could not be opened.
struct OpenedLibraries {
  std::vector<void*> handles;
  std::string failure;

  explicit OpenedLibraries(const std::vector<std::string>& names) {
    if (names.empty()) failure = "no library to load";
    for (const std::string& name : names) {
      // Every function is bound now, so a library that cannot be used fails here, not mid-call;
      // local, so its names cannot stand in for another library's.
      void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        failure = LastError(name.c_str());
        return;
      }
      handles.push_back(handle);
    }
  }

  // The function of that name from the first library (or one it depends on) that has it; null,
  // with failure set, when none has.
  void* Find(const char* name) {
    if (!failure.empty()) return nullptr;
    std::string missing = name;
    for (void* handle : handles) {
      dlerror();
      if (void* function = dlsym(handle, name)) return function;
      missing = LastError(name);
    }
    failure = missing;
    return nullptr;
  }

  // Unloads what a failed table opened: nothing from it was ever called.
  void CloseAll() {
    for (void* handle : handles) dlclose(handle);
    handles.clear();
  }
};

// Fills a table for a list of libraries with look_up; a table that misses anything keeps only
// its failure.
template <class Table, class LookUp>
const Table& Cached(const std::vector<std::string>& libraries, LookUp look_up) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, std::unique_ptr<Table>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<Table>& table = tables[libraries];
  if (!table) {
    table = std::make_unique<Table>();
    OpenedLibraries opened(libraries);
    look_up(opened, *table);
    if (!opened.failure.empty()) {
      opened.CloseAll();
      *table = Table{};
      table->failure = opened.failure;
    }
  }
  return *table;
}

#define NUMABE_LOOK_UP(name) table.name = reinterpret_cast<decltype(table.name)>(opened.Find(#name));

}  // namespace

const SdlFunctions& LoadSdl(const std::vector<std::string>& libraries) {
  return Cached<SdlFunctions>(libraries, [](OpenedLibraries& opened, SdlFunctions& table) {
    NUMABE_SDL_FUNCTIONS(NUMABE_LOOK_UP)
  });
}

const EspeakFunctions& LoadEspeak(const std::vector<std::string>& libraries) {
  return Cached<EspeakFunctions>(libraries, [](OpenedLibraries& opened, EspeakFunctions& table) {
    NUMABE_ESPEAK_FUNCTIONS(NUMABE_LOOK_UP)
  });
}

#undef NUMABE_LOOK_UP

}  // namespace numabe
