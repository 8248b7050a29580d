// The speech service handing the accent plan of each notation to the page's speech.js.
#include "web/WebSpeech.h"

#include <emscripten.h>

#include "sound/AccentPlan.h"
#include "sound/EspeakOutput.h"
#include "sound/SpeechSsml.h"
#include "text/Utf.h"
#include "web/WebSpeechText.h"

namespace numabe::web {
namespace {

// espeak-ng's worker starts (and fetches its megabyte) once the first frame is on the screen.
EM_JS(void, numabe_speech_prepare, (), {
  if (!globalThis.numabeSpeech) return;
  if (globalThis.NumabePage) NumabePage.afterFirstFrame(function() { numabeSpeech.prepare(); });
  else numabeSpeech.prepare();
});

EM_JS(void, numabe_speech_release, (), {
  if (globalThis.numabeSpeech) globalThis.numabeSpeech.release();
});

// Resolves when the speech has ended (or failed); a page without speech.js says nothing.
EM_ASYNC_JS(void, numabe_speech_speak,
            (const char* notation, const char* voiceText, double voiceRate, const char* ssml, int espeakRate,
             int morae),
            {
              if (!globalThis.numabeSpeech) return;
              try {
                await globalThis.numabeSpeech.speak({
                  notation : UTF8ToString(notation),
                  voiceText : UTF8ToString(voiceText),
                  voiceRate : voiceRate,
                  ssml : UTF8ToString(ssml),
                  espeakRate : espeakRate,
                  morae : morae
                });
              } catch (e) {
                console.error('speech failed', e);
              }
            });

}  // namespace

bool WebSpeech::Create() {
  numabe_speech_prepare();
  return true;
}

void WebSpeech::PlaySync(const std::u16string& notation, int speed) {
  // One voice at a time, as on the desktop.
  if (speaking_) return;
  const AccentPlan plan = PlanAccent(notation);
  if (plan.empty()) return;
  const SpeechScript script = ScriptFromPlan(plan);
  speaking_ = true;
  numabe_speech_speak(ToUtf8(notation).c_str(), ToUtf8(VoiceText(plan)).c_str(), VoiceRate(speed), script.ssml.c_str(),
                      EspeakRateFor(speed), MoraCount(plan));
  speaking_ = false;
}

void WebSpeech::Release() { numabe_speech_release(); }

}  // namespace numabe::web
