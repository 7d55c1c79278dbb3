#pragma once
// Dynamic values: only where the data is dynamic (record key tables, event-track entries,
// message and graph-port values, notice parameters). Everything else is typed.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarvik {

class Table;

// Owns a Table; copies deeply so that Values behave as plain values.
class TableBox {
 public:
  TableBox();
  explicit TableBox(Table table);
  TableBox(const TableBox& other);
  TableBox(TableBox&&) noexcept = default;
  TableBox& operator=(const TableBox& other);
  TableBox& operator=(TableBox&&) noexcept = default;
  ~TableBox();

  Table& get() { return *m_table; }
  const Table& get() const { return *m_table; }

 private:
  std::unique_ptr<Table> m_table;
};

class Value {
 public:
  Value() = default;
  Value(bool b) : m_v(b) {}
  Value(double d) : m_v(d) {}
  Value(int i) : m_v(static_cast<double>(i)) {}
  Value(long i) : m_v(static_cast<double>(i)) {}
  Value(long long i) : m_v(static_cast<double>(i)) {}
  Value(const char* s) : m_v(std::string(s)) {}
  Value(std::string s) : m_v(std::move(s)) {}
  Value(std::string_view s) : m_v(std::string(s)) {}
  Value(Table t);

  bool IsNil() const { return std::holds_alternative<std::monostate>(m_v); }
  bool IsBool() const { return std::holds_alternative<bool>(m_v); }
  bool IsNumber() const { return std::holds_alternative<double>(m_v); }
  bool IsString() const { return std::holds_alternative<std::string>(m_v); }
  bool IsTable() const { return std::holds_alternative<TableBox>(m_v); }

  std::optional<bool> AsBool() const;
  std::optional<double> AsNumber() const;
  const std::string* AsString() const;
  const Table* AsTable() const;
  Table* AsTable();

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, double, std::string, TableBox> m_v;
};

// A flat or small nested key table, ordered by key so that its texts are stable.
class Table {
 public:
  using Map = std::map<std::string, Value, std::less<>>;

  void Set(std::string_view key, Value v);
  void Erase(std::string_view key);
  bool Has(std::string_view key) const;
  const Value* Get(std::string_view key) const;
  Value* Get(std::string_view key);

  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<double> GetNumber(std::string_view key) const;
  const std::string* GetString(std::string_view key) const;
  const Table* GetTable(std::string_view key) const;

  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  Map::const_iterator Find(std::string_view key) const { return m_entries.find(key); }
  Map::const_iterator begin() const { return m_entries.begin(); }
  Map::const_iterator end() const { return m_entries.end(); }

  bool operator==(const Table& other) const { return m_entries == other.m_entries; }

 private:
  Map m_entries;
};

}  // namespace tarvik
