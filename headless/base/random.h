#pragma once
#include <cstdint>
#include <deque>

#include "platform/random.h"

namespace tarvik::headless {

// xoshiro256** seeded through splitmix64, with our own [0, 1) conversion so that a seed gives
// the same draws with every standard library.
class SeededRandom final : public platform::Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1);
  void Seed(std::uint64_t seed);
  std::uint64_t Next();

  double Uniform() override;
  bool Chance(double c) override { return Uniform() < c; }
  double Float(double lower, double upper) override { return lower + (upper - lower) * Uniform(); }

 private:
  std::uint64_t m_s[4];
};

// Hands out scripted draws in order, then falls back to a seeded source; for exact tests.
class ScriptedRandom final : public platform::Random {
 public:
  explicit ScriptedRandom(std::uint64_t fallback_seed = 1) : m_fallback(fallback_seed) {}
  void Push(double u) { m_draws.push_back(u); }
  std::size_t Remaining() const { return m_draws.size(); }
  std::size_t Drawn() const { return m_drawn; }

  double Uniform() override;
  bool Chance(double c) override { return Uniform() < c; }
  double Float(double lower, double upper) override { return lower + (upper - lower) * Uniform(); }

 private:
  std::deque<double> m_draws;
  SeededRandom m_fallback;
  std::size_t m_drawn = 0;
};

}  // namespace tarvik::headless
