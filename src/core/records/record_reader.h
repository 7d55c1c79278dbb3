#pragma once
// Reading a stored key table, which is outside input: a missing key keeps the field's initial
// value, a value of the wrong kind or out of range keeps it too, counts are bounded. Every value
// that cannot be taken as it is (and every key that every save writes, found missing) is logged
// and reported to the record store, which tells the player and keeps a copy of the save before
// it is next written (mend: such values were dropped by the next save without a word).

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system_time.h"
#include "common/value.h"
#include "core/records/save_record.h"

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

  // Keys that every save of the record writes: as above, and a missing one is reported.
  template <class T, class... Bounds>
  bool ReadWritten(std::string_view key, T& field, Bounds... bounds) {
    if (Read(key, field, bounds...)) return true;
    if (!m_table.Has(key)) Missing(key, Shown(field));
    return false;
  }

  // The entries of a stored list: every position i for which the name key
  // `<prefix><i><name_field>` is stored, ascending. A position that holds other keys of the
  // family but no name is reported, since its values cannot be placed. The count key is only
  // checked against the entries (a missing or damaged count loses no entry, and a count larger
  // than the stored entries reads nothing that is not there). Past `keep` entries the newest
  // (highest) `keep` are given, and the rest reported.
  std::vector<int> ListPositions(std::string_view count_key, const KeyFamily& family, std::string_view name_field,
                                 int keep);

  // Logs "<record>: ignored key <key>: <why>[; keeps <kept>]" and reports it.
  void Reject(std::string_view key, std::string_view why, std::string_view kept = {});
  // Logs "<record>: missing key <key>, keeping its initial value [<kept>]" and reports it.
  void Missing(std::string_view key, std::string_view kept = {});
  // A stored value that the load changed or could not use: "<record>: <what>", logged and reported.
  void Problem(std::string_view what);

  // How values appear in those lines: numbers in their shortest form, texts quoted (long ones
  // cut), tables as "a table".
  static std::string Shown(const Value& v);
  static std::string Shown(bool v);
  static std::string Shown(double v);
  static std::string Shown(int v);
  static std::string Shown(const std::string& v);
  static std::string Shown(const std::optional<SystemTime>& v);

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
