#pragma once
#include <string_view>

namespace tarvik::platform {

// Free-text lines; the log has no levels. Errors go here and play goes on.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(std::string_view line) = 0;
  // Layout-editor runs, in which page updates do nothing.
  virtual bool IsEditor() const = 0;
  // False when no one keeps the lines: callers then need not format them.
  virtual bool Enabled() const { return true; }
};

}  // namespace tarvik::platform
