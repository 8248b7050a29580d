// Which handler answers which event of the main window's components.
#include "app/Unit1.h"

namespace numabe {

// Routes events to the form's methods through lambdas that capture this, so the components must
// exist before it runs and the form must outlive their events.
void TForm1::ConnectEvents() {
  for (int k = 0; k < kLeafViews; ++k) {
    Leaf[k]->OnClick = [this](scene::Control& c) { LeafClick(c); };
    // A flight starts the X and Y animations together but reports its end through Y alone, so
    // MojiIdoFinish runs once per flight.
    FloatAniY[k]->OnFinish = [this](scene::Animation& a) { MojiIdoFinish(a); };
  }
  FloatAniTitle->OnFinish = [this](scene::Animation& a) { FloatAniTitleFinish(a); };
  FloatAniGetScore_Y->OnFinish = [this](scene::Animation& a) { FloatAniGetScore_YFinish(a); };
  // The collection's button follows the question button everywhere.
  BtnShutudai->OnEnabledChange = [this](scene::Control& c) { BtnZukan->SetEnabled(c.Enabled()); };
  Timer1->OnTimer = [this](scene::Timer& t) { Timer1Timer(t); };
  BtnShutudai->OnClick = [this](scene::Control& c) { BtnShutudaiClick(c); };
  BtnHint->OnClick = [this](scene::Control& c) { BtnHintClick(c); };
  BtnUndo->OnClick = [this](scene::Control& c) { BtnUndoClick(c); };
  BtnSeikairei->OnClick = [this](scene::Control& c) { BtnSeikaireiClick(c); };
  BtnTuikaMondai->OnClick = [this](scene::Control&) { BtnTuikaMondaiClick(); };
  BtnKikinaoshi->OnClick = [this](scene::Control& c) { BtnKikinaoshiClick(c); };
  BtnZukan->OnClick = [this](scene::Control&) { BtnZukanClick(); };
  CheckBoxTensai->OnChange = [this](scene::Toggle& t) { CheckBoxTensaiChange(t); };
  // One button of the pair is enough: the handler reads its state both ways, checked for easy and
  // unchecked for hard.
  RadioButtonEasy->OnChange = [this](scene::Toggle& t) { RadioButtonEasyChange(t); };
}

}  // namespace numabe
