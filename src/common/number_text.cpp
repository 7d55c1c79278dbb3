#include "common/number_text.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";  // also for -0
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

}  // namespace tarvik
