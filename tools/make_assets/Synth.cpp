// A tiny additive synthesizer for the game's sound effects, and the WAV file they go into.
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

#include "text/WavFile.h"

namespace synth {
namespace {

// Mixes sound effects sample by sample into a Track's buffer and turns the result into a WAV file.
// Note, Glide and Whoosh add to what is already there, so they may overlap and come in any order,
// and whatever runs past the track's end is dropped. Reverb rewrites the whole buffer in place, so
// it has to follow the voices it should colour. Finish returns a scaled and faded copy, which
// WriteWav converts to 16-bit samples.
constexpr double kPi = std::numbers::pi;
constexpr double kNyquist = kSampleRate / 2.0;

int ToSample(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// Attack as a smooth S-curve, then exponential decay, then a linear release to silence.
double Envelope(const Instrument& in, double t, double duration) {
  // Both branches meet at 1 when t equals the attack, so the level has no step there.
  double level = t < in.attack ? std::pow(std::sin(kPi / 2 * t / in.attack), 2) : std::exp(-in.decay * (t - in.attack));
  const double untilEnd = duration - t;
  if (untilEnd < in.release) level *= std::max(0.0, untilEnd / in.release);
  return level;
}

// A feedback delay line: a single click comes back after the delay at full size, then at 0.74,
// then 0.55 with a feedback of 0.74. Feedback must stay below 1 for the echoes to die away, and
// the delay must round to at least one sample.
class Comb {
 public:
  Comb(double seconds, double feedback) : line_(ToSample(seconds), 0.0f), feedback_(feedback) {}
  float Step(float in) {
    const float out = line_[pos_];
    line_[pos_] = static_cast<float>(in + out * feedback_);
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  double feedback_;
  std::size_t pos_ = 0;
};

// Thickens echoes while passing all frequencies at equal strength. With a gain of 0.7 a click of 1
// gives -0.7 at once, 0.51 after one delay and 0.357 after two. The stored value uses the new
// output, so out must be computed first.
class AllPass {
 public:
  AllPass(double seconds, double gain) : line_(ToSample(seconds), 0.0f), gain_(gain) {}
  float Step(float in) {
    const float delayed = line_[pos_];
    const float out = static_cast<float>(-gain_ * in + delayed);
    line_[pos_] = static_cast<float>(in + gain_ * out);
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  double gain_;
  std::size_t pos_ = 0;
};

}  // namespace

Instrument Bell() {
  // The ratios 4.2 and 5.4 are not whole multiples of the pitch, which gives the metallic edge;
  // their large extra decay confines it to the strike.
  return Instrument{{{1, 1.0}, {2, 0.45, 2.5}, {3, 0.18, 5}, {4.2, 0.12, 9}, {5.4, 0.05, 14}}, 0.003, 3.2, 0.05};
}

Instrument Celesta() {
  return Instrument{{{1, 1.0}, {2, 0.25, 4}, {4, 0.08, 10}}, 0.004, 4.0, 0.05};
}

Instrument SoftFlute() {
  return Instrument{{{1, 1.0}, {2, 0.22}, {3, 0.07}}, 0.05, 0.9, 0.12, 4.8, 0.006};
}

Instrument Brass() {
  Instrument brass{{}, 0.03, 0.55, 0.08, 5.5, 0.004};
  for (int n = 1; n <= 10; ++n) brass.partials.push_back({static_cast<double>(n), 1.0 / std::pow(n, 1.15), 0.15 * n});
  return brass;
}

double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Track::Track(double seconds) : samples_(ToSample(seconds), 0.0f) {}

void Track::Note(const Instrument& in, double start, double duration, double frequency, double gain) {
  const int first = ToSample(start);
  const int count = ToSample(duration);
  double norm = 0;
  // Dividing by the summed amplitudes keeps a note within its gain however many partials it has.
  // An instrument needs at least one partial.
  for (const Partial& part : in.partials) norm += part.amplitude;
  std::vector<double> phases(in.partials.size(), 0.0);
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double pitch = frequency * (1.0 + in.vibratoDepth * std::sin(2 * kPi * in.vibratoHz * t) * std::min(1.0, t / 0.25));
    double sum = 0;
    for (std::size_t k = 0; k < in.partials.size(); ++k) {
      const Partial& part = in.partials[k];
      const double f = pitch * part.ratio;
      // Partials near or above half the sample rate would fold back as false tones. Celesta's
      // fourth multiple of E7, about 10548 Hz, passes the 10474 Hz limit and is left out.
      if (f >= kNyquist * 0.95) continue;
      // Phase is accumulated because vibrato changes the pitch from sample to sample; computing it
      // from t alone would distort the slide.
      phases[k] += 2 * kPi * f / kSampleRate;
      sum += part.amplitude * std::exp(-part.extraDecay * t) * std::sin(phases[k]);
    }
    samples_[first + i] += static_cast<float>(gain * Envelope(in, t, duration) * sum / norm);
  }
}

void Track::Glide(double start, double duration, double fromHz, double toHz, double gain) {
  const int first = ToSample(start);
  const int count = ToSample(duration);
  double phase = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const double u = static_cast<double>(i) / count;
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch moves by equal ratios, not equal steps: halfway from 480 to 1150 Hz it is about
    // 743 Hz. Both ends must be above zero.
    phase += 2 * kPi * fromHz * std::pow(toHz / fromHz, u) / kSampleRate;
    const double env = std::min(1.0, t / 0.004) * std::exp(-5.0 * u) * (1.0 - u);
    samples_[first + i] += static_cast<float>(gain * env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
  }
}

void Track::Whoosh(double start, double duration, double fromHz, double toHz, double gain) {
  std::minstd_rand noise(20240611);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  const int first = ToSample(start);
  const int count = ToSample(duration);
  double low = 0, band = 0;  // state-variable filter
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const double u = static_cast<double>(i) / count;
    const double cutoff = fromHz * std::pow(toHz / fromHz, u);
    const double f = 2 * std::sin(kPi * cutoff / kSampleRate);
    // The order matters: high uses the previous low and band, then band is updated, then low from
    // the new band. The 0.5 sets the damping; a smaller value makes the sweep ring more.
    const double high = white(noise) - low - 0.5 * band;
    band += f * high;
    low += f * band;
    const double env = std::pow(std::sin(kPi * u), 2);
    samples_[first + i] += static_cast<float>(gain * env * band);
  }
}

void Track::Reverb(double wet) {
  // The unequal delays, 655 to 964 samples, keep the four echo trains from falling together into
  // one audible beat.
  std::array<Comb, 4> combs{Comb(0.0297, 0.74), Comb(0.0371, 0.72), Comb(0.0411, 0.70), Comb(0.0437, 0.68)};
  std::array<AllPass, 2> passes{AllPass(0.005, 0.7), AllPass(0.0017, 0.7)};
  for (float& s : samples_) {
    float room = 0;
    for (Comb& c : combs) room += c.Step(s) * 0.25f;
    for (AllPass& a : passes) room = a.Step(room);
    // At a wet of 0.25 the dry sound keeps 0.875 of its level and the room adds 0.25. The track is
    // not lengthened, so it needs spare time at its end for the ringing.
    s = static_cast<float>(s * (1.0 - wet * 0.5) + room * wet);
  }
}

std::vector<float> Track::Finish(double peak) const {
  std::vector<float> out = samples_;
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // A silent track skips the scaling, which would divide by zero.
  if (loudest > 0) {
    for (float& s : out) s = static_cast<float>(s * peak / loudest);
  }
  // Limiting each fade to half the length keeps the two from overlapping in a very short track.
  const int fade = std::min<int>(ToSample(0.004), static_cast<int>(out.size()) / 2);
  const int tail = std::min<int>(ToSample(0.03), static_cast<int>(out.size()) / 2);
  for (int i = 0; i < fade; ++i) out[i] *= static_cast<float>(i) / fade;
  for (int i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / tail;
  return out;
}

void WriteWav(const std::vector<float>& samples, const std::string& path) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  // Clamping comes before the conversion because a larger value would not fit in 16 bits; 1.0
  // becomes 32767 and -1.0 becomes -32767.
  for (float s : samples) pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  const std::string wav = numabe::MakeWav16Mono(pcm, kSampleRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace synth
