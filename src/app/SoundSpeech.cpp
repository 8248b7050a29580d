// Sound effects and speech, both silent while the sound check box is off.
#include "app/Unit1.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {

void TForm1::PlaySoundEffect(GameSound sound) {
  if (CheckBoxSound->Checked()) services_.sound.Play(ToUtf8(Folda) + SoundFile(sound));
}

void TForm1::Speak(const std::string& cp932Notation) {
  // The catalogue's notations are CP932 by construction; bytes that are not say nothing.
  if (auto notation = cp932::TryDecode(cp932Notation)) Speak(*notation);
}

void TForm1::Speak(std::u16string_view notation) {
  if (!CheckBoxSound->Checked()) return;
  // Let the written form just shown be drawn before the thread is taken by the speech.
  services_.pump.ProcessMessages();
  // The game waits for the speech: no timer tick, walk, flight or playback step runs under it,
  // and a click given meanwhile is dropped rather than acted on afterwards, but for 中止.
  {
    scene::SceneHold hold(scene_);
    services_.speech.PlaySync(std::u16string(notation), 100);
  }
  StopIfAskedMeanwhile();
}

void TForm1::StopIfAskedMeanwhile() {
  // Only a stop keeps its meaning once the wait is over: anything else would act on a game the
  // player no longer sees as it was when they clicked.
  if (scene_.TakeHeldClick() == BtnSeikairei && SeikaiIdo) BtnSeikaireiClick(*BtnSeikairei);
}

}  // namespace numabe
