#pragma once
// A log line joined from texts and numbers (numbers in their NumberText form), so that a caller
// can hand over the parts and let the line be built only when a log keeps it.

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace tarvik {

inline void AppendLogPart(std::string& line, std::string_view text) { line.append(text); }
inline void AppendLogPart(std::string& line, double number) { line.append(NumberText(number)); }

template <class... Parts>
std::string JoinLogLine(const Parts&... parts) {
  std::string line;
  (AppendLogPart(line, parts), ...);
  return line;
}

}  // namespace tarvik
