// Japanese speech of the proverbs.
#pragma once
#include <string>

namespace numabe {

class ISpeech {
 public:
  virtual ~ISpeech() = default;
  // Prepares the speech engine; returns false when it cannot speak (the game goes on silently).
  virtual bool Create() = 0;
  // Speaks a notation (kana as pronounced, ' after the accented mora, / between accent phrases,
  // 、 and 。 as pauses) at the given speed (100 = normal) and returns when it has ended.
  virtual void PlaySync(const std::u16string& notation, int speed) = 0;
  // Frees the engine; safe to call when Create failed or was never called.
  virtual void Release() = 0;
};

}  // namespace numabe
