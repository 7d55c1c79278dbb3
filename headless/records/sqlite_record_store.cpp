#include "headless/records/sqlite_record_store.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tarvik::headless {

namespace {

using Json = nlohmann::json;

// "TRVK": marks the file as ours, apart from any other SQLite database.
constexpr int kApplicationId = 0x5452564B;
constexpr int kFormatVersion = 1;
// Key tables are flat with small nested tables; deeper text is not ours.
constexpr int kMaxDepth = 16;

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
  std::string Text(int col) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
  }
  bool IsNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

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

Json ToJson(const Table& table);

Json ToJson(const Value& v) {
  if (auto b = v.AsBool()) return *b;
  if (auto d = v.AsNumber()) return *d;
  if (const std::string* s = v.AsString()) return *s;
  if (const Table* t = v.AsTable()) return ToJson(*t);
  return nullptr;
}

Json ToJson(const Table& table) {
  Json out = Json::object();
  for (const auto& [key, value] : table) out[key] = ToJson(value);
  return out;
}

// Deepest nesting of the text's arrays and objects, looked at before parsing so that a hostile
// file cannot drive the parser's recursion.
int NestingDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// A stored object back into a key table; nothing when any value is not one a key table holds.
std::optional<Table> FromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  Table t;
  for (const auto& [key, v] : j.items()) {
    if (v.is_boolean()) {
      t.Set(key, v.get<bool>());
    } else if (v.is_number()) {
      const double d = v.get<double>();
      if (!std::isfinite(d)) return std::nullopt;
      t.Set(key, d);
    } else if (v.is_string()) {
      t.Set(key, v.get<std::string>());
    } else if (v.is_object()) {
      std::optional<Table> nested = FromJson(v);
      if (!nested) return std::nullopt;
      t.Set(key, std::move(*nested));
    } else if (v.is_null()) {
      t.Set(key, Value{});
    } else {
      return std::nullopt;
    }
  }
  return t;
}

std::optional<Table> ParseBody(const std::string& body) {
  if (NestingDepth(body) > kMaxDepth) return std::nullopt;
  const Json j = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return FromJson(j);
}

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdOffset = 68;

std::uint32_t HeaderNumber(const std::array<unsigned char, kHeaderSize>& h, std::size_t at) {
  return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
         std::uint32_t{h[at + 3]};
}

// An unmarked database is opened read-only to see whether it holds anything; nothing when it is
// empty, else why it cannot become our save.
std::optional<std::string> CheckUnmarkedIsEmpty(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<std::string> why;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    why = std::string("the database cannot be read: ") + (db ? sqlite3_errmsg(db) : "out of memory");
  } else {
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
  {
    Statement check(db, "PRAGMA quick_check");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return std::string("the database cannot be read: ") + sqlite3_errmsg(db);
    if (check.Text(0) != "ok") return "the database is damaged";
  }
  const auto app = PragmaNumber(db, "PRAGMA application_id");
  const auto objects = PragmaNumber(db, "SELECT count(*) FROM sqlite_master");
  if (!app || !objects) return "the database cannot be read";
  if (*app == 0 && *objects == 0) {
    fresh = true;
    return std::nullopt;
  }
  if (*app != kApplicationId) return "it is an SQLite database of another program";
  const auto version = PragmaNumber(db, "PRAGMA user_version");
  if (!version || *version != kFormatVersion) {
    return "its save format " + std::to_string(version.value_or(0)) + " is not supported";
  }
  Statement cols(db, "SELECT name FROM pragma_table_info('records') ORDER BY cid");
  std::vector<std::string> names;
  while (cols.Step() == SQLITE_ROW) names.push_back(cols.Text(0));
  if (names != std::vector<std::string>{"name", "body"}) return "its tables are not those of a save";
  return std::nullopt;
}

bool CreateSchema(sqlite3* db) {
  if (!Exec(db, "BEGIN IMMEDIATE")) return false;
  const bool ok = Exec(db, "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)") &&
                  Exec(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()) &&
                  Exec(db, ("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str()) &&
                  Exec(db, "COMMIT");
  if (!ok) Exec(db, "ROLLBACK");
  return ok;
}

}  // namespace

SqliteRecordStore::OpenResult SqliteRecordStore::Open(const std::string& path) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) { return OpenResult{nullptr, "cannot use " + path + " as a save: " + why}; };

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const bool exists = fs::exists(status);
  if (ec && exists) return fail(ec.message());
  bool empty_file = false;
  if (exists) {
    if (!fs::is_regular_file(status)) return fail("it is not a regular file");
    const auto size = fs::file_size(path, ec);
    if (ec) return fail(ec.message());
    empty_file = size == 0;
    if (!empty_file) {
      // Look at the header ourselves: SQLite must not be handed a file that is not ours, since
      // even reading a database may replay its journal or fold its write-ahead log into it.
      std::array<unsigned char, kHeaderSize> header{};
      std::ifstream in(path, std::ios::binary);
      if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
          std::memcmp(header.data(), "SQLite format 3\0", 16) != 0) {
        return fail("it is not an SQLite database");
      }
      const std::uint32_t app = HeaderNumber(header, kApplicationIdOffset);
      if (app != static_cast<std::uint32_t>(kApplicationId)) {
        if (app != 0) return fail("it is an SQLite database of another program");
        // Unmarked: only an empty database that nobody is writing becomes our save.
        for (const char* side : {"-journal", "-wal"}) {
          if (fs::exists(path + side, ec)) return fail("it is an SQLite database of another program");
        }
        if (std::optional<std::string> why = CheckUnmarkedIsEmpty(path)) return fail(*why);
      }
    }
  }

  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return fail(why);
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close(db);
    return fail("the file cannot be written");
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);

  bool fresh = !exists || empty_file;
  if (!fresh) {
    if (std::optional<std::string> why = CheckSchema(db, fresh)) {
      sqlite3_close(db);
      return fail(*why);
    }
  }
  if (fresh && !CreateSchema(db)) {
    std::string why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return fail(why);
  }
  return OpenResult{std::unique_ptr<SqliteRecordStore>(new SqliteRecordStore(db, path)), {}};
}

SqliteRecordStore::~SqliteRecordStore() { sqlite3_close(m_db); }

bool SqliteRecordStore::Commit(const StoredRecords& records) {
  // Rows of names not given are kept: a save replaces only what it writes.
  if (!Exec(m_db, "BEGIN IMMEDIATE")) {
    Write(std::string("record store: save failed: ") + sqlite3_errmsg(m_db));
    return false;
  }
  bool ok = true;
  {
    Statement put(m_db,
                  "INSERT INTO records(name, body) VALUES(?1, ?2) "
                  "ON CONFLICT(name) DO UPDATE SET body = excluded.body");
    ok = put.ok();
    for (auto it = records.begin(); ok && it != records.end(); ++it) {
      // Invalid UTF-8 in a text is replaced rather than failing the whole save.
      const std::string body = ToJson(it->second).dump(-1, ' ', false, Json::error_handler_t::replace);
      sqlite3_reset(put.get());
      sqlite3_bind_text(put.get(), 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(put.get(), 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
      ok = put.Step() == SQLITE_DONE;
    }
  }
  if (ok) ok = Exec(m_db, "COMMIT");
  if (!ok) {
    Write(std::string("record store: save failed: ") + sqlite3_errmsg(m_db));
    Exec(m_db, "ROLLBACK");
  }
  return ok;
}

std::optional<StoredRecords> SqliteRecordStore::ReadAll() {
  Statement all(m_db, "SELECT name, body FROM records");
  if (!all.ok()) {
    Write(std::string("record store: cannot read the save: ") + sqlite3_errmsg(m_db));
    return std::nullopt;
  }
  StoredRecords out;
  int rc = SQLITE_ROW;
  while ((rc = all.Step()) == SQLITE_ROW) {
    const std::string name = all.Text(0);
    std::optional<Table> table = all.IsNull(1) ? std::nullopt : ParseBody(all.Text(1));
    if (!table) {
      if (m_reported.insert(name).second) {
        Write("record store: stored " + name + " cannot be read; treated as never stored");
      }
      continue;
    }
    out.insert_or_assign(name, std::move(*table));
  }
  if (rc != SQLITE_DONE) {
    Write(std::string("record store: cannot read the save: ") + sqlite3_errmsg(m_db));
    return std::nullopt;
  }
  return out;
}

}  // namespace tarvik::headless
