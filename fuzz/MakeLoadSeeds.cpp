// Writes the load fuzzer's seed files: saved games the game itself leaves in play on the test host
// (record, settings file and proverb file joined as fuzz_load reads them). Run by hand:
//   build-fuzz/make_load_seeds fuzz/corpus/fuzz_load
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "host/GameFixture.h"
#include "text/Cp932.h"

using namespace numabe;
using testhost::GameHost;

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The player's proverb file: the free header, then pairs of written form and reading.
std::string ProverbFile() {
  std::u16string text;
  for (int i = 1; i <= 14; ++i) text += u"説明\r\n";
  text += u"猫に小判\r\nねこにこばん\r\n花より団子\r\nはなよりだんご\r\n急がば回れ\r\nいそがばまわれ\r\n";
  return cp932::Encode(text);
}

// Plays a game on the test host as play(form, host) says, saves the easy level and writes the seed.
void Seed(const std::filesystem::path& dir, const char* name, bool withProverbs,
          const std::function<void(TForm1&, GameHost&)>& play) {
  GameHost host(99);
  std::filesystem::create_directories(host.DataFolder());
  if (withProverbs) std::ofstream(host.DataFolder() / "NewTuikamondai.txt", std::ios::binary) << ProverbFile();
  TForm1& f = host.Create();
  host.FinishTitle();
  play(f, host);
  testhost::Probe(f).SaveGame(Level::Easy);
  const std::string seed = Slurp(host.DataFolder() / "record_easy.dat") + "\n====\n" +
                           Slurp(host.DataFolder() / "Settei_Easy.ini") + "\n====\n" +
                           (withProverbs ? ProverbFile() : std::string());
  std::ofstream(dir / name, std::ios::binary) << seed;
}

void Pose(TForm1& f, GameHost& host) {
  testhost::Probe(f).Press("BtnShutudai");
  host.Advance(100);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_load_seeds <corpus folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  Seed(dir, "title_board", false, [](TForm1&, GameHost&) {});
  Seed(dir, "two_kana_eaten", false, [](TForm1& f, GameHost& host) {
    Pose(f, host);
    for (int i = 0; i < 2; ++i) {
      const auto next = host.NextInOrder();
      host.Eat(*next);
    }
  });
  Seed(dir, "larger_board", false, [](TForm1& f, GameHost& host) {
    testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 20; });
    Pose(f, host);
    for (int i = 0; i < 7; ++i) host.Eat(*host.NextInOrder());
  });
  Seed(dir, "question_solved", false, [](TForm1& f, GameHost& host) {
    Pose(f, host);
    host.SolveQuestion();
  });
  Seed(dir, "during_the_playback", false, [](TForm1& f, GameHost& host) {
    Pose(f, host);
    testhost::Probe(f).Press("BtnSeikairei");
    host.AdvanceUntil([&] { return testhost::Game(f).LeafMojiCount <= -3 && testhost::Rules(f).FlyingLeaf < 0; });
  });
  Seed(dir, "game_over_with_kana", false, [](TForm1& f, GameHost& host) {
    Pose(f, host);
    testhost::ChangeState(f, [](TGameState& s) { s.FuseikaiCount = s.RenzokuFuseikaiCount = 4; });
    host.Eat(*host.NextInOrder());
    Pose(f, host);
  });
  Seed(dir, "extra_proverbs", true, [](TForm1& f, GameHost& host) {
    testhost::ChangeState(f, [](TGameState& s) {
      for (int n = 1; n <= kCatalogueSize; ++n) s.ShutudaiSumi[n] = true;
      s.ShutudaiCount = kCatalogueSize;
    });
    Pose(f, host);
    host.Eat(*host.NextInOrder());
  });
  return 0;
}
