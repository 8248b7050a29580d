// A whole main window on the test host: scene, recording services, and helpers that click and
// drive the clock as a player would.
#pragma once
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/Unit1.h"
#include "host/Probe.h"
#include "host/ScriptedEditor.h"
#include "host/ScriptedZukan.h"
#include "host/TestHost.h"
#include "scene/Scene.h"

namespace numabe::testhost {

// Builds a situation the way a load does: the window's game as a value, changed by change (given
// a TGameState&), then taken by the window as a whole, views and labels included.
template <class Change>
void ChangeState(TForm1& form, Change change) {
  TGameState state = Game(form);
  change(state);
  Probe(form).InstallState(std::move(state));
}

struct GameHost {
  scene::Scene scene{TForm1::kClientWidth, TForm1::kClientHeight};
  ScriptedDialogs dialogs;
  FrameEventPump pump{scene.TheClock()};
  TempFolders folders;
  SeededRandom random;
  RecordingSound sound;
  RecordingSpeech speech;
  ScriptedEditor editor;
  ScriptedZukan zukan;
  HostFileSystem files;
  Services services{dialogs, pump, folders, random, sound, speech, editor, zukan, files};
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
    for (int i = 0; i < 600 && Looks(*form).Title(); ++i) Advance(100);
    if (Looks(*form).Title()) throw std::runtime_error("the title demonstration did not end within a minute");
  }

  // A mouse click at the centre of c, delivered the way the window delivers one: to the topmost
  // visible, enabled control there that takes clicks (a button's picture stands for its button).
  // So a hidden, disabled or covered control does not get it. Returns the control that took the
  // click, or null.
  scene::Control* ClickCentreOf(const scene::Control& c) {
    return scene.ClickAt(c.AbsoluteX() + c.Width() / 2, c.AbsoluteY() + c.Height() / 2);
  }
  // Clicks the leaf of cell (row, col).
  scene::Control* ClickLeaf(int row, int col) { return ClickCentreOf(Looks(*form).LeafControl(LeafIndex(row, col))); }
  scene::Control* ClickButton(const scene::Button& button) { return ClickCentreOf(button); }
  scene::Control* ClickShutudai() { return ClickButton(Looks(*form).View<scene::Button>("BtnShutudai")); }
  scene::Control* ClickHint() { return ClickButton(Looks(*form).View<scene::Button>("BtnHint")); }
  scene::Control* ClickUndo() { return ClickButton(Looks(*form).View<scene::Button>("BtnUndo")); }
  scene::Control* ClickSeikairei() { return ClickButton(Looks(*form).View<scene::Button>("BtnSeikairei")); }

  // ==== Play: the moves of a question, made with the clicks above ====
  // Clicks at the centre of a button (or any control); true when that control took the click,
  // so false for one that is disabled, hidden or covered.
  bool Click(const scene::Control& control) { return ClickCentreOf(control) == &control; }
  // The same by the control's name ("BtnSeikairei").
  bool Click(std::string_view name) { return Click(Looks(*form).View(name)); }
  scene::Control* ClickCentreOf(std::string_view name) { return ClickCentreOf(Looks(*form).View(name)); }
  // The pictures and sounds beside the test's executable, as an installed game has them.
  void InstallData() {
    std::filesystem::create_directory_symlink(std::filesystem::path(NUMABE_DATA_DIR).parent_path(),
                                              folders.exeDir / "Data");
  }
  // A started game past its title demonstration, with the pictures installed; the recordings of
  // sounds and speech start after the title.
  TForm1& StartGame() {
    InstallData();
    Create();
    FinishTitle();
    sound.played.clear();
    speech.spoken.clear();
    speech.speeds.clear();
    return *form;
  }
  // The snail takes a move: no walk, no kana flying either way.
  bool Ready() const { return Game(*form).Mushi.Ido && !Rules(*form).MushiAutoMove && Rules(*form).FlyingLeaf < 0; }
  // Advances from event to event (timer ticks, animation ends) and stops right after the one that
  // brings the awaited moment, so a test sees the state exactly as that event left it.
  template <class Pred>
  void AdvanceUntil(Pred done, int64_t limitMs = 600000) {
    scene::Clock& clock = scene.TheClock();
    const int64_t end = clock.Now() + limitMs;
    while (!done() && clock.Now() < end) {
      const int64_t due = clock.NextDue();
      Advance(due < 0 ? end - clock.Now() : std::max<int64_t>(1, std::min(due, end) - clock.Now()));
    }
    if (!done()) throw std::runtime_error("the awaited moment did not come");
  }
  void AdvanceUntilReady() { AdvanceUntil([this] { return Ready(); }); }
  void WaitForBadge() { AdvanceUntil([this] { return !Looks(*form).Badge().shown; }); }
  // Lets a playback run to its end.
  void RunPlayback() { AdvanceUntil([this] { return !Game(*form).SeikaiReiHyoji; }); }
  void PoseQuestion() {
    if (!Click(Looks(*form).View<scene::Button>("BtnShutudai")))
      throw std::runtime_error("the question button took no click");
  }
  bool HasKana(int r, int c) const { return !Game(*form).Map[r][c].Moji.empty(); }
  // A kana next to the empty area (the leaves a click is accepted on).
  bool Reachable(int r, int c) const { return HasKana(r, c) && TouchesEmpty(Game(*form).Map, Game(*form).NN, r, c); }
  // The next kana of the order in which the board can be eaten: the proverbs from the last slot
  // down to slot 0, each from its first kana on the board on.
  std::optional<TCellPos> NextInOrder() const {
    std::optional<TCellPos> best;
    for (int r = 0; r < Game(*form).NN; ++r) {
      for (int c = 0; c < Game(*form).NN; ++c) {
        if (!HasKana(r, c)) continue;
        const TMap& m = Game(*form).Map[r][c];
        if (!best) {
          best = TCellPos{r, c};
          continue;
        }
        const TMap& b = Game(*form).Map[best->Tate][best->Yoko];
        if (m.OldMondaiNo > b.OldMondaiNo || (m.OldMondaiNo == b.OldMondaiNo && m.OldMojiNo < b.OldMojiNo)) {
          best = TCellPos{r, c};
        }
      }
    }
    return best;
  }
  // Clicks a kana and lets the snail walk there, eat it and the kana land.
  void Eat(TCellPos cell) {
    if (ClickLeaf(cell.Tate, cell.Yoko) != &Looks(*form).LeafControl(LeafIndex(cell.Tate, cell.Yoko)) ||
        !Rules(*form).MushiAutoMove) {
      throw std::runtime_error("the leaf did not take the click");
    }
    AdvanceUntilReady();
  }
  TCellPos EatNext() {
    auto next = NextInOrder();
    if (!next) throw std::runtime_error("no kana left to eat");
    Eat(*next);
    return *next;
  }
  // Eats the whole board in the order that spells every proverb.
  void SolveQuestion() {
    while (Game(*form).LeafMojiCount > 0) EatNext();
  }
  // Eats the whole board, never the next kana of the order while another one can be reached.
  void FailQuestion() {
    while (Game(*form).LeafMojiCount > 0) {
      const auto next = NextInOrder();
      std::optional<TCellPos> other;
      for (int r = 0; r < Game(*form).NN && !other; ++r) {
        for (int c = 0; c < Game(*form).NN && !other; ++c) {
          if (Reachable(r, c) && !(next && *next == TCellPos{r, c})) other = TCellPos{r, c};
        }
      }
      Eat(other ? *other : *next);
    }
  }
  // ==== end of the play helpers ====

  std::filesystem::path DataFolder() const {
    return folders.docsDir / u8"ゆうぐれ木箱堂" / "NumabeTokagesanData";
  }
};

}  // namespace numabe::testhost
