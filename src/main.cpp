// Program entry: wires the main window to the Qt host, real sound and real speech, and runs it.
#include <QApplication>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <memory>

#include "app/Unit1.h"
#include "qt/EditorDialog.h"
#include "qt/GameWindow.h"
#include "qt/QtServices.h"
#include "qt/QtTextMetrics.h"
#include "scene/Scene.h"
#include "sound/EspeakSpeech.h"
#include "sound/SdlAudio.h"
#include "sound/SdlSoundEffects.h"

namespace {

// A polite stop from outside (logout, kill) closes the window the normal way.
std::atomic<bool> g_stopRequested{false};
extern "C" void RequestStop(int) { g_stopRequested = true; }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("NumabeTokagesan"));

  using namespace numabe;
  scene::Scene scene(TForm1::kClientWidth, TForm1::kClientHeight);
  qt::QtTextMetrics metrics;
  scene.SetTextMetrics(&metrics);

  qt::GameWindow window(QString::fromStdU16String(TForm1::kCaption));
  qt::QtDialogs dialogs(window);
  qt::QtEventPump pump(window);
  qt::QtFolders folders;
  qt::ClockRandom random;
  auto audio = std::make_shared<SdlAudio>();
  SdlSoundEffects sound(audio);
  EspeakSpeech speech(audio);
  qt::EditorDialog editor(&window);
  Services services{dialogs, pump, folders, random, sound, speech, editor};

  TForm1 form(scene, services);
  bool created = window.RunHandler([&] { form.FormCreate(); });
  if (!created) return 1;
  window.SetScene(&scene);
  window.SetCanClose([] { return true; });
  window.SetOnClosed([&] { form.FormDestroy(); });

  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  QTimer stopWatch;
  QObject::connect(&stopWatch, &QTimer::timeout, [&] {
    if (g_stopRequested.exchange(false)) window.close();
  });
  stopWatch.start(100);

  window.show();
  return app.exec();
}
