// A stand-in catalogue of readings with the game's used marks, for tests and benchmarks of the draw.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/QuestionDraw.h"
#include "text/Utf.h"

namespace numabe::test {

// The used marks are the pool's own: ShutudaiSumi, IsUsed, MarkUsed ... as the game has them.
struct ProverbPool : TUsedMarks {
  std::vector<std::u16string> Readings;  // by proverb number, 1..166+TuikaJukugos; [0] unused
  std::vector<int> Lengths;              // characters of each reading, same index
  int32_t TuikaJukugos = 0;

  // Every reading `length` hiragana long.
  static ProverbPool OfLength(int length, int32_t extras) {
    ProverbPool pool(extras);
    for (int32_t n = 1; n <= kCatalogueSize + extras; ++n) {
      std::u16string reading;
      for (int i = 0; i < length; ++i) reading += static_cast<char16_t>(u'あ' + (n * 7 + i) % 80);
      pool.Add(n, reading);
    }
    return pool;
  }

  // Readings of minLength..maxLength random hiragana, the same for the same seed.
  static ProverbPool Random(uint32_t seed, int32_t extras, int minLength = 5, int maxLength = 17) {
    ProverbPool pool(extras);
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> kana(0x3041, 0x3093);
    for (int32_t n = 1; n <= kCatalogueSize + extras; ++n) {
      std::u16string reading;
      for (int i = length(engine); i > 0; --i) reading += static_cast<char16_t>(kana(engine));
      pool.Add(n, reading);
    }
    return pool;
  }

  ReadingLengthFn LengthFn() const {
    return [this](int32_t n) { return Lengths[n]; };
  }

  TUsedMarks& Marks() { return *this; }

  // Resets the marks as a question does first; true when they were reset.
  bool ResetIfFew() {
    const bool few = FewUnused(Marks(), TuikaJukugos);
    Marks() = ResetUsedMarksIfFew(Marks(), TuikaJukugos);
    return few;
  }

  // Draws as a question does; the marks become the draw's.
  std::vector<int32_t> Draw(int neededKana, IRandom& random) {
    TProverbDraw draw = DrawProverbs(neededKana, LengthFn(), TuikaJukugos, Marks(), random);
    Marks() = std::move(draw.Marks);
    return std::move(draw.Drawn);
  }

  std::vector<std::u16string> ReadingsOf(const std::vector<int32_t>& numbers) const {
    std::vector<std::u16string> out;
    out.reserve(numbers.size());
    for (int32_t n : numbers) out.push_back(Readings[n]);
    return out;
  }

 private:
  explicit ProverbPool(int32_t extras)
      : Readings(kCatalogueSize + extras + 1),
        Lengths(kCatalogueSize + extras + 1, 0),
        TuikaJukugos(extras) {
    TuikaShutudaiSumi.assign(extras, false);
  }

  void Add(int32_t n, const std::u16string& reading) {
    Readings[n] = reading;
    Lengths[n] = CharCount(reading);
  }
};

}  // namespace numabe::test
