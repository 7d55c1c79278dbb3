#pragma once
// Reading a stored key table, which is outside input: a missing key keeps the field's initial
// value, a value of the wrong kind or out of range is logged and ignored, counts are bounded.

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system_time.h"
#include "common/value.h"

namespace tarvik {

class Game;

class RecordReader {
 public:
  RecordReader(Game& game, std::string_view record, const Table& table)
      : m_game(game), m_record(record), m_table(table), m_next(table.end()) {}

  const Table& table() const { return m_table; }
  bool Has(std::string_view key) const { return m_table.Has(key); }

  // Optional keys. Each returns true when the field was set from the table.
  bool Read(std::string_view key, bool& field);
  bool Read(std::string_view key, double& field, double lo = std::numeric_limits<double>::lowest(),
            double hi = std::numeric_limits<double>::max());
  // Whole numbers only.
  bool Read(std::string_view key, int& field, int lo = std::numeric_limits<int>::min(),
            int hi = std::numeric_limits<int>::max());
  bool Read(std::string_view key, std::string& field);
  bool Read(std::string_view key, std::optional<SystemTime>& field);

  // Keys that every save of the record writes: as above, and a missing one is logged.
  template <class T, class... Bounds>
  bool ReadWritten(std::string_view key, T& field, Bounds... bounds) {
    if (Read(key, field, bounds...)) return true;
    if (!m_table.Has(key)) Missing(key);
    return false;
  }

  // The element positions of a stored list, ascending: every i for which the key
  // `<prefix><i><suffix>` is stored. The count key is only checked against them (a missing or
  // damaged count loses no entry, and a count larger than the stored entries reads nothing that is
  // not there). Past `keep` entries the newest (highest) `keep` are given.
  std::vector<int> ListPositions(std::string_view count_key, std::string_view prefix, std::string_view suffix,
                                 int keep);

  // Logs "<record>: ignored key <key>: <why>".
  void Reject(std::string_view key, std::string_view why) const;
  void Missing(std::string_view key) const;

 private:
  // The stored value of a key. Loaders read a list entry's keys in table order, so the key after
  // the last one found is tried first: a long list costs one search per entry, not one per key.
  const Value* Lookup(std::string_view key);

  Game& m_game;
  std::string m_record;
  const Table& m_table;
  Table::Map::const_iterator m_next;
};

}  // namespace tarvik
