// Start-up of the main window, the title's fade-in and the release at shutdown.
#include <filesystem>

#include "app/Unit1.h"
#include "text/Utf.h"

namespace numabe {

namespace {
const std::u16string kDataSubfolder = u"/ゆうぐれ木箱堂/NumabeTokagesanData";
}

std::string TForm1::DataFile(const char* name) const { return ToUtf8(DataFolda) + "/" + name; }

void TForm1::FormCreate() {
  const ShownOnReturn shown(*this);
  // The two folders; the data folder is made with its parents when missing.
  Folda = FromUtf8(services_.folders.ExecutableFolder());
  DataFolda = FromUtf8(services_.folders.DocumentsFolder()) + kDataSubfolder;
  {
    std::error_code ignored;
    std::filesystem::path dataPath(ToUtf8(DataFolda));
    if (!std::filesystem::exists(dataPath, ignored)) std::filesystem::create_directories(dataPath, ignored);
  }
  RecoverSavedFiles();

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
  const ShownOnReturn shown(*this);
  if (Title) ImgLogo->SetVisible(true);
}

void TForm1::FormDestroy() {
  services_.speech.Release();
  FhMe = 0;
}

}  // namespace numabe
