// Shared pieces of the play scenarios: sound counting, seeds with a wanted board, tick recording.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/GameFixture.h"
#include "host/Probe.h"
#include "text/Utf.h"

namespace numabe::playtest {

using testhost::ChangeState;
using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

// How often a sound effect has been played so far.
inline int Plays(const GameHost& host, GameSound sound) {
  const std::string file = SoundFile(sound);
  return static_cast<int>(std::count_if(host.sound.played.begin(), host.sound.played.end(),
                                         [&](const std::string& p) { return p.ends_with(file); }));
}

// The picture ImgTitle shows, by its file under the executable's folder ("" when hidden).
inline std::string ShownPicture(const GameHost& host) {
  const TForm1& f = *host.form;
  if (!Looks(f).Shown().title) return "";
  const std::string& path = Looks(f).View<scene::Image>("ImgTitle").Picture();
  const auto at = path.rfind("Data/");
  return at == std::string::npos ? path : path.substr(at);
}

// Puts the radio buttons on the hard level without a level switch, as a loaded hard game does:
// the game on the board simply continues on the hard level.
inline void SelectHardLevelQuietly(TForm1& f) {
  testhost::Probe(f).WhileLoading([&f] { Probe(f).Use<scene::RadioButton>("RadioButtonHard").SetChecked(true); });
}

// A started game whose first question (posed with the question button) satisfies want. Seeds are
// tried in order from 1, so a test always gets the same board. before prepares the game after the
// title: given a TGameState&, it changes the game's state, which the window takes as a whole as a
// load does; given the window (TForm1&), it acts on the window, e.g. choosing the level.
template <class Before>
std::unique_ptr<GameHost> GameWithFirstQuestion(const std::function<bool(const TForm1&)>& want, Before before) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    auto host = std::make_unique<GameHost>(seed);
    TForm1& f = host->StartGame();
    if constexpr (std::is_invocable_v<Before&, TGameState&>) {
      ChangeState(f, before);
    } else {
      before(f);
    }
    host->PoseQuestion();
    if (want(f)) return host;
  }
  throw std::runtime_error("no seed below 200 gives the wanted question");
}

inline std::unique_ptr<GameHost> GameWithFirstQuestion(const std::function<bool(const TForm1&)>& want) {
  return GameWithFirstQuestion(want, [](TForm1&) {});
}

inline std::unique_ptr<GameHost> GameWithFirstQuestion() {
  return GameWithFirstQuestion([](const TForm1&) { return true; });
}

// The cell at (row, column); a function, as not every compiler builds an aggregate from parentheses.
inline TCellPos At(int32_t row, int32_t col) { return TCellPos{row, col}; }

// Counts the kana lying on the board.
inline int KanaOnBoard(const TForm1& f) {
  int n = 0;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c) n += Game(f).Map[r][c].Moji.empty() ? 0 : 1;
  return n;
}

// What the walking clock saw at each of its ticks, recorded around the game's own handler.
struct Tick {
  int64_t at;
  TCellPos snailBefore;
  TCellPos snailAfter;
  bool badgeVisible;
  int hokoBefore;
  int hokoAfter = 0;
  int frameBefore;     // frame of the crawling strip facing the snail's way, before the tick's step
  int frameAfter = 0;  // the same strip's frame after it
};

struct TickRecorder {
  std::vector<Tick> ticks;
  // Extra work a test does at a tick, before the game's handler (e.g. a click inside a wait).
  std::function<void(int tickNo)> onTick;

  void Attach(GameHost& host) {
    TForm1& f = *host.form;
    auto game = Looks(f).Timer1().OnTimer;
    Probe(f).Writable(Looks(f).Timer1()).OnTimer = [this, &host, &f, game](scene::Timer& t) {
      const int no = static_cast<int>(ticks.size());
      const int hoko = Game(f).Mushi.Hoko;
      ticks.push_back({host.scene.TheClock().Now(),
                       {Game(f).Mushi.Tate, Game(f).Mushi.Yoko},
                       {},
                       Looks(f).Badge().shown,
                       hoko,
                       0,
                       (hoko == 0 ? &Looks(f).View<scene::Rectangle>("RectTokagesan_R")
                                  : &Looks(f).View<scene::Rectangle>("RectTokagesan_L"))
                           ->FrameIndex()});
      if (onTick) onTick(no);
      game(t);
      Tick& done = ticks[no];
      done.snailAfter = {Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
      done.hokoAfter = Game(f).Mushi.Hoko;
      done.frameAfter = (done.hokoAfter == 0 ? &Looks(f).View<scene::Rectangle>("RectTokagesan_R")
                                             : &Looks(f).View<scene::Rectangle>("RectTokagesan_L"))
                            ->FrameIndex();
    };
  }
  bool Moved(const Tick& t) const { return !(t.snailBefore == t.snailAfter); }
};

inline std::string U8(const std::u16string& s) { return ToUtf8(s); }

}  // namespace numabe::playtest
