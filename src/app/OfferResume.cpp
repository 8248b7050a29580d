// The end of the title screen: the offer to go on with the last saved game.
#include "app/Unit1.h"

namespace numabe {

void TForm1::OfferResume() {
  services_.pump.ProcessMessages();
  // A refused record counts as no saved game.
  const bool easy = !RecordRefused_Easy && services_.files.IsFile(RecordFile(Level::Easy));
  const bool hard = !RecordRefused_Hard && services_.files.IsFile(RecordFile(Level::Hard));
  // A game cleared at 30 goes on to the genius level; one cleared at 35 is over.
  auto worthResuming = [](bool exists, const TDataRec& rec) {
    return exists && (!rec.GameClear || rec.SeikaiCount == 30);
  };
  bool loading = false;
  if ((worthResuming(easy, DataRec_Easy) || worthResuming(hard, DataRec_Hard)) &&
      services_.dialogs.Confirm(u"前回の続きからゲームを始めますか？")) {
    // The title's playback is over. The load decides the rest by the rule of every load path: a
    // game saved during its own example playback waits for the next question.
    // The title ends before the load, so the labels show the loaded game as in play.
    loading = true;
    SeikaiReiHyoji = false;
    Title = false;
    LoadGame(easy ? Level::Easy : Level::Hard);
  } else {
    TextMsg->SetText(u"[出題]ボタンを押せば始まります。");
  }
  BtnShutudai->SetEnabled(true);
  BtnTuikaMondai->SetEnabled(true);
  Title = false;
  if (!loading) SeikaiReiHyoji = false;
}

}  // namespace numabe
