/*
 * Reads typed values out of a stored table so that a bad value cannot damage a record. Each Read
 * looks up its key, checks kind and range, and writes the field only when the value passes;
 * otherwise the field keeps its value and the reason goes to Problem, which both logs it and
 * reports it to the record store. ListPositions finds the numbered entries of a list from the keys
 * really present, so a wrong stored count loses nothing.
 */
#include "core/records/record_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/number_text.h"
#include "game/game.h"

namespace tarvik {

namespace {
// A stored text is shown up to this many bytes.
constexpr std::size_t kShownText = 40;
}  // namespace

std::string RecordReader::Shown(const Value& v) {
  if (auto b = v.AsBool()) return Shown(*b);
  if (auto d = v.AsNumber()) return Shown(*d);
  if (const std::string* s = v.AsString()) return Shown(*s);
  if (v.AsTable()) return "a table";
  return "nothing";
}

std::string RecordReader::Shown(bool v) { return v ? "true" : "false"; }
std::string RecordReader::Shown(double v) { return NumberText(v); }
std::string RecordReader::Shown(int v) { return NumberText(v); }

std::string RecordReader::Shown(const std::string& v) {
  // A text of 41 bytes is shown as its first 40 followed by dots. The cut counts bytes, so it may
  // split a multi-byte character.
  if (v.size() <= kShownText) return "\"" + v + "\"";
  return "\"" + v.substr(0, kShownText) + "...\"";
}

std::string RecordReader::Shown(const std::optional<SystemTime>& v) {
  if (!v) return "no time";
  char text[64];
  // The output is bounded by the buffer size, so odd numbers in a time can only shorten the text.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v->year, v->month, v->day, v->hour, v->minute,
                v->second);
  return text;
}

// Remembers the place after the last key found. A caller that asks for keys in table order gets
// each one with a single comparison; any other order still works but costs a search. A key that is
// not found leaves the remembered place unchanged, so the next key in order is still quick.
const Value* RecordReader::Lookup(std::string_view key) {
  if (m_next != m_table.end() && m_next->first == key) return &(m_next++)->second;
  auto it = m_table.Find(key);
  if (it == m_table.end()) return nullptr;
  m_next = std::next(it);
  return &it->second;
}

void RecordReader::Problem(std::string_view what) {
  m_game.Log(m_record + ": " + std::string(what));
  m_game.platform.records.ReportLoadProblem(m_record, what);
}

void RecordReader::Reject(std::string_view key, std::string_view why, std::string_view kept) {
  std::string line = "ignored key " + std::string(key) + ": " + std::string(why);
  if (!kept.empty()) line += "; keeps " + std::string(kept);
  Problem(line);
}

void RecordReader::Missing(std::string_view key, std::string_view kept) {
  std::string line = "missing key " + std::string(key) + ", keeping its initial value";
  if (!kept.empty()) line += " " + std::string(kept);
  Problem(line);
}

bool RecordReader::Read(std::string_view key, bool& field) {
  const Value* v = Lookup(key);
  // A missing key returns false without a report; a caller that cares must call Missing itself, as
  // ListPositions does for the count.
  if (!v) return false;
  if (auto b = v->AsBool()) {
    field = *b;
    return true;
  }
  Reject(key, "not a boolean: " + Shown(*v), Shown(field));
  return false;
}

bool RecordReader::Read(std::string_view key, double& field, double lo, double hi) {
  const Value* v = Lookup(key);
  if (!v) return false;
  auto d = v->AsNumber();
  if (!d) {
    Reject(key, "not a number: " + Shown(*v), Shown(field));
    return false;
  }
  // The finite test is needed because NaN compares false with both limits and would otherwise
  // pass.
  if (!std::isfinite(*d) || *d < lo || *d > hi) {
    Reject(key, "out of range " + NumberText(*d), Shown(field));
    return false;
  }
  field = *d;
  return true;
}

bool RecordReader::Read(std::string_view key, int& field, int lo, int hi) {
  const Value* v = Lookup(key);
  if (!v) return false;
  auto d = v->AsNumber();
  if (!d) {
    Reject(key, "not a number: " + Shown(*v), Shown(field));
    return false;
  }
  // The range is checked while the value is still a double, because casting one that does not fit
  // an int is undefined. 3.0 is accepted as 3, while 2.5 is rejected.
  if (!std::isfinite(*d) || *d != std::floor(*d) || *d < lo || *d > hi) {
    Reject(key, "not a whole number in range " + NumberText(*d), Shown(field));
    return false;
  }
  field = static_cast<int>(*d);
  return true;
}

bool RecordReader::Read(std::string_view key, std::string& field) {
  const Value* v = Lookup(key);
  if (!v) return false;
  if (const std::string* s = v->AsString()) {
    field = *s;
    return true;
  }
  Reject(key, "not a text: " + Shown(*v), Shown(field));
  return false;
}

bool RecordReader::Read(std::string_view key, std::optional<SystemTime>& field) {
  const Value* v = Lookup(key);
  if (!v) return false;
  const Table* t = v->AsTable();
  if (!t) {
    Reject(key, "not a time: " + Shown(*v), Shown(field));
    return false;
  }
  // An empty table means that no time was set, so it clears the field and counts as a successful
  // read.
  if (t->empty()) {  // an empty time was stored
    field.reset();
    return true;
  }
  auto time = SystemTime::FromTable(*t);
  if (!time) {
    Reject(key, "not a valid time", Shown(field));
    return false;
  }
  field = *time;
  return true;
}

// Returns the positions that have a name key, in rising order and possibly with gaps. If names
// exist at 1, 2 and 4 and position 3 has only a count, the result is 1, 2, 4 and position 3 is
// reported.
std::vector<int> RecordReader::ListPositions(std::string_view count_key, const KeyFamily& family,
                                             std::string_view name_field, int keep) {
  std::vector<int> positions;
  std::vector<int> nameless;
  for (const auto& [key, value] : m_table) {
    std::string_view field;
    const std::optional<int> i = family.Position(key, field);
    if (!i) continue;
    if (field == name_field) {
      positions.push_back(*i);
    } else {
      nameless.push_back(*i);
    }
  }
  // Table order need not be number order: as text, "it10name" comes before "it2name". The binary
  // search below and the trimming at the end both need the numbers sorted.
  std::sort(positions.begin(), positions.end());
  std::sort(nameless.begin(), nameless.end());
  // A position appears once for each of its other fields, so repeats are removed to report an
  // entry once.
  nameless.erase(std::unique(nameless.begin(), nameless.end()), nameless.end());
  for (int i : nameless) {
    if (!std::binary_search(positions.begin(), positions.end(), i)) {
      Problem("entry " + NumberText(i) + " has no key " + std::string(family.prefix) + NumberText(i) +
              std::string(name_field) + "; its values are not read");
    }
  }
  const int stored = static_cast<int>(positions.size());
  int count = 0;
  if (!m_table.Has(count_key)) {
    // The count serves only as a cross-check; the result is built from the stored keys even when
    // it is missing or rejected.
    Missing(count_key);
  } else if (Read(count_key, count, 0) && count != stored) {
    Problem(std::string(count_key) + " says " + NumberText(count) + " entries, " + NumberText(stored) +
            " are stored; the stored ones are read");
  }
  if (stored > keep) {
    Problem(NumberText(stored) + " entries stored, the newest " + NumberText(keep) + " are kept");
    // Lists are saved in the order their entries were added, so the highest positions are the
    // newest. With 5 stored and 3 to keep, the first 2 are dropped.
    positions.erase(positions.begin(), positions.end() - keep);
  }
  return positions;
}

}  // namespace tarvik
