// The end of the title screen: the game waits for the player's first question.
#include "app/Unit1.h"

namespace numabe {

void TForm1::OfferResume() {
  services_.pump.ProcessMessages();
  TextMsg->SetText(u"[出題]ボタンを押せば始まります。");
  BtnShutudai->SetEnabled(true);
  BtnTuikaMondai->SetEnabled(true);
  Title = false;
  SeikaiReiHyoji = false;
}

}  // namespace numabe
