// The authored traffic layouts: every file parses and passes the start-up check, the registry
// holds them in collection order, and each layout holds what the design says of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "layout_check/layout_counts.h"
#include "layout_check/layout_writer.h"
#include "support/game_fixture.h"
#include "traffic/layouts/layout_files.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/startup_check.h"

namespace tarvik {
namespace {

// The most car cells any row holds.
int MostCarsInARow(const Layout& l) {
  // Stays 0 for a layout without rows.
  int most = 0;
  for (const LayoutRow& row : l.rows) {
    int cars = 0;
    for (const LayoutCell& cell : row.cells) cars += IsCarCell(ReadCell(cell));
    most = std::max(most, cars);
  }
  return most;
}

// Boots the world in the constructor, so the registry can be read as soon as a test body starts.
class TrafficLayoutsTest : public ::testing::Test {
 protected:
  TrafficLayoutsTest() { world.Boot(); }
  LevelData& levels() { return world.game().level_data; }
  const Layout& Get(const char* key) {
    const Layout* l = levels().m_traffic_data.Find(key);
    // ASSERT cannot be used in a function that returns a value, so a missing layout is recorded as
    // a failure and the test goes on with an empty one. The empty layout is static because it is
    // returned by reference. Tests that index rows directly must first assert RowCount().
    EXPECT_NE(l, nullptr) << key;
    static const Layout kEmpty;
    return l ? *l : kEmpty;
  }
  testing::GameWorld world;
};

TEST(TrafficLayoutFilesTest, EveryFileParses) {
  // Without this an empty list would skip the loop and pass.
  ASSERT_FALSE(EmbeddedLayoutFiles().empty());
  for (const EmbeddedLayoutFile& f : EmbeddedLayoutFiles()) {
    // Each file is parsed by itself first and the whole library is loaded afterwards, so errors
    // from either route are reported with their own text.
    const LayoutParseResult r = ParseLayout(f.name, f.text, f.path);
    for (const LayoutParseError& e : r.errors) ADD_FAILURE() << e.Text();
  }
  for (const LayoutParseError& e : LoadEmbeddedLayoutLibrary().errors) ADD_FAILURE() << e.Text();
}

TEST_F(TrafficLayoutsTest, StartUpCheckFindsNoFault) {
  // Each fault becomes its own failure, so one run shows them all and not just the first.
  const LayoutCheck& check = levels().CheckLayouts();
  for (const auto& e : check.parse_errors) ADD_FAILURE() << e.Text();
  for (const auto& e : check.errors) ADD_FAILURE() << e.Text();
  EXPECT_FALSE(world.platform().log.Contains("level_data: layout fault"));
  // What is not written yet is reported, and only names the collections list.
  for (const MissingLayout& m : check.not_authored) {
    // A layout still to be written is no fault, provided that a collection lists its name and the
    // registry really has nothing under it.
    EXPECT_TRUE(levels().m_traffic_data.IsListed(m.key)) << m.key;
    EXPECT_EQ(levels().m_traffic_data.Find(m.key), nullptr) << m.key;
  }
  // front() needs at least one entry. Only the first name is matched because the log line lists it
  // directly after the colon.
  if (!check.not_authored.empty()) {
    EXPECT_TRUE(world.platform().log.Contains("named layouts not authored yet: " + check.not_authored.front().key));
  }
}

TEST_F(TrafficLayoutsTest, RegistryHoldsTheAuthoredLayoutsInCollectionOrder) {
  std::vector<std::string> keys;
  std::vector<std::string> collections;
  for (const RegisteredLayout& e : levels().m_traffic_data.Entries()) {
    keys.push_back(e.key);
    // Notes a collection only when it differs from the one before. Entries from A, A, B, A would
    // give A, B, A, so a collection split into two runs shows up twice.
    if (collections.empty() || collections.back() != e.collection) collections.emplace_back(e.collection);
  }
  const std::vector<std::string> first = {"data_little100", "data_little1", "data_little2", "data_littleplatform1",
                                          "data_tutor1", "data_tutor1cn", "data_tutor2", "data_tutor3"};
  // At least, not exactly: more layouts may be registered than the eight named here.
  ASSERT_GE(keys.size(), first.size());
  // The reward and boss layouts of the first collection come first once they are written.
  std::vector<std::string> authored_first;
  for (const std::string& k : keys) {
    // Keeps only the eight known names, so other layouts may stand between them and just their
    // relative order is tested.
    if (std::find(first.begin(), first.end(), k) != first.end()) authored_first.push_back(k);
  }
  EXPECT_EQ(authored_first, first);
  const std::vector<std::string> order = {"exl_traffic_data", "exl_traffic_data_tutorial", "exl_traffic_data_vosk",
                                          "exl_traffic_data_qim"};
  // Each collection forms one run, in the merge order.
  std::size_t at = 0;
  // The position in the merge order only moves forward. A collection may be absent and is stepped
  // over, but one that comes too late or a second time is searched for past its place, runs to the
  // end and fails.
  for (const std::string& c : collections) {
    while (at < order.size() && order[at] != c) ++at;
    EXPECT_LT(at, order.size()) << c << " out of order";
  }
  EXPECT_EQ(levels().m_traffic_data.Entry("data_tutor1")->collection, "exl_traffic_data_tutorial");
  EXPECT_EQ(levels().m_traffic_data.Entry("data_little1")->collection, "exl_traffic_data");
}

// Sorts each of the 49 rows into one of three kinds: rows named cell by cell, rows with exactly
// one car, and rows that must be empty. Together the kinds cover the whole layout, so a change to
// any row has to be made here as well.
TEST_F(TrafficLayoutsTest, TutorialOneHoldsEveryRowAsDescribed) {
  const Layout& l = Get("data_tutor1");
  ASSERT_EQ(l.RowCount(), 49);
  const std::string c = "chest_wudi";
  const std::string n = "item_nos";
  // The rows the design names, cell by cell; "car" is one single car of grp_little1.
  const std::map<int, std::vector<std::string>> named = {
      {1, {"0", "coin_5", "0"}},         {2, {"0", "coin_10", "0"}},     {14, {c, c, c}},
      {22, {c, c, c}},                   {31, {n, n, n}},                {33, {c, c, c}},
      {34, {"plat_coin_5", "plat_coin_5", "plat_coin_5"}},               {39, {"0", "clear", "0"}},
      {40, {"0", "police_0.7_0.6_250", "0"}},                            {42, {n, n, n}},
      {43, {n, n, n}},                   {44, {n, n, n}},                {45, {n, n, n}},
      {46, {"0", "item_magnet", "0"}},   {47, {"coin_10", "coin_10", "coin_10"}},
      {48, {"0", "chest_wudi", "0"}},    {49, {"item_platform", "item_platform", "item_platform"}},
  };
  std::vector<int> car_lanes;
  for (const LayoutRow& row : l.rows) {
    EXPECT_FALSE(row.dif.has_value()) << "row " << row.number;
    std::vector<std::string> cells;
    // Turned back into file text so that codes and empty cells compare the same way; an empty cell
    // reads "0".
    for (const LayoutCell& cell : row.cells) cells.push_back(FormatCell(cell));
    if (auto it = named.find(row.number); it != named.end()) {
      EXPECT_EQ(cells, it->second) << "row " << row.number;
      continue;
    }
    // The ranges leave gaps for the named rows. What is in neither group, rows 32, 35 and 41, must
    // be empty.
    const bool single_car_row = (row.number >= 3 && row.number <= 13) || (row.number >= 15 && row.number <= 21) ||
                                (row.number >= 23 && row.number <= 30) || (row.number >= 36 && row.number <= 38);
    if (!single_car_row) {
      EXPECT_EQ(cells, (std::vector<std::string>{"0", "0", "0"})) << "row " << row.number << " holds nothing";
      continue;
    }
    int cars = 0;
    for (int i = 0; i < 3; ++i) {
      if (cells[static_cast<std::size_t>(i)] == "grp_little1") {
        ++cars;
        // Remembers the lane of each car, 0 to 2, for the spread checks after the loop.
        car_lanes.push_back(i);
      }
    }
    EXPECT_EQ(cars, 1) << "row " << row.number;
    // Collects what shares the row with its car. Only rows 6 and 28 may have anything, and exactly
    // one thing each.
    std::vector<std::string> others;
    for (const std::string& s : cells) {
      if (s != "grp_little1" && s != "0") others.push_back(s);
    }
    if (row.number == 6) {
      EXPECT_EQ(others, std::vector<std::string>{"ai_coin_carrier"});
    } else if (row.number == 28) {
      EXPECT_EQ(others, std::vector<std::string>{"coin_10"});
    } else {
      EXPECT_TRUE(others.empty()) << "row " << row.number;
    }
  }
  // Spread over the lanes: every lane has its cars, and no two car rows in a run repeat a lane.
  for (int lane = 0; lane < 3; ++lane) EXPECT_GE(std::count(car_lanes.begin(), car_lanes.end(), lane), 8) << lane;
  // The list skips rows without a car, so neighbours in it need not be neighbours on the road: the
  // cars of rows 13 and 15 must differ in lane too, although row 14 holds chests.
  for (std::size_t i = 1; i < car_lanes.size(); ++i) EXPECT_NE(car_lanes[i], car_lanes[i - 1]) << i;
}

TEST_F(TrafficLayoutsTest, TutorialOneTwinHasTheSameRows) {
  // Only the rows are compared, since the two layouts differ in name.
  EXPECT_EQ(Get("data_tutor1cn").rows, Get("data_tutor1").rows);
  EXPECT_EQ(levels().m_traffic_data.Entry("data_tutor1cn")->collection, "exl_traffic_data_tutorial");
}

// Follows each race from its level row through its first event to the layout, then weighs the
// race's goals against what that layout places.
TEST_F(TrafficLayoutsTest, TutorialLayoutsGiveWhatTheirRacesAsk) {
  // Races 1_1 to 1_3: every goal within what the layout places, with room to spare, and gentle.
  struct Race {
    const char* level;
    const char* layout;
  };
  for (const Race& r : {Race{"1_1", "data_tutor1"}, Race{"1_2", "data_tutor2"}, Race{"1_3", "data_tutor3"}}) {
    auto row = levels().GetLevelDataByName(r.level);
    ASSERT_NE(row, nullptr);
    const std::string* event = row->GetEvent(0)->AsString();
    // The pointer is null when the event holds no text, and the next line reads through it.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(levels().GetLayoutForEvent(*event)->name, r.layout);
    EXPECT_TRUE(levels().GetMissingLayouts(*row).empty()) << r.level;

    // What reaches the road: row 1 never does.
    const LayoutCounts p = CountLayout(Get(r.layout), 2);
    // Two cars at most leave one of the three lanes open in each row.
    EXPECT_LE(MostCarsInARow(Get(r.layout)), 2) << r.layout;
    for (int j = 1; j <= 3; ++j) {
      const std::string_view task = row->GetTask(j);
      const double goal = row->GetTaskGoal(j);
      // The margin depends on the task: twice the goal for coins and for flights, five cars for
      // each hit asked. A goal of 50 coins would need at least 100 in the layout.
      if (task == "R_COIN_COUNT") {
        EXPECT_GE(p.coins, 2 * goal) << r.layout;
      } else if (task == "R_FLY_SHOW") {
        EXPECT_GE(p.ramps, 2 * goal) << r.layout;
      } else if (task == "R_FLY_TIME") {
        // The goal is a time and cannot be set against a number of ramps, so a fixed minimum of
        // three stands in for it.
        EXPECT_GE(p.ramps, 3) << r.layout;
      } else if (task == "R_HIT_OVER_COUNT") {
        EXPECT_GE(p.cars, 5 * goal) << r.layout;
      }
    }
  }
  // The tilt and item tutorials keep to steering, flights and items: no nails, chases or aircraft.
  for (const char* key : {"data_tutor2", "data_tutor3"}) {
    const LayoutCounts p = CountLayout(Get(key));
    EXPECT_EQ(p.nails, 0) << key;
    EXPECT_EQ(p.events, 0) << key;
  }
  // The tilt tutorial moves its coin lines from lane to lane, both ways.
  std::vector<int> coin_lanes;
  for (const LayoutRow& row : Get("data_tutor2").rows) {
    for (int i = 0; i < 3; ++i) {
      // The rule alone decides, so coin lines of every length count.
      if (ReadCell(row.cells[static_cast<std::size_t>(i)]).rule == CellRule::CoinLine) coin_lanes.push_back(i);
    }
  }
  for (int lane = 0; lane < 3; ++lane) EXPECT_GE(std::count(coin_lanes.begin(), coin_lanes.end(), lane), 3) << lane;
  // The item tutorial hands out missile and rampage chests before its rows of cars.
  int missile = 0;
  int rampage = 0;
  for (const LayoutRow& row : Get("data_tutor3").rows) {
    for (const LayoutCell& cell : row.cells) {
      // Adds 1 for an exact match of the code and 0 otherwise.
      missile += cell.code == "chest_missile";
      rampage += cell.code == "chest_wudi";
    }
  }
  EXPECT_GE(missile, 2);
  EXPECT_GE(rampage, 2);
}

TEST_F(TrafficLayoutsTest, ShortLayoutsHoldWhatIsDescribed) {
  const Layout& l100 = Get("data_little100");
  ASSERT_EQ(l100.RowCount(), 5);
  std::vector<std::string> row1;
  for (const LayoutCell& c : l100.rows[0].cells) {
    // Leaves out cells that hold no code. Sorting afterwards lets the two objects stand in any
    // lane.
    if (c.IsCode()) row1.push_back(c.code);
  }
  std::sort(row1.begin(), row1.end());
  EXPECT_EQ(row1, (std::vector<std::string>{"ai_dakache", "item_platform"}));
  // Index 4 is row 5, the last one, and the code must appear in exactly one of its cells.
  EXPECT_EQ(std::count(l100.rows[4].cells.begin(), l100.rows[4].cells.end(), LayoutCell::Text("ai_fandou")), 1);
  // Indices 1 to 3 are rows 2 to 4, which must be empty.
  for (int r = 1; r <= 3; ++r) {
    for (const LayoutCell& c : l100.rows[static_cast<std::size_t>(r)].cells) EXPECT_EQ(c, LayoutCell::Empty());
  }

  // data_little1: single small cars, coin lines of 1 to 5 coins, one nitro can, a bus in row 1.
  const Layout& l1 = Get("data_little1");
  ASSERT_EQ(l1.RowCount(), 30);
  EXPECT_EQ(std::count(l1.rows[0].cells.begin(), l1.rows[0].cells.end(), LayoutCell::Text("ai_gongjiaoche_01")), 1);
  // A set, so a size may occur often but each of 1 to 5 must occur at least once and no other may.
  std::set<int> coin_sizes;
  int nos = 0;
  for (const LayoutRow& row : l1.rows) {
    int cars = 0;
    for (const LayoutCell& cell : row.cells) {
      const CellCode c = ReadCell(cell);
      if (c.rule == CellRule::CarGroup) {
        EXPECT_EQ(c.object, "grp_little1");
        ++cars;
      }
      // The second part of the code is the number of coins, so "coin_3" adds 3.
      if (c.rule == CellRule::CoinLine) coin_sizes.insert(std::stoi(std::string(c.Part(2))));
      nos += cell.code == "item_nos";
      // A list of everything allowed: any other cell fails and prints its code. The bus is
      // accepted only in row 1.
      EXPECT_TRUE(c.rule == CellRule::Nothing || c.rule == CellRule::CarGroup || c.rule == CellRule::CoinLine ||
                  cell.code == "item_nos" || (row.number == 1 && cell.code == "ai_gongjiaoche_01"))
          << cell.code;
    }
    EXPECT_LE(cars, 1) << "row " << row.number;
  }
  EXPECT_EQ(coin_sizes, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(nos, 1);

  // data_little2: sparse single cars, two coin lines and one bare number 6.
  const Layout& l2 = Get("data_little2");
  ASSERT_EQ(l2.RowCount(), 30);
  int lines = 0;
  int bare = 0;
  int car_rows = 0;
  for (const LayoutRow& row : l2.rows) {
    int cars = 0;
    for (const LayoutCell& cell : row.cells) {
      const CellCode c = ReadCell(cell);
      lines += c.rule == CellRule::CoinLine;
      // Matches the number 6 held as a bare number, which no coin line or car code equals.
      bare += cell == LayoutCell::Bare(6);
      cars += IsCarCell(c);
    }
    EXPECT_LE(cars, 1);
    // A row has at most one car, so this sum is also the number of rows with a car. The limit of
    // 15 below is half of the 30 rows.
    car_rows += cars;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(bare, 1);
  EXPECT_LE(car_rows, 15) << "sparse";

  // data_littleplatform1: bare ramps and a few single cars.
  const Layout& lp = Get("data_littleplatform1");
  ASSERT_EQ(lp.RowCount(), 30);
  int ramps = 0;
  int cars = 0;
  for (const LayoutRow& row : lp.rows) {
    for (const LayoutCell& cell : row.cells) {
      const CellCode c = ReadCell(cell);
      // Ramps are recognised by their exact code before cars are considered. Whatever is neither
      // must be an empty cell, so coins or chests would fail here.
      if (cell.code == "item_platform") {
        ++ramps;
      } else if (IsCarCell(c)) {
        ++cars;
      } else {
        EXPECT_EQ(cell, LayoutCell::Empty());
      }
    }
  }
  // Strictly more than two ramps for each car: with 4 cars the layout needs at least 9 ramps.
  EXPECT_GT(ramps, 2 * cars);
  EXPECT_GE(cars, 1);
}

TEST_F(TrafficLayoutsTest, RaceLayoutLookupsByLevel) {
  // The endless row names no layout; the career rows from 1_4 on wait for theirs.
  EXPECT_TRUE(levels().GetMissingLayouts(*levels().GetLevelDataByName("0_1")).empty());
  auto r14 = levels().GetLevelDataByName("1_4");
  const std::vector<std::string> missing = levels().GetMissingLayouts(*r14);
  // Both states pass. While the layout is not registered it must be the only one reported missing,
  // and once it is registered the list must be empty.
  if (!levels().m_traffic_data.Find("data_level1index4")) {
    EXPECT_EQ(missing, std::vector<std::string>{"data_level1index4"});
  } else {
    EXPECT_TRUE(missing.empty());
  }
}

// Passes "android_tq" to the world in the initializer list, so it is set before the constructor
// body boots the world.
class RegionalTrafficLayoutsTest : public ::testing::Test {
 protected:
  RegionalTrafficLayoutsTest() : world("android_tq") { world.Boot(); }
  testing::GameWorld world;
};

TEST_F(RegionalTrafficLayoutsTest, PlaysTheTwinWhereTheRegistryHasOne) {
  const LevelData& levels = world.game().level_data;
  // The same form of event gives two results here. data_tutor1 has a twin ending in cn and that
  // one is played, while data_tutor2 has none and falls back to the plain layout. The "_8" at the
  // end of the event is not part of the layout's name.
  EXPECT_EQ(levels.GetLayoutForEvent("data_tutor1_8")->name, "data_tutor1cn");
  EXPECT_EQ(levels.GetLayoutForEvent("data_tutor2_8")->name, "data_tutor2");
}

// The counterpart to the regional test: the same event in a world built without a region name
// gives the plain layout, even though the twin is registered there too.
TEST_F(TrafficLayoutsTest, PlainEditionPlaysThePlainLayout) {
  EXPECT_EQ(levels().GetLayoutForEvent("data_tutor1_8")->name, "data_tutor1");
}

}  // namespace
}  // namespace tarvik
