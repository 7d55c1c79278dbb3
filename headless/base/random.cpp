/*
 * Supplies random draws from a seeded generator, or from a scripted queue that falls back to such
 * a generator once it is empty. Each draw changes the state, so the order of calls decides the
 * results.
 */
#include "headless/base/random.h"

namespace tarvik::headless {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) { Seed(seed); }

void SeededRandom::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each pass, so the four words differ even for seed 0.
  for (auto& s : m_s) s = SplitMix(seed);
}

std::uint64_t SeededRandom::Next() {
  const std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
  const std::uint64_t t = m_s[1] << 17;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = Rotl(m_s[3], 45);
  return result;
}

double SeededRandom::Uniform() {
  // The top 53 bits as a fraction: exactly representable, never 1.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double ScriptedRandom::Uniform() {
  // Fallback draws are counted too.
  ++m_drawn;
  if (m_draws.empty()) return m_fallback.Uniform();
  const double u = m_draws.front();
  m_draws.pop_front();
  return u;
}

}  // namespace tarvik::headless
