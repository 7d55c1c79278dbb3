#pragma once
// The profiles of the career layouts that we design ourselves (chapter-4 races 2 to 9 and 16 to
// 25, every chapter-5 race) and the seeded generator that writes a layout from its profile. A
// profile fixes a layout's figures (rows, cars and their groups, nail cells, rows that force a
// lane change, pick-ups, ramps, events) and its plan of sections; the generator places them within
// the rules every career layout follows. docs/career_profiles.md explains the numbers.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

// Nail cells and rows that force a lane change (`ForcingPairs`) of every profiled layout: within
// what races 4-1, 4-10, 4-12 and 4-13 hold (18 to 40 nail cells, 7 to 21 such pairs).
inline constexpr int kNailCellsLeast = 25;
inline constexpr int kNailCellsMost = 40;
inline constexpr int kForcingPairsLeast = 8;
inline constexpr int kForcingPairsMost = 14;

// What a stretch of rows is for. A layout is a plan of sections, like the design's chapter-4
// layouts: opening traffic, car slaloms, gates (two-car rows with a car in the lane they leave
// free), pick-up stretches of thinner traffic, ramp fields, nail patches behind their "clear", the
// police chase, the boss aircraft between two "clear" rows, and closing traffic.
enum class SectionKind : std::uint8_t { Opening, Slalom, Gates, Pickups, Ramps, Nails, Chase, Boss, Closing };
std::string_view SectionName(SectionKind kind);

struct Section {
  SectionKind kind = SectionKind::Slalom;
  int first = 0;  // rows, inclusive; a nail section is its "clear" row, its nail rows and one row
  int last = 0;   // after them that holds no car
  int nailCells = 0;     // a nail section's nail cells
  int forcingPairs = 0;  // the rows that force a lane change within a nail section or a gate
  int twoCarRows = 0;    // a gate's two-car rows, three rows apart from its second row on
  bool operator==(const Section&) const = default;
};

struct CareerProfile {
  std::string name;  // "data_level4index2"
  int chapter = 0;
  int race = 0;
  double t = 0;  // where the race stands in its stretch of the chapter, 0 to 1
  int rows = 0;
  int carCells = 0;
  int allCars = 0;      // of them "grp_all"; the rest "grp_little1"
  int twoCarRows = 0;
  int nailPatches = 0;  // each opened by a "clear" row alone in cell 1
  int nailCells = 0;
  int forcingPairs = 0;  // rows that force a lane change, in gates and nail patches
  int coinLines = 0;
  int coins = 0;  // at least, coin lines and coin ramps together
  int magnets = 0;
  int chests = 0;
  int rampCells = 0;
  int nosBig = 0;  // "item_nos_big" cells
  int wudiChests = 0;  // of the chests, "chest_wudi" (a rampage: the way to knock cars over)
  int turns = 0;
  // A chase after a "clear" in cell 2.
  bool police = false;
  // The boss aircraft's difficulty (its cell "helicopter_<dif>"); 0 for a race without it.
  double bossDif = 0;
  // The task that decides the race (its level row's first task) and its goal: the layout gives
  // that task more of what it needs (nitro, ramps, coins or rampages).
  std::string mainTask;
  double mainGoal = 0;
  std::uint32_t seed = 0;
  std::vector<Section> sections;  // in row order, covering rows 1 to `rows`
};

// The 43 profiles in race order (chapter 4, then chapter 5).
const std::vector<CareerProfile>& OwnCareerProfiles();
// The races of those profiles, "<chapter>_<race>" in the same order, known without building the
// profiles (which takes seconds): for lists of test cases and command defaults.
std::vector<std::string> OwnCareerRaces();
// The layout name of a race "<chapter>_<race>": "data_level<chapter>index<race>".
std::string CareerLayoutName(const std::string& race);
// The profile of a layout name; null for a layout that has none.
const CareerProfile* FindCareerProfile(const std::string& name);

// The boss aircraft's cell of a profile ("helicopter_0.9", "helicopter_1"); empty without a boss.
std::string BossCode(const CareerProfile& profile);

// The figures by which a race is harder than another: obstacle cells (cars and nail cells) per
// row, the share of "grp_all" among the cars, nail cells and rows that force a lane change.
struct RaceFigures {
  int rows = 0;
  int obstacleCells = 0;
  int carCells = 0;
  int allCars = 0;
  int nailCells = 0;
  int forcingPairs = 0;
  double ObstaclesPerRow() const { return rows == 0 ? 0 : static_cast<double>(obstacleCells) / rows; }
  double AllShare() const { return carCells == 0 ? 0 : static_cast<double>(allCars) / carCells; }
  // At least as hard as `other` by every figure.
  bool NoEasierThan(const RaceFigures& other) const;
};
RaceFigures FiguresOf(const CheckLayout& layout);
RaceFigures FiguresOf(const CareerProfile& profile);
// The design's races before our first stretches (4-1 before 4-2, 4-15 before 4-16), as their
// layouts hold them; keyed by layout name.
const std::map<std::string, RaceFigures>& FramingRaces();

// The layout of a profile. `avoid` are layouts it must share no run of more than eight rows with;
// the generator tries sub-seeds until it shares none (or gives the last try, which the checks then
// refuse). The plan of sections stays that of the profile.
CheckLayout GenerateCareerLayout(const CareerProfile& profile, const std::vector<const CheckLayout*>& avoid = {});

// The layout against its profile and against the per-layout rules of the chapter-4 build (which
// chapter 5 keeps): exact counts, fair rows, the motifs, the plan of sections.
std::vector<Finding> CheckCareerProfile(const CareerProfile& profile, const CheckLayout& layout);

// The rules that the profiles follow across a chapter: no stretch starts easier than the race
// before it (`framing` holds the design's races before a stretch; the profiles the others), the
// figures rise from each stretch's first race, each race holds more of what its main task needs,
// the sections vary from race to race, and the boss races are those a player can fight through.
std::vector<Finding> CheckProfileProgression(const std::vector<CareerProfile>& profiles,
                                             const std::map<std::string, RaceFigures>& framing = FramingRaces());

}  // namespace tarvik::layout_check
