// The WAV container of the game's sounds: 16-bit PCM, mono.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace numabe {

// A complete RIFF/WAVE file image of 16-bit mono PCM samples (22050 Hz when the rate is not positive).
std::string MakeWav16Mono(std::span<const int16_t> samples, int sampleRate);

}  // namespace numabe
