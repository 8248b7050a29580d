// The sound-effect service handing each effect to the page's sound.js.
#include "web/WebSound.h"

#include <emscripten.h>

namespace numabe::web {
namespace {

// A page without sound.js (or a browser without Web Audio) stays silent, as the desktop does
// without an audio device.
EM_JS(void, numabe_sound_play, (const char* path), {
  if (globalThis.numabeSound) globalThis.numabeSound.play(UTF8ToString(path));
});

// Fetched and decoded once the first frame is on the screen, which they would only delay.
EM_JS(void, numabe_sound_preload, (const char* path), {
  if (!globalThis.numabeSound) return;
  const url = UTF8ToString(path);
  if (globalThis.NumabePage) NumabePage.afterFirstFrame(function() { numabeSound.preload(url); });
  else numabeSound.preload(url);
});

}  // namespace

std::string WebSoundEffects::UrlOf(const std::string& path) const {
  if (!pageFolder_.empty() && path.starts_with(pageFolder_)) return path.substr(pageFolder_.size());
  return path;
}

void WebSoundEffects::Preload(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) numabe_sound_preload(UrlOf(path).c_str());
}

void WebSoundEffects::Play(const std::string& path) {
  if (!path.empty()) numabe_sound_play(UrlOf(path).c_str());
}

}  // namespace numabe::web
