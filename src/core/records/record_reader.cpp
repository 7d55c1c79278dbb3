#include "core/records/record_reader.h"

#include <cmath>

#include "common/number_text.h"
#include "game/game.h"

namespace tarvik {

void RecordReader::Reject(std::string_view key, std::string_view why) const {
  m_game.Log(m_record + ": ignored key " + std::string(key) + ": " + std::string(why));
}

void RecordReader::Missing(std::string_view key) const {
  m_game.Log(m_record + ": missing key " + std::string(key) + ", keeping its initial value");
}

bool RecordReader::Read(std::string_view key, bool& field) {
  const Value* v = m_table.Get(key);
  if (!v) return false;
  if (auto b = v->AsBool()) {
    field = *b;
    return true;
  }
  Reject(key, "not a boolean");
  return false;
}

bool RecordReader::Read(std::string_view key, double& field, double lo, double hi) {
  const Value* v = m_table.Get(key);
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
  const Value* v = m_table.Get(key);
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
  const Value* v = m_table.Get(key);
  if (!v) return false;
  if (const std::string* s = v->AsString()) {
    field = *s;
    return true;
  }
  Reject(key, "not a text");
  return false;
}

bool RecordReader::Read(std::string_view key, std::optional<SystemTime>& field) {
  const Value* v = m_table.Get(key);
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

int RecordReader::ReadCount(std::string_view key, int max) {
  int count = 0;
  if (!Read(key, count, 0, max)) return 0;
  return count;
}

}  // namespace tarvik
