// The save across the commands: `boot`, `race` and `career` treat a save file alike (a file
// without records is a fresh save, a missing folder is made), and all of them run on one clock,
// the real local one or the day --date pins, so that one save's dates and daily progress hold.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/run_program.h"
#include "headless/records/record_json.h"
#include "headless/records/record_store_base.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::RunTarvik;

class SavesCliTest : public ::testing::Test {
 protected:
  SavesCliTest() {
    m_dir = fs::temp_directory_path() / ("tarvik_saves_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  ~SavesCliTest() override { fs::remove_all(m_dir); }

  std::string Save(const std::string& name = "save.db") const { return "'" + (m_dir / name).string() + "'"; }

  // The records stored in a save file, read as the store reads them.
  static headless::StoredRecords Stored(const fs::path& file) {
    headless::StoredRecords out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, body FROM records", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      const std::string body(static_cast<const char*>(sqlite3_column_blob(rows, 1)),
                             static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
      out[name] = headless::ReadRecordJson(body).table;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out;
  }
  // The date a record stamped: the task record's start date, or the day of a stored time.
  static std::string TaskDate(const headless::StoredRecords& s) {
    const Table& t = s.at("record_task");
    return Day(t.GetNumber("year").value_or(0), t.GetNumber("mon").value_or(0), t.GetNumber("day").value_or(0));
  }
  static std::string TimeDate(const headless::StoredRecords& s, const char* record, const char* key) {
    const Table* t = s.at(record).GetTable(key);
    if (!t) return "none";
    return Day(t->GetNumber("year").value_or(0), t->GetNumber("month").value_or(0), t->GetNumber("day").value_or(0));
  }
  static std::string Day(double y, double m, double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    return text;
  }

  fs::path m_dir;
};

TEST_F(SavesCliTest, AFileThatHoldsNoRecordsIsAFreshSaveForEveryCommand) {
  // A new player's boot makes the file and saves nothing in it.
  const testing::ProgramRun boot = RunTarvik("boot --save " + Save());
  ASSERT_EQ(boot.code, 0) << boot.err;
  EXPECT_EQ(Json::parse(boot.out)["saved"], false);
  ASSERT_TRUE(fs::exists(m_dir / "save.db"));
  EXPECT_TRUE(Stored(m_dir / "save.db").empty());
  // The race on it plays as on a fresh save: a race, not a tutorial, and to its end.
  const testing::ProgramRun race = RunTarvik("race --level 1_4 --save " + Save());
  ASSERT_EQ(race.code, 0) << race.err;
  EXPECT_EQ(Json::parse(race.out)["result"], "win");
  EXPECT_EQ(Stored(m_dir / "save.db").size(), 9u);

  ASSERT_EQ(RunTarvik("boot --save " + Save("career.db")).code, 0);
  const testing::ProgramRun career = RunTarvik("career --save " + Save("career.db"));
  ASSERT_EQ(career.code, 0) << career.err;
  const std::string last = career.out.substr(career.out.rfind('\n', career.out.size() - 2) + 1);
  EXPECT_GE(Json::parse(last)["summary"]["levels_won"].get<int>(), 3) << last;
}

TEST_F(SavesCliTest, AMissingFolderOfTheSaveIsMadeByEveryCommand) {
  for (const std::string command : {"boot", "race --level 1_4", "career"}) {
    SCOPED_TRACE(command);
    const fs::path file = m_dir / ("new " + command.substr(0, 4)) / "deeper" / "save.db";
    const testing::ProgramRun r = RunTarvik(command + " --save '" + file.string() + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(file));
  }
  // A folder that cannot be made is named by each of them alike.
  std::ofstream(m_dir / "plain") << "x";
  for (const std::string command : {"boot", "race --level 1_4", "career"}) {
    const testing::ProgramRun r = RunTarvik(command + " --save '" + (m_dir / "plain" / "save.db").string() + "'");
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_NE(r.err.find("cannot create the folder " + (m_dir / "plain").string()), std::string::npos) << r.err;
  }
}

// One save, played by race, career and boot on one day: every record holds that day, and the
// daily progress of the race stays through the boot; the next day resets it.
TEST_F(SavesCliTest, EveryCommandRunsOnTheDayThatDatePins) {
  ASSERT_EQ(RunTarvik("race --level 1_4 --date 2026-05-01 --save " + Save()).code, 0);
  headless::StoredRecords s = Stored(m_dir / "save.db");
  EXPECT_EQ(TaskDate(s), "2026-05-01");
  EXPECT_EQ(TimeDate(s, "record_account", "saveLastTime"), "2026-05-01");
  EXPECT_EQ(TimeDate(s, "record_login", "save_time"), "2026-05-01");
  EXPECT_EQ(s.at("record_task").GetNumber("step_task_2"), 1);  // one career race today

  ASSERT_EQ(RunTarvik("career --date 2026-05-01 --save " + Save()).code, 0);
  ASSERT_EQ(RunTarvik("boot --date 2026-05-01 --save " + Save()).code, 0);
  s = Stored(m_dir / "save.db");
  EXPECT_EQ(TaskDate(s), "2026-05-01");
  const double today = s.at("record_task").GetNumber("step_task_2").value_or(0);
  EXPECT_GT(today, 1);  // the career's races counted on, nothing reset

  ASSERT_EQ(RunTarvik("boot --date 2026-05-02 --save " + Save()).code, 0);
  s = Stored(m_dir / "save.db");
  EXPECT_EQ(TaskDate(s), "2026-05-02");
  EXPECT_EQ(s.at("record_task").GetNumber("step_task_2"), 0);
}

// Without --date every command takes the real local day.
TEST_F(SavesCliTest, WithoutADateEveryCommandTakesTheRealLocalDay) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  const std::string today = Day(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  ASSERT_EQ(RunTarvik("race --level 1_4 --save " + Save()).code, 0);
  ASSERT_EQ(RunTarvik("boot --save " + Save()).code, 0);
  const headless::StoredRecords s = Stored(m_dir / "save.db");
  EXPECT_EQ(TaskDate(s), today);
  EXPECT_EQ(TimeDate(s, "record_login", "save_time"), today);
  EXPECT_EQ(s.at("record_task").GetNumber("step_task_2"), 1);
}

}  // namespace
}  // namespace tarvik
