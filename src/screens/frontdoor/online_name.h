#pragma once
// The player's online name comes from the phone as any bytes: it is shown only as valid UTF-8,
// without control characters, and cut to the characters its label holds.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Valid UTF-8 of at most `max_chars` characters: each byte sequence that is not UTF-8 (a stray
// byte, a cut or overlong sequence, a surrogate, a code point past U+10FFFF) becomes U+FFFD, and
// control characters (U+0000 to U+001F, U+007F to U+009F, the line and paragraph separators
// U+2028 and U+2029) are dropped.
std::string CleanOnlineName(std::string_view raw, std::size_t max_chars);

}  // namespace tarvik
