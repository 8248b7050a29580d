// Program entry of the browser host: loads what the page needs, builds the game on the page's
// services and runs it on the canvas until the page goes.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "app/Unit1.h"
#include "game/AssetFiles.h"
#include "scene/Scene.h"
#include <emscripten.h>

#include "text/Utf.h"
#include "web/GameReport.h"
#include "web/BrowserFileSystem.h"
#include "web/PageCalls.h"
#include "web/WebHost.h"
#include "web/WebServices.h"
#include "web/WebSound.h"
#include "web/WebSpeech.h"

namespace {

using namespace numabe;

// Told once at start-up when the browser keeps no files for the page (a private window, storage
// refused): the game goes on, and each save that fails says so as on the desktop.
const std::u16string kStorageRefused =
    u"このブラウザーはゲームの記録を保存できません。記録を残さずに遊びます。";

// The pictures named, one a line, with the larger ones for dense screens where the game has them.
std::string PictureList(web::WebFolders& folders, std::initializer_list<const char*> pictures) {
  std::string list;
  for (const char* p : pictures) {
    const std::string path = folders.ExecutableFolder() + p;
    list += path + '\n';
    const size_t dot = path.find_last_of('.');
    list += path.substr(0, dot) + "@2x" + path.substr(dot) + '\n';
  }
  return list;
}

// The pictures of the window and the title, which the first frame shows.
std::string FirstPictures(web::WebFolders& folders) {
  return PictureList(folders, {assets::Background, assets::Leaf, assets::SnailLeft, assets::SnailRight,
                               assets::BtnShutudai, assets::BtnHint, assets::BtnUndo, assets::BtnSeikairei,
                               assets::BtnStop, assets::BtnTuikaMondai, assets::BtnZukan, assets::Title, assets::Logo});
}

// The verdicts and the ends of a game, shown only once a question has been answered.
std::string LaterPictures(web::WebFolders& folders) {
  return PictureList(folders, {assets::PicSeikai, assets::PicKanzen, assets::PicFuseikai, assets::PicGameOver,
                               assets::PicGameClear, assets::PicNewRecord, assets::PicTensai});
}

struct WebGame {
  web::WebHost host;
  web::WebTextMetrics metrics;
  scene::Scene scene{TForm1::kClientWidth, TForm1::kClientHeight};
  web::WebDialogs dialogs{host, TForm1::kCaption};
  web::WebEventPump pump{host};
  web::WebFolders folders;
  web::WebRandom random;
  web::WebSoundEffects sound{folders.ExecutableFolder()};
  web::WebSpeech voice;
  web::HeldInputSpeech speech{host, voice};
  web::WebEditor editor{host};
  web::WebZukan zukan{host};
  web::BrowserFileSystem files;
  Services services{dialogs, pump, folders, random, sound, speech, editor, zukan, files};
  std::unique_ptr<TForm1> form;
};

WebGame& Game() {
  static WebGame game;
  return game;
}

}  // namespace

// What the page shows of the game, for the browser tests (NumabePage.report()).
extern "C" EMSCRIPTEN_KEEPALIVE const char* numabe_report() {
  static std::string report;
  WebGame& game = Game();
  report = game.form ? web::GameReport(*game.form, game.host.FocusedControl(), game.host.Idle()) : std::string("{}");
  return report.c_str();
}

namespace {

// The sound effects, fetched and decoded while the title is shown.
std::vector<std::string> SoundList(web::WebFolders& folders) {
  std::vector<std::string> list;
  for (const char* s : {assets::SndMojiIdo, assets::SndKanzen, assets::SndSeikai, assets::SndGameClear,
                        assets::SndFuseikai, assets::SndGameOver, assets::SndShutudai})
    list.push_back(folders.ExecutableFolder() + s);
  return list;
}

}  // namespace

int main() {
  WebGame& game = Game();
  web::PreparePage(FirstPictures(game.folders), LaterPictures(game.folders));
  game.sound.Preload(SoundList(game.folders));
  game.scene.SetTextMetrics(&game.metrics);
  game.form = std::make_unique<TForm1>(game.scene, game.services);
  game.host.SetErrorReport([&game](const std::string& what) { game.dialogs.ShowMessage(FromUtf8(what)); });
  if (numabe_storage_available() == 0) game.dialogs.ShowMessage(kStorageRefused);
  const bool started = game.host.RunHandler([&game] { game.form->FormCreate(); });
  game.host.SetScene(&game.scene);
  // The pictures decode while the game starts; the first frame waits for those it shows.
  web::WaitForPictures();
  // The saved game is kept when the page is hidden: a tablet may close the tab without asking.
  if (started) game.host.SetOnHidden([&game] { game.form->FormCloseQuery(); });
  game.host.PaintIfChanged();
  // Messages of the start-up come over the board, once it is there; a failed start-up is told too.
  game.dialogs.ShowKept();
  if (!started) return 1;
  game.host.Run();
}
