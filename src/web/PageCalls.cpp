// The calls into the page that wait for it (Asyncify): the engine's stack is kept while the page runs.
#include "web/PageCalls.h"

#include <emscripten.h>

namespace {

// Wraps the page's asynchronous functions so that the engine can call them like plain functions.
// Each call stops the engine until its promise has settled, while the browser goes on handling its
// own events, so page state may have changed when the call returns. The functions in the namespace
// below only pass their arguments on, strings as UTF-8 pointers that the page decodes before it
// waits.
EM_ASYNC_JS(void, numabe_wait_for_page, (double ms), { await NumabePage.wait(ms); });
EM_ASYNC_JS(void, numabe_sleep_on_page, (int ms), { await new Promise((done) => setTimeout(done, ms)); });
EM_ASYNC_JS(void, numabe_prepare_page, (const char* pictures, const char* later), {
  await NumabePage.prepare(UTF8ToString(pictures), UTF8ToString(later));
});
EM_ASYNC_JS(void, numabe_wait_for_pictures, (), { await NumabePage.picturesReady(); });
// Any truthy answer becomes 1 and the rest 0, which StoreFile turns into a bool.
EM_ASYNC_JS(int, numabe_store_file, (const char* path), { return (await NumabePage.store(UTF8ToString(path))) ? 1 : 0; });
EM_ASYNC_JS(int, numabe_rename_stored_file, (const char* from, const char* to), {
  return (await NumabePage.rename(UTF8ToString(from), UTF8ToString(to))) ? 1 : 0;
});

}  // namespace

namespace numabe::web {

void WaitForPage(double ms) { numabe_wait_for_page(ms); }
void SleepOnPage(int ms) { numabe_sleep_on_page(ms); }
void PreparePage(const std::string& pictures, const std::string& laterPictures) {
  numabe_prepare_page(pictures.c_str(), laterPictures.c_str());
}
void WaitForPictures() { numabe_wait_for_pictures(); }
bool StoreFile(const std::string& path) { return numabe_store_file(path.c_str()) != 0; }
bool RenameStoredFile(const std::string& from, const std::string& to) {
  return numabe_rename_stored_file(from.c_str(), to.c_str()) != 0;
}

}  // namespace numabe::web
