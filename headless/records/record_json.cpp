/*
 * Turns a Table into compact JSON and reads such text back, keeping what it can of damaged text.
 * AppendRecordJson and AppendValue call each other for nested tables. For reading, Parser takes
 * one key or value strictly, moving its cursor pos and leaving the cause of a failure in why,
 * while ReadRecordJson loops over the outermost members and decides what to keep. After a misread
 * it has Resync find the next place to try.
 */
#include "headless/records/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarvik::headless {

namespace {

// Key tables are flat with small nested tables; deeper text is not ours.
constexpr int kMaxDepth = 16;

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the byte starts none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // After E0 a second byte below A0 would spell a character that fits in two bytes; such
    // overlong forms are refused, as they are for F0 below.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Checked before any later byte is looked at, so a sequence cut off by the end of the text
  // counts as stray bytes.
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return n;
}

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(unsigned code, std::string& out) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

void AppendString(std::string_view s, std::string& out) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain ASCII runs go in at once.
    std::size_t run = i;
    while (run < s.size()) {
      const auto c = static_cast<unsigned char>(s[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++run;
    }
    out.append(s.substr(i, run - i));
    i = run;
    if (i == s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (c < 0x20) {
      AppendEscape(c, out);
      ++i;
    } else if (const std::size_t n = Utf8Length(s, i)) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      AppendEscape(0xDC00 | c, out);  // a stray byte, kept as itself
      ++i;
    }
  }
  out += '"';
}

void AppendNumber(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Without a precision to_chars gives the shortest digits that read back to the same double, at
  // most 24 characters, so the buffer has room to spare.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, end);
}

void AppendValue(const Value& v, std::string& out) {
  if (auto b = v.AsBool()) {
    out += *b ? "true" : "false";
  } else if (auto d = v.AsNumber()) {
    AppendNumber(*d, out);
  } else if (const std::string* s = v.AsString()) {
    AppendString(*s, out);
  } else if (const Table* t = v.AsTable()) {
    AppendRecordJson(*t, out);
  } else {
    out += "null";
  }
}

// Strict recursive reading of one value; the tolerant part is the member loop of the top object.
class Parser {
 public:
  explicit Parser(std::string_view text) : m_s(text) {}

  // What reading a member's value gave.
  enum class Got { kValue, kUnusable, kBroken };

  std::size_t pos = 0;
  std::string why;

  void SkipSpace() {
    while (pos < m_s.size() && (m_s[pos] == ' ' || m_s[pos] == '\n' || m_s[pos] == '\r' || m_s[pos] == '\t')) ++pos;
  }
  bool AtEnd() const { return pos >= m_s.size(); }
  char Peek() const { return AtEnd() ? '\0' : m_s[pos]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }

  // Decodes a quoted text into out, which holds a partial text when this fails. Bytes from 0x80 up
  // are taken as they are, without a UTF-8 check.
  bool String(std::string& out) {
    if (!Eat('"')) return Fail("a key or text expected");
    out.clear();
    while (true) {
      // Unescaped runs go in at once.
      const std::size_t start = pos;
      while (pos < m_s.size() && m_s[pos] != '"' && m_s[pos] != '\\' && static_cast<unsigned char>(m_s[pos]) >= 0x20) {
        ++pos;
      }
      out.append(m_s.substr(start, pos - start));
      if (AtEnd()) return Fail("a text is cut short");
      const char c = m_s[pos++];
      if (c == '"') return true;
      if (c != '\\') return Fail("a control byte in a text");
      if (AtEnd()) return Fail("a text is cut short");
      const char e = m_s[pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
          if (!Unicode(out)) return false;
          break;
        default: return Fail("a bad escape in a text");
      }
    }
  }

  // Walks the JSON grammar first and converts afterwards, because from_chars alone would also take
  // forms such as inf or 01.
  bool Number(double& out) {
    const std::size_t start = pos;
    Eat('-');
    // A leading zero ends the whole part: 012 reads as 0 and leaves 12, which the caller then
    // meets where a comma or brace must stand.
    if (Eat('0')) {
    } else if (!Digits()) {
      return Fail("a value expected");
    }
    if (Eat('.') && !Digits()) return Fail("a bad number");
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos;
      if (!Eat('+')) Eat('-');
      if (!Digits()) return Fail("a bad number");
    }
    const auto [end, ec] = std::from_chars(m_s.data() + start, m_s.data() + pos, out);
    if (ec == std::errc::result_out_of_range) {
      // The syntax was fine and the cursor is past the number, so 1e999 is no failure here; the
      // flag makes ReadValue report it as unusable.
      m_outOfRange = true;
      why = "a number out of range";
      return true;
    }
    return ec == std::errc() && end == m_s.data() + pos ? true : Fail("a bad number");
  }

  // Reads one value; lists, numbers out of range and nesting past the limit are read past but
  // give kUnusable.
  Got ReadValue(Value& out, int depth) {
    // A top-level member's value has depth 1 and each nested object adds one, so depth 16 still
    // reads while a value at 17, even a plain number, is skipped. This bounds the recursion
    // between ReadValue and Object.
    if (depth > kMaxDepth) {
      why = "nesting too deep";
      return Skip() ? Got::kUnusable : Got::kBroken;
    }
    SkipSpace();
    const char c = Peek();
    if (c == '{') {
      Table t;
      const Got got = Object(t, depth);
      if (got == Got::kValue) out = Value(std::move(t));
      return got;
    }
    if (c == '[') {
      why = "a list";
      return Skip() ? Got::kUnusable : Got::kBroken;
    }
    if (c == '"') {
      std::string s;
      if (!String(s)) return Got::kBroken;
      out = Value(std::move(s));
      return Got::kValue;
    }
    if (Word("true")) {
      out = Value(true);
      return Got::kValue;
    }
    if (Word("false")) {
      out = Value(false);
      return Got::kValue;
    }
    if (Word("null")) {
      out = Value();
      return Got::kValue;
    }
    double d = 0;
    // Cleared each time, since a number passed over by Skip inside a list may have left it set.
    m_outOfRange = false;
    if (!Number(d)) return Got::kBroken;
    if (m_outOfRange) return Got::kUnusable;
    out = Value(d);
    return Got::kValue;
  }

  // A nested object: every member must read, else the whole value is unusable or broken.
  Got Object(Table& t, int depth) {
    if (!Eat('{')) return Broken("an object expected");
    SkipSpace();
    if (Eat('}')) return Got::kValue;
    // Once a member is unusable the rest is still read, to bring the cursor past the closing
    // brace, but no longer stored, and ReadValue discards the table.
    Got result = Got::kValue;
    std::string key;
    while (true) {
      SkipSpace();
      if (!String(key)) return Got::kBroken;
      SkipSpace();
      if (!Eat(':')) return Broken("a colon expected");
      Value v;
      const Got got = ReadValue(v, depth + 1);
      if (got == Got::kBroken) return Got::kBroken;
      if (got == Got::kUnusable) result = Got::kUnusable;
      if (result == Got::kValue) t.Set(key, std::move(v));
      SkipSpace();
      if (Eat('}')) return result;
      if (!Eat(',')) return Broken("a comma expected");
    }
  }

  // The start of the next top-level member after `from` ("," then a quote), or the end.
  bool Resync(std::size_t from) {
    // In {"a":tru,"b":2} a search from byte 2 finds the pair at 8 and leaves pos at 9, on the
    // quote that opens the next key.
    const std::size_t at = m_s.find(",\"", from);
    if (at == std::string_view::npos) {
      pos = m_s.size();
      return false;
    }
    pos = at + 1;
    return true;
  }

  bool Fail(const char* what) {
    why = what;
    return false;
  }
  Got Broken(const char* what) {
    why = what;
    return Got::kBroken;
  }

 private:
  bool Digits() {
    const std::size_t start = pos;
    while (pos < m_s.size() && m_s[pos] >= '0' && m_s[pos] <= '9') ++pos;
    return pos > start;
  }

  bool Word(std::string_view w) {
    if (m_s.substr(pos, w.size()) != w) return false;
    pos += w.size();
    return true;
  }

  bool Hex4(unsigned& code) {
    if (pos + 4 > m_s.size()) return Fail("a bad escape in a text");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = m_s[pos++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
      else return Fail("a bad escape in a text");
    }
    return true;
  }

  bool Unicode(std::string& out) {
    unsigned code = 0;
    if (!Hex4(code)) return false;
    // Must come before the refusal of lone low surrogates, whose range includes this one. The
    // writer escapes no high surrogate, so its stray bytes are not taken for the second half of a
    // pair.
    if (code >= 0xDC80 && code <= 0xDCFF) {  // a stray byte kept by the writer
      out += static_cast<char>(code & 0xFF);
      return true;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a bad escape in a text");
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (!Eat('\\') || !Eat('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
        return Fail("a bad escape in a text");
      }
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Encodes the code point as UTF-8 in one to four bytes; E9 becomes C3 A9.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // Reads past one value of any shape without keeping it; iterative, so no depth limit applies.
  bool Skip() {
    // Counts the brackets still open: for [1,[2]] it goes 1, 2, 1, 0, and the loop ends right
    // behind the last bracket. A plain value leaves it at 0 and ends the loop after one turn.
    int open = 0;
    do {
      SkipSpace();
      const char c = Peek();
      if (c == '[' || c == '{') {
        ++open;
        ++pos;
        continue;
      }
      if (c == ']' || c == '}') {
        if (open == 0) return Fail("a bracket out of place");
        --open;
        ++pos;
      } else if (c == ',' || c == ':') {
        if (open == 0) return Fail("a value expected");
        ++pos;
        continue;
      } else if (c == '"') {
        // Read as a text so that brackets inside it are not counted.
        std::string ignored;
        if (!String(ignored)) return false;
      } else if (Word("true") || Word("false") || Word("null")) {
      } else {
        double d = 0;
        if (!Number(d)) return false;
      }
    } while (open > 0 && !AtEnd());
    return open == 0 ? true : Fail("a list is cut short");
  }

  std::string_view m_s;
  bool m_outOfRange = false;
};

}  // namespace

void AppendRecordJson(const Table& table, std::string& out) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : table) {
    // The comma stands directly before the next key's quote. Resync searches for exactly that
    // pair, so a space written between them would stop it from finding members.
    if (!first) out += ',';
    first = false;
    AppendString(key, out);
    out += ':';
    AppendValue(value, out);
  }
  out += '}';
}

std::string RecordJson(const Table& table) {
  std::string out;
  AppendRecordJson(table, out);
  return out;
}

RecordJsonRead ReadRecordJson(std::string_view text) {
  RecordJsonRead r;
  Parser p(text);
  // Call this before Resync, which moves the cursor away from the byte where reading stopped.
  // Later problems raise the count but leave the first message in place.
  auto note = [&](const std::string& why) {
    ++r.dropped;
    if (r.problem.empty()) r.problem = why + " at byte " + std::to_string(p.pos);
  };
  p.SkipSpace();
  if (!p.Eat('{')) {
    r.unreadable = true;
    r.problem = "not an object";
    return r;
  }
  std::string key;
  while (true) {
    p.SkipSpace();
    // {"a":1, ends up here: a has loaded, and the missing end still counts as one drop so that the
    // text shows as damaged.
    if (p.AtEnd()) {
      note("the text is cut short");
      break;
    }
    if (p.Eat('}')) {
      p.SkipSpace();
      if (p.AtEnd()) break;
      // A brace where none belongs: the members after it are read as well.
      note("text after the end");
      // In {"a":1},"b":2} the first brace is noted as a problem, then b is found behind it and
      // both members load.
      if (!p.Resync(p.pos)) break;
      continue;
    }
    // Kept for Resync, which searches again from just past the key's opening quote, so each retry
    // still moves forward. In {"a":"x,"b":2} the value reads as "x," and is refused because b
    // follows it; the search from byte 2 then finds the comma at 7, and b loads.
    const std::size_t start = p.pos;
    Value v;
    Parser::Got got = Parser::Got::kBroken;
    if (p.String(key)) {
      p.SkipSpace();
      if (p.Eat(':')) {
        got = p.ReadValue(v, 1);
      } else {
        p.why = "a colon expected";
      }
    }
    if (got != Parser::Got::kBroken) {
      // A value must be followed by the next member or the end; anything else means the bytes
      // around it are damaged, so the value is not trusted either.
      p.SkipSpace();
      if (p.Peek() == ',' || p.Peek() == '}') {
        if (got == Parser::Got::kValue) {
          r.table.Set(key, std::move(v));
        } else {
          note(p.why + " in " + key);
        }
        // A closing brace is left for the top of the loop, which tells the real end from a brace
        // with more text behind it.
        p.Eat(',');
        continue;
      }
      p.why = "a comma expected";
    }
    note(p.why);
    // The next member may start inside what was just misread (a lost quote swallows the comma).
    if (!p.Resync(start + 1)) break;
  }
  return r;
}

}  // namespace tarvik::headless
