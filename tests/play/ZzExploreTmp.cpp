/*
 * Random play in search of a press on the playback button that fails to stop the playback. For
 * each seed, presses and leaf clicks come both from inside the tick callback and between time
 * steps, while a log records the state around each press. A press made while the button shows the
 * stop picture must leave SeikaiIdo false; otherwise the seed fails with its log.
 */
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include "play/PlaySupport.h"
namespace numabe { namespace {
using namespace playtest;
// Cuts the path down to its last "Data/" part; a picture without one gives "own".
std::string Pic(const TForm1& f) { const std::string& p = f.ImgBtnKaito->Picture(); auto a = p.rfind("Data/"); return a == std::string::npos ? "own" : p.substr(a); }
TEST(Explore, StopAlwaysStops) {
  int found = 0;
  for (uint32_t seed = 1; seed < 400 && found < 3; ++seed) {
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    std::mt19937 gen(seed);
    std::ostringstream log;
    TickRecorder rec; rec.Attach(*host);
    bool bad = false;
    auto press = [&](const char* where) {
      const bool wasStop = Pic(f) == "Data/stop.png";
      const bool wasIdo = f.SeikaiIdo;
      log << "t=" << host->scene.TheClock().Now() << " press(" << where << ") pic=" << Pic(f) << " ido=" << wasIdo << " hyoji=" << f.SeikaiReiHyoji
          << " badge=" << f.RectGetScore->Visible() << " fly=" << f.FlyingLeaf << " pend=" << f.SeikaireiPending << " auto=" << f.MushiAutoMove << "\n";
      host->Click(*f.BtnSeikairei);
      log << "   -> pic=" << Pic(f) << " ido=" << f.SeikaiIdo << " hyoji=" << f.SeikaiReiHyoji << "\n";
      if (wasStop && f.SeikaiIdo) bad = true;
    };
    // A tick presses with chance 1/6 and otherwise clicks a leaf with chance 5/6 x 1/5, also 1/6.
    rec.onTick = [&](int) { if (gen() % 6 == 0) press("tick"); else if (gen() % 5 == 0) { auto t = host->NextInOrder(); if (t) { log << "leaf\n"; host->ClickLeaf(t->Tate, t->Yoko);} } };
    for (int step = 0; step < 60 && !bad; ++step) {
      // Steps last 10 to 309 ms.
      host->Advance(10 + gen() % 300);
      if (gen() % 3 == 0) press("top");
      if (gen() % 4 == 0) { auto t = host->NextInOrder(); if (t) { log << "leaf top\n"; host->ClickLeaf(t->Tate, t->Yoko);} }
      if (!f.SeikaiReiHyoji && f.LeafMojiCount == 0 && gen() % 3 == 0) { log << "shutudai\n"; host->Click(*f.BtnShutudai); }
    }
    if (bad) { ++found; ADD_FAILURE() << "seed " << seed << "\n" << log.str(); }
  }
}
}}
