// The career layouts that we design: each written file against its profile and the rules of every
// career layout, the profiles against their rise across a chapter, and the generator's checks
// against layouts with a fault put in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "data/tables/exl_level_data.h"
#include "layout_check/career_profiles.h"
#include "layout_check/layout_rules.h"
#include "layout_check/layout_source.h"
#include "traffic/layouts/layout_library.h"

namespace tarvik::layout_check {
namespace {

// Measures the written career layouts against their profiles, and the profiles against one another
// and against the races they start from. The embedded library is loaded once, on first use, and
// shared read-only by the tests. Checks return lists of findings: Report turns each into a test
// failure where none is wanted, and Holds looks for one where a fault was put in on purpose. The
// fault tests change copies of the profiles or of freshly generated layouts, so nothing carries
// over between tests.
const LayoutLibrary& Library() {
  static const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  return library;
}

// Each finding becomes a failure of its own that does not stop the test, so one run shows them
// all. An empty list passes.
void Report(const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    ADD_FAILURE() << f.layout << ": " << f.fact << ": expected " << f.expected << ", actual " << f.actual;
  }
}

// True when no finding's fact contains the given text. Only part of the wording is needed, but a
// change to a fact's text in the checks can break the tests that search for it.
bool Holds(const std::vector<Finding>& findings, std::string_view fact) {
  for (const Finding& f : findings) {
    if (f.fact.find(fact) != std::string::npos) return false;
  }
  return true;
}

TEST(CareerProfilesTest, ProfilesNameTheFortyThreeLayoutsOnce) {
  std::set<std::string> names;
  // insert gives false in second for a name already in the set, so a repeated profile fails under
  // its own name.
  for (const CareerProfile& p : OwnCareerProfiles()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  std::vector<std::string> races;
  for (const CareerProfile& p : OwnCareerProfiles()) {
    races.push_back(std::to_string(p.chapter) + "_" + std::to_string(p.race));
    // Ties the two ways of naming a race together: "4_2" must give "data_level4index2", the name
    // in the profile.
    EXPECT_EQ(CareerLayoutName(races.back()), p.name);
  }
  EXPECT_EQ(races, OwnCareerRaces());
  std::set<std::string> expected;
  // Chapter 4 gives races 2 to 9 and 16 to 25, which is 8 + 10 = 18, and chapter 5 adds all 25,
  // which makes 43.
  for (int m = 2; m <= 25; ++m) {
    if (m <= 9 || m >= 16) expected.insert("data_level4index" + std::to_string(m));
  }
  for (int m = 1; m <= 25; ++m) expected.insert("data_level5index" + std::to_string(m));
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FindCareerProfile("data_level4index10"), nullptr);  // a described layout
  ASSERT_NE(FindCareerProfile("data_level5index25"), nullptr);
}

TEST(CareerProfilesTest, FiguresRiseAcrossEachStretch) { Report(CheckProfileProgression(OwnCareerProfiles())); }

TEST(CareerProfilesTest, ProgressionCheckCatchesAFall) {
  const std::vector<CareerProfile>& own = OwnCareerProfiles();
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each reaches the
    // profiles only through its argument.
    void (*fault)(std::vector<CareerProfile>&);
    const char* fact;
  };
  // The indexes follow the order of the profiles: 0 to 7 are races 4-2 to 4-9, 8 to 17 are 4-16 to
  // 4-25, and 18 to 42 are 5-1 to 5-25. So v[14] is 4-22 and v[42] is 5-25.
  const Case cases[] = {
      {"race 4-5 with fewer \"grp_all\" cars than race 4-4", [](std::vector<CareerProfile>& v) { v[3].allCars = v[2].allCars / 2; },
       "share of \"grp_all\" rises"},
      {"race 4-16 with fewer \"grp_all\" cars than race 4-15", [](std::vector<CareerProfile>& v) { v[8].allCars = 10; },
       "starts no easier than the race before it"},
      {"race 5-1 with fewer nail cells than race 4-25", [](std::vector<CareerProfile>& v) { v[18].nailCells = v[17].nailCells - 1; },
       "starts no easier than the race before it"},
      {"race 4-4 with the sections of race 4-3", [](std::vector<CareerProfile>& v) { v[2].sections = v[1].sections; },
       "share the order of their sections"},
      {"a coin race without twice its goal in coins",
       [](std::vector<CareerProfile>& v) {
         v[20].mainTask = "R_COIN_COUNT";
         // A goal equal to the number of coins asks for twice as many coins as the race has. The
         // task is set as well, so that the race counts as a coin race whatever it was before.
         v[20].mainGoal = v[20].coins;
       },
       "twice its goal"},
      {"the boss in the timed race 4-22", [](std::vector<CareerProfile>& v) { v[14].bossDif = 1; }, "no time limit"},
      {"a boss easier than the one before", [](std::vector<CareerProfile>& v) { v[42].bossDif = 0.8; }, "grows no easier"},
      {"too few rows that force a lane change", [](std::vector<CareerProfile>& v) { v[30].forcingPairs = 3; }, "force a lane change within"},
  };
  // The cases address profiles by index, so this stops the test if the order has shifted and a
  // fault would land in another race.
  ASSERT_TRUE(own[2].name == "data_level4index4" && own[14].name == "data_level4index22" && own[18].name == "data_level5index1");
  for (const Case& c : cases) {
    // A new copy for each case keeps the faults from adding up, so a finding comes from this fault
    // alone.
    std::vector<CareerProfile> profiles = own;
    c.fault(profiles);
    EXPECT_FALSE(Holds(CheckProfileProgression(profiles), c.fact)) << c.what;
  }
}

// The figures the profiles start from are those of the design's layouts, and the ranges of nail
// cells and of rows that force a lane change lie within what races 4-1, 4-10, 4-12 and 4-13 hold.
TEST(CareerProfilesTest, TheFramingFiguresAndRangesAreThoseOfTheDesignsRaces) {
  for (const auto& [name, figures] : FramingRaces()) {
    const SourcedLayout src = FindAuthoredLayout(Library(), name);
    ASSERT_EQ(src.state, SourceState::Loaded) << name;
    // The figures are counted again from the layout itself, so a changed layout file shows up here
    // until the framing figures are brought in line.
    const RaceFigures held = FiguresOf(src.layout);
    EXPECT_EQ(held.rows, figures.rows) << name;
    EXPECT_EQ(held.obstacleCells, figures.obstacleCells) << name;
    EXPECT_EQ(held.carCells, figures.carCells) << name;
    EXPECT_EQ(held.allCars, figures.allCars) << name;
    EXPECT_EQ(held.nailCells, figures.nailCells) << name;
    EXPECT_EQ(held.forcingPairs, figures.forcingPairs) << name;
  }
  // The least values start high and the most values at 0, so that the races' own counts take their
  // place in the loop.
  int nailsLeast = 1000, nailsMost = 0, forcingLeast = 1000, forcingMost = 0;
  for (const char* name : {"data_level4index1", "data_level4index10", "data_level4index12", "data_level4index13"}) {
    const SourcedLayout src = FindAuthoredLayout(Library(), name);
    ASSERT_EQ(src.state, SourceState::Loaded) << name;
    const RaceFigures f = FiguresOf(src.layout);
    nailsLeast = std::min(nailsLeast, f.nailCells);
    nailsMost = std::max(nailsMost, f.nailCells);
    forcingLeast = std::min(forcingLeast, f.forcingPairs);
    forcingMost = std::max(forcingMost, f.forcingPairs);
  }
  // The allowed range has to lie inside the measured one: its lower limit may not be under the
  // smallest count found, nor its upper limit over the largest.
  EXPECT_LE(nailsLeast, kNailCellsLeast);
  EXPECT_GE(nailsMost, kNailCellsMost);
  EXPECT_LE(forcingLeast, kForcingPairsLeast);
  EXPECT_GE(forcingMost, kForcingPairsMost);
}

// Our races hold the boss aircraft in the share of races that hold it in chapters 1 to 3.
TEST(CareerProfilesTest, BossRacesTakeTheShareOfTheDescribedChapters) {
  int races = 0;
  int bosses = 0;
  for (const auto table : ExlLevelTables()) {
    for (const ExlLevelRow& row : table) {
      // Only chapters 1 to 3 count towards the share; rows of every other type are passed over
      // before a layout is looked up.
      if (row.m_type < 1 || row.m_type > 3) continue;
      ++races;
      const std::string event(row.event_track[0]);
      // Cuts the last part off the event, so "data_level2index1_10" gives "data_level2index1".
      const std::string name = event.substr(0, event.rfind('_'));
      const SourcedLayout src = FindAuthoredLayout(Library(), name);
      ASSERT_EQ(src.state, SourceState::Loaded) << name;
      bool boss = false;
      // The aircraft is looked for in the middle cell only. The flag stays set once it is found,
      // so a race with several such cells still counts once.
      for (const CheckRow& r : src.layout.rows) boss = boss || EventFamily(r.cells[1]) == "helicopter";
      bosses += boss ? 1 : 0;
    }
  }
  EXPECT_EQ(races, 50);
  EXPECT_EQ(bosses, 7);
  int ours = 0;
  for (const CareerProfile& p : OwnCareerProfiles()) ours += p.bossDif > 0 ? 1 : 0;
  const int profiled = static_cast<int>(OwnCareerProfiles().size());
  // 7 of 50 races is 0.14, and 0.14 * 43 = 6.02 rounds to 6 boss races. The cast comes before the
  // division because 7 / 50 in whole numbers would be 0.
  EXPECT_EQ(ours, static_cast<int>(std::lround(static_cast<double>(bosses) / races * profiled)));
}

TEST(CareerProfilesTest, TheGeneratorIsTheSameForASeed) {
  const CareerProfile& p = *FindCareerProfile("data_level5index9");
  const CheckLayout a = GenerateCareerLayout(p);
  // Two runs on the same profile must give equal rows, so the generator may not draw on anything
  // that changes from call to call.
  EXPECT_EQ(a.rows, GenerateCareerLayout(p).rows);
  // A copy, since p refers to the shared profile. Only the seed differs, so any change in the rows
  // comes from it.
  CareerProfile other = p;
  other.seed += 1;
  EXPECT_NE(a.rows, GenerateCareerLayout(other).rows);
}

// Each layout file holds its profile and the rules of every career layout.
// The cases are named by race, so that listing them builds no profile.
class ProfiledLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(ProfiledLayoutTest, HoldsItsProfileAndTheCareerRules) {
  const CareerProfile* found = FindCareerProfile(CareerLayoutName(GetParam()));
  // Fatal, because the pointer is dereferenced on the next line.
  ASSERT_NE(found, nullptr) << GetParam();
  const CareerProfile& p = *found;
  const SourcedLayout src = FindAuthoredLayout(Library(), p.name);
  // A missing layout ends this case here, so the checks below do not run on an empty layout and
  // bury the cause under their findings.
  ASSERT_EQ(src.state, SourceState::Loaded) << p.name << " is not written";
  Report(CheckCareerProfile(p, src.layout));
  Report(CheckCareerConventions(src.layout));
  Report(CheckChapterConventions(src.layout));
}

// The generator turns the race into the layout name, such as "data_level4index2". GoogleTest
// allows only letters, digits and underscores in such names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Own, ProfiledLayoutTest, testing::ValuesIn(OwnCareerRaces()),
                         [](const testing::TestParamInfo<std::string>& i) { return CareerLayoutName(i.param); });

// No run of more than eight rows of ours stands twice: within a layout, between two of ours, or
// in any other layout the game holds.
TEST(CareerProfilesTest, NoLongRunStandsTwiceAcrossAllLayouts) {
  std::vector<CheckLayout> all;
  for (const auto& [name, layout] : Library().layouts) all.push_back(ToCheckLayout(*layout));
  for (const CheckLayout& ours : all) {
    // Only layouts with a profile are held to the limit. The others take part just as partners in
    // the inner loop, so runs shared between two of them are not reported.
    if (!FindCareerProfile(ours.name)) continue;
    EXPECT_LE(LongestRepeatWithin(ours).length, 8) << ours.name;
    for (const CheckLayout& other : all) {
      // A layout shares all its rows with itself, which would break the limit at once; repeats
      // inside it are covered by LongestRepeatWithin above.
      if (other.name == ours.name) continue;
      const RepeatedRun run = LongestSharedRun(ours, other);
      EXPECT_LE(run.length, 8) << ours.name << " row " << run.firstA << " and " << other.name << " row " << run.firstB;
    }
  }
}

// The profile check against a generated layout with one fault put in.
TEST(CareerProfilesTest, ProfileCheckCatchesFaults) {
  const CareerProfile& p = *FindCareerProfile("data_level5index23");  // a police race
  const CheckLayout good = GenerateCareerLayout(p);
  // The starting layout must have no findings. Otherwise a finding met later could come from the
  // generated layout and not from the fault.
  ASSERT_TRUE(CheckCareerProfile(p, good).empty());
  // Gives the index of the first row that fits. The search leaves out the first and the last row,
  // so that a predicate may read rows i - 1 and i + 1. That also frees 0 to mean that no row fits.
  const auto firstRow = [&](auto pred) {
    for (std::size_t i = 1; i + 1 < good.rows.size(); ++i) {
      if (pred(good.rows[i], i)) return i;
    }
    return std::size_t{0};
  };
  struct Case {
    const char* what;
    void (*fault)(CheckLayout&, std::size_t);
    std::size_t row;
    const char* fact;
  };
  // A two-car row with no car in its free lane beside it.
  const std::size_t twoCar = firstRow([&](const CheckRow& r, std::size_t i) {
    return CarCells(r) == 2 && FamilyOf(good.rows[i - 1].cells[1]) != CellFamily::Car &&
           FamilyOf(good.rows[i + 1].cells[1]) != CellFamily::Car && ObstacleCells(good.rows[i + 1]) > 0;
  });
  // The row holds nails and no car, so the fault that writes a car into it creates the forbidden
  // mix.
  const std::size_t nails = firstRow([](const CheckRow& r, std::size_t) { return NailCells(r) > 0 && CarCells(r) == 0; });
  // With exactly one nail and an empty cell, one more nail changes the count without closing all
  // three lanes.
  const std::size_t oneNail = firstRow([](const CheckRow& r, std::size_t) {
    return NailCells(r) == 1 && std::any_of(r.cells.begin(), r.cells.end(), [](const std::string& c) { return c.empty(); });
  });
  const std::size_t magnet = firstRow([](const CheckRow& r, std::size_t) { return HasCode(r, "item_magnet"); });
  // Two faults overwrite this row whole. A row with "clear" is left out because its "clear" would
  // be lost as well, and a second rule could then be the one that answers.
  const std::size_t single = firstRow([&](const CheckRow& r, std::size_t i) {
    return CarCells(r) == 1 && ObstacleCells(r) == 1 && !HasCode(r, "clear") && CarCells(good.rows[i - 1]) == 0 &&
           NailCells(good.rows[i - 1]) == 0 && CarCells(good.rows[i + 1]) == 0;
  });
  const std::size_t police = firstRow([](const CheckRow& r, std::size_t) { return EventFamily(r.cells[1]) == "police"; });
  // An index of 0 means not found, so the test stops here before a fault is put into the wrong
  // row.
  ASSERT_TRUE(twoCar && nails && oneNail && magnet && single && police);
  const Case cases[] = {
      {"a car beside nails", [](CheckLayout& l, std::size_t r) {
         // Changes only the first cell that holds no nail and then leaves the loop, so the nails
         // stay in the row beside the new car.
         for (std::string& c : l.rows[r].cells) {
           if (FamilyOf(c) != CellFamily::Nail) {
             c = "grp_little1";
             break;
           }
         }
       }, nails, "both a car and a nail strip"},
      {"a car in the lane a two-car row leaves free", [](CheckLayout& l, std::size_t r) {
         // Finds the lane that the two cars leave open: with cars in cells 0 and 2, free becomes
         // 1.
         int free = 0;
         for (int c = 0; c < 3; ++c) {
           if (!IsObstacle(l.rows[r].cells[c])) free = c;
         }
         // The next row is emptied first, so that the car written below is its only obstacle. It
         // blocks the lane just used to pass row r and forces a lane change there.
         l.rows[r + 1].cells = {"", "", ""};
         l.rows[r + 1].cells[free] = "grp_little1";
       }, twoCar, "rows that force a lane change"},
      {"one more nail cell", [](CheckLayout& l, std::size_t r) {
         for (std::string& c : l.rows[r].cells) {
           if (c.empty()) {
             c = "_1";
             break;
           }
         }
       }, oneNail, "nail cells"},
      {"a magnet with no coin line after it", [](CheckLayout& l, std::size_t r) {
         // Takes the coin lines out of the two rows after the magnet. The cells become chests, so
         // they still hold an item and only the coins are gone.
         for (std::size_t d = 1; d <= 2; ++d) {
           for (std::string& c : l.rows[r + d].cells) {
             if (FamilyOf(c) == CellFamily::Coin) c = "chest";
           }
         }
       }, magnet, "before a coin line"},
      {"a full wall of nails", [](CheckLayout& l, std::size_t r) { l.rows[r].cells = {"11", "_1", "1_"}; },
       single, "a lane free"},
      {"the police without its clear", [](CheckLayout& l, std::size_t r) { l.rows[r - 1].cells[1] = ""; }, police,
       "after a \"clear\" alone in cell 2"},
      {"the boss aircraft", [](CheckLayout& l, std::size_t r) { l.rows[r].cells = {"", "helicopter_0.5", ""}; }, single,
       "boss aircraft cells"},
      {"a car on row 1", [](CheckLayout& l, std::size_t) { l.rows[0].cells[0] = "grp_all"; }, 0, "row 1 is empty"},
      {"an empty last row", [](CheckLayout& l, std::size_t) { l.rows.back().cells = {"", "", ""}; }, 0,
       "the last row holds a car"},
  };
  for (const Case& c : cases) {
    // Each fault works on its own copy of the good layout. The two cases with row 0 ignore the
    // index and address the first or the last row themselves.
    CheckLayout bad = good;
    c.fault(bad, c.row);
    EXPECT_FALSE(Holds(CheckCareerProfile(p, bad), c.fact)) << c.what;
  }

  // A boss race: its aircraft between two rows of "clear", at its own difficulty.
  const CareerProfile& b = *FindCareerProfile("data_level5index24");
  const CheckLayout boss = GenerateCareerLayout(b);
  ASSERT_TRUE(CheckCareerProfile(b, boss).empty());
  std::size_t at = 0;
  // Keeps the index of the last row with the aircraft in its middle cell, or 0 when there is none,
  // which the assertion below turns into a failure.
  for (std::size_t i = 0; i < boss.rows.size(); ++i) at = EventFamily(boss.rows[i].cells[1]) == "helicopter" ? i : at;
  ASSERT_GT(at, 0u);
  CheckLayout unfenced = boss;
  // Removes only the "clear" after the aircraft and leaves the one before it, so the check must
  // look at both sides.
  unfenced.rows[at + 1].cells[1] = "";
  EXPECT_FALSE(Holds(CheckCareerProfile(b, unfenced), "between two rows of \"clear\"")) << "the boss without its second clear";
  CheckLayout easier = boss;
  // This is a fault only as long as the profile's bossDif is not 0.5; a profile set to that value
  // would need another number here.
  easier.rows[at].cells[1] = "helicopter_0.5";
  EXPECT_FALSE(Holds(CheckCareerProfile(b, easier), "the boss aircraft's difficulty")) << "a boss at another difficulty";
}

}  // namespace
}  // namespace tarvik::layout_check
