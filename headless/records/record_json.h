#pragma once
// The stored form of a key table: one compact JSON object. We write it ourselves and read it
// back tolerantly, since a save file is outside input: a member that cannot be read is dropped
// alone (and counted) while the members around it still load.

#include <string>
#include <string_view>

#include "common/value.h"

namespace tarvik::headless {

// Appends the table as a JSON object, keys in table order. Numbers in their shortest exact form,
// so every finite value reads back bit for bit; NaN and infinities (no JSON number) as null.
// Texts are kept byte for byte: a byte that is not part of valid UTF-8 is written as a lone low
// surrogate escape \udc80 to \udcff, which the reader turns back into that byte.
void AppendRecordJson(const Table& table, std::string& out);
std::string RecordJson(const Table& table);

struct RecordJsonRead {
  Table table;
  // Members that could not be read (bad syntax, numbers out of range, lists, nesting too deep)
  // and were left out of the table.
  int dropped = 0;
  // Nothing of the text is an object: no member could be looked for.
  bool unreadable = false;
  // The first problem met, for the log.
  std::string problem;

  bool damaged() const { return unreadable || dropped > 0; }
};

RecordJsonRead ReadRecordJson(std::string_view text);

}  // namespace tarvik::headless
