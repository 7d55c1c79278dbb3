// Seeded mutation loops over the loaders: a full career's save, damaged byte by byte or crafted
// value by value, must load without fault, leave every balance and count in range, and save a
// state that loads back to itself. On SQLite, a damaged save is never written over without a
// copy, and a file that is refused is left exactly as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/tables/exl_car_data.h"
#include "headless/driver/start_by_hand.h"
#include "headless/records/record_json.h"
#include "headless/records/sqlite_record_store.h"
#include "support/full_career.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Rng = std::mt19937_64;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20261227;

std::size_t Pick(Rng& rng, std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); }

// At least `min_runs`, then as many as fit in the time; each run's trace names its number.
class Budget {
 public:
  Budget(int min_runs, std::chrono::milliseconds time) : m_min(min_runs), m_end(Clock::now() + time) {}
  bool Next() {
    ++m_runs;
    return m_runs <= m_min || Clock::now() < m_end;
  }
  int runs() const { return m_runs; }

 private:
  int m_min;
  Clock::time_point m_end;
  int m_runs = 0;
};

// Values of every kind a damaged or crafted save may hold.
Value AnyValue(Rng& rng, int depth = 0) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  static const double kNumbers[] = {0,     -0.0,   1,         -1,        0.5,         2147483647,  2147483648.0,
                                    -2147483649.0, 1e9, 1e300, -1e300,    5e-324,      kInf,        -kInf,
                                    std::numeric_limits<double>::quiet_NaN(), 9007199254740993.0, 3, 10, 101};
  switch (rng() % 6) {
    case 0: return Value(kNumbers[Pick(rng, std::size(kNumbers))]);
    case 1: return Value(rng() % 2 == 0);
    case 2: {
      std::string s(rng() % 8 == 0 ? 5000 : rng() % 12, 'a');
      for (char& ch : s) ch = static_cast<char>(rng() % 256);
      return Value(std::move(s));
    }
    case 3: return Value();
    case 4: {
      Table t;
      if (depth < 20) {
        for (const char* key : {"year", "month", "day", "hour", "minute", "second", "noon", "x"}) {
          if (rng() % 2 == 0) t.Set(key, AnyValue(rng, depth + 1));
        }
      }
      return Value(std::move(t));
    }
    default: return Value(static_cast<double>(static_cast<std::int64_t>(rng())));
  }
}

constexpr std::string_view kTokens[] = {"1e400", "-1e400", "1e-400", "[",   "]",  "{",      "}",      "\"",
                                        ",",     ":",      "null",   "true", "-", "99999999999999999999999",
                                        "\\udcff", "\\ud800", "\\u0000", "\\", "\x80", "\xff", " ", "{\"a\":"};

std::string MutateText(std::string text, Rng& rng) {
  const int edits = 1 + static_cast<int>(rng() % 3);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = Pick(rng, text.size());
    switch (rng() % 4) {
      case 0: text[at] = static_cast<char>(rng() % 256); break;
      case 1: text.erase(at, 1 + Pick(rng, 40)); break;
      case 2: text.insert(at, kTokens[Pick(rng, std::size(kTokens))]); break;
      default: text.insert(at, text.substr(Pick(rng, text.size()), Pick(rng, 200))); break;
    }
  }
  return text;
}

void MutateTable(Table& t, Rng& rng) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : t) keys.push_back(key);
  static const char* kLists[][2] = {{"lv", "name"}, {"it", "name"}, {"c", "name"}, {"trade_", ""}, {"delivered_", ""}};
  switch (rng() % 5) {
    case 0:
      if (!keys.empty()) t.Set(keys[Pick(rng, keys.size())], AnyValue(rng));
      break;
    case 1:
      if (!keys.empty()) t.Erase(keys[Pick(rng, keys.size())]);
      break;
    case 2: {  // counts and positions far past anything real
      const auto& list = kLists[Pick(rng, std::size(kLists))];
      const double huge[] = {1e9, 2147483647, -1, 1e300, 99999};
      t.Set("count", huge[Pick(rng, std::size(huge))]);
      t.Set(std::string(list[0]) + std::to_string(rng() % 2147483647 + 1) + list[1], AnyValue(rng));
      break;
    }
    case 3: {  // a huge list
      const auto& list = kLists[Pick(rng, std::size(kLists))];
      const int n = 1000 + static_cast<int>(rng() % 3000);
      for (int i = 1; i <= n; ++i) t.Set(std::string(list[0]) + std::to_string(i) + list[1], AnyValue(rng));
      break;
    }
    default:
      for (int i = 0; i < 5 && !keys.empty(); ++i) t.Set(keys[Pick(rng, keys.size())], -1e6 * static_cast<double>(rng() % 1000));
      break;
  }
}

// Everything the game keeps stays within what play can reach.
void ExpectSane(Game& g) {
  const Currency& c = g.currency;
  for (double v : {c.m_cash, c.m_crystal, c.m_vitality, c.m_vipexp}) {
    EXPECT_TRUE(std::isfinite(v) && v >= 0) << v;
  }
  EXPECT_GE(c.m_vip, 0);
  EXPECT_LE(c.m_vip, c.m_vipmax);
  EXPECT_LE(c.m_trades.size(), static_cast<std::size_t>(Currency::kMaxTrades));
  EXPECT_LE(std::abs(c.m_treasure_gold_cd), 60 * c.m_gold_cd_time);
  EXPECT_LE(std::abs(c.m_treasure_crystal_cd), 60 * c.m_crystal_cd_time);
  EXPECT_GE(g.record_account.m_start_count, 1);
  for (const ItemRecord& item : g.record_item.m_items) EXPECT_GE(item.count, 0) << item.name;
  for (const LevelEntry& e : g.record_level.m_levels) {
    EXPECT_GE(e.playcount, 0);
    EXPECT_TRUE(std::isfinite(e.score) && e.score >= 0);
  }
  for (const ExlCarRow& row : exl_car_data) {
    const CarRecord* car = g.record_car.GetRecordByName(row.name);
    ASSERT_TRUE(car);
    for (int lv : {car->lv_engine, car->lv_body, car->lv_nos}) {
      EXPECT_GE(lv, row.init_level);
      EXPECT_LE(lv, row.maxLv);
    }
  }
  for (const AchvEntry& a : g.record_achv.m_achv) {
    EXPECT_GE(a.curstep, 1);
    EXPECT_LE(a.curstep, a.totalstep + 1);
    EXPECT_TRUE(std::isfinite(a.curcount) && a.curcount >= 0);
  }
  EXPECT_GE(g.record_login.login_step, 0);
  EXPECT_LE(g.record_login.login_step, RecordLogin::kDays);
}

// The value with every number the text cannot hold (NaN, infinities) as nothing, as it stores them.
Value Storable(const Value& v) {
  if (auto d = v.AsNumber(); d && !std::isfinite(*d)) return Value();
  if (const Table* t = v.AsTable()) {
    Table out;
    for (const auto& [key, item] : *t) out.Set(key, Storable(item));
    return Value(std::move(out));
  }
  return v;
}

// What changes by itself from one start to the next left out, and the numbers that no stored
// text holds (and that never equal themselves) as nothing: unknown keys are kept as loaded.
Table Stable(const std::string& name, Table t) {
  if (name == "record_account") {
    for (const char* key : {"start_count", "saveLastTime", "m_gameTotalTime"}) t.Erase(key);
  }
  return *Storable(Value(std::move(t))).AsTable();
}

headless::StoredRecords CareerSave() {
  testing::GameWorld world;
  world.BootSaving();
  testing::PlayFullCareer(world.game());
  world.game().Save();
  return world.stored();
}

TEST(RecordFuzz, DamagedAndCraftedRecordsLoadSafelyAndSaveWhatLoadsBack) {
  const headless::StoredRecords career = CareerSave();
  std::vector<std::string> names;
  for (const auto& [name, table] : career) names.push_back(name);
  Rng rng(kSeed);
  Budget budget(40, std::chrono::milliseconds(3000));
  while (budget.Next()) {
    SCOPED_TRACE("run " + std::to_string(budget.runs()) + " of seed " + std::to_string(kSeed));
    headless::StoredRecords stored = career;
    const int damaged = 1 + static_cast<int>(rng() % 3);
    for (int d = 0; d < damaged; ++d) {
      const std::string& name = names[Pick(rng, names.size())];
      Table& t = stored.at(name);
      if (rng() % 2 == 0) {
        // Byte damage, read back the way the SQLite store reads a stored record.
        headless::RecordJsonRead read = headless::ReadRecordJson(MutateText(headless::RecordJson(t), rng));
        if (read.unreadable) {
          stored.erase(name);
          break;
        }
        t = std::move(read.table);
      } else {
        MutateTable(t, rng);
      }
    }
    testing::GameWorld world;
    world.stored() = stored;
    world.BootSaving();
    world.Frames(2);
    ExpectSane(world.game());
    world.game().Save();
    const headless::StoredRecords first = world.stored();
    world.Restart();
    world.BootSaving();
    ExpectSane(world.game());
    world.game().Save();
    for (const auto& [name, table] : first) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(world.stored().count(name));
      EXPECT_EQ(Stable(name, world.stored().at(name)), Stable(name, table));
    }
    if (::testing::Test::HasFailure()) break;
  }
  ::testing::Test::RecordProperty("runs", budget.runs());
  EXPECT_GE(budget.runs(), 40);
}

// The stored text round-trips every value a table can hold, bit for bit.
TEST(RecordFuzz, StoredTextKeepsEveryValueExactly) {
  Rng rng(kSeed + 1);
  for (int run = 0; run < 2000; ++run) {
    Table t;
    const int keys = static_cast<int>(rng() % 20);
    for (int k = 0; k < keys; ++k) {
      std::string key(rng() % 6, 'k');
      for (char& ch : key) ch = static_cast<char>(rng() % 256);
      t.Set(key, Storable(AnyValue(rng)));
    }
    const headless::RecordJsonRead read = headless::ReadRecordJson(headless::RecordJson(t));
    ASSERT_FALSE(read.damaged()) << run << ": " << read.problem;
    ASSERT_EQ(read.table, t) << run;
  }
}

// The sweep of the issue that found saves wiped: every single-byte damage to a car record that
// owns three cars. At most the one car whose bytes were hit is lost, and never silently.
TEST(RecordFuzz, SingleByteDamageLosesAtMostTheCarItHitsAndNeverSilently) {
  testing::GameWorld world;
  world.BootSaving();
  RecordCar& cars = world.game().record_car;
  for (const char* car : {"r8", "gtr", "f1"}) cars.UnlockCar(car);
  Table saved;
  cars.Save(saved);
  const std::string text = headless::RecordJson(saved);
  int damaged = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (char byte : {'\0', 'x', '"', ',', '}', '9', ':'}) {
      if (text[at] == byte) continue;
      std::string bad = text;
      bad[at] = byte;
      const headless::RecordJsonRead read = headless::ReadRecordJson(bad);
      for (CarRecord& car : cars.m_cars) car.unlock = false;
      world.platform().log.Clear();
      if (!read.unreadable) cars.Load(read.table);
      int owned = 0;
      for (const CarRecord& car : cars.m_cars) owned += car.unlock ? 1 : 0;
      SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(byte));
      EXPECT_GE(owned, read.unreadable ? 0 : 2);
      if (owned < 3) {
        ++damaged;
        // Seen: by the store (which keeps a copy of the save) or by the loader's log.
        EXPECT_TRUE(read.damaged() || world.platform().log.Contains("record_car:")) << bad;
      }
    }
  }
  EXPECT_GT(damaged, 0);
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte damage in a real save file: the file is refused untouched, or it loads, and whatever of it
// could not be read is kept in a copy before the first write.
TEST(RecordFuzz, ADamagedSaveFileIsNeverLost) {
  const fs::path dir = fs::temp_directory_path() / ("tarvik_fuzz_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path base = dir / "career.db";
  {
    auto opened = headless::SqliteRecordStore::Open(base.string());
    ASSERT_TRUE(opened.store) << opened.error;
    headless::HeadlessPlatform platform(std::move(opened.store));
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    headless::StartByHand(game);
    testing::PlayFullCareer(game);
    ASSERT_TRUE(game.SaveNow());
  }
  ASSERT_FALSE(fs::exists(base.string() + "-wal"));
  const std::string career = ReadBytes(base);
  const fs::path save = dir / "save.db";
  Rng rng(kSeed + 2);
  Budget budget(60, std::chrono::milliseconds(2000));
  int refused = 0, copied = 0;
  while (budget.Next()) {
    SCOPED_TRACE("run " + std::to_string(budget.runs()) + " of seed " + std::to_string(kSeed + 2));
    for (const fs::path& p : fs::directory_iterator(dir)) {
      if (p != base) fs::remove(p);
    }
    std::string bytes = career;
    if (const std::uint64_t mode = rng() % 3; mode < 2) {
      // In the first page (the header and the schema), or anywhere in the file.
      const std::size_t span = mode == 0 ? std::min<std::size_t>(4096, bytes.size()) : bytes.size();
      for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) bytes[Pick(rng, span)] = static_cast<char>(rng() % 256);
    } else {
      // In the text of a record: find a stretch of it and damage it.
      const std::size_t at = bytes.find("\"lv");
      ASSERT_NE(at, std::string::npos);
      const std::size_t where = at + Pick(rng, 3000);
      bytes[where] = static_cast<char>(rng() % 256);
    }
    std::ofstream(save, std::ios::binary) << bytes;
    auto opened = headless::SqliteRecordStore::Open(save.string());
    if (!opened.store) {
      ++refused;
      EXPECT_EQ(ReadBytes(save), bytes);
      for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(save.string() + side));
      continue;
    }
    headless::SqliteRecordStore* store = opened.store.get();
    headless::HeadlessPlatform platform(std::move(opened.store));
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    headless::StartByHand(game);
    game.record_account.m_tutorial_step = 8;
    ExpectSane(game);
    const bool damaged = !store->Damaged().empty();
    game.SaveNow();
    if (damaged && !store->LoadFailed()) {
      ++copied;
      ASSERT_FALSE(store->BackupPath().empty());
      EXPECT_TRUE(fs::is_regular_file(store->BackupPath()));
    }
    if (::testing::Test::HasFailure()) break;
  }
  fs::remove_all(dir);
  EXPECT_GT(copied, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tarvik
