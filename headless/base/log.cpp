/*
 * Stores each line in a bounded history, then hands it to standard error and the sink if those are
 * set; searches see only lines still held.
 */
#include "headless/base/log.h"

#include <iostream>

#include "headless/base/history.h"

namespace tarvik::headless {

void HeadlessLog::Write(std::string_view line) {
  if (!m_enabled) return;
  PushBounded(m_lines, kLogLineLimit, m_dropped, line);
  if (m_echo) std::cerr << line << '\n';
  if (m_sink) m_sink(line);
}

bool HeadlessLog::Contains(std::string_view text) const { return Count(text) > 0; }

// A line holding the text twice counts once.
std::size_t HeadlessLog::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : m_lines) {
    if (l.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace tarvik::headless
