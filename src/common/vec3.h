#pragma once
// Three-component vectors. The result is the first argument and may be one of the operands.

namespace tarvik {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  bool operator==(const Vec3&) const = default;
};

inline void Vec3Add(Vec3& result, const Vec3& a, const Vec3& b) {
  result.x = a.x + b.x;
  result.y = a.y + b.y;
  result.z = a.z + b.z;
}

inline void Vec3Sub(Vec3& result, const Vec3& a, const Vec3& b) {
  result.x = a.x - b.x;
  result.y = a.y - b.y;
  result.z = a.z - b.z;
}

inline void Vec3Mul(Vec3& result, const Vec3& a, double s) {
  result.x = a.x * s;
  result.y = a.y * s;
  result.z = a.z * s;
}

}  // namespace tarvik
