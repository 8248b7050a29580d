// Japanese speech in the browser: the browser's own Japanese voice, or espeak-ng built for the web.
#pragma once
#include <string>

#include "services/Speech.h"

namespace numabe::web {

// The page's speech.js does the speaking; PlaySync waits for its end through Asyncify, so the
// engine waits as it does on the desktop while the page keeps painting.
//  - With a Japanese voice of the browser's (speechSynthesis), it speaks VoiceText of the
//    notation's accent plan.
//  - Without one, or when that voice fails or may not speak yet (browsers let a page speak only
//    after the player's first tap, click or key), espeak-ng in a worker speaks the same SSML
//    accent plan as the desktop (ScriptFromPlan), through Web Audio. Asked before the first tap,
//    the game waits as long as the speech lasts, and a tap meanwhile lets the rest be heard.
// A proverb is silent only when neither can speak at all.
class WebSpeech final : public ISpeech {
 public:
  // Starts looking for the browser's voices and loading espeak-ng in its worker; true, as
  // whether a voice can speak shows only at the first proverb.
  bool Create() override;
  void PlaySync(const std::u16string& notation, int speed) override;
  void Release() override;

 private:
  bool speaking_ = false;
};

}  // namespace numabe::web
