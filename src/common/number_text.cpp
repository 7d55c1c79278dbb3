#include "common/number_text.h"

#include <charconv>
#include <cmath>

namespace tarvik {

std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";  // also for -0
  char buf[64];
  // A whole number of up to 14 digits is all its digits under "%.14g".
  if (std::abs(value) < 1e14 && value == std::trunc(value)) {
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr);
  }
  // to_chars with a precision writes exactly what printf's "%.14g" writes, several times faster.
  const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 14).ptr;
  return std::string(buf, end);
}

std::optional<double> NumberInText(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tarvik
