#include "headless/records/sqlite_record_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "headless/records/record_json.h"

namespace tarvik::headless {

namespace {

namespace fs = std::filesystem;

// "TRVK": marks the file as ours, apart from any other SQLite database.
constexpr int kApplicationId = 0x5452564B;
constexpr int kFormatVersion = 1;
// The whole schema of a save, as SQLite keeps it.
constexpr const char* kCreateTable = "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)";
constexpr const char* kKeyIndex = "sqlite_autoindex_records_1";
constexpr std::array<const char*, 3> kSideFiles{"-wal", "-shm", "-journal"};
// Room in a row for the name and the row's own header beside the body.
constexpr int kRowSlack = 64 * 1024;

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersionOffset = 18;  // 2 (with the read version) means a write-ahead log
constexpr std::size_t kApplicationIdOffset = 68;

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return m_ok; }
  sqlite3_stmt* get() const { return m_stmt; }
  int Step() { return m_ok ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
  std::optional<std::string> Text(int col) const {
    if (sqlite3_column_type(m_stmt, col) == SQLITE_NULL) return std::nullopt;
    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
  }

 private:
  sqlite3_stmt* m_stmt = nullptr;
  bool m_ok = false;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::optional<long long> PragmaNumber(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(s.get(), 0);
}

std::optional<std::string> PragmaText(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return s.Text(0);
}

std::string Cause() { return std::strerror(errno); }

// An untrusted schema runs no function, trigger or view, nothing else can be attached, and no
// value may be larger than a record can be.
void Harden(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, static_cast<int*>(nullptr));
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, SqliteRecordStore::kMaxRecordBytes + kRowSlack);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 64 * 1024);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_extended_result_codes(db, 1);
}

std::uint32_t HeaderNumber(const std::array<unsigned char, kHeaderSize>& h, std::size_t at) {
  return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
         std::uint32_t{h[at + 3]};
}

// The first bytes of the file: how many could be read, or the reason it cannot be read.
std::optional<std::string> ReadHeader(const std::string& path, std::array<unsigned char, kHeaderSize>& header,
                                      std::size_t& got) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "it cannot be read: " + Cause();
  got = 0;
  while (got < header.size()) {
    const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = "it cannot be read: " + Cause();
      ::close(fd);
      return why;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return std::nullopt;
}

// An unmarked database (in rollback mode, with no journal beside it) is opened read-only to see
// whether it holds anything; nothing when it is empty, else why it cannot become our save.
std::optional<std::string> CheckUnmarkedIsEmpty(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<std::string> why;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    why = std::string("the database cannot be read: ") + (db ? sqlite3_errmsg(db) : "out of memory");
  } else {
    Harden(db);
    const auto objects = PragmaNumber(db, "SELECT count(*) FROM sqlite_master");
    if (!objects) {
      why = std::string("the database cannot be read: ") + sqlite3_errmsg(db);
    } else if (*objects != 0) {
      why = "it is an SQLite database of another program";
    }
  }
  sqlite3_close(db);
  return why;
}

// Why an existing database cannot be used as our save, or nothing when it can. `fresh` tells
// an empty database that still needs its table.
std::optional<std::string> CheckSchema(sqlite3* db, bool& fresh) {
  fresh = false;
  const auto app = PragmaNumber(db, "PRAGMA application_id");
  const auto objects = PragmaNumber(db, "SELECT count(*) FROM sqlite_master");
  if (!app || !objects) return std::string("the database cannot be read: ") + sqlite3_errmsg(db);
  if (*app == 0 && *objects == 0) {
    fresh = true;
    return std::nullopt;
  }
  if (*app != kApplicationId) return "it is an SQLite database of another program";
  const auto version = PragmaNumber(db, "PRAGMA user_version");
  if (!version || *version != kFormatVersion) {
    return "its save format " + std::to_string(version.value_or(0)) + " is not supported";
  }
  if (PragmaText(db, "PRAGMA encoding") != "UTF-8") return "its text encoding is not that of a save";
  // Exactly our table and its key, nothing else: no trigger, view, index or other table.
  Statement objs(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type DESC, name");
  if (!objs.ok()) return std::string("the database cannot be read: ") + sqlite3_errmsg(db);
  using Row = std::array<std::optional<std::string>, 4>;
  std::vector<Row> rows;
  int rc = SQLITE_ROW;
  while ((rc = objs.Step()) == SQLITE_ROW && rows.size() < 3) rows.push_back({objs.Text(0), objs.Text(1), objs.Text(2), objs.Text(3)});
  const std::vector<Row> ours{{"table", "records", "records", kCreateTable},
                              {"index", kKeyIndex, "records", std::nullopt}};
  if (rows != ours) return "its schema is not that of a save";
  {
    Statement check(db, "PRAGMA quick_check");
    if (check.Step() != SQLITE_ROW) return std::string("the database cannot be read: ") + sqlite3_errmsg(db);
    if (check.Text(0) != "ok") return "the database is damaged";
  }
  return std::nullopt;
}

bool CreateSchema(sqlite3* db) {
  if (!Exec(db, "BEGIN IMMEDIATE")) return false;
  const bool ok = Exec(db, kCreateTable) &&
                  Exec(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()) &&
                  Exec(db, ("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str()) &&
                  Exec(db, "COMMIT");
  if (!ok) Exec(db, "ROLLBACK");
  return ok;
}

}  // namespace

SqliteRecordStore::OpenResult SqliteRecordStore::Open(const std::string& path) {
  auto fail = [&](const std::string& why) { return OpenResult{nullptr, "cannot use " + path + " as a save: " + why}; };
  if (path.empty()) return OpenResult{nullptr, "cannot use an empty path as a save"};

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const bool exists = fs::exists(status);
  if (ec && exists) return fail(ec.message());
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  bool empty_file = false;
  if (exists) {
    if (fs::is_directory(status)) return fail("it is a folder, not a file");
    if (!fs::is_regular_file(status)) return fail("it is not a regular file");
    // Look at the header ourselves: SQLite must not be handed a file that is not ours, since
    // even reading a database may replay its journal or fold its write-ahead log into it.
    std::array<unsigned char, kHeaderSize> header{};
    std::size_t got = 0;
    if (std::optional<std::string> why = ReadHeader(path, header, got)) return fail(*why);
    empty_file = got == 0;
    if (!empty_file) {
      if (got < header.size() || std::memcmp(header.data(), "SQLite format 3\0", 16) != 0) {
        return fail("it is not an SQLite database");
      }
      const std::uint32_t app = HeaderNumber(header, kApplicationIdOffset);
      if (app != static_cast<std::uint32_t>(kApplicationId)) {
        if (app != 0) return fail("it is an SQLite database of another program");
        // Unmarked: only an empty database that nobody is writing becomes our save. One with a
        // write-ahead log cannot even be looked into without files appearing beside it.
        if (header[kWriteVersionOffset] == 2 || header[kWriteVersionOffset + 1] == 2) {
          return fail("it is an SQLite database of another program");
        }
        for (const char* side : {"-journal", "-wal"}) {
          if (fs::exists(path + side, ec)) return fail("it is an SQLite database of another program");
        }
        if (std::optional<std::string> why = CheckUnmarkedIsEmpty(path)) return fail(*why);
      }
    }
    if (::access(path.c_str(), W_OK) != 0) return fail("the file cannot be written: " + Cause());
  } else if (!fs::is_directory(folder, ec)) {
    return fail("the folder " + folder.string() + " does not exist");
  }
  // The journal or write-ahead log lives beside the file.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return fail("its folder " + folder.string() + " cannot be written: " + Cause());
  }

  // Whatever this open adds beside the file goes again if the file is refused.
  std::vector<std::string> added;
  for (const char* side : kSideFiles) {
    if (!fs::exists(path + side, ec)) added.push_back(path + side);
  }
  if (!exists) added.push_back(path);

  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  auto refuse = [&](const std::string& why) {
    sqlite3_close(db);
    for (const std::string& file : added) fs::remove(file, ec);
    return fail(why);
  };
  if (opened != SQLITE_OK) return refuse(db ? sqlite3_errmsg(db) : "out of memory");
  Harden(db);
  // Until the file is accepted, closing must not fold a write-ahead log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  if (sqlite3_db_readonly(db, "main") == 1) return refuse("the file cannot be written");
  sqlite3_busy_timeout(db, 2000);

  bool fresh = !exists || empty_file;
  if (!fresh) {
    if (std::optional<std::string> why = CheckSchema(db, fresh)) return refuse(*why);
  }
  if (fresh && !CreateSchema(db)) return refuse(sqlite3_errmsg(db));
  // A write-ahead log: a save appends to it instead of rewriting pages, and stays atomic.
  const std::optional<std::string> mode = PragmaText(db, "PRAGMA journal_mode = WAL");
  if (!mode) return refuse(sqlite3_errmsg(db));
  // In a write-ahead log a commit survives a crash of the program without a sync; the saves that
  // must survive a power cut ask for one (SaveAllDurable).
  Exec(db, *mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
  auto store = std::unique_ptr<SqliteRecordStore>(new SqliteRecordStore(db, path));
  store->m_wal = *mode == "wal";
  return OpenResult{std::move(store), {}};
}

SqliteRecordStore::~SqliteRecordStore() {
  sqlite3_finalize(m_get);
  sqlite3_finalize(m_put);
  sqlite3_close(m_db);
}

sqlite3_stmt* SqliteRecordStore::Prepared(sqlite3_stmt*& slot, const char* sql) {
  if (!slot && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) {
    slot = nullptr;
  }
  if (slot) sqlite3_reset(slot);
  return slot;
}

bool SqliteRecordStore::Commit(const std::vector<Entry>& tables, bool durable, std::string& why) {
  // Only what changed is written; rows of names not given are kept.
  std::vector<std::pair<std::string_view, std::string>> changed;
  for (const Entry& e : tables) {
    m_scratch.clear();
    AppendRecordJson(e.table, m_scratch);
    if (m_scratch.size() > static_cast<std::size_t>(kMaxRecordBytes)) {
      why = std::string(e.name) + " is " + std::to_string(m_scratch.size()) + " bytes, over the limit of " +
            std::to_string(kMaxRecordBytes) + " a save can read back";
      return false;
    }
    auto it = m_bodies.find(e.name);
    if (it != m_bodies.end() && it->second == m_scratch) continue;
    changed.emplace_back(e.name, m_scratch);
  }
  if (changed.empty()) {
    // Nothing new to write; earlier commits still reach the disk before a durable save returns.
    if (durable && m_wal && !Exec(m_db, "PRAGMA wal_checkpoint(PASSIVE)")) {
      why = sqlite3_errmsg(m_db);
      return false;
    }
    return true;
  }
  if (durable && m_wal) Exec(m_db, "PRAGMA synchronous = FULL");
  bool ok = Exec(m_db, "BEGIN IMMEDIATE");
  if (ok) {
    sqlite3_stmt* put = Prepared(m_put,
                                 "INSERT INTO records(name, body) VALUES(?1, ?2) "
                                 "ON CONFLICT(name) DO UPDATE SET body = excluded.body");
    ok = put != nullptr;
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
      sqlite3_reset(put);
      sqlite3_bind_text(put, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
      sqlite3_bind_text(put, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
      ok = sqlite3_step(put) == SQLITE_DONE;
    }
    if (put) sqlite3_reset(put);
    if (ok) ok = Exec(m_db, "COMMIT");
    if (!ok) {
      why = sqlite3_errmsg(m_db);
      Exec(m_db, "ROLLBACK");
    }
  } else {
    why = sqlite3_errmsg(m_db);
  }
  if (durable && m_wal) Exec(m_db, "PRAGMA synchronous = NORMAL");
  if (!ok) return false;
  for (auto& [name, body] : changed) m_bodies.insert_or_assign(std::string(name), std::move(body));
  return true;
}

std::optional<StoredRecords> SqliteRecordStore::Read(const std::vector<std::string>& names) {
  sqlite3_stmt* get = Prepared(m_get, "SELECT typeof(body), body FROM records WHERE name = ?1");
  if (!get) {
    Write(std::string("record store: cannot read the save: ") + sqlite3_errmsg(m_db));
    return std::nullopt;
  }
  StoredRecords out;
  for (const std::string& name : names) {
    m_bodies.erase(name);
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_DONE) continue;  // never stored
    if (rc == SQLITE_TOOBIG) {
      MarkDamaged(name, "larger than the " + std::to_string(kMaxRecordBytes) + " bytes a record may have");
      continue;
    }
    if (rc != SQLITE_ROW) {
      Write(std::string("record store: cannot read the save: ") + sqlite3_errmsg(m_db));
      sqlite3_reset(get);
      return std::nullopt;
    }
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
    if (type != "text" && type != "blob") {
      MarkDamaged(name, "a value of SQLite type " + type + " instead of text");
      continue;
    }
    const auto* p = static_cast<const char*>(sqlite3_column_blob(get, 1));
    const std::string_view body(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(get, 1)));
    if (body.size() > static_cast<std::size_t>(kMaxRecordBytes)) {
      MarkDamaged(name, "larger than the " + std::to_string(kMaxRecordBytes) + " bytes a record may have");
      continue;
    }
    RecordJsonRead read = ReadRecordJson(body);
    if (read.unreadable || (read.damaged() && read.table.empty())) {
      MarkDamaged(name, "nothing of it can be read: " + read.problem);
      continue;
    }
    if (read.damaged()) {
      MarkDamaged(name, std::to_string(read.dropped) + " of its values cannot be read, the first: " + read.problem);
    } else {
      m_bodies.emplace(name, std::string(body));
    }
    out.emplace(name, std::move(read.table));
  }
  sqlite3_reset(get);
  return out;
}

std::optional<std::string> SqliteRecordStore::KeepCopy(std::string& why) {
  std::error_code ec;
  std::string copy;
  for (int n = 1; n <= 1000 && copy.empty(); ++n) {
    std::string candidate = m_path + ".backup-" + std::to_string(n);
    if (!fs::exists(candidate, ec)) copy = std::move(candidate);
  }
  if (copy.empty()) {
    why = "a thousand copies are already beside it";
    return std::nullopt;
  }
  sqlite3* dest = nullptr;
  bool ok = sqlite3_open_v2(copy.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    // Page by page, so the damaged bytes are kept as they are.
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", m_db, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (backup) sqlite3_backup_finish(backup);
  }
  if (!ok) why = dest ? sqlite3_errmsg(dest) : "out of memory";
  if (sqlite3_close(dest) != SQLITE_OK && ok) {
    ok = false;
    why = "the copy could not be closed";
  }
  if (!ok) {
    fs::remove(copy, ec);
    return std::nullopt;
  }
  return copy;
}

}  // namespace tarvik::headless
