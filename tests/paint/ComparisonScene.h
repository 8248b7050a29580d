// The one scene both painters paint for their comparison: a game on the test host, past its title,
// with a question just posed and a kana of it in flight, the same on every run and in every build.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "app/Unit1.h"
#include "host/ScriptedEditor.h"
#include "host/ScriptedZukan.h"
#include "host/TestHost.h"
#include "scene/Scene.h"
#include "services/TextMetrics.h"
#include "store/FileSystem.h"

namespace numabe::paint {

// The game's pictures come from dataParent + "Data/..." (each host keeps them in its own place).
class ComparisonFolders : public IFolders {
 public:
  explicit ComparisonFolders(std::string dataParent) : dataParent_(std::move(dataParent)) {}
  std::string ExecutableFolder() override { return dataParent_; }
  std::string DocumentsFolder() override { return docs_.DocumentsFolder(); }

 private:
  std::string dataParent_;
  testhost::TempFolders docs_;  // no saved game: the title ends without a question
};

// The same draws in every build: the standard library's distributions differ between libstdc++ and
// the web's libc++, the generator itself does not.
class ComparisonRandom : public IRandom {
 public:
  void Randomize() override { gen_.seed(2024); }
  int Uniform(int n) override { return n <= 1 ? 0 : static_cast<int>(gen_() % static_cast<uint32_t>(n)); }

 private:
  std::mt19937 gen_{2024};
};

struct ComparisonGame {
  ComparisonGame(std::string dataParent, ITextMetrics& metrics);
  scene::Scene scene{TForm1::kClientWidth, TForm1::kClientHeight};
  testhost::ScriptedDialogs dialogs;
  testhost::FrameEventPump pump{scene.TheClock()};
  ComparisonFolders folders;
  ComparisonRandom random;
  testhost::RecordingSound sound;
  testhost::RecordingSpeech speech;
  testhost::ScriptedEditor editor;
  testhost::ScriptedZukan zukan;
  Services services{dialogs, pump, folders, random, sound, speech, editor, zukan, RealFileSystem()};
  std::unique_ptr<TForm1> form;
};

}  // namespace numabe::paint
