// Fuzzes the whole load path of a saved game: the easy level's record file, its settings file and
// the player's proverb file are put in a fresh data folder, the game starts on the test host, and
// the offer to resume at the end of the title is accepted. For every pair that is taken:
// the game keeps the rules of play after the load (and after an undo the load kept), and the
// example playback from the loaded state ends on an empty board with those rules still kept.
//
// Input: the record file's bytes, then the settings file's, then the proverb file's, each part
// ended by the separator below (a missing part is an empty file; no proverb file when its part
// is empty).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "host/GameFixture.h"
#include "play/GameInvariants.h"

using namespace numabe;
using fuzz::Require;

namespace {

constexpr std::string_view kSeparator = "\n====\n";

std::vector<std::string> Parts(std::string_view bytes) {
  std::vector<std::string> parts;
  while (parts.size() < 2) {
    const std::size_t at = bytes.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(bytes.substr(0, at));
    bytes.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(bytes);
  parts.resize(3);
  return parts;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void RequireRulesKept(const TForm1& f, const char* when) {
  const std::string broken = playtest::BrokenInvariant(f);
  if (broken.empty()) return;
  std::fprintf(stderr, "%s: %s\n", when, broken.c_str());
  Require(false, "the rules of play hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> part = Parts(fuzz::AsBytes(data, size));
  testhost::GameHost host;
  Write(host.DataFolder() / "record_easy.dat", part[0]);
  Write(host.DataFolder() / "Settei_Easy.ini", part[1]);
  if (!part[2].empty()) Write(host.DataFolder() / "NewTuikamondai.txt", part[2]);

  TForm1& f = host.Create();
  host.FinishTitle();
  // Only a record that was taken is offered (answered Yes by the scripted dialogs) and loaded.
  if (host.dialogs.questions.empty() || testhost::Looks(f).RecordRefused(Level::Easy)) return 0;
  RequireRulesKept(f, "after the load");

  // An undo kept through the load takes the last kana back as it would have before the save.
  if (testhost::Looks(f).Enabled().undo) {
    const int kana = playtest::KanaOnBoard(f);
    Require(host.Click("BtnUndo"), "the undo button takes a click");
    try {
      host.AdvanceUntilReady();
    } catch (const std::runtime_error&) {
      Require(false, "the undone kana lands");
    }
    Require(playtest::KanaOnBoard(f) == kana + 1, "the undone kana is back on the board");
    RequireRulesKept(f, "after an undo");
  }

  if (!testhost::Looks(f).Enabled().seikairei) return 0;  // the loaded game waits for its next question
  testhost::Probe(f).Press("BtnSeikairei");
  try {
    host.AdvanceUntil(
        [&] {
          return !testhost::Game(f).SeikaiReiHyoji && !testhost::Rules(f).SeikaiIdo &&
                 testhost::Rules(f).FlyingLeaf < 0;
        },
        3600000);
  } catch (const std::runtime_error&) {
    Require(false, "the example playback ends");
  }
  Require(playtest::KanaOnBoard(f) == 0, "the example playback ends on an empty board");
  RequireRulesKept(f, "after the example playback");
  return 0;
}
