// Speech whose engine loads on a worker thread: what is asked before the load ends still speaks.
#include "sound/BackgroundSpeech.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SoundTestSupport.h"
#include "sound/EspeakSpeech.h"
#include "sound/SdlAudio.h"

namespace numabe {
namespace {

using namespace std::chrono_literals;

// A speech whose Create waits for the test to let it finish, and notes where and what it was asked.
class GatedSpeech : public ISpeech {
 public:
  explicit GatedSpeech(bool loads = true) : loads_(loads), gate_(opened_.get_future().share()) {}

  void Open() { opened_.set_value(); }

  bool Create() override {
    asked = true;
    createdOn = std::this_thread::get_id();
    gate_.wait();
    return loads_;
  }
  void PlaySync(const std::u16string& notation, int) override { spoken.push_back(notation); }
  void Release() override { ++releases; }

  std::atomic<bool> asked{false};
  std::thread::id createdOn;
  std::vector<std::u16string> spoken;
  int releases = 0;

 private:
  bool loads_;
  std::promise<void> opened_;
  std::shared_future<void> gate_;
};

// Lets the gated load finish a little later, from another thread, as a slow engine would.
std::thread OpenLater(GatedSpeech& inner) {
  return std::thread([&inner] {
    std::this_thread::sleep_for(50ms);
    inner.Open();
  });
}

TEST(BackgroundSpeech, CreateReturnsAtOnceAndAProverbAskedDuringTheLoadIsSpokenAfterIt) {
  GatedSpeech inner;
  BackgroundSpeech speech(inner);
  EXPECT_TRUE(speech.Create());  // the gate is still shut: a load on this thread would hang here
  std::thread opener = OpenLater(inner);
  speech.PlaySync(u"ぬまべのとかげさん", 100);
  opener.join();
  EXPECT_NE(inner.createdOn, std::this_thread::get_id());
  EXPECT_EQ(inner.spoken, std::vector<std::u16string>{u"ぬまべのとかげさん"});
  speech.PlaySync(u"おに'に/かな'ぼー", 100);
  EXPECT_EQ(inner.spoken.size(), 2u);
}

TEST(BackgroundSpeech, AnEngineThatFailsToLoadStaysSilentAndIsNotReleased) {
  GatedSpeech inner(false);
  inner.Open();
  BackgroundSpeech speech(inner);
  EXPECT_TRUE(speech.Create());
  speech.PlaySync(u"ぬまべのとかげさん", 100);
  speech.Release();
  EXPECT_TRUE(inner.spoken.empty());
  EXPECT_EQ(inner.releases, 0);
}

TEST(BackgroundSpeech, ReleaseDuringTheLoadWaitsForItAndReleasesOnce) {
  GatedSpeech inner;
  {
    BackgroundSpeech speech(inner);
    speech.Create();
    std::thread opener = OpenLater(inner);
    speech.Release();
    opener.join();
    EXPECT_EQ(inner.releases, 1);
    speech.Release();
    speech.PlaySync(u"ぬまべのとかげさん", 100);  // released: nothing is spoken
  }
  EXPECT_EQ(inner.releases, 1);
  EXPECT_TRUE(inner.spoken.empty());
}

TEST(BackgroundSpeech, DestroyedDuringTheLoadWaitsForTheWorker) {
  GatedSpeech inner;
  std::thread opener;
  {
    BackgroundSpeech speech(inner);
    speech.Create();
    opener = OpenLater(inner);
  }  // must not return while the worker still uses inner
  opener.join();
  EXPECT_NE(inner.createdOn, std::thread::id{});
}

// The program's own arrangement: the device opens and espeak-ng loads on worker threads, and the
// first proverb, asked at once, is spoken on the speech channel.
TEST(BackgroundSpeech, RealEngineAndDeviceOpenedInTheBackgroundSpeakTheFirstProverb) {
  soundtest::UseDummyAudioDriver();
  auto audio = std::make_shared<SdlAudio>(SdlAudio::Opening::InBackground);
  EspeakSpeech espeak(audio);
  BackgroundSpeech speech(espeak);
  ASSERT_TRUE(speech.Create());
  soundtest::FinishedSounds finished;
  speech.PlaySync(u"ぬまべのとかげさん", 100);
  ASSERT_TRUE(audio->IsOpen()) << audio->Failure();
  EXPECT_TRUE(espeak.IsCreated()) << "espeak-ng or its Japanese voice is missing";
  EXPECT_EQ(finished.On(SdlAudio::kSpeechChannel), 1);
  speech.Release();
  EXPECT_FALSE(espeak.IsCreated());
}

// Behind a start gate (the program's: the window's first frame opens it) the engine loads only once
// the gate opens, or at once for a proverb asked before that.
TEST(BackgroundSpeech, BehindAGateTheLoadWaitsForItUnlessAProverbComesFirst) {
  GatedSpeech inner;
  inner.Open();
  auto gate = std::make_shared<StartGate>();
  BackgroundSpeech speech(inner, gate);
  ASSERT_TRUE(speech.Create());
  EXPECT_FALSE(inner.asked) << "loading before the gate opened";
  speech.PlaySync(u"ぬまべのとかげさん", 100);  // would wait for ever on a shut gate
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_EQ(inner.spoken, std::vector<std::u16string>{u"ぬまべのとかげさん"});

  GatedSpeech second;
  second.Open();
  auto shut = std::make_shared<StartGate>();
  BackgroundSpeech later(second, shut);
  later.Create();
  shut->Open();
  for (int waited = 0; !second.asked && waited < 30000; waited += 5) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(second.asked) << "the gate opened and nothing loaded";
}

}  // namespace
}  // namespace numabe
