#pragma once
// Save records in one SQLite file: one row per record name holding its key table as JSON.
// A name without a row was never stored; a row with an empty table was stored empty. A save
// writes every record in one transaction, so all of it lands or none.

#include <memory>
#include <set>
#include <string>

#include "headless/records/record_store_base.h"

struct sqlite3;

namespace tarvik::headless {

class SqliteRecordStore final : public RecordStoreBase {
 public:
  // Either a store or the reason the file cannot be used as a save.
  struct OpenResult {
    std::unique_ptr<SqliteRecordStore> store;
    std::string error;
  };

  // Creates the file when it is absent. A file that is not a save of ours is reported and left
  // exactly as it was.
  static OpenResult Open(const std::string& path);

  ~SqliteRecordStore() override;
  SqliteRecordStore(const SqliteRecordStore&) = delete;
  SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

  const std::string& Path() const { return m_path; }

 protected:
  bool Commit(const StoredRecords& records) override;
  std::optional<StoredRecords> ReadAll() override;

 private:
  SqliteRecordStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

  sqlite3* m_db;
  std::string m_path;
  // Records already reported as unreadable, so that every save does not repeat the line.
  std::set<std::string, std::less<>> m_reported;
};

}  // namespace tarvik::headless
