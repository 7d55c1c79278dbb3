#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/record_store.h"

namespace tarvik::headless {

// Stored tables by record name. A name absent from the map was never stored; an empty table
// was stored empty.
using StoredRecords = std::map<std::string, Table, std::less<>>;

// Registration and the save/load walk; subclasses say where the tables live.
class RecordStoreBase : public platform::RecordStore {
 public:
  void Register(std::string_view name, platform::SaveRecord& record) override;
  void Unregister(std::string_view name) override;
  void SaveAll() override;
  void LoadAll() override;
  std::vector<std::string> RegisteredNames() const override;

  int SaveCount() const { return m_saves; }
  // True once a load could not read the storage: saves then leave it alone rather than write a
  // fresh game over records that were never read.
  bool LoadFailed() const { return m_loadFailed; }
  // Where failed writes and problems with stored data are written; none by default.
  void SetLog(platform::Log* log) { m_log = log; }

 protected:
  void Write(const std::string& line);

  // Writes all tables together, or none; false when the write failed.
  virtual bool Commit(const StoredRecords& records) = 0;
  // Reads every stored table; nothing when the storage cannot be read.
  virtual std::optional<StoredRecords> ReadAll() = 0;

 private:
  std::vector<std::pair<std::string, platform::SaveRecord*>> m_registered;
  int m_saves = 0;
  bool m_loadFailed = false;
  platform::Log* m_log = nullptr;
};

// Tables kept in memory, in a storage object that several stores (one per Game) can share to
// model a restart.
class MemoryRecordStore final : public RecordStoreBase {
 public:
  MemoryRecordStore() : m_storage(std::make_shared<StoredRecords>()) {}
  explicit MemoryRecordStore(std::shared_ptr<StoredRecords> storage) : m_storage(std::move(storage)) {}

  std::shared_ptr<StoredRecords> Storage() const { return m_storage; }
  const Table* Stored(std::string_view name) const;
  void SetFailWrites(bool fail) { m_failWrites = fail; }
  void SetFailReads(bool fail) { m_failReads = fail; }

 protected:
  bool Commit(const StoredRecords& records) override;
  std::optional<StoredRecords> ReadAll() override;

 private:
  std::shared_ptr<StoredRecords> m_storage;
  bool m_failWrites = false;
  bool m_failReads = false;
};

}  // namespace tarvik::headless
