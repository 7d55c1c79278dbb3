/*
 * Looks up a script's named properties and converts them. The kind already held under a key
 * decides how new text is read, and for an absent key the typed getters fall back to 0, false or
 * empty text.
 */
#include "platform/ui_script.h"

#include <charconv>
#include <cmath>

namespace tarvik::platform {

bool ScriptProperties::SetFromText(std::string_view key, std::string_view text) {
  auto it = m_values.find(key);
  // Only keys already present can be set, so the kind to parse is known.
  if (it == m_values.end()) return false;
  if (std::holds_alternative<std::string>(it->second)) {
    it->second = std::string(text);
    return true;
  }
  if (std::holds_alternative<bool>(it->second)) {
    if (text == "true" || text == "1") {
      it->second = true;
    } else if (text == "false" || text == "0") {
      it->second = false;
    } else {
      return false;
    }
    return true;
  }
  // The whole text must be one finite number: "12px" and "inf" both return false and keep the old
  // value.
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  it->second = v;
  return true;
}

const ScriptProperties::Value* ScriptProperties::Get(std::string_view key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

double ScriptProperties::Number(std::string_view key) const {
  const Value* v = Get(key);
  if (!v) return 0;
  if (const double* d = std::get_if<double>(v)) return *d;
  if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  return 0;
}

bool ScriptProperties::Flag(std::string_view key) const {
  const Value* v = Get(key);
  if (!v) return false;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  // A text "1" gives false here, unlike in SetFromText.
  if (const std::string* s = std::get_if<std::string>(v)) return *s == "true";
  return std::get<double>(*v) != 0;
}

const std::string& ScriptProperties::Text(std::string_view key) const {
  // Static, since the returned reference must outlive the call.
  static const std::string kEmpty;
  const Value* v = Get(key);
  if (!v) return kEmpty;
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  return kEmpty;
}

}  // namespace tarvik::platform
