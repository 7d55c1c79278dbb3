/*
 * Tests the boot subcommand from outside: each test runs the built program through the shell and
 * checks its exit code, the JSON on standard output and the messages on standard error. The
 * fixture gives every test its own folder, and Boot calls within a test share one save file, so a
 * test can follow a save over several starts. MakeSaveWithBuyCarDone builds a save inside the test
 * process with the game's own classes. The later tests damage such a save through SQLite and check
 * what the program reports, copies and writes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <map>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "core/currency.h"
#include "core/tutorial.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/record_json.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Result {
  // Stays -1 when the program did not end by a normal exit.
  int code = -1;
  std::string out;
  std::string err;
};

// Reads the bytes unchanged, so saves can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder.
    m_dir = fs::temp_directory_path() / ("tarvik_app_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_save = m_dir / "save.db";
  }
  ~BootTest() override { fs::remove_all(m_dir); }

  // Runs the program with the given arguments (and an optional environment prefix).
  Result Run(const std::string& args, const std::string& env = "") {
    const fs::path out = m_dir / "stdout", err = m_dir / "stderr";
    // The shell splits `args`, so callers must quote paths themselves. `env` stands before the
    // program as a shell assignment and holds for this run alone.
    const std::string cmd = env + " '" TARVIK_BINARY_DIR "/tarvik' " + args + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int status = std::system(cmd.c_str());
    Result r;
    // std::system gives a wait status, from which the exit code has to be taken.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }
  Result Boot(const std::string& extra = "") { return Run("boot --save '" + m_save.string() + "' " + extra); }

  static Json Parse(const Result& r) {
    // The last argument turns exceptions off: bad text gives a discarded value, which the next
    // check reports together with the output.
    Json j = Json::parse(r.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.out;
    EXPECT_TRUE(j.is_object()) << r.out;
    return j;
  }

  // A save in which the buy-car step is done and the fuel is low, stamped with the local time now.
  void MakeSaveWithBuyCarDone(double vitality) {
    auto opened = headless::SqliteRecordStore::Open(m_save.string());
    ASSERT_TRUE(opened.store) << opened.error;
    headless::HeadlessPlatform platform(std::move(opened.store));
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become the year 2024 and month 1.
    // With an old date the next boot could see days away and refill the fuel the tests expect to
    // stay low.
    platform.clock.SetLocalTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    // This start-up is the save's first, which is why the first Boot after it reports a
    // start_count of 2.
    headless::StartByHand(game);
    game.tutorial.SetTutorialDone("TUTORIAL_STEP_BUY_CAR");
    // Set after the start-up and just before the save, so the file holds exactly this value. The
    // game and the store end with this function, before the program opens the same file.
    game.currency.m_vitality = vitality;
    game.Save();
  }

  fs::path m_dir;
  fs::path m_save;
};

TEST_F(BootTest, HelpExplainsTheSubcommandAndItsOptions) {
  const Result top = Run("--help");
  EXPECT_EQ(top.code, 0);
  EXPECT_NE(top.out.find("boot"), std::string::npos);
  const Result boot = Run("boot --help");
  EXPECT_EQ(boot.code, 0);
  for (const char* option : {"--save", "--edition", "--frames", "--seed", "--days", "--verbose"}) {
    // The option is printed on failure, as the loop would otherwise not show which one is missing.
    EXPECT_NE(boot.out.find(option), std::string::npos) << option;
  }
}

TEST_F(BootTest, FreshSavePrintsTheStartedState) {
  const Result r = Boot("--edition googleplay --frames 3");
  ASSERT_EQ(r.code, 0) << r.err;
  // Without --verbose a good start must write nothing to standard error.
  EXPECT_TRUE(r.err.empty()) << r.err;
  const Json j = Parse(r);
  EXPECT_EQ(j["edition"], "googleplay");
  EXPECT_EQ(j["price_set"], 2);
  EXPECT_EQ(j["race_fuel_cost"], 5);
  EXPECT_EQ(j["start_count"], 1);
  EXPECT_EQ(j["tutorial_step"], 1);
  EXPECT_EQ(j["vip"], 0);
  for (const char* key : {"cash", "crystal", "vitality", "maxvitality"}) {
    EXPECT_TRUE(j[key].is_number()) << key;
  }
  // Arrays compare element by element, so the order of the records is checked as well as their
  // names.
  EXPECT_EQ(j["records"], Json({"record_config", "record_account", "record_level", "record_car", "record_item",
                                "record_task", "record_achv", "record_login", "record_rank"}));
  // A new player's start is not saved, so the next start counts 1 again.
  EXPECT_EQ(j["saved"], false);
  EXPECT_EQ(Parse(Boot())["start_count"], 1);
}

TEST_F(BootTest, EditionsSetPriceSetAndFuelCost) {
  struct Case {
    const char* edition;
    int price_set;
    double fuel;
  };
  // A name the game does not know is no error: it is echoed back and gets price set 2 and a fuel
  // cost of 4.
  for (const Case& c : {Case{"ios", 3, 5}, Case{"android_tq", 1, 5}, Case{"unknown_edition", 2, 4}}) {
    const Result r = Boot(std::string("--edition ") + c.edition);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Parse(r);
    EXPECT_EQ(j["edition"], c.edition);
    EXPECT_EQ(j["price_set"], c.price_set) << c.edition;
    EXPECT_EQ(j["race_fuel_cost"], c.fuel) << c.edition;
  }
}

TEST_F(BootTest, VerboseSendsTheLogToStandardError) {
  const Result r = Boot("--verbose");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Global:GameStart"), std::string::npos);
  // Standard output must hold the JSON alone, or a reader of it would fail.
  EXPECT_EQ(r.out.find("Global:GameStart"), std::string::npos);
  // Called for the checks inside it; the value is not needed.
  Parse(r);
}

TEST_F(BootTest, StartsCountOnceTheBuyCarStepIsDone) {
  MakeSaveWithBuyCarDone(10);
  Json j = Parse(Boot());
  // One start in the helper and one here make 2. This boot saves, so the next one counts 3.
  EXPECT_EQ(j["start_count"], 2);
  EXPECT_EQ(j["tutorial_step"], 3);
  EXPECT_EQ(j["saved"], true);
  EXPECT_EQ(j["vitality"], 10);
  EXPECT_EQ(Parse(Boot())["start_count"], 3);
}

TEST_F(BootTest, DaysAwayStartAgainOnTheSameSave) {
  MakeSaveWithBuyCarDone(10);
  const Result r = Boot("--days 1");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json j = Parse(r);
  EXPECT_EQ(j["days_moved"], 1);
  // Two start-ups ran, the second a day later: a day away refills the fuel to the cap.
  EXPECT_EQ(j["start_count"], 3);
  // Compared with the cap in the same output, so the test does not depend on the cap's value.
  EXPECT_EQ(j["vitality"], j["maxvitality"]);
}

TEST_F(BootTest, DefaultSaveGoesUnderTheDataFolder) {
  const fs::path data = m_dir / "data";
  // Uses Run, as Boot would name a save file. The data folder does not exist yet, so the program
  // has to create it.
  const Result r = Run("boot", "XDG_DATA_HOME='" + data.string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(data / "tarvik" / "save.db"));
  EXPECT_EQ(Parse(r)["save"], (data / "tarvik" / "save.db").string());
}

TEST_F(BootTest, BadOptionsFailWithAMessage) {
  // The last two cases give no subcommand and an unknown one.
  for (const char* args : {"boot --frames abc", "boot --frames -1", "boot --bogus", "boot --days x", "", "nosuch"}) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_NE(r.code, 0);
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(BootTest, AFileThatIsNotASaveIsReportedAndLeftAlone) {
  // The text does not begin with the header of an SQLite file, so it cannot pass for a database.
  const std::string garbage = "this is no save\n" + std::string(3000, '\x01');
  {
    // The inner block closes the stream, so all the bytes are on disk before the program runs.
    std::ofstream out(m_save, std::ios::binary);
    out << garbage;
  }
  const Result r = Boot();
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find(m_save.string()), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(ReadFile(m_save), garbage);
  // The run over several days must refuse the file as well and leave its bytes alone.
  const Result days = Boot("--days 3");
  EXPECT_NE(days.code, 0);
  EXPECT_EQ(ReadFile(m_save), garbage);
}

TEST_F(BootTest, AnEmptySaveNameIsRefusedRatherThanTheDefault) {
  const fs::path data = m_dir / "data";
  // The quotes pass an argument of length zero. The data folder is moved into the test's own
  // folder, so a fall back to the default save would show there and would not touch the user's
  // real one.
  const Result r = Run("boot --save ''", "XDG_DATA_HOME='" + data.string() + "'");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("the save file name is empty"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(BootTest, ASeedOutOfRangeIsRefusedWithItsRange) {
  // The second value is 2 to the power of 64, one more than an unsigned 64-bit number can hold;
  // the third has as many digits but is larger still.
  for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999", "1.5", "x"}) {
    SCOPED_TRACE(seed);
    const Result r = Boot(std::string("--seed ") + seed);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("from 0 to 18446744073709551615"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // The largest value in the range must still be accepted.
  const Result top = Boot("--seed 18446744073709551615");
  EXPECT_EQ(top.code, 0) << top.err;
}

TEST_F(BootTest, AnUnknownSubcommandIsNamed) {
  const Result r = Run("nosuch --save x");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("unknown subcommand nosuch; the subcommands are boot, cars, levels"), std::string::npos)
      << r.err;
}

TEST_F(BootTest, EachErrorNamesItsCause) {
  // The temporary stream closes at the end of this statement. It leaves a plain file where the
  // second case needs a folder, so that folder cannot be created.
  std::ofstream(m_dir / "plain") << "x";
  struct Case {
    std::string save;
    std::string cause;
  };
  const Case cases[] = {
      {m_dir.string(), "it is a folder, not a file"},
      {(m_dir / "plain" / "save.db").string(), "cannot create the folder " + (m_dir / "plain").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    const Result r = Run("boot --save '" + c.save + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
  }
  // A save in a folder not yet there gets its folder.
  const Result nested = Run("boot --save '" + (m_dir / "new" / "deeper" / "save.db").string() + "'");
  EXPECT_EQ(nested.code, 0) << nested.err;
  // The superuser may read and write in spite of the mode bits, so the checks below would fail.
  // The checks above have already run and still count.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  MakeSaveWithBuyCarDone(10);
  fs::permissions(m_save, fs::perms::none);
  const Result unreadable = Boot();
  EXPECT_NE(unreadable.code, 0);
  EXPECT_NE(unreadable.err.find("it cannot be read: Permission denied"), std::string::npos) << unreadable.err;
  // Replaces the whole mode: the file can now be read but not written, which leads to the other
  // message.
  fs::permissions(m_save, fs::perms::owner_read);
  const Result readonly = Boot();
  EXPECT_NE(readonly.code, 0);
  EXPECT_NE(readonly.err.find("the file cannot be written"), std::string::npos) << readonly.err;
}

// Without --verbose the player still learns that the save was damaged, where its copy went and
// why a save could not be written.
TEST_F(BootTest, ADamagedSaveIsCopiedAndSaidSoOnStandardError) {
  MakeSaveWithBuyCarDone(10);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_save.c_str(), &db), SQLITE_OK);
  // The new body is not JSON, so the record cannot be read; the other rows stay intact.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET body = 'damaged' WHERE name = 'record_car'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string copy = m_save.string() + ".backup-1";

  // Every name a copy could take is taken: the save is refused, and the program says why.
  for (int n = 1; n <= 1000; ++n) std::ofstream(m_save.string() + ".backup-" + std::to_string(n)) << "";
  const Result refused = Boot();
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.err.find("record store: stored record_car is damaged"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("no copy of the damaged save could be kept"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("the save to " + m_save.string() + " failed"), std::string::npos) << refused.err;
  // Frees the names again, so the next copy becomes number 1.
  for (int n = 1; n <= 1000; ++n) fs::remove(m_save.string() + ".backup-" + std::to_string(n));

  const Result r = Boot();
  ASSERT_EQ(r.code, 0) << r.err;
  // The same damage is told again, which shows that the refused start left the record as it was.
  EXPECT_NE(r.err.find("record store: stored record_car is damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("kept as " + copy), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_regular_file(copy));
  // The next start is clean.
  const Result again = Boot();
  ASSERT_EQ(again.code, 0);
  EXPECT_TRUE(again.err.empty()) << again.err;
}

// The body of one stored record, changed by `edit` (or the row deleted when `edit` gives nothing).
void EditStored(const fs::path& save, const char* record, const std::function<bool(Table&)>& edit) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v2(db, "SELECT body FROM records WHERE name = ?1", -1, &get, nullptr);
  sqlite3_bind_text(get, 1, record, -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(get), SQLITE_ROW);
  // SQLite owns the text and frees it when the statement is finalized, so it is turned into a
  // table before that.
  Table table = headless::ReadRecordJson(reinterpret_cast<const char*>(sqlite3_column_text(get, 0))).table;
  sqlite3_finalize(get);
  const bool keep = edit(table);
  sqlite3_stmt* put = nullptr;
  // The DELETE has no second parameter, so the body is bound only when the row is kept.
  sqlite3_prepare_v2(db, keep ? "UPDATE records SET body = ?2 WHERE name = ?1" : "DELETE FROM records WHERE name = ?1",
                     -1, &put, nullptr);
  sqlite3_bind_text(put, 1, record, -1, SQLITE_STATIC);
  // Must live until the statement has run: SQLITE_STATIC tells SQLite to use these bytes without
  // copying them.
  const std::string body = headless::RecordJson(table);
  if (keep) sqlite3_bind_text(put, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

// Every stored row of a save file, name to body.
std::map<std::string, std::string> Rows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Read-only, so looking at a save cannot change it and a missing file is not created; it gives
  // an empty map.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, body FROM records", -1, &all, nullptr);
    // `all` is null when the query could not be prepared, for example when there is no such table.
    while (all && sqlite3_step(all) == SQLITE_ROW) {
      rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
    }
    sqlite3_finalize(all);
  }
  // The handle has to be closed even when opening failed.
  sqlite3_close(db);
  return rows;
}

// A value that cannot be used is no longer dropped unseen: the player reads which record and key,
// and the save as it was is kept beside it before boot writes.
TEST_F(BootTest, AValueThatCannotBeUsedIsToldWithItsRecordAndKeyAndTheSaveIsCopied) {
  struct Case {
    const char* record;
    std::function<bool(Table&)> edit;
    const char* told;
  };
  // The first two edits store a number as text and return true through the comma operator, so the
  // row is kept. The third returns false, which deletes the row.
  const Case cases[] = {
      {"record_account", [](Table& t) { return t.Set("cash", "6089"), true; },
       "tarvik boot: record store: record_account: ignored key cash: not a number: \"6089\"; keeps"},
      {"record_car", [](Table& t) { return t.Set("m_sl_carTeamLevel", "3"), true; },
       "tarvik boot: record store: record_car: ignored key m_sl_carTeamLevel: not a number: \"3\""},
      {"record_login", [](Table&) { return false; },
       "tarvik boot: record store: stored record_login is damaged (missing from a save that holds the other records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Each case starts in an empty folder; a copy left by the case before would hold the name that
    // ends in "backup-1".
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    MakeSaveWithBuyCarDone(10);
    EditStored(m_save, c.record, c.edit);
    // Taken after the edit and before the boot, as the state the copy must match.
    const std::map<std::string, std::string> damaged = Rows(m_save);
    const Result r = Boot();
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    const std::string copy = m_save.string() + ".backup-1";
    EXPECT_NE(r.err.find("kept as " + copy), std::string::npos) << r.err;
    // The copy is the save as it was, damage and all; the save itself is written on.
    EXPECT_EQ(Rows(copy), damaged);
    // Shows that boot wrote to the save and did not just copy it.
    EXPECT_NE(Rows(m_save), damaged);
    EXPECT_EQ(Parse(r)["saved"], true);
    const Result again = Boot();
    EXPECT_TRUE(again.err.empty()) << again.err;
    // The first start has mended the save, so a second one has nothing to report and makes no
    // further copy.
    EXPECT_FALSE(fs::exists(m_save.string() + ".backup-2"));
  }
}

}  // namespace
}  // namespace tarvik
