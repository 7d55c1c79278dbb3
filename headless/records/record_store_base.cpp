/*
 * Keeps a list of named records and moves their tables to and from a storage that subclasses
 * supply through Read, Commit and KeepCopy. LoadAll reads the stored tables and hands each to its
 * record; problems found on the way set m_copyNeeded, which makes the next Save keep a copy before
 * it commits. A failed load blocks saving until a later load succeeds. MemoryRecordStore
 * implements the storage as a map that several stores can share.
 */
#include "headless/records/record_store_base.h"

#include <algorithm>

namespace tarvik::headless {

namespace {
// Problems of one record that the player is told one by one; the rest are counted.
constexpr int kToldPerRecord = 10;
}  // namespace

// Keeps a bare pointer, so the record must outlive its registration. A known name gets the new
// pointer in its old place, which leaves the save order unchanged.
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

void RecordStoreBase::Tell(const std::string& line) {
  Write(line);
  if (m_notice) m_notice(line);
}

void RecordStoreBase::MarkDamaged(std::string_view name, const std::string& why) {
  m_damaged.emplace(name);
  m_copyNeeded = true;
  Tell("record store: stored " + std::string(name) + " is damaged (" + why +
       "); what cannot be read keeps its initial value, and a copy of the save is kept before it is next written");
}

void RecordStoreBase::ReportLoadProblem(std::string_view record, std::string_view what) {
  // The record has written its own log line; the player is told the first few of each record.
  m_damaged.emplace(record);
  m_copyNeeded = true;
  auto it = m_problems.find(record);
  if (it == m_problems.end()) it = m_problems.emplace(std::string(record), 0).first;
  // Counted before the test, so problems 1 to 10 are told and the eleventh is the first held back.
  // With 13 problems LoadAll later reports 3 more.
  if (++it->second > kToldPerRecord) return;
  if (!m_toldCopy) {
    m_toldCopy = true;
    Tell("record store: the save holds values that cannot be used as they are; a copy of it is kept before it is "
         "next written");
  }
  if (m_notice) m_notice("record store: " + std::string(record) + ": " + std::string(what));
}

bool RecordStoreBase::Save(bool durable) {
  if (m_loadFailed) {
    Write("record store: save skipped: the stored records could not be read, so they are not overwritten");
    return false;
  }
  std::string why;
  if (m_copyNeeded) {
    const std::optional<std::string> copy = KeepCopy(why);
    if (!copy) {
      Tell("record store: save refused: no copy of the damaged save could be kept (" + why + "); nothing written");
      return false;
    }
    // Cleared before Commit runs: if that fails, the copy already exists and a retry makes no
    // second one. LoadAll does not clear it, so a later load without problems still leaves the
    // copy due.
    m_copyNeeded = false;
    m_backup = *copy;
    Tell("record store: the damaged save was kept as " + *copy + " before this save writes over it");
  }
  // Each entry's name is a view into m_registered, so a record must not register or unregister
  // anything from within its Save.
  std::vector<Entry> tables;
  tables.reserve(m_registered.size());
  for (const auto& [name, record] : m_registered) {
    Entry& e = tables.emplace_back(Entry{name, {}});
    record->Save(e.table);
  }
  if (!Commit(tables, durable, why)) {
    const std::string line = "record store: save failed: " + why + "; the stored records are unchanged";
    // Retries of a failing save are logged, but the player is told once.
    if (m_lastSaveFailed) {
      Write(line);
    } else {
      Tell(line);
    }
    m_lastSaveFailed = true;
    return false;
  }
  if (m_lastSaveFailed) Write("record store: saving works again");
  m_lastSaveFailed = false;
  ++m_saves;
  return true;
}

void RecordStoreBase::LoadAll() {
  std::vector<std::string> names;
  names.reserve(m_registered.size());
  for (const auto& e : m_registered) names.push_back(e.first);
  // Cleared before Read, which may itself call MarkDamaged.
  m_damaged.clear();
  m_problems.clear();
  m_toldCopy = false;
  m_storedCount = 0;
  std::optional<StoredRecords> all = Read(names);
  if (!all) {
    m_loadFailed = true;
    Tell("record store: load failed; every record keeps its initial state and nothing will be saved");
    return;
  }
  m_loadFailed = false;
  // Rows that could not be read at all still make the save no fresh one.
  m_storedCount = static_cast<int>(all->size());
  // Adds the damaged names that Read left out: three tables returned and a fourth unreadable make
  // 4. This must precede the loop below, which tests the count and marks missing records as
  // damaged too.
  for (const std::string& name : m_damaged) m_storedCount += all->contains(name) ? 0 : 1;
  for (const auto& [name, record] : m_registered) {
    auto it = all->find(name);
    if (it != all->end()) {
      record->Load(it->second);
    } else if (m_storedCount > 0 && !m_damaged.contains(name)) {
      // Every save writes every record: one missing beside the others was lost, not never made
      // (mend: it loaded as a new game without a word, and the next save wrote that over it).
      MarkDamaged(name, "missing from a save that holds the other records; it starts as new");
    }
  }
  // Runs after all records have loaded, when the counts that ReportLoadProblem raised are final.
  for (const auto& [name, count] : m_problems) {
    if (count > kToldPerRecord) {
      Tell("record store: " + name + ": " + std::to_string(count - kToldPerRecord) +
           " more values cannot be used as they are; the log lists them");
    }
  }
}

std::vector<std::string> RecordStoreBase::RegisteredNames() const {
  std::vector<std::string> names;
  names.reserve(m_registered.size());
  for (const auto& e : m_registered) names.push_back(e.first);
  return names;
}

// The pointer refers into the shared storage, so a later save through any store sharing it can
// change the table behind it. Null means no such name, unlike an empty table.
const Table* MemoryRecordStore::Stored(std::string_view name) const {
  auto it = m_storage->find(name);
  return it == m_storage->end() ? nullptr : &it->second;
}

std::optional<StoredRecords> MemoryRecordStore::Read(const std::vector<std::string>& names) {
  if (m_failReads) return std::nullopt;
  StoredRecords out;
  for (const std::string& name : names) {
    if (const Table* t = Stored(name)) out.emplace(name, *t);
  }
  return out;
}

bool MemoryRecordStore::Commit(const std::vector<Entry>& tables, bool durable, std::string& why) {
  // Refused before anything is touched, so a failed write leaves both the storage and the list of
  // last written names as they were.
  if (m_failWrites) {
    why = "the storage refused the write";
    return false;
  }
  m_lastWritten.clear();
  for (const Entry& e : tables) {
    auto it = m_storage->find(e.name);
    // An unchanged table is skipped and not listed as written; the save still succeeds and, if
    // durable, still counts.
    if (it != m_storage->end() && it->second == e.table) continue;
    m_lastWritten.emplace_back(e.name);
    m_storage->insert_or_assign(std::string(e.name), e.table);
  }
  if (durable) ++m_durableSaves;
  return true;
}

std::optional<std::string> MemoryRecordStore::KeepCopy(std::string& why) {
  if (m_failWrites) {
    why = "the storage refused the write";
    return std::nullopt;
  }
  m_copies.push_back(*m_storage);
  return "memory copy " + std::to_string(m_copies.size());
}

}  // namespace tarvik::headless
