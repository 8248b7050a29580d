// Sound effects in the browser: the game's WAV files played through Web Audio (js/sound.js).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/SoundEffects.h"

namespace numabe::web {

// The page's sound.js does the playing: one effect at a time, a new one cutting off the one still
// playing, as on the desktop. Browsers let a page sound only after the player's first tap, click
// or key; an effect asked for before that plays from where it would have got to, if it would
// still be playing then. A file that is missing or cannot be decoded plays nothing.
class WebSoundEffects final : public ISoundEffects {
 public:
  // pageFolder: the folder that stands for the page's own folder in the game's paths (the
  // executable's folder of WebFolders); a path under it is fetched relative to the page.
  explicit WebSoundEffects(std::string pageFolder) : pageFolder_(std::move(pageFolder)) {}

  // Starts fetching and decoding the files (paths as Play takes them), so that no effect waits
  // for the network when it is first asked for.
  void Preload(const std::vector<std::string>& paths);
  void Play(const std::string& path) override;

  // The URL of a path, relative to the page when it lies under pageFolder.
  std::string UrlOf(const std::string& path) const;

 private:
  std::string pageFolder_;
};

}  // namespace numabe::web
