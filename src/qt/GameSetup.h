// The program's wiring: the scene, the Qt services, sound, speech, the editor and collection
// dialogs, the main window and the game window that shows it, made and connected in one place for
// the program and for its host tests.
#pragma once
#include <memory>

#include "app/Services.h"
#include "app/Unit1.h"
#include "qt/DialogsOnFirstUse.h"
#include "qt/GameWindow.h"
#include "qt/QtServices.h"
#include "qt/QtTextMetrics.h"
#include "qt/WindowSpeech.h"
#include "scene/Scene.h"
#include "sound/BackgroundSpeech.h"
#include "sound/EspeakSpeech.h"
#include "sound/SdlAudio.h"
#include "sound/SdlSoundEffects.h"

namespace numabe::qt {

class GameSetup {
 public:
  // Makes everything and starts nothing. folders says where the game finds its pictures and keeps
  // its records: the user's real folders when null, temporary ones in a test. speech stands in for
  // the real voice (espeak-ng) when given; either way the game window stays alive while it speaks.
  explicit GameSetup(IFolders* folders = nullptr, ISpeech* speech = nullptr);
  ~GameSetup();
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  // Runs the main window's start-up as a game handler (an exception is reported, not thrown),
  // then shows the scene in the game window and lets closing it shut the game down. False when
  // the start-up failed; the window is then left without a scene.
  bool Start();

  scene::Scene& TheScene() { return scene_; }
  GameWindow& Window() { return window_; }
  TForm1& Form() { return *form_; }
  // The editor and the collection window, null until the game has shown them once.
  const EditorDialog* Editor() const { return editor_.Built(); }
  const ZukanDialog* Zukan() const { return zukan_.Built(); }

 private:
  QtTextMetrics metrics_;
  scene::Scene scene_;
  GameWindow window_;
  QtDialogs dialogs_;
  QtEventPump pump_;
  QtFolders realFolders_;
  ClockRandom random_;
  // The audio device opens and the speech engine loads on worker threads once the window's first
  // frame is on screen, so that neither holds up that frame (nor competes with it for the
  // processor); the first sound or proverb waits for them, or starts them when it comes sooner.
  std::shared_ptr<StartGate> afterFirstFrame_;
  std::shared_ptr<SdlAudio> audio_;
  SdlSoundEffects sound_;
  EspeakSpeech espeak_;
  BackgroundSpeech speech_;
  WindowSpeech windowSpeech_;
  // Built when the game first shows them, so they cost the start-up nothing.
  EditorOnFirstUse editor_;
  ZukanOnFirstUse zukan_;
  Services services_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace numabe::qt
