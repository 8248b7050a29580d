// The test host: deterministic stand-ins for every service, driven by the test's own clock.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/Clock.h"
#include "services/Dialogs.h"
#include "services/EventPump.h"
#include "services/Folders.h"
#include "services/Random.h"
#include "services/SoundEffects.h"
#include "services/Speech.h"
#include "store/FileSystem.h"

namespace numabe::testhost {

// One scripted answer: true for Yes, false for No, or an Answer (Answer::Cancelled for a question
// closed without one).
struct ScriptedAnswer {
  ScriptedAnswer(bool yes) : answer(yes ? Answer::Yes : Answer::No) {}  // NOLINT: a script reads as {true, false}
  ScriptedAnswer(Answer a) : answer(a) {}                                // NOLINT
  Answer answer;
};

// Answers Yes/No questions from a script (Yes when the script is empty) and records every text.
class ScriptedDialogs : public IDialogs {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  Answer Ask(const std::u16string& text) override;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> questions;
  std::deque<ScriptedAnswer> answers;
};

// The file system the window is given: the real one (the host's temporary folders) unless a test
// puts another in its place, before the window is made or during a game, the way a disk fills up
// or comes back.
class HostFileSystem final : public IFileSystem {
 public:
  void Use(IFileSystem& files) { files_ = &files; }
  std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit) override {
    return files_->Read(file, limit);
  }
  bool IsFile(const std::filesystem::path& file) noexcept override { return files_->IsFile(file); }
  void Write(const std::filesystem::path& file, std::string_view bytes) override { files_->Write(file, bytes); }
  void Flush(const std::filesystem::path& file) override { files_->Flush(file); }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    files_->Rename(from, to);
  }
  void Remove(const std::filesystem::path& file) noexcept override { files_->Remove(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) noexcept override { return files_->List(folder); }
  std::string TimeStamp() override { return files_->TimeStamp(); }

 private:
  IFileSystem* files_ = &RealFileSystem();
};

// Pending events are whatever falls due in the next frame; a sleep is blocked time.
class FrameEventPump : public IEventPump {
 public:
  explicit FrameEventPump(scene::Clock& clock, int frameMs = 10) : clock_(clock), frameMs_(frameMs) {}
  void ProcessMessages() override {
    ++pumps;
    clock_.Advance(frameMs_);
  }
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    clock_.Skip(ms);
  }
  int pumps = 0;
  std::vector<int> sleeps;

 private:
  scene::Clock& clock_;
  int frameMs_;
};

// A fresh temporary executable folder and documents folder, removed afterwards.
class TempFolders : public IFolders {
 public:
  TempFolders();
  ~TempFolders() override;
  std::string ExecutableFolder() override { return exeDir.string() + "/"; }
  std::string DocumentsFolder() override { return docsDir.string(); }
  std::filesystem::path root, exeDir, docsDir;
};

// A fixed seed, so every run draws the same numbers and a failing board can be reproduced.
class SeededRandom : public IRandom {
 public:
  explicit SeededRandom(uint32_t seed = 12345) : seed_(seed), gen_(seed) {}
  void Randomize() override { gen_.seed(seed_); ++randomizes; }
  int Uniform(int n) override { return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }
  int randomizes = 0;

 private:
  uint32_t seed_;
  std::mt19937 gen_;
};

// Hands out the given values in order and records every range asked for; running out of values
// throws, so that a test expecting a fixed sequence of draws cannot loop forever.
class ScriptedRandom : public IRandom {
 public:
  ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
  void Randomize() override {}
  int Uniform(int n) override {
    if (values_.empty()) throw std::runtime_error("scripted random values used up");
    Asked.push_back(n);
    int v = values_.front();
    values_.pop_front();
    return v;
  }
  bool UsedUp() const { return values_.empty(); }

  std::vector<int> Asked;  // n of every Uniform(n), in call order

 private:
  std::deque<int> values_;
};

class RecordingSound : public ISoundEffects {
 public:
  void Play(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> played;
};

class RecordingSpeech : public ISpeech {
 public:
  bool Create() override { ++creates; return true; }
  void PlaySync(const std::u16string& notation, int speed) override {
    spoken.push_back(notation);
    speeds.push_back(speed);
    if (whileSpeaking) whileSpeaking(notation);
  }
  // Runs while the voice would play: a test looks at the game then, or acts as a host that keeps
  // its window alive and passes on time and clicks meanwhile.
  std::function<void(const std::u16string& notation)> whileSpeaking;
  void Release() override { ++releases; }
  int creates = 0;
  int releases = 0;
  std::vector<std::u16string> spoken;
  std::vector<int> speeds;
};

}  // namespace numabe::testhost
