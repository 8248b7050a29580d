// A whole main window on the test host: scene, recording services, and helpers that click and
// drive the clock as a player would.
#pragma once
#include <memory>
#include <stdexcept>

#include "app/Unit1.h"
#include "host/ScriptedEditor.h"
#include "host/TestHost.h"
#include "scene/Scene.h"

namespace numabe::testhost {

struct GameHost {
  scene::Scene scene{TForm1::kClientWidth, TForm1::kClientHeight};
  ScriptedDialogs dialogs;
  FrameEventPump pump{scene.TheClock()};
  TempFolders folders;
  SeededRandom random;
  RecordingSound sound;
  RecordingSpeech speech;
  ScriptedEditor editor;
  Services services{dialogs, pump, folders, random, sound, speech, editor};
  std::unique_ptr<TForm1> form;

  explicit GameHost(uint32_t seed = 12345) : random(seed) {}

  // Makes the window; files a test wants present at start-up must be written before this.
  TForm1& Create() {
    form = std::make_unique<TForm1>(scene, services);
    form->FormCreate();
    return *form;
  }
  void Advance(int64_t ms) { scene.TheClock().Advance(ms); }

  // Plays the title demonstration to its end (the game then waits for the first question).
  void FinishTitle() {
    for (int i = 0; i < 600 && form->Title; ++i) Advance(100);
    if (form->Title) throw std::runtime_error("the title demonstration did not end within a minute");
  }

  // A mouse click at the centre of c, delivered the way the window delivers one: to the topmost
  // visible, enabled control there that takes clicks (a button's picture stands for its button).
  // So a hidden, disabled or covered control does not get it. Returns the control that took the
  // click, or null.
  scene::Control* ClickCentreOf(const scene::Control& c) {
    return scene.ClickAt(c.AbsoluteX() + c.Width() / 2, c.AbsoluteY() + c.Height() / 2);
  }
  // Clicks the leaf of cell (row, col), leaf index row * 9 + col.
  scene::Control* ClickLeaf(int row, int col) { return ClickCentreOf(*form->Leaf.at(row * 9 + col)); }
  scene::Control* ClickButton(const scene::Button& button) { return ClickCentreOf(button); }
  scene::Control* ClickShutudai() { return ClickButton(*form->BtnShutudai); }
  scene::Control* ClickHint() { return ClickButton(*form->BtnHint); }
  scene::Control* ClickUndo() { return ClickButton(*form->BtnUndo); }
  scene::Control* ClickSeikairei() { return ClickButton(*form->BtnSeikairei); }

  std::filesystem::path DataFolder() const {
    return folders.docsDir / u8"ゆうぐれ木箱堂" / "NumabeTokagesanData";
  }
};

}  // namespace numabe::testhost
