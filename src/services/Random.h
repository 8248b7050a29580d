// The one source of random numbers the game draws from.
#pragma once

namespace numabe {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // Seeds the generator (from the clock in the real game, a fixed value in tests).
  virtual void Randomize() = 0;
  // A uniformly distributed integer in 0 .. n-1; n >= 1.
  virtual int Uniform(int n) = 0;
};

}  // namespace numabe
