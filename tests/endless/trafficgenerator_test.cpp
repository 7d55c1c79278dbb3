// The automatic row generator: what every generated row holds over many seeded rows, the exact
// lane order and tests on scripted draws, the nail patterns, SetState and the func operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "endless_fixture.h"

namespace tarvik {
namespace {

using testing::EndlessWorld;
using testing::TestSpacing;
using T = TrafficType;

// The spacing draws a fresh distance like the spawner does (between 40 and 120 m).
class DrawnSpacing final : public RowSpacing {
 public:
  // Distances come from the game's own random source, so a seed fixes them together with
  // everything else drawn from that source.
  explicit DrawnSpacing(Game& g) : m_game(g) {}
  double GetDist() override { return m_game.platform.random.Float(40, 120); }

 private:
  Game& m_game;
};

// The rates stand in the order car, coin, nitro, ramp, nail, chest, which is also the order
// SetState and RateLevels use. They are text because SetState parses them.
struct RateCase {
  const char* name;
  std::array<std::string_view, 6> rates;
  int nailLv;
  int magnets;
  RoadFlags road;
};

class GeneratedRowsTest : public ::testing::TestWithParam<RateCase> {};

// Thousands of rows on several seeds and settings: every property the generator promises holds.
TEST_P(GeneratedRowsTest, EveryRowHoldsTheGeneratorsRules) {
  const RateCase& c = GetParam();
  // Each seed gets a fresh world, so no lane state carries over, and each setting is checked on 4
  // × 5000 = 20000 rows.
  for (std::uint64_t seed : {1u, 7u, 42u, 1234u}) {
    EndlessWorld w(seed);
    TrafficGenerator& g = w.gen();
    g.SetState(c.rates);
    g.RunFunc("SetNailLv", std::to_string(c.nailLv));
    g.RunFunc("SetMagnetCount", std::to_string(c.magnets));
    DrawnSpacing spacing(w.game());
    // Starting at -100 lets the first chest or nitro come as early as row 0: the distance is then
    // 0 - (-100) = 100 rows, which passes as long as the minimum distances stay below 100.
    int lastNos = -100, lastChest = -100, magnets = 0;
    std::array<int, 3> run{};  // consecutive car or nail rows per lane
    for (int r = 0; r < 5000; ++r) {
      const AutoRow row = g.GetAutoData(spacing, c.road);
      // Worked out before the lane loop, because a strip in any one lane restricts what the other
      // two may hold.
      const bool nailRow = std::any_of(row.begin(), row.end(), IsNail);
      int cars = 0, nos = 0, full = 0;
      for (std::size_t i = 0; i < 3; ++i) {
        const T cell = row[i];
        // A nail row excludes everything else: beside its strips the lanes stay empty, without
        // cars, coins or items.
        if (nailRow) {
          ASSERT_TRUE(IsNail(cell) || cell == T::None) << "row " << r;
        }
        if (cell == T::NailBoth) ++full;
        if (cell == T::Block) {
          ++cars;
          // The run is read before this row is added to it, so a car may be the third blocked row
          // in its lane but not the fourth. Nail rows count towards the run, yet only cars are
          // held to this limit.
          ASSERT_LE(run[i], 2) << "a car after a run of " << run[i] << " in row " << r;
        }
        if (cell == T::Nos) ++nos;
        if (cell == T::Chest) {
          // lastChest is updated inside the lane loop, so a second chest in the same row would
          // measure a distance of 0. The check therefore covers both the spacing between rows and
          // one chest per row.
          ASSERT_GT(r - lastChest, TrafficGenerator::m_chestDistLvMax) << "row " << r;
          lastChest = r;
        }
        if (cell == T::Magnet) ++magnets;
        if (cell == T::Plat) {
          ASSERT_FALSE(c.road.turning || c.road.inTunnel || c.road.inSwitching);
          // The item and its count are read from the generator, not from the row, and must be read
          // before the next GetAutoData call can replace them. Coins come in 2 to 5, nitro in 1 to
          // 4 and a chest alone.
          const std::string_view item = g.PlatItem();
          const int n = g.PlatItemCount();
          ASSERT_TRUE((item == "coin" && n >= 2 && n <= 5) || (item == "item_nos" && n >= 1 && n <= 4) ||
                      (item == "chest" && n == 1))
              << item << " " << n;
        }
        if (cell == T::Coin) {
          ASSERT_TRUE(g.GetCoinCount() >= 2 && g.GetCoinCount() <= 5);
        }
        // The lane's bookkeeping after the row.
        const TrafficGenerator::Lane& lane = g.Lanes()[i];
        // A car or a strip restarts the lane: both its free distance and its idle level go back to
        // 0.
        if (cell == T::Block || IsNail(cell)) {
          ASSERT_EQ(lane.interval, 0);
          ASSERT_EQ(lane.idleLv, 0);
          // A strip's lane waits 0.6 of a fresh spacing (40 to 120 m here) before it is tested again.
          if (IsNail(cell)) {
            ASSERT_GE(lane.grabDist, 0.6 * 40) << "row " << r;
            ASSERT_LE(lane.grabDist, 0.6 * 120) << "row " << r;
          }
          run[i] += 1;
        } else {
          // After one of these items the interval is exactly 100, the length one row adds, so the
          // count restarts with this row. Coins, magnets and empty cells are left out because the
          // interval may go on growing over them.
          if (cell == T::Nos || cell == T::Plat || cell == T::Chest) {
            ASSERT_EQ(lane.interval, 100);
          }
          ASSERT_EQ(lane.blockLv, 0);
          run[i] = 0;
        }
        // The generator's own run counter has to agree with the one kept here, in every lane and
        // after every row.
        ASSERT_EQ(lane.blockLv, run[i]);
      }
      ASSERT_LE(cars, 1) << "row " << r;
      ASSERT_LE(nos, 1) << "row " << r;
      ASSERT_LT(full, 3) << "a nail row closes every lane in row " << r;
      // Done after the lane loop, once the row is known to hold at most one nitro.
      if (nos) {
        ASSERT_GT(r - lastNos, TrafficGenerator::m_nosDistLvMax) << "row " << r;
        lastNos = r;
      }
    }
    EXPECT_LE(magnets, c.magnets);
  }
}

// The turning and tunnel cases set the ramp rate to 10, so the check that no ramp appears there is
// put under real pressure. The nails case turns cars off and uses the top nail level, while rich
// offers 50 magnets beside high rates. The lambda gives each case its readable test name.
INSTANTIATE_TEST_SUITE_P(
    Settings, GeneratedRowsTest,
    ::testing::Values(RateCase{"load", {"10", "8", "8", "1", "1", "1"}, 1, 0, {}},
                      RateCase{"endless_cars", {"10", "1.5", "0.3", "0.33", "0", "0.33"}, 5, 3, {}},
                      RateCase{"nails", {"0", "0.5", "0", "0.5", "10", "0"}, 5, 0, {}},
                      RateCase{"rich", {"10", "10", "10", "10", "3", "10"}, 3, 50, {}},
                      RateCase{"turning", {"10", "8", "8", "10", "1", "1"}, 2, 0, {.turning = true}},
                      RateCase{"tunnel", {"5", "8", "8", "10", "1", "1"}, 4, 0, {.inTunnel = true}}),
    [](const ::testing::TestParamInfo<RateCase>& p) { return std::string(p.param.name); });

// The draws are consumed in a fixed order, the row's nail test first and then the lanes, so the
// second pushed value belongs to whichever lane is tried first. The other two lanes are only
// checked for not being a car, since their draws are not scripted.
TEST(TrafficGeneratorTest, EqualIdleLevelsTrySlotsThreeTwoOne) {
  EndlessWorld w;
  TestSpacing spacing(60);
  w.random().Push(0.5);  // nail test fails (chance 0.1): no spacing drawn
  w.random().Push(0.0);  // slot 3: car
  const AutoRow& row = w.gen().GetAutoData(spacing, {});
  EXPECT_EQ(row[2], T::Block);
  EXPECT_NE(row[1], T::Block);
  EXPECT_NE(row[0], T::Block);
  EXPECT_EQ(spacing.calls, 0);
}

// Four rows with all rates at 0 stay empty and raise the idle level to 4. The one-element SetState
// then changes the car rate alone, and even a draw of 0.999 must succeed. The nail test still uses
// up a draw at rate 0, hence the first push.
TEST(TrafficGeneratorTest, CarRateTenGivesACarToALaneIdleFourRows) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  const std::array<std::string_view, 6> none{"0", "0", "0", "0", "0", "0"};
  g.SetState(none);
  TestSpacing spacing(60);
  for (int r = 0; r < 4; ++r) g.GetAutoData(spacing, {});
  ASSERT_EQ(g.Lanes()[2].idleLv, 4);
  const std::array<std::string_view, 1> cars{"10"};
  g.SetState(cars);
  w.random().Push(0.99);   // nail test fails
  w.random().Push(0.999);  // slot 3: the car chance is 1
  EXPECT_EQ(g.GetAutoData(spacing, {})[2], T::Block);
}

// The intervals seen by the three rows are 0, 100 and 200, and only 200 is more than 180.
TEST(TrafficGeneratorTest, NailRateTenGivesANailRowOnceEveryIntervalExceedsThreeSpacings) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  const std::array<std::string_view, 6> nails{"0", "0", "0", "0", "10", "0"};
  g.SetState(nails);
  TestSpacing spacing(60);  // 3 × 60 = 180: two empty rows give 200
  for (int r = 0; r < 2; ++r) {
    const AutoRow& row = g.GetAutoData(spacing, {});
    EXPECT_FALSE(std::any_of(row.begin(), row.end(), IsNail)) << r;
  }
  // The earlier rows may have asked for spacings too, so only the difference is compared. With two
  // strips it would be 3 + 2 = 5.
  const int before = spacing.calls;
  const AutoRow& row = g.GetAutoData(spacing, {});
  EXPECT_TRUE(std::any_of(row.begin(), row.end(), IsNail));
  // A fresh spacing for each lane's test, then one for each lane a strip took: its grab distance.
  const int strips = static_cast<int>(std::count_if(row.begin(), row.end(), IsNail));
  EXPECT_EQ(spacing.calls - before, 3 + strips);
  // Lanes taken by a strip keep 0.6 × 60 = 36 m as their grab distance, and lanes the pattern left
  // empty keep 0.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(g.Lanes()[i].grabDist, IsNail(row[i]) ? 0.6 * 60 : 0) << "slot " << i + 1;
  }
}

TEST(TrafficGeneratorTest, MagnetsFillLanesThatFailTheOtherTests) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  // With all rates at 0 the other tests fail in every lane, so each lane gets as far as the magnet
  // test.
  const std::array<std::string_view, 6> none{"0", "0", "0", "0", "0", "0"};
  g.SetState(none);
  g.RunFunc("SetMagnetCount", "2");
  TestSpacing spacing(60);
  // First row: intervals 0, grab 0: "strictly exceeds" fails.
  EXPECT_EQ(g.GetAutoData(spacing, {}), (AutoRow{T::None, T::None, T::None}));
  // Second row: slots 3 and 2 take the two magnets.
  EXPECT_EQ(g.GetAutoData(spacing, {}), (AutoRow{T::None, T::Magnet, T::Magnet}));
  EXPECT_EQ(g.MagnetCount(), 0);
}

// The ramp rate is at 10 so that the road flag alone keeps the ramps away.
TEST(TrafficGeneratorTest, NoRampDrawWhileTheRoadForbidsIt) {
  for (RoadFlags road : {RoadFlags{.turning = true}, RoadFlags{.inTunnel = true}, RoadFlags{.inSwitching = true}}) {
    EndlessWorld w;
    TrafficGenerator& g = w.gen();
    const std::array<std::string_view, 6> ramps{"0", "0", "0", "10", "0", "0"};
    g.SetState(ramps);
    TestSpacing spacing(60);
    const AutoRow& row = g.GetAutoData(spacing, road);
    EXPECT_EQ(row, (AutoRow{T::None, T::None, T::None}));
    // Nail test, then per lane: car, coin, nitro, chest (no ramp draw).
    EXPECT_EQ(w.random().Drawn(), 1u + 3u * 4u);
  }
}

TEST(TrafficGeneratorTest, TwoCoinCellsShareTheLastCount) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  const std::array<std::string_view, 6> coins{"0", "10", "0", "0", "0", "0"};
  g.SetState(coins);
  TestSpacing spacing(60);
  w.random().Push(0.9);   // nail
  w.random().Push(0.9);   // slot 3 car
  w.random().Push(0.0);   // slot 3 coin
  w.random().Push(0.0);   // count 2
  w.random().Push(0.9);   // slot 2 car
  w.random().Push(0.0);   // slot 2 coin
  w.random().Push(0.99);  // count 5
  w.random().Push(0.9);   // slot 1 car
  w.random().Push(0.0);   // slot 1 coin
  w.random().Push(0.3);   // count 3, drawn last
  const AutoRow& row = g.GetAutoData(spacing, {});
  EXPECT_EQ(row, (AutoRow{T::Coin, T::Coin, T::Coin}));
  // The generator holds one coin count, not one per lane. Each coin cell overwrites it, so slot 1,
  // handled last, decides: 2, then 5, then 3.
  EXPECT_EQ(g.GetCoinCount(), 3);
}

TEST(TrafficGeneratorTest, NailPatternSetsHaveTheirShapes) {
  // The sizes match every arrangement of a shape when a half strip has two forms: set 2 has 3
  // places for the gap × 2 × 2 = 12, set 3 has 2 × 2 × 2 = 8, set 4 has 3 × 2 × 2 = 12 and set 5
  // has 3 × 2 = 6.
  const std::array<std::size_t, 5> sizes{9, 12, 8, 12, 6};
  for (std::size_t s = 0; s < 5; ++s) {
    const auto& set = TrafficGenerator::NAIL_TYPE[s];
    ASSERT_EQ(set.size(), sizes[s]) << "set " << s + 1;
    // The set drops duplicates, so an equal size proves that no pattern is listed twice and
    // thereby made more likely.
    std::set<AutoRow> unique(set.begin(), set.end());
    EXPECT_EQ(unique.size(), set.size()) << "set " << s + 1;
    for (const AutoRow& p : set) {
      const auto full = std::count(p.begin(), p.end(), T::NailBoth);
      const auto empty = std::count(p.begin(), p.end(), T::None);
      const auto half = 3 - full - empty;
      // The columns are full, half and empty lanes. The first entry is only a filler: set 1 is
      // checked for two empty lanes, and its single strip may be full or half.
      const std::array<std::array<long, 3>, 5> shape{{{-1, -1, -1}, {0, 2, 1}, {0, 3, 0}, {1, 2, 0}, {2, 1, 0}}};
      if (s == 0) {
        EXPECT_EQ(empty, 2);
      } else {
        EXPECT_EQ(full, shape[s][0]);
        EXPECT_EQ(half, shape[s][1]);
        EXPECT_EQ(empty, shape[s][2]);
      }
      EXPECT_LT(full, 3);
    }
  }
  // Each level's chances have to add up to 1. The small tolerance absorbs the rounding of decimal
  // fractions.
  for (const auto& row : TrafficGenerator::NAIL_LV_TYPE) {
    double sum = 0;
    for (double p : row) sum += p;
    EXPECT_NEAR(sum, 1.0, 1e-9);
  }
}

TEST(TrafficGeneratorTest, NailTypeFollowsTheLevelsChances) {
  EndlessWorld w(9);
  std::array<int, 5> counts{};
  // GetNailType returns 1 to 5, hence the - 1 for the index. Over 20000 draws a share of 0.6 has a
  // standard error of about 0.0035, so 0.02 leaves ample room, and the fixed seed makes each run
  // equal.
  for (int i = 0; i < 20000; ++i) counts[static_cast<std::size_t>(w.gen().GetNailType(5) - 1)]++;
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(counts[3] / 20000.0, 0.6, 0.02);
  EXPECT_NEAR(counts[1] / 20000.0, 0.1, 0.02);
}

TEST(TrafficGeneratorTest, FuncOperationsAndClamps) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  struct Case {
    std::string_view name, value;
    int nailLv;
  };
  // The cases depend on their order, since AddNailLv works on the level left by the one before: 3
  // + 1 = 4, then 4 + 5 = 9 is held at 5, then 5 - 9 = -4 is held at 1.
  for (const Case& c : {Case{"SetNailLv", "0", 1}, Case{"SetNailLv", "9", 5}, Case{"SetNailLv", "3", 3},
                        Case{"AddNailLv", "1", 4}, Case{"AddNailLv", "5", 5}, Case{"AddNailLv", "-9", 1}}) {
    EXPECT_TRUE(g.RunFunc(c.name, c.value));
    EXPECT_EQ(g.NailLv(), c.nailLv) << c.name << " " << c.value;
  }
  EXPECT_TRUE(g.RunFunc("SetBlockRate", "3"));
  EXPECT_TRUE(g.RunFunc("SetCoinRate", "4"));
  EXPECT_TRUE(g.RunFunc("SetNosRate", "5"));
  EXPECT_TRUE(g.RunFunc("SetNailRate", "6"));
  EXPECT_TRUE(g.RunFunc("SetChestRate", "7"));
  // The 1 in fourth place is the ramp rate, which none of these five operations touches.
  EXPECT_EQ(g.RateLevels(), (std::array<double, 6>{3, 4, 5, 1, 6, 7}));
  EXPECT_FALSE(g.RunFunc("SetWhatever", "1"));
  // A value that is not a number is refused and the rate keeps its 4.
  EXPECT_FALSE(g.RunFunc("SetCoinRate", "many"));
  EXPECT_EQ(g.RateLevels()[1], 4);
}

TEST(TrafficGeneratorTest, SetStateWithFewerRatesKeepsTheRest) {
  EndlessWorld w;
  TrafficGenerator& g = w.gen();
  const std::array<std::string_view, 5> five{"2", "3", "4", "5", "6"};
  g.SetState(five);
  EXPECT_EQ(g.RateLevels(), (std::array<double, 6>{2, 3, 4, 5, 6, 1}));
  // A rate that cannot be parsed leaves its own place unchanged: "9" replaces the 2, while "x"
  // keeps the 3.
  const std::array<std::string_view, 2> two{"9", "x"};
  g.SetState(two);
  EXPECT_EQ(g.RateLevels(), (std::array<double, 6>{9, 3, 4, 5, 6, 1}));
}

// Each call builds its own world and spacing, so the seed is the only thing two calls share.
TEST(TrafficGeneratorTest, SameSeedSameRows) {
  auto rows = [](std::uint64_t seed) {
    EndlessWorld w(seed);
    DrawnSpacing spacing(w.game());
    std::vector<AutoRow> out;
    for (int r = 0; r < 500; ++r) out.push_back(w.gen().GetAutoData(spacing, {}));
    return out;
  };
  EXPECT_EQ(rows(5), rows(5));
  EXPECT_NE(rows(5), rows(6));
}

}  // namespace
}  // namespace tarvik
