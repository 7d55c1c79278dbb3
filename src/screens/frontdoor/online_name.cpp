/*
 * Turns the raw bytes of a name into valid UTF-8 of limited length: CleanOnlineName takes one code
 * point at a time from Decode, copies the good ones, drops control characters and puts U+FFFD in
 * place of each bad byte.
 */
#include "screens/frontdoor/online_name.h"

#include <cstdint>

namespace tarvik {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The code point at the front of `s` and its length in bytes; length 1 and no code point for a
// byte that starts no valid sequence.
struct Decoded {
  char32_t cp = 0;
  std::size_t length = 1;
  bool valid = false;
};

// Needs a non-empty `s`, since it reads the first byte unchecked.
Decoded Decode(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t n = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (s.size() < n) return {};
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past Unicode's end: C0 AF decodes to 0x2F, below
  // the two-byte minimum 0x80.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, n, true};
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::string CleanOnlineName(std::string_view raw, std::size_t max_chars) {
  std::string out;
  std::size_t chars = 0;
  // The limit counts kept code points and replacements, not bytes; dropped control characters use
  // none of it.
  while (!raw.empty() && chars < max_chars) {
    const Decoded d = Decode(raw);
    if (!d.valid) {
      out += kReplacement;
      ++chars;
    } else if (!IsControl(d.cp)) {
      out.append(raw.substr(0, d.length));
      ++chars;
    }
    raw.remove_prefix(d.length);
  }
  return out;
}

}  // namespace tarvik
