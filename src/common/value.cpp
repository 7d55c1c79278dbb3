/*
 * Implements a dynamic value, a variant of nil, bool, number, string or nested table, and the
 * ordered key table that holds such values. The two types contain each other, so a nested table
 * sits behind an owning pointer and is copied with its whole contents. Typed reads never convert:
 * they give the stored type or nothing.
 */
#include "common/value.h"

namespace tarvik {

// These constructors allocate a table, so get() dereferences without a test; a moved-from box
// holds null and must be assigned before it is read or copied.
TableBox::TableBox() : m_table(std::make_unique<Table>()) {}
TableBox::TableBox(Table table) : m_table(std::make_unique<Table>(std::move(table))) {}
TableBox::TableBox(const TableBox& other) : m_table(std::make_unique<Table>(*other.m_table)) {}
TableBox& TableBox::operator=(const TableBox& other) {
  // The copy is complete before the old table is released, so assigning from a box nested inside
  // this one works.
  if (this != &other) m_table = std::make_unique<Table>(*other.m_table);
  return *this;
}
// Defaulted here, where Table is complete, because unique_ptr must see the full type to delete it.
TableBox::~TableBox() = default;

Value::Value(Table t) : m_v(TableBox(std::move(t))) {}

std::optional<bool> Value::AsBool() const {
  if (const bool* b = std::get_if<bool>(&m_v)) return *b;
  return std::nullopt;
}

std::optional<double> Value::AsNumber() const {
  if (const double* d = std::get_if<double>(&m_v)) return *d;
  return std::nullopt;
}

const std::string* Value::AsString() const { return std::get_if<std::string>(&m_v); }

const Table* Value::AsTable() const {
  if (const TableBox* t = std::get_if<TableBox>(&m_v)) return &t->get();
  return nullptr;
}

Table* Value::AsTable() {
  if (TableBox* t = std::get_if<TableBox>(&m_v)) return &t->get();
  return nullptr;
}

bool Value::operator==(const Value& other) const {
  // Equal indexes make the dereferences below valid and keep true unequal to the number 1. Numbers
  // compare as doubles, so NaN is unequal to itself.
  if (m_v.index() != other.m_v.index()) return false;
  if (IsTable()) return *AsTable() == *other.AsTable();
  if (IsNil()) return true;
  if (IsBool()) return *AsBool() == *other.AsBool();
  if (IsNumber()) return *AsNumber() == *other.AsNumber();
  return *AsString() == *other.AsString();
}

void Table::Set(std::string_view key, Value v) {
  // Tables read back from storage arrive in key order: the end is tried first, so those are
  // appended without a search. The value is moved only when the key is new.
  const std::size_t before = m_entries.size();
  auto it = m_entries.try_emplace(m_entries.end(), std::string(key), std::move(v));
  if (m_entries.size() == before) it->second = std::move(v);
}

void Table::Erase(std::string_view key) {
  auto it = m_entries.find(key);
  if (it != m_entries.end()) m_entries.erase(it);
}

bool Table::Has(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

// The pointer stays valid while other keys are added or erased, as map nodes do not move; it ends
// when this key is erased.
const Value* Table::Get(std::string_view key) const {
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : &it->second;
}

Value* Table::Get(std::string_view key) {
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : &it->second;
}

// A missing key and a value of another type look the same to the caller: both give nothing.
std::optional<bool> Table::GetBool(std::string_view key) const {
  const Value* v = Get(key);
  return v ? v->AsBool() : std::nullopt;
}

std::optional<double> Table::GetNumber(std::string_view key) const {
  const Value* v = Get(key);
  return v ? v->AsNumber() : std::nullopt;
}

const std::string* Table::GetString(std::string_view key) const {
  const Value* v = Get(key);
  return v ? v->AsString() : nullptr;
}

const Table* Table::GetTable(std::string_view key) const {
  const Value* v = Get(key);
  return v ? v->AsTable() : nullptr;
}

}  // namespace tarvik
