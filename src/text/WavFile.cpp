// Writes the RIFF/WAVE container around 16-bit mono samples.
#include "text/WavFile.h"

namespace numabe {
namespace {

void AppendLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string MakeWav16Mono(std::span<const int16_t> samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint32_t rate = sampleRate > 0 ? static_cast<uint32_t>(sampleRate) : 22050;
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  AppendLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  AppendLe(wav, 16, 4);        // size of the format block
  AppendLe(wav, 1, 2);         // PCM
  AppendLe(wav, 1, 2);         // mono
  AppendLe(wav, rate, 4);
  AppendLe(wav, rate * 2, 4);  // bytes per second
  AppendLe(wav, 2, 2);         // bytes per frame
  AppendLe(wav, 16, 2);        // bits per sample
  wav += "data";
  AppendLe(wav, dataBytes, 4);
  for (int16_t s : samples) AppendLe(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

}  // namespace numabe
