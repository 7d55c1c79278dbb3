#pragma once
// The profiles of the career layouts that we design ourselves (chapter-4 races 2 to 9 and 16 to
// 25, every chapter-5 race) and the seeded generator that writes a layout from its profile. A
// profile fixes a layout's figures (rows, cars and their groups, nail patches, pick-ups, ramps,
// events); the figures rise across a chapter, and the generator places them within the rules every
// career layout follows. docs/career_profiles.md explains the numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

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
  int coinLines = 0;
  int coins = 0;  // at least, coin lines and coin ramps together
  int magnets = 0;
  int chests = 0;
  int rampCells = 0;
  int nosBig = 0;  // "item_nos_big" cells
  int wudiChests = 0;  // of the chests, "chest_wudi" (a rampage: the way to knock cars over)
  int turns = 0;
  // A chase after a "clear" in cell 2. No layout holds the boss aircraft: the automatic driver
  // does not come through it, whatever its difficulty, and no race may be impossible.
  bool police = false;
  // The task that decides the race (its level row's first task) and its goal: the layout gives
  // that task more of what it needs (nitro, ramps, coins or rampages).
  std::string mainTask;
  double mainGoal = 0;
  std::uint32_t seed = 0;
};

// The 43 profiles in race order (chapter 4, then chapter 5).
const std::vector<CareerProfile>& OwnCareerProfiles();
// The profile of a layout name; null for a layout that has none.
const CareerProfile* FindCareerProfile(const std::string& name);

// The layout of a profile. `avoid` are layouts it must share no run of more than eight rows with;
// the generator tries sub-seeds until it shares none (or gives the last try, which the checks then
// refuse).
CheckLayout GenerateCareerLayout(const CareerProfile& profile, const std::vector<const CheckLayout*>& avoid = {});

// The layout against its profile and against the per-layout rules of the chapter-4 build (which
// chapter 5 keeps): exact counts, fair rows, the motifs.
std::vector<Finding> CheckCareerProfile(const CareerProfile& profile, const CheckLayout& layout);

// The rules that the profiles follow across a chapter: figures rise from race to race, and each
// race holds more of what its main task needs.
std::vector<Finding> CheckProfileProgression(const std::vector<CareerProfile>& profiles);

}  // namespace tarvik::layout_check
