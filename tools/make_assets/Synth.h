// A tiny additive synthesizer for the game's sound effects, and the WAV file they go into.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;

// One sine component of an instrument: a multiple of the note's pitch, its loudness, and
// how much faster than the note it dies away (bright overtones fade first, as in a bell).
struct Partial {
  double ratio;
  double amplitude;
  double extraDecay = 0;
};

struct Instrument {
  std::vector<Partial> partials;
  double attack = 0.005;    // seconds to full loudness
  double decay = 3.0;       // exponential fall per second after the attack
  double release = 0.04;    // seconds of fade at the end of the note
  double vibratoHz = 0;
  double vibratoDepth = 0;  // as a fraction of the pitch
};

// Sound colours used by the effects.
Instrument Bell();        // glassy chime for good news
Instrument Celesta();     // softer, rounder chime
Instrument SoftFlute();   // breathy, gentle, for sad news
Instrument Brass();       // bright horn for the fanfare

// Pitch of a MIDI note number (69 = A4 = 440 Hz).
double Hz(int midiNote);

// A mono mixing track of fixed length.
class Track {
 public:
  explicit Track(double seconds);
  void Note(const Instrument& instrument, double start, double duration, double frequency, double gain);
  // A sine that slides in pitch, for a soft "pop".
  void Glide(double start, double duration, double fromHz, double toHz, double gain);
  // Filtered noise whose brightness sweeps upward, for a "whoosh"; fixed seed, same every build.
  void Whoosh(double start, double duration, double fromHz, double toHz, double gain);
  // A small room, so that chimes ring instead of stopping dead.
  void Reverb(double wet);
  // The finished samples: scaled to the given peak and faded at both ends against clicks.
  std::vector<float> Finish(double peak) const;

 private:
  std::vector<float> samples_;
};

// RIFF PCM, 16-bit, mono, kSampleRate. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::vector<float>& samples, const std::string& path);

}  // namespace synth
