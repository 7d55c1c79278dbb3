#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tarvik::headless {

// Keeps the latest lines (up to kLogLineLimit, then the older half goes); can echo them to
// standard error. Turned off, it keeps and echoes nothing, and the game formats no line for it.
class HeadlessLog final : public platform::Log {
 public:
  void Write(std::string_view line) override;
  bool IsEditor() const override { return m_editor; }
  bool Enabled() const override { return m_enabled; }

  void SetEditor(bool editor) { m_editor = editor; }
  void SetEcho(bool echo) { m_echo = echo; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // Also hands every kept line to `sink` (a trace); an empty one hands nothing.
  void SetSink(std::function<void(std::string_view)> sink) { m_sink = std::move(sink); }
  const std::vector<std::string>& Lines() const { return m_lines; }
  // Lines dropped to keep the log bounded.
  std::size_t Dropped() const { return m_dropped; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
  std::size_t m_dropped = 0;
  bool m_editor = false;
  bool m_echo = false;
  bool m_enabled = true;
  std::function<void(std::string_view)> m_sink;
};

}  // namespace tarvik::headless
