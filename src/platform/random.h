#pragma once

namespace tarvik::platform {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double Uniform() = 0;
  // True with probability c.
  virtual bool Chance(double c) = 0;
  // A float between the two bounds.
  virtual double Float(double lower, double upper) = 0;
};

}  // namespace tarvik::platform
