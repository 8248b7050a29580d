// The real effect player on SDL's dummy audio driver, and without any device.
#include "sound/SdlSoundEffects.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "SoundTestSupport.h"
#include "sound/EspeakSpeech.h"

namespace numabe {
namespace {

using soundtest::ScratchDir;
using soundtest::Tone;
using soundtest::WriteFile;

// Plays generated tones through the effect player and judges it by what SDL_mixer's channels
// report, not by what the player says of itself. Each fixture test starts with an SdlAudio opened
// on the dummy driver and two tones in a scratch folder, builds a player on that shared audio,
// then calls Play and reads the channels. The driver has to be chosen before the SdlAudio is
// constructed. The two tests outside the fixture cover a player without a device and the generated
// WAV format that the others rely on.
class SdlSoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    soundtest::UseDummyAudioDriver();
    audio_ = std::make_shared<SdlAudio>();
    ASSERT_TRUE(audio_->IsOpen()) << audio_->Failure();
    // Long enough to be still playing when the test looks at the channel.
    WriteFile(Path("tone.wav"), MakeWav16Mono(Tone(3.0, 440), 22050));
    // Tone makes 3.0 * 22050 = 66150 samples, which a 44100 header plays in 1.5 seconds: still
    // sounding when the channel is read.
    WriteFile(Path("other.wav"), MakeWav16Mono(Tone(3.0, 660), 44100));
  }

  std::string Path(const char* name) const { return (dir_.path() / name).string(); }

  // Declared before audio_, so it is destroyed after it: the fixture lets go of the audio before
  // the folder is removed.
  ScratchDir dir_;
  std::shared_ptr<SdlAudio> audio_;
};

TEST_F(SdlSoundEffectsTest, PlayingAWavStartsItOnTheEffectsChannelOnly) {
  SdlSoundEffects effects(audio_);
  effects.Play(Path("tone.wav"));
  EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1);
  EXPECT_EQ(Mix_Playing(SdlAudio::kSpeechChannel), 0);
}

TEST_F(SdlSoundEffectsTest, NewEffectReplacesTheOneStillPlaying) {
  SdlSoundEffects effects(audio_);
  effects.Play(Path("tone.wav"));
  Mix_Chunk* first = Mix_GetChunk(SdlAudio::kEffectsChannel);
  effects.Play(Path("other.wav"));
  EXPECT_NE(Mix_GetChunk(SdlAudio::kEffectsChannel), first);
  EXPECT_EQ(Mix_Playing(-1), 1);  // one sound at a time
  EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1);
}

TEST_F(SdlSoundEffectsTest, ReplayingAFileReusesItsDecodedSound) {
  SdlSoundEffects effects(audio_);
  effects.Play(Path("tone.wav"));
  Mix_Chunk* first = Mix_GetChunk(SdlAudio::kEffectsChannel);
  effects.Play(Path("other.wav"));
  effects.Play(Path("tone.wav"));
  // The same chunk pointer means the second Play of tone.wav decoded nothing, even though
  // other.wav had taken the channel in between.
  EXPECT_EQ(Mix_GetChunk(SdlAudio::kEffectsChannel), first);
  EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1);
}

TEST_F(SdlSoundEffectsTest, FilesThatAreNotSoundsPlayNothing) {
  WriteFile(Path("text.wav"), "This is not a sound.\n");
  WriteFile(Path("empty.wav"), "");
  // A WAV needs 12 bytes of RIFF header and at least 24 of format chunk, so 20 bytes end inside
  // the format.
  WriteFile(Path("header-only.wav"), MakeWav16Mono({}, 22050).substr(0, 20));
  std::filesystem::create_directory(dir_.path() / "folder.wav");
  SdlSoundEffects effects(audio_);
  for (const char* name : {"missing.wav", "text.wav", "empty.wav", "header-only.wav", "folder.wav", ""}) {
    // The empty name is passed on as it is, since Path("") would give the scratch folder itself.
    effects.Play(name[0] ? Path(name) : std::string());
    EXPECT_EQ(Mix_Playing(-1), 0) << name;
  }
  // A broken file does not spoil the player: a good one still plays afterwards.
  effects.Play(Path("tone.wav"));
  EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1);
}

TEST_F(SdlSoundEffectsTest, ClosingTheAudioSilencesThePlayerAndCanBeRepeated) {
  auto effects = std::make_unique<SdlSoundEffects>(audio_);
  effects->Play(Path("tone.wav"));
  audio_->Close();
  EXPECT_FALSE(audio_->IsOpen());
  {
    // With no mixer open, Mix_Playing would be 0 whatever the player did; the witness makes a
    // stray sound observable.
    soundtest::WitnessMixer witness;
    ASSERT_TRUE(witness.IsOpen());
    soundtest::FinishedSounds finished;
    effects->Play(Path("other.wav"));  // never decoded: would load and play
    effects->Play(Path("tone.wav"));   // decoded before the close: would play from the cache
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Catches a sound that started and ended before the check above, which sees just those still
    // playing.
    EXPECT_EQ(finished.Total(), 0);
  }
  audio_->Close();
  EXPECT_FALSE(audio_->IsOpen());
  effects.reset();  // frees the cached sounds after the mixer is gone
}

TEST_F(SdlSoundEffectsTest, EveryGameSoundPlays) {
  SdlSoundEffects effects(audio_);
  for (const char* name : {"MojiIdo.wav", "seikai.wav", "kanzen.wav", "fuseikai.wav", "gameover.wav",
                           "gameclear.wav", "shutudai.wav"}) {
    // Without the halt, the previous sound could still be playing and hide a file that failed to
    // start.
    Mix_HaltChannel(SdlAudio::kEffectsChannel);
    // No separator is added, so NUMABE_DATA_DIR has to end with one.
    effects.Play(std::string(NUMABE_DATA_DIR) + name);
    EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1) << name;
  }
}

TEST(SdlSoundEffectsWithoutDevice, MissingAudioIsSilentAndSafe) {
  ScratchDir dir;
  const std::string tone = (dir.path() / "tone.wav").string();
  WriteFile(tone, MakeWav16Mono(Tone(0.2, 440), 22050));

  // SDL does not fall back to a dummy driver, so an unknown driver means no device at all.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = std::make_shared<SdlAudio>();
  // The variable belongs to the whole process, so the unknown driver is replaced as soon as the
  // audio has tried it.
  soundtest::UseDummyAudioDriver();
  EXPECT_FALSE(audio->IsOpen());
  EXPECT_FALSE(audio->Failure().empty());

  soundtest::WitnessMixer witness;
  ASSERT_TRUE(witness.IsOpen());
  soundtest::FinishedSounds finished;
  // Two ways to be without sound: no audio object here, and below one that exists but failed to
  // open.
  SdlSoundEffects noAudio(nullptr);
  noAudio.Play(tone);
  SdlSoundEffects effects(audio);
  effects.Play(tone);
  effects.Play(tone);
  EspeakSpeech speech(audio);
  // Synthesis has to be ready without a device; otherwise the silence after PlaySync could come
  // from a missing voice.
  ASSERT_TRUE(speech.Create());
  speech.PlaySync(u"たなからぼたもち", 100);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(finished.Total(), 0);

  audio->Close();
  audio->Close();
}

TEST(SdlAudioFile, GeneratedWavLoadsBackWithItsRateAndSamples) {
  // Covers both signs, the lowest 16-bit value and byte order: 0x1234 with its bytes swapped would
  // come back as 0x3412.
  const std::vector<int16_t> samples = {0, 1, -1, 0x1234, -32768};
  const std::string wav = MakeWav16Mono(samples, 22050);
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The stream reads wav's memory in place, so wav must outlive the load; the 1 has SDL close the
  // stream, on failure too.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &format, &buffer, &length), nullptr)
      << SDL_GetError();
  EXPECT_EQ(format.freq, 22050);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.format, AUDIO_S16LSB);
  // The length is in bytes, 5 * 2 = 10 here. A mismatch must stop the test, because the memcpy
  // below trusts it to fit the vector.
  ASSERT_EQ(length, samples.size() * 2);
  std::vector<int16_t> loaded(samples.size());
  std::memcpy(loaded.data(), buffer, length);
  SDL_FreeWAV(buffer);
  EXPECT_EQ(loaded, samples);
}

}  // namespace
}  // namespace numabe
