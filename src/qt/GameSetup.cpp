// Builds the game on the Qt host: the main window's scene with real text metrics, real dialogs,
// folders, sound, speech, the editor and the collection window, and the game window driving it.
#include "qt/GameSetup.h"

#include "game/AssetFiles.h"

namespace numabe::qt {

GameSetup::GameSetup(IFolders* folders, ISpeech* speech)
    : scene_(TForm1::kClientWidth, TForm1::kClientHeight),
      window_(QString::fromStdU16String(TForm1::kCaption)),
      dialogs_(window_),
      pump_(window_),
      afterFirstFrame_(std::make_shared<StartGate>()),
      audio_(std::make_shared<SdlAudio>(SdlAudio::Opening::InBackground, std::vector<std::string>{}, afterFirstFrame_)),
      sound_(audio_),
      espeak_(audio_),
      speech_(espeak_, afterFirstFrame_),
      windowSpeech_(window_, speech ? *speech : speech_),
      editor_(&window_),
      zukan_(&window_),
      services_{dialogs_, pump_, folders ? *folders : realFolders_, random_, sound_, windowSpeech_, editor_, zukan_,
                RealFileSystem()} {
  // The background is the largest picture of the first frame: it is decoded while the main window
  // is built and its texts are measured (the fonts' set-up alone takes a few hundredths of a second),
  // not only once the window has its scene.
  window_.Prefetch({TForm1::DesignPicturePath(services_.folders, assets::Background)});
  // Auto-sized texts are measured with the font they are drawn in.
  scene_.SetTextMetrics(&metrics_);
  form_ = std::make_unique<TForm1>(scene_, services_);
}

GameSetup::~GameSetup() {
  // The window lets go of the scene before the main window and the scene go.
  window_.SetScene(nullptr);
}

bool GameSetup::Start() {
  if (!window_.RunHandler([this] { form_->FormCreate(); })) return false;
  window_.SetScene(&scene_);
  window_.SetCanClose([this] { return form_->FormCloseQuery(); });
  window_.SetOnClosed([this] { form_->FormDestroy(); });
  // What the start-up had to tell (the player's proverbs read, a damaged record refused) is shown
  // over the title board once it is on screen, one box after another in the start-up's order. The
  // game stands still until the last is closed: the title demonstration, and the resume question
  // at its end, wait for the player to have read them.
  const bool messages = dialogs_.HasKept();
  if (messages) scene_.Hold();
  window_.SetOnFirstFrame([this, messages, gate = afterFirstFrame_] {
    gate->Open();
    if (!messages) return;
    dialogs_.ShowKept();
    scene_.Release();
  });
  // The audio device rests while nothing plays; a click or key may start a sound, so the device
  // opens again while the button is still down.
  window_.SetOnPress([audio = audio_] { audio->Wake(); });
  return true;
}

}  // namespace numabe::qt
