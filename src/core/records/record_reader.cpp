#include "core/records/record_reader.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "game/game.h"

namespace tarvik {

const Value* RecordReader::Lookup(std::string_view key) {
  if (m_next != m_table.end() && m_next->first == key) return &(m_next++)->second;
  auto it = m_table.Find(key);
  if (it == m_table.end()) return nullptr;
  m_next = std::next(it);
  return &it->second;
}

void RecordReader::Reject(std::string_view key, std::string_view why) const {
  m_game.Log(m_record + ": ignored key " + std::string(key) + ": " + std::string(why));
}

void RecordReader::Missing(std::string_view key) const {
  m_game.Log(m_record + ": missing key " + std::string(key) + ", keeping its initial value");
}

bool RecordReader::Read(std::string_view key, bool& field) {
  const Value* v = Lookup(key);
  if (!v) return false;
  if (auto b = v->AsBool()) {
    field = *b;
    return true;
  }
  Reject(key, "not a boolean");
  return false;
}

bool RecordReader::Read(std::string_view key, double& field, double lo, double hi) {
  const Value* v = Lookup(key);
  if (!v) return false;
  auto d = v->AsNumber();
  if (!d) {
    Reject(key, "not a number");
    return false;
  }
  if (!std::isfinite(*d) || *d < lo || *d > hi) {
    Reject(key, "out of range " + NumberText(*d));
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
    Reject(key, "not a number");
    return false;
  }
  if (!std::isfinite(*d) || *d != std::floor(*d) || *d < lo || *d > hi) {
    Reject(key, "not a whole number in range " + NumberText(*d));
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
  Reject(key, "not a text");
  return false;
}

bool RecordReader::Read(std::string_view key, std::optional<SystemTime>& field) {
  const Value* v = Lookup(key);
  if (!v) return false;
  const Table* t = v->AsTable();
  if (!t) {
    Reject(key, "not a time");
    return false;
  }
  if (t->empty()) {  // an empty time was stored
    field.reset();
    return true;
  }
  auto time = SystemTime::FromTable(*t);
  if (!time) {
    Reject(key, "not a valid time");
    return false;
  }
  field = *time;
  return true;
}

std::vector<int> RecordReader::ListPositions(std::string_view count_key, std::string_view prefix,
                                             std::string_view suffix, int keep) {
  std::vector<int> positions;
  for (const auto& [key, value] : m_table) {
    std::string_view k = key;
    if (!k.starts_with(prefix) || !k.ends_with(suffix) || k.size() <= prefix.size() + suffix.size()) continue;
    const std::string_view digits = k.substr(prefix.size(), k.size() - prefix.size() - suffix.size());
    // Positions are written from 1 without leading zeros; nine digits stay within an int.
    if (digits.size() > 9 || digits[0] < '1' || digits[0] > '9') continue;
    int i = 0;
    bool whole = true;
    for (char c : digits) {
      if (c < '0' || c > '9') {
        whole = false;
        break;
      }
      i = i * 10 + (c - '0');
    }
    if (whole) positions.push_back(i);
  }
  std::sort(positions.begin(), positions.end());
  const int stored = static_cast<int>(positions.size());
  int count = 0;
  if (!m_table.Has(count_key)) {
    Missing(count_key);
  } else if (Read(count_key, count, 0) && count != stored) {
    m_game.Log(m_record + ": " + std::string(count_key) + " says " + NumberText(count) + " entries, " +
               NumberText(stored) + " are stored; the stored ones are read");
  }
  if (stored > keep) {
    m_game.Log(m_record + ": " + NumberText(stored) + " entries stored, the newest " + NumberText(keep) + " are kept");
    positions.erase(positions.begin(), positions.end() - keep);
  }
  return positions;
}

}  // namespace tarvik
