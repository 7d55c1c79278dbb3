#pragma once
// Save records in one SQLite file: one row per record name holding its key table as JSON.
// A name without a row was never stored; a row with an empty table was stored empty. A save
// writes, in one transaction, the records whose tables changed since they were last read or
// written, so all of it lands or none.
//
// The file is outside input. Only our own schema opens (the one table, its columns and key, and
// nothing else), with SQLite's defensive settings; a record larger than kMaxRecordBytes is
// neither written nor read.

#include <map>
#include <memory>
#include <string>

#include "headless/records/record_store_base.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvik::headless {

class SqliteRecordStore final : public RecordStoreBase {
 public:
  // The largest stored form of one record; far above the biggest save the game can make.
  static constexpr int kMaxRecordBytes = 8 * 1024 * 1024;

  // Either a store or the reason the file cannot be used as a save.
  struct OpenResult {
    std::unique_ptr<SqliteRecordStore> store;
    std::string error;
  };

  // Creates the file when it is absent. A file that is not a save of ours is reported and left
  // exactly as it was, with no file added beside it.
  static OpenResult Open(const std::string& path);

  ~SqliteRecordStore() override;
  SqliteRecordStore(const SqliteRecordStore&) = delete;
  SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

  const std::string& Path() const { return m_path; }

 protected:
  bool Commit(const std::vector<Entry>& tables, bool durable, std::string& why) override;
  std::optional<StoredRecords> Read(const std::vector<std::string>& names) override;
  std::optional<std::string> KeepCopy(std::string& why) override;

 private:
  SqliteRecordStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}
  sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql);

  sqlite3* m_db;
  std::string m_path;
  sqlite3_stmt* m_get = nullptr;
  sqlite3_stmt* m_put = nullptr;
  // The stored text of each record as last read or written: a save writes only what differs.
  std::map<std::string, std::string, std::less<>> m_bodies;
  std::string m_scratch;
  bool m_wal = false;
};

}  // namespace tarvik::headless
