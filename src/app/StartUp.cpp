// Start-up of the main window, the title's fade-in and the release at shutdown.
#include <filesystem>

#include "app/Unit1.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {

namespace {
const std::u16string kDataSubfolder = u"/ゆうぐれ木箱堂/NumabeTokagesanData";
}

std::string TForm1::DataFile(const char* name) const { return ToUtf8(DataFolda) + "/" + name; }

void TForm1::FormCreate() {
  // The two folders; the data folder is made with its parents when missing.
  Folda = FromUtf8(services_.folders.ExecutableFolder());
  DataFolda = FromUtf8(services_.folders.DocumentsFolder()) + kDataSubfolder;
  {
    std::error_code ignored;
    std::filesystem::path dataPath(ToUtf8(DataFolda));
    if (!std::filesystem::exists(dataPath, ignored)) std::filesystem::create_directories(dataPath, ignored);
  }

  // The score badge flies from where it is designed to the score panel.
  FloatAniGetScore_X->StartValue = RectGetScore->X();
  FloatAniGetScore_Y->StartValue = RectGetScore->Y();
  FloatAniGetScore_X->StopValue = Rectangle2->X();
  FloatAniGetScore_Y->StopValue = Rectangle2->Y();

  // The leaf template is one ninth of the board; the leaves copy it.
  Image1->SetSize(RectLeafs->Width() / 9, RectLeafs->Height() / 9);
  CreateLeafViews();
  Image1->SetVisible(false);
  RectTokagesan_R->SetSize(Image1->Width(), Image1->Height());
  RectTokagesan_L->SetSize(Image1->Width(), Image1->Height());
  RectTokagesan_L->SetX(Leaf[0]->X());
  RectTokagesan_L->SetY(Leaf[0]->Y());
  RectTokagesan_L->BringToFront();
  Cursor.Create();

  // The proverbs, the player's own proverbs and the saved records.
  FillCatalogue();
  ReadTuikaMondai();
  ReadZukan();
  ReadSavedRecords();

  // Speech and the one random source.
  FhMe = services_.speech.Create() ? 1u : 0u;
  services_.random.Randomize();

  // The title question, then the walking clock, whose first tick starts the title demonstration.
  Title = true;
  MakeMondai();
  ConnectEvents();
  Timer1->SetEnabled(true);
}

void TForm1::FloatAniTitleFinish(scene::Animation&) {
  if (Title) ImgLogo->SetVisible(true);
}

void TForm1::FormDestroy() {
  services_.speech.Release();
  FhMe = 0;
}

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
  // and a click given meanwhile is dropped rather than acted on afterwards.
  scene::SceneHold hold(scene_);
  services_.speech.PlaySync(std::u16string(notation), 100);
}

}  // namespace numabe
