// The career layouts that we design: each written file against its profile and the rules of every
// career layout, the profiles against their rise across a chapter, and the generator's checks
// against layouts with a fault put in.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layout_check/career_profiles.h"
#include "layout_check/layout_rules.h"
#include "layout_check/layout_source.h"
#include "traffic/layouts/layout_library.h"

namespace tarvik::layout_check {
namespace {

const LayoutLibrary& Library() {
  static const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  return library;
}

void Report(const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    ADD_FAILURE() << f.layout << ": " << f.fact << ": expected " << f.expected << ", actual " << f.actual;
  }
}

bool Holds(const std::vector<Finding>& findings, std::string_view fact) {
  for (const Finding& f : findings) {
    if (f.fact.find(fact) != std::string::npos) return false;
  }
  return true;
}

TEST(CareerProfilesTest, ProfilesNameTheFortyThreeLayoutsOnce) {
  std::set<std::string> names;
  for (const CareerProfile& p : OwnCareerProfiles()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  std::set<std::string> expected;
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
  std::vector<CareerProfile> profiles = OwnCareerProfiles();
  profiles[3].carCells = profiles[2].carCells - 20;  // race 4-5 with fewer cars than race 4-4
  profiles[20].mainTask = "R_COIN_COUNT";  // a coin race without twice its goal in coins
  profiles[20].mainGoal = profiles[20].coins;
  const std::vector<Finding> f = CheckProfileProgression(profiles);
  EXPECT_FALSE(Holds(f, "cars per row rise"));
  EXPECT_FALSE(Holds(f, "twice its goal"));
}

TEST(CareerProfilesTest, TheGeneratorIsTheSameForASeed) {
  const CareerProfile& p = *FindCareerProfile("data_level5index9");
  const CheckLayout a = GenerateCareerLayout(p);
  EXPECT_EQ(a.rows, GenerateCareerLayout(p).rows);
  CareerProfile other = p;
  other.seed += 1;
  EXPECT_NE(a.rows, GenerateCareerLayout(other).rows);
}

// Each layout file holds its profile and the rules of every career layout.
class ProfiledLayoutTest : public testing::TestWithParam<CareerProfile> {};

TEST_P(ProfiledLayoutTest, HoldsItsProfileAndTheCareerRules) {
  const CareerProfile& p = GetParam();
  const SourcedLayout src = FindAuthoredLayout(Library(), p.name);
  ASSERT_EQ(src.state, SourceState::Loaded) << p.name << " is not written";
  Report(CheckCareerProfile(p, src.layout));
  Report(CheckCareerConventions(src.layout));
  Report(CheckChapterConventions(src.layout));
}

INSTANTIATE_TEST_SUITE_P(Own, ProfiledLayoutTest, testing::ValuesIn(OwnCareerProfiles()),
                         [](const testing::TestParamInfo<CareerProfile>& i) { return i.param.name; });

// No run of more than eight rows of ours stands twice: within a layout, between two of ours, or
// in any other layout the game holds.
TEST(CareerProfilesTest, NoLongRunStandsTwiceAcrossAllLayouts) {
  std::vector<CheckLayout> all;
  for (const auto& [name, layout] : Library().layouts) all.push_back(ToCheckLayout(*layout));
  for (const CheckLayout& ours : all) {
    if (!FindCareerProfile(ours.name)) continue;
    EXPECT_LE(LongestRepeatWithin(ours).length, 8) << ours.name;
    for (const CheckLayout& other : all) {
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
  ASSERT_TRUE(CheckCareerProfile(p, good).empty());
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
  const std::size_t twoCar = firstRow([](const CheckRow& r, std::size_t) { return CarCells(r) == 2; });
  const std::size_t nails = firstRow([](const CheckRow& r, std::size_t) { return NailCells(r) > 0 && CarCells(r) == 0; });
  const std::size_t magnet = firstRow([](const CheckRow& r, std::size_t) { return HasCode(r, "item_magnet"); });
  const std::size_t single = firstRow([&](const CheckRow& r, std::size_t i) {
    return CarCells(r) == 1 && ObstacleCells(r) == 1 && !HasCode(r, "clear") && CarCells(good.rows[i - 1]) == 0 &&
           NailCells(good.rows[i - 1]) == 0 && CarCells(good.rows[i + 1]) == 0;
  });
  const std::size_t police = firstRow([](const CheckRow& r, std::size_t) { return EventFamily(r.cells[1]) == "police"; });
  ASSERT_TRUE(twoCar && nails && magnet && single && police);
  const Case cases[] = {
      {"a car beside nails", [](CheckLayout& l, std::size_t r) {
         for (std::string& c : l.rows[r].cells) {
           if (FamilyOf(c) != CellFamily::Nail) {
             c = "grp_little1";
             break;
           }
         }
       }, nails, "both a car and a nail strip"},
      {"a car in the lane a two-car row leaves free", [](CheckLayout& l, std::size_t r) {
         int free = 0;
         for (int c = 0; c < 3; ++c) {
           if (!IsObstacle(l.rows[r].cells[c])) free = c;
         }
         l.rows[r + 1].cells = {"", "", ""};
         l.rows[r + 1].cells[free] = "grp_little1";
       }, twoCar, "keeps its free lane open"},
      {"a magnet with no coin line after it", [](CheckLayout& l, std::size_t r) {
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
       "no boss aircraft"},
      {"a car on row 1", [](CheckLayout& l, std::size_t) { l.rows[0].cells[0] = "grp_all"; }, 0, "row 1 is empty"},
      {"an empty last row", [](CheckLayout& l, std::size_t) { l.rows.back().cells = {"", "", ""}; }, 0,
       "last row is not empty"},
  };
  for (const Case& c : cases) {
    CheckLayout bad = good;
    c.fault(bad, c.row);
    EXPECT_FALSE(Holds(CheckCareerProfile(p, bad), c.fact)) << c.what;
  }
}

}  // namespace
}  // namespace tarvik::layout_check
