#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "common/system_time.h"
#include "core/records/record_account.h"
#include "core/tutorial.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::headless {
namespace {

namespace fs = std::filesystem;

// A record that saves a given table and remembers what it was handed back.
struct TableRecord final : platform::SaveRecord {
  Table out;
  std::optional<Table> loaded;
  int loads = 0;
  void Save(Table& t) override { t = out; }
  void Load(const Table& t) override {
    loaded = t;
    ++loads;
  }
};

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Direct SQL on a save file, for tests that tamper with it.
void Sql(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// The first column of the first row a query on a file gives, as bytes; nothing without a row.
std::optional<std::string> QueryText(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open(p.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
      out = std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// A save of ours as the store makes it, with more SQL run on it.
void MakeSaveWith(const fs::path& p, const std::string& sql) {
  Sql(p, "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL);"
         "PRAGMA application_id = 1414682187; PRAGMA user_version = 1;" + sql);
}

int RowCount(const fs::path& p) {
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &st, nullptr);
  int n = -1;
  if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() {
    m_dir = fs::temp_directory_path() /
            ("tarvik_sqlite_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_path = m_dir / "save.db";
  }
  ~SqliteStoreTest() override { fs::remove_all(m_dir); }

  std::unique_ptr<SqliteRecordStore> OpenOk() {
    auto r = SqliteRecordStore::Open(m_path.string());
    EXPECT_TRUE(r.store) << r.error;
    if (r.store) r.store->SetLog(&m_log);
    return std::move(r.store);
  }

  // A new save file in a new folder, holding one record with the given table.
  void MakeSave(const std::string& name, const Table& table) {
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    auto store = OpenOk();
    TableRecord r;
    r.out = table;
    store->Register(name, r);
    ASSERT_TRUE(store->SaveAll());
  }

  fs::path m_dir;
  fs::path m_path;
  HeadlessLog m_log;
};

Table SampleTable() {
  Table t;
  t.Set("flag", true);
  t.Set("off", false);
  t.Set("cash", 2000.0);
  t.Set("tenth", 0.1);
  t.Set("tiny", 5e-324);
  t.Set("huge", 1.7976931348623157e308);
  t.Set("negative", -12.5);
  t.Set("name", std::string("quote \" back\\slash\nnew line ✓"));
  t.Set("empty_text", std::string());
  t.Set("saveLastTime", SystemTime{2026, 3, 10, 9, 5, 7}.ToTable());
  t.Set("empty_nested", Table{});
  return t;
}

TEST_F(SqliteStoreTest, RoundTripKeepsEveryValueKindExactly) {
  {
    auto store = OpenOk();
    TableRecord a;
    a.out = SampleTable();
    store->Register("record_account", a);
    store->SaveAll();
    EXPECT_EQ(store->SaveCount(), 1);
  }
  auto store = OpenOk();
  TableRecord a;
  store->Register("record_account", a);
  store->LoadAll();
  ASSERT_TRUE(a.loaded);
  EXPECT_EQ(*a.loaded, SampleTable());
}

TEST_F(SqliteStoreTest, StoredEmptyIsNotNeverStored) {
  {
    auto store = OpenOk();
    TableRecord empty;
    store->Register("record_rank", empty);
    store->SaveAll();
  }
  auto store = OpenOk();
  TableRecord empty, absent;
  store->Register("record_rank", empty);
  store->Register("record_task", absent);
  store->LoadAll();
  EXPECT_EQ(empty.loads, 1);
  ASSERT_TRUE(empty.loaded);
  EXPECT_TRUE(empty.loaded->empty());
  EXPECT_EQ(absent.loads, 0);
}

TEST_F(SqliteStoreTest, FreshFileHasNoRecordsAndSavesReplaceOnlyTheirOwn) {
  {
    auto store = OpenOk();
    TableRecord none;
    store->Register("record_car", none);
    store->LoadAll();
    EXPECT_EQ(none.loads, 0);
  }
  EXPECT_EQ(RowCount(m_path), 0);
  {
    auto store = OpenOk();
    TableRecord x, y;
    x.out.Set("v", 1.0);
    y.out.Set("v", 1.0);
    store->Register("x", x);
    store->Register("y", y);
    store->SaveAll();
  }
  {
    // A later run that registers only x keeps y as it was.
    auto store = OpenOk();
    TableRecord x;
    x.out.Set("v", 2.0);
    store->Register("x", x);
    store->SaveAll();
  }
  auto store = OpenOk();
  TableRecord x, y;
  store->Register("x", x);
  store->Register("y", y);
  store->LoadAll();
  ASSERT_TRUE(x.loaded && y.loaded);
  EXPECT_EQ(x.loaded->GetNumber("v"), 2.0);
  EXPECT_EQ(y.loaded->GetNumber("v"), 1.0);
}

TEST_F(SqliteStoreTest, AFailedWriteCommitsNothing) {
  TableRecord a, b, c;
  auto fill = [&](double v) {
    a.out.Set("v", v);
    b.out.Set("v", v);
    c.out.Set("v", v);
  };
  {
    auto store = OpenOk();
    fill(1);
    store->Register("a", a);
    store->Register("b", b);
    store->Register("c", c);
    EXPECT_TRUE(store->SaveAll());
  }
  {
    // "b" has grown past what a record may hold, after "a" was already written in this save.
    auto store = OpenOk();
    fill(2);
    b.out.Set("text", std::string(SqliteRecordStore::kMaxRecordBytes, 'x'));
    store->Register("a", a);
    store->Register("b", b);
    store->Register("c", c);
    EXPECT_FALSE(store->SaveAll());
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_TRUE(m_log.Contains("record store: save failed: b is "));
    // The store stays usable after the failure.
    store->LoadAll();
    EXPECT_EQ(a.loaded->GetNumber("v"), 1.0);
  }
  auto store = OpenOk();
  TableRecord ra, rb, rc;
  store->Register("a", ra);
  store->Register("b", rb);
  store->Register("c", rc);
  store->LoadAll();
  for (TableRecord* r : {&ra, &rb, &rc}) {
    ASSERT_TRUE(r->loaded);
    EXPECT_EQ(r->loaded->GetNumber("v"), 1.0);
  }
}

TEST_F(SqliteStoreTest, ASaveWritesOnlyTheRecordsThatChanged) {
  TableRecord x, y;
  x.out.Set("v", 1.0);
  y.out.Set("v", 1.0);
  auto store = OpenOk();
  store->Register("x", x);
  store->Register("y", y);
  ASSERT_TRUE(store->SaveAll());
  // Behind the store's back: a save that rewrote y would put the old text back.
  Sql(m_path, "UPDATE records SET body = '{\"v\":5}' WHERE name = 'y'");
  x.out.Set("v", 2.0);
  ASSERT_TRUE(store->SaveAll());
  ASSERT_TRUE(store->SaveAllDurable());
  store->LoadAll();
  EXPECT_EQ(x.loaded->GetNumber("v"), 2.0);
  EXPECT_EQ(y.loaded->GetNumber("v"), 5.0);
  EXPECT_EQ(store->SaveCount(), 3);
  // The save keeps a write-ahead log.
  EXPECT_EQ(QueryText(m_path, "PRAGMA journal_mode"), "wal");
}

// A stored record is read as far as it can be: a value that cannot be read is left out alone;
// a record with damage of any kind is kept whole in a copy of the save before it is next written.
TEST_F(SqliteStoreTest, DamagedValuesFallBackAloneAndTheSaveIsCopiedFirst) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> kept;  // keys still read
  };
  const std::vector<Case> cases = {
      {"a number out of range", R"({"a":1,"n":1e400,"z":3})", {"a", "z"}},
      {"a list", R"({"a":1,"l":[1,[2,{"x":3}]],"z":3})", {"a", "z"}},
      {"a lost quote", R"({"a":1,"b:2,"z":3})", {"a", "z"}},
      {"a damaged digit", R"({"a":1,"b":2x,"z":3})", {"a", "z"}},
      {"a damaged colon", R"({"a":1,"b"/2,"z":3})", {"a", "z"}},
      {"a control byte", std::string(R"({"a":1,"b":"x)") + '' + R"(y","z":3})", {"a", "z"}},
      {"a cut end", R"({"a":1,"z":3,"b":)", {"a", "z"}},
      {"nesting too deep", R"({"a":1,"d":)" + std::string(40, '{') + std::string(40, '}') + R"(,"z":3})", {"a", "z"}},
      {"text after the end", R"({"a":1,"z":3}x)", {"a", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table a;
    a.Set("a", 1.0);
    MakeSave("r", a);
    // As bytes, so that a control byte goes in as it is.
    std::string hex;
    for (unsigned char ch : c.body) hex += std::string("0123456789ABCDEF").substr(ch >> 4, 1) + "0123456789ABCDEF"[ch & 15];
    Sql(m_path, "UPDATE records SET body = CAST(X'" + hex + "' AS TEXT) WHERE name = 'r'");

    m_log.Clear();
    std::vector<std::string> told;
    auto store = OpenOk();
    store->SetNotice([&](const std::string& line) { told.push_back(line); });
    TableRecord r;
    store->Register("r", r);
    store->LoadAll();
    ASSERT_TRUE(r.loaded);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *r.loaded) keys.push_back(key);
    EXPECT_EQ(keys, c.kept);
    EXPECT_EQ(r.loaded->GetNumber("z"), 3.0);
    EXPECT_EQ(store->Damaged().count("r"), 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("record store: stored r is damaged"), std::string::npos) << told[0];

    r.out = *r.loaded;
    ASSERT_TRUE(store->SaveAll());
    const fs::path copy = m_path.string() + ".backup-1";
    EXPECT_EQ(store->BackupPath(), copy.string());
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_NE(told.back().find("kept as " + copy.string()), std::string::npos);
    // The copy holds the damaged text as it was; the save holds what could be read.
    EXPECT_TRUE(SqliteRecordStore::Open(copy.string()).store);
    EXPECT_EQ(QueryText(copy, "SELECT body FROM records WHERE name = 'r'"), c.body);
    // One copy per damage: later saves write without another.
    ASSERT_TRUE(store->SaveAll());
    EXPECT_FALSE(fs::exists(m_path.string() + ".backup-2"));
  }
}

TEST_F(SqliteStoreTest, ARecordThatCannotBeReadAtAllIsCopiedBeforeItIsWrittenAfresh) {
  {
    auto store = OpenOk();
    TableRecord a, b;
    a.out.Set("v", 1.0);
    b.out.Set("v", 1.0);
    store->Register("a", a);
    store->Register("b", b);
    ASSERT_TRUE(store->SaveAll());
  }
  const std::string bad_bodies[] = {
      "b = 'not json'",
      "b = '[1, 2]'",
      "b = '\"text\"'",
      "b = ''",
      "b = 12",
      "b = 1.5",
      "b = X'00FF7B'",
      "b = zeroblob(1) || 'x'",
  };
  int copies = 0;
  for (const std::string& set : bad_bodies) {
    SCOPED_TRACE(set);
    Sql(m_path, "UPDATE records SET body" + set.substr(1) + " WHERE name = 'b'");
    m_log.Clear();
    auto store = OpenOk();
    TableRecord a, b;
    store->Register("a", a);
    store->Register("b", b);
    store->LoadAll();
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(b.loads, 0);
    EXPECT_TRUE(m_log.Contains("record store: stored b is damaged"));
    a.out = *a.loaded;
    b.out.Set("v", 3.0);
    ASSERT_TRUE(store->SaveAll());
    ++copies;
    EXPECT_TRUE(fs::exists(m_path.string() + ".backup-" + std::to_string(copies)));
    store->LoadAll();
    ASSERT_EQ(b.loads, 1);
    EXPECT_EQ(b.loaded->GetNumber("v"), 3.0);
  }
}

// A save holds every record; one gone beside the others is damage, and a save whose every row is
// unreadable is still no fresh save.
TEST_F(SqliteStoreTest, ARecordMissingBesideTheOthersIsDamageAndNoRowsAtAllIsAFreshSave) {
  auto load = [&](int& stored, std::set<std::string, std::less<>>& damaged) {
    auto store = OpenOk();
    TableRecord a, b;
    store->Register("a", a);
    store->Register("b", b);
    store->LoadAll();
    stored = store->StoredCount();
    damaged = store->Damaged();
  };
  int stored = -1;
  std::set<std::string, std::less<>> damaged;
  load(stored, damaged);  // a new file
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(damaged.empty());
  {
    auto store = OpenOk();
    TableRecord a, b;
    a.out.Set("v", 1.0);
    store->Register("a", a);
    store->Register("b", b);
    ASSERT_TRUE(store->SaveAll());
  }
  Sql(m_path, "DELETE FROM records WHERE name = 'b'");
  load(stored, damaged);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(damaged, (std::set<std::string, std::less<>>{"b"}));
  EXPECT_TRUE(m_log.Contains("record store: stored b is damaged (missing from a save that holds the other records"));
  Sql(m_path, "UPDATE records SET body = 'not json'");
  load(stored, damaged);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(damaged, (std::set<std::string, std::less<>>{"a", "b"}));
}

TEST_F(SqliteStoreTest, ARecordPastTheSizeLimitIsNeitherReadNorLost) {
  // Just past the limit, and far past it (SQLite itself then refuses to hand the value over).
  for (int hex_bytes : {SqliteRecordStore::kMaxRecordBytes / 2 + 10, SqliteRecordStore::kMaxRecordBytes}) {
    SCOPED_TRACE(hex_bytes);
    Table v;
    v.Set("v", 1.0);
    MakeSave("a", v);
    Sql(m_path, "UPDATE records SET body = '{\"t\":\"' || hex(zeroblob(" + std::to_string(hex_bytes) +
                    ")) || '\"}' WHERE name = 'a'");
    m_log.Clear();
    auto store = OpenOk();
    TableRecord a;
    store->Register("a", a);
    store->LoadAll();
    EXPECT_EQ(a.loads, 0);
    EXPECT_TRUE(m_log.Contains("record store: stored a is damaged (larger than"));
    ASSERT_TRUE(store->SaveAll());
    ASSERT_TRUE(fs::exists(m_path.string() + ".backup-1"));
    EXPECT_GT(fs::file_size(m_path.string() + ".backup-1"),
              static_cast<std::uintmax_t>(SqliteRecordStore::kMaxRecordBytes));
  }
}

TEST_F(SqliteStoreTest, NoCopyNoOverwrite) {
  Table v;
  v.Set("v", 1.0);
  MakeSave("a", v);
  Sql(m_path, "UPDATE records SET body = 'broken' WHERE name = 'a'");
  // Every name a copy could take is taken.
  for (int n = 1; n <= 1000; ++n) WriteBytes(m_path.string() + ".backup-" + std::to_string(n), "");
  auto store = OpenOk();
  TableRecord a;
  store->Register("a", a);
  store->LoadAll();
  a.out.Set("v", 2.0);
  EXPECT_FALSE(store->SaveAll());
  EXPECT_TRUE(m_log.Contains("record store: save refused: no copy of the damaged save could be kept"));
  EXPECT_EQ(QueryText(m_path, "SELECT body FROM records WHERE name = 'a'"), "broken");
}

// Files that are not a save: each is refused and left byte for byte as it was.
TEST_F(SqliteStoreTest, FilesThatAreNotASaveAreRefusedAndUntouched) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& p) {
         std::string bytes;
         for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
         WriteBytes(p, bytes);
       }},
      {"a text file", [](const fs::path& p) { WriteBytes(p, "cash=1000000\n"); }},
      {"an SQLite header over garbage",
       [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(2000, '\x5a')); }},
      {"another program's database",
       [](const fs::path& p) { Sql(p, "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES(1, 'x');"); }},
      {"a newer save format",
       [](const fs::path& p) {
         Sql(p, "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL);"
                "PRAGMA application_id = 1414682187; PRAGMA user_version = 2;");
       }},
      {"our mark on other tables",
       [](const fs::path& p) {
         Sql(p, "CREATE TABLE records(id INTEGER, data BLOB); PRAGMA application_id = 1414682187;"
                "PRAGMA user_version = 1;");
       }},
      // Our own schema with anything added is not our save: it could run statements on our writes.
      {"our save with a trigger", [](const fs::path& p) { MakeSaveWith(p, "CREATE TRIGGER t AFTER INSERT ON records "
                                                                          "BEGIN DELETE FROM records; END;"); }},
      {"our save with a view", [](const fs::path& p) { MakeSaveWith(p, "CREATE VIEW v AS SELECT * FROM records;"); }},
      {"our save with another index",
       [](const fs::path& p) { MakeSaveWith(p, "CREATE INDEX i ON records(length(body));"); }},
      {"our save with another table", [](const fs::path& p) { MakeSaveWith(p, "CREATE TABLE extra(x);"); }},
      {"our save in a write-ahead log with a trigger",
       [](const fs::path& p) {
         MakeSaveWith(p, "PRAGMA journal_mode = WAL; CREATE TRIGGER t AFTER UPDATE ON records BEGIN SELECT 1; END;");
       }},
      {"our table declared otherwise",
       [](const fs::path& p) {
         Sql(p, "CREATE TABLE records(name TEXT PRIMARY KEY NOT NULL, body BLOB NOT NULL);"
                "PRAGMA application_id = 1414682187; PRAGMA user_version = 1;");
       }},
      {"another program's database in a write-ahead log",
       [](const fs::path& p) { Sql(p, "PRAGMA journal_mode = WAL; CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(m_path);
    c.make(m_path);
    const std::string before = ReadBytes(m_path);
    auto r = SqliteRecordStore::Open(m_path.string());
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find(m_path.string()), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(m_path), before);
    for (const char* side : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(m_path.string() + side)) << side;
  }
}

// Another program's database caught mid-write (a journal to replay, or a write-ahead log not yet
// folded in): reading it through SQLite would rewrite it, so it is refused from its header alone.
TEST_F(SqliteStoreTest, AnotherProgramsUnfinishedDatabaseIsNotRewritten) {
  struct Case {
    const char* what;
    const char* setup;  // run on the live connection before the files are copied
    const char* side;
  };
  const Case cases[] = {
      {"a write-ahead log",
       "PRAGMA journal_mode = WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);", "-wal"},
      {"a journal to replay",
       "CREATE TABLE t(x); PRAGMA cache_size = 1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
       "SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO t SELECT printf('%200d', i) FROM n;",
       "-journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path live = m_dir / "live.db";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      fs::remove(live.string() + suffix);
      fs::remove(m_path.string() + suffix);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.setup, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A copy taken while the writer is still at work looks like one left by a crash.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      if (fs::exists(live.string() + suffix)) fs::copy_file(live.string() + suffix, m_path.string() + suffix);
    }
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(m_path.string() + c.side));
    const std::string main_before = ReadBytes(m_path);
    const std::string side_before = ReadBytes(m_path.string() + c.side);

    auto r = SqliteRecordStore::Open(m_path.string());
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find("another program"), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(m_path), main_before);
    ASSERT_TRUE(fs::exists(m_path.string() + c.side));
    EXPECT_EQ(ReadBytes(m_path.string() + c.side), side_before);
  }
}

TEST_F(SqliteStoreTest, AnEmptyUnmarkedDatabaseBecomesANewSave) {
  Sql(m_path, "PRAGMA user_version = 0; VACUUM;");
  ASSERT_GT(fs::file_size(m_path), 0u);
  auto store = OpenOk();
  ASSERT_TRUE(store);
  TableRecord a;
  a.out.Set("v", 1.0);
  store->Register("a", a);
  store->SaveAll();
  EXPECT_EQ(store->SaveCount(), 1);
  EXPECT_EQ(RowCount(m_path), 1);
}

TEST_F(SqliteStoreTest, PathsThatCannotHoldASaveAreReported) {
  auto dir = SqliteRecordStore::Open(m_dir.string());
  EXPECT_FALSE(dir.store);
  EXPECT_FALSE(dir.error.empty());
  auto missing = SqliteRecordStore::Open((m_dir / "no_such_folder" / "save.db").string());
  EXPECT_FALSE(missing.store);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesANewSave) {
  WriteBytes(m_path, "");
  auto store = OpenOk();
  ASSERT_TRUE(store);
  TableRecord a;
  store->Register("a", a);
  store->SaveAll();
  EXPECT_EQ(store->SaveCount(), 1);
}

// Two runs of the game, each a Game on its own store over the same file.
class SqliteGameTest : public SqliteStoreTest {
 protected:
  struct Run {
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Game> game;
  };
  Run Start(const SystemTime& local) {
    Run r;
    auto opened = SqliteRecordStore::Open(m_path.string());
    EXPECT_TRUE(opened.store) << opened.error;
    r.platform = std::make_unique<HeadlessPlatform>(std::move(opened.store));
    r.platform->ui.SetAcceptAllPages(true);
    r.platform->clock.SetLocalTime(local);
    r.game = std::make_unique<Game>(r.platform->View());
    StartByHand(*r.game);
    RunFrame(*r.platform, *r.game);
    return r;
  }
};

TEST_F(SqliteGameTest, StartCountGrowsAcrossStartUpsOnceBuyCarIsDone) {
  const SystemTime day{2026, 3, 10, 9, 0, 0};
  {
    Run first = Start(day);
    EXPECT_EQ(first.game->record_account.m_start_count, 1);
    first.game->Save();  // the buy-car step is not done: nothing is written
  }
  EXPECT_EQ(RowCount(m_path), 0);
  {
    Run first = Start(day);
    EXPECT_EQ(first.game->record_account.m_start_count, 1);
    first.game->tutorial.SetTutorialDone("TUTORIAL_STEP_BUY_CAR");
    first.game->Save();
  }
  EXPECT_EQ(RowCount(m_path), 9);
  {
    Run second = Start(day);
    EXPECT_EQ(second.game->record_account.m_start_count, 2);
    EXPECT_TRUE(second.game->tutorial.IsTutorialDone("TUTORIAL_STEP_BUY_CAR"));
    second.game->Save();
  }
  Run third = Start(day);
  EXPECT_EQ(third.game->record_account.m_start_count, 3);
}

}  // namespace
}  // namespace tarvik::headless
