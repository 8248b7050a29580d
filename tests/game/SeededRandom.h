// Deterministic random sources for tests and benchmarks: a fixed-seed generator and a script.
#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <vector>

#include "services/Random.h"

namespace numabe::test {

// The game's draws from a fixed seed, so that a failing board can be reproduced.
class SeededRandom : public IRandom {
 public:
  explicit SeededRandom(uint32_t seed = 20240615u) : seed_(seed), engine_(seed) {}
  void Randomize() override { engine_.seed(seed_); }
  int Uniform(int n) override {
    if (n < 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

 private:
  uint32_t seed_;
  std::mt19937 engine_;
};

// Hands out the given values in order and records every range asked for; running out of
// values throws, so that a test expecting a fixed sequence of draws cannot loop forever.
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

}  // namespace numabe::test
