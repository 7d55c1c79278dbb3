#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tarvik::headless {

// Keeps every line; can echo them to standard error.
class HeadlessLog final : public platform::Log {
 public:
  void Write(std::string_view line) override;
  bool IsEditor() const override { return m_editor; }

  void SetEditor(bool editor) { m_editor = editor; }
  void SetEcho(bool echo) { m_echo = echo; }
  const std::vector<std::string>& Lines() const { return m_lines; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
  bool m_editor = false;
  bool m_echo = false;
};

}  // namespace tarvik::headless
