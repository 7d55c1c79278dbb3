#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/record_store.h"

namespace tarvik::headless {

// Stored tables by record name. A name absent from the map was never stored; an empty table
// was stored empty.
using StoredRecords = std::map<std::string, Table, std::less<>>;

// Registration and the save/load walk; subclasses say where the tables live.
//
// Nothing the player has is written over unseen: when a load meets a stored record that cannot
// be read whole, the first save after it keeps a copy of the whole storage first (and refuses to
// write when no copy can be made).
class RecordStoreBase : public platform::RecordStore {
 public:
  void Register(std::string_view name, platform::SaveRecord& record) override;
  void Unregister(std::string_view name) override;
  bool SaveAll() override { return Save(false); }
  bool SaveAllDurable() override { return Save(true); }
  void LoadAll() override;
  void ReportLoadProblem(std::string_view record, std::string_view what) override;
  std::vector<std::string> RegisteredNames() const override;

  // Saves that landed.
  int SaveCount() const { return m_saves; }
  // True once a load could not read the storage: saves then leave it alone rather than write a
  // fresh game over records that were never read.
  bool LoadFailed() const { return m_loadFailed; }
  // Stored records that the last load could not read whole, or whose values it could not all use.
  const std::set<std::string, std::less<>>& Damaged() const { return m_damaged; }
  // Registered records that the last load found stored. None: the storage holds a fresh save.
  int StoredCount() const { return m_storedCount; }
  // Where the copy of a damaged storage went; empty while none was made.
  const std::string& BackupPath() const { return m_backup; }
  // Where failed writes and problems with stored data are written; none by default.
  void SetLog(platform::Log* log) { m_log = log; }
  // What the player must be told as well (a damaged save, the copy kept of it, a failed save):
  // the program prints it on standard error. None by default.
  void SetNotice(std::function<void(const std::string&)> notice) { m_notice = std::move(notice); }

 protected:
  // One registered record's table for a save.
  struct Entry {
    std::string_view name;
    Table table;
  };

  void Write(const std::string& line);
  // Written to the log and told to the player.
  void Tell(const std::string& line);
  // For Read: a stored record could not be read whole (what could be read is still returned).
  void MarkDamaged(std::string_view name, const std::string& why);

  // Writes those of the tables that differ from what is stored, all together or none; false
  // when the write failed, with the cause in `why`. `durable`: on disk before it returns.
  virtual bool Commit(const std::vector<Entry>& tables, bool durable, std::string& why) = 0;
  // What is stored under the given names; a name that was never stored, or whose record cannot
  // be read at all, is absent. Nothing when the storage cannot be read.
  virtual std::optional<StoredRecords> Read(const std::vector<std::string>& names) = 0;
  // Keeps a copy of the whole storage beside it; where it went, or nothing (with `why`).
  virtual std::optional<std::string> KeepCopy(std::string& why) = 0;

 private:
  bool Save(bool durable);

  std::vector<std::pair<std::string, platform::SaveRecord*>> m_registered;
  int m_saves = 0;
  bool m_loadFailed = false;
  bool m_copyNeeded = false;
  bool m_lastSaveFailed = false;
  std::set<std::string, std::less<>> m_damaged;
  // Problems reported per record since the last load; the player is told the first few of each.
  std::map<std::string, int, std::less<>> m_problems;
  bool m_toldCopy = false;
  int m_storedCount = 0;
  std::string m_backup;
  platform::Log* m_log = nullptr;
  std::function<void(const std::string&)> m_notice;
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
  // Records written by the last save that landed.
  const std::vector<std::string>& LastWritten() const { return m_lastWritten; }
  // Saves that landed durably.
  int DurableSaves() const { return m_durableSaves; }
  // The copies kept of a damaged storage, oldest first.
  const std::vector<StoredRecords>& Copies() const { return m_copies; }

 protected:
  bool Commit(const std::vector<Entry>& tables, bool durable, std::string& why) override;
  std::optional<StoredRecords> Read(const std::vector<std::string>& names) override;
  std::optional<std::string> KeepCopy(std::string& why) override;

 private:
  std::shared_ptr<StoredRecords> m_storage;
  std::vector<StoredRecords> m_copies;
  std::vector<std::string> m_lastWritten;
  int m_durableSaves = 0;
  bool m_failWrites = false;
  bool m_failReads = false;
};

}  // namespace tarvik::headless
