#include "headless/records/record_store_base.h"

#include <algorithm>

namespace tarvik::headless {

void RecordStoreBase::Register(std::string_view name, platform::SaveRecord& record) {
  for (auto& entry : m_registered) {
    if (entry.first == name) {
      entry.second = &record;
      return;
    }
  }
  m_registered.emplace_back(std::string(name), &record);
}

void RecordStoreBase::Unregister(std::string_view name) {
  std::erase_if(m_registered, [&](const auto& e) { return e.first == name; });
}

void RecordStoreBase::Write(const std::string& line) {
  if (m_log) m_log->Write(line);
}

void RecordStoreBase::SaveAll() {
  if (m_loadFailed) {
    Write("record store: save skipped: the stored records could not be read, so they are not overwritten");
    return;
  }
  // Keep what is stored for records not registered now; replace the registered ones.
  std::optional<StoredRecords> stored = ReadAll();
  if (!stored) {
    Write("record store: save failed: the stored records cannot be read; nothing written");
    return;
  }
  StoredRecords all = std::move(*stored);
  for (const auto& [name, record] : m_registered) {
    Table t;
    record->Save(t);
    all.insert_or_assign(name, std::move(t));
  }
  if (Commit(all)) {
    ++m_saves;
  } else {
    Write("record store: save failed; the stored records are unchanged");
  }
}

void RecordStoreBase::LoadAll() {
  std::optional<StoredRecords> all = ReadAll();
  if (!all) {
    m_loadFailed = true;
    Write("record store: load failed; every record keeps its initial state and nothing will be saved");
    return;
  }
  m_loadFailed = false;
  for (const auto& [name, record] : m_registered) {
    auto it = all->find(name);
    if (it != all->end()) record->Load(it->second);
  }
}

std::vector<std::string> RecordStoreBase::RegisteredNames() const {
  std::vector<std::string> names;
  names.reserve(m_registered.size());
  for (const auto& e : m_registered) names.push_back(e.first);
  return names;
}

const Table* MemoryRecordStore::Stored(std::string_view name) const {
  auto it = m_storage->find(name);
  return it == m_storage->end() ? nullptr : &it->second;
}

std::optional<StoredRecords> MemoryRecordStore::ReadAll() {
  if (m_failReads) return std::nullopt;
  return *m_storage;
}

bool MemoryRecordStore::Commit(const StoredRecords& records) {
  if (m_failWrites) return false;
  *m_storage = records;
  return true;
}

}  // namespace tarvik::headless
