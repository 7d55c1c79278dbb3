#pragma once
// Scalar helpers with the exact tie and bound rules the game logic relies on.

namespace tarvik {

// a when b < a, otherwise b.
inline double Maxf(double a, double b) { return b < a ? a : b; }

// The upper bound is tested first, so with min > max the result is max.
inline double Clampf(double value, double min, double max) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

// The ratio comes first: Lerp(0, s, e) is s, Lerp(1, s, e) is e.
inline double Lerp(double ratio, double start, double end) { return start * (1 - ratio) + end * ratio; }

}  // namespace tarvik
