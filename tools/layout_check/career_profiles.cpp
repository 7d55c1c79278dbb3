#include "layout_check/career_profiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/tables/exl_level_data.h"

namespace tarvik::layout_check {
namespace {

// --- The profiles ----------------------------------------------------------------------------------

// A stretch of races whose figures rise together: t runs from 0 at its first race to 1 at its last.
struct Stretch {
  int chapter;
  int first;
  int last;
};
constexpr Stretch kStretches[] = {{4, 2, 9}, {4, 16, 25}, {5, 1, 25}};

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The first task of the race's level row.
void FindMainTask(CareerProfile& p) {
  const std::string level = std::to_string(p.chapter) + "_" + std::to_string(p.race);
  for (const auto table : ExlLevelTables()) {
    for (const ExlLevelRow& row : table) {
      if (row.m_name != level) continue;
      p.mainTask = std::string(row.m_task1);
      p.mainGoal = row.m_task1_goal;
    }
  }
}

// What the main task needs: big nitro and rampage chests for nitro time and mileage, half as many
// ramps again for flights, coins twice the goal for coin counts, rampage chests for knock-overs.
void ApplyMainTask(CareerProfile& p) {
  FindMainTask(p);
  const std::string& task = p.mainTask;
  if (task == "R_NOS_TIME" || task == "R_MILEAGE") {
    // One every 9 rows for a minute of nitro, more for longer goals.
    const double minutes = task == "R_NOS_TIME" ? std::max(1.0, p.mainGoal / 60) : 1.0;
    p.nosBig = Round(p.rows / 9.0 * minutes);
    p.wudiChests = Round(p.chests * 0.25);  // a rampage runs as nitro
  }
  if (task == "R_FLY_TIME" || task == "R_FLY_SHOW") p.rampCells = Round(p.rampCells * 1.5);
  if (task == "R_COIN_COUNT") {
    p.coins = std::max(p.coins, Round(p.mainGoal * 2));
    p.coinLines = std::max(p.coinLines, (p.coins * 3 / 4 + 10) / 11);
    p.magnets += 3;
  }
  if (task == "R_HIT_OVER_COUNT") {
    p.chests += 10;
    // Rampages take the share of the chests that the goal takes of the race's cars (a rampage
    // knocks over most of the cars it passes, a flight or a chest missed loses the rest), and a
    // third of them at least.
    const double goalShare = p.mainGoal / p.carCells;
    p.wudiChests = Round(p.chests * std::max(0.35, goalShare));
  }
}

CareerProfile MakeProfile(const Stretch& s, int race) {
  CareerProfile p;
  p.chapter = s.chapter;
  p.race = race;
  p.name = "data_level" + std::to_string(s.chapter) + "index" + std::to_string(race);
  const double t = s.last == s.first ? 0 : static_cast<double>(race - s.first) / (s.last - s.first);
  const int k = race - s.first;
  p.t = t;
  p.seed = static_cast<std::uint32_t>(s.chapter * 100 + race);
  if (s.chapter == 4 && s.first == 2) {
    // Between race 4-1 (116 small cars in 150 rows) and the long races from 4-10 on.
    p.rows = 154 + 2 * k;
    p.carCells = Round(p.rows * (0.76 + 0.03 * t));
    p.allCars = Round(p.carCells * (0.10 + 0.20 * t));
    p.twoCarRows = 6 + Round(4 * t);
    p.nailPatches = 2 + Round(2 * t);
    p.coinLines = 14 + Round(3 * t);
    p.coins = 154 + 3 * k;
    p.magnets = 3 + Round(2 * t);
    p.chests = 18 + Round(14 * t);
    p.rampCells = 30 + k;
    p.police = race == 5 || race == 8;
  } else if (s.chapter == 4) {
    // After race 4-15 (171 cars, most of them "grp_all"): the chapter's last and hardest races.
    p.rows = 182 + 2 * k;
    p.carCells = Round(p.rows * (0.80 + 0.04 * t));
    p.allCars = Round(p.carCells * (0.35 + 0.30 * t));
    p.twoCarRows = 14 + Round(6 * t);
    p.nailPatches = 3 + Round(t);
    p.coinLines = 17 + Round(3 * t);
    p.coins = 196 + 3 * k;
    p.magnets = 4 + Round(2 * t);
    p.chests = 30 + Round(10 * t);
    p.rampCells = 44 + k;
    p.police = race == 18 || race == 21 || race == 24;
  } else {
    // Chapter 5 opens above the chapter-4 mean and ends as the career's densest traffic.
    p.rows = 172 + 2 * k;
    p.carCells = Round(p.rows * (0.78 + 0.08 * t));
    p.allCars = Round(p.carCells * (0.55 + 0.30 * t));
    p.twoCarRows = 14 + Round(10 * t);
    p.nailPatches = 2 + Round(t);
    p.coinLines = 22 + Round(6 * t);
    p.coins = 264 + 5 * k;
    p.magnets = 5 + Round(3 * t);
    p.chests = 32 + Round(12 * t);
    p.rampCells = 39 + k;
    p.police = race % 4 == 3;
  }
  p.turns = race % 3 == 0 ? 2 : race % 3 == 1 ? 1 : 0;
  p.wudiChests = Round(p.chests * 0.1);
  ApplyMainTask(p);
  return p;
}

// The codes of the events, one place each.
std::string PoliceCode(const CareerProfile& p) { return p.chapter == 4 ? "police_0.7_0.6_400" : "police_0.6_0.5_400"; }

// --- The generator ---------------------------------------------------------------------------------

// splitmix64: the same numbers for a seed on every platform and library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53); }
  bool Chance(double p) { return Unit() < p; }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  std::uint64_t m_state;
};

enum class Role { Opening, Traffic, Chase, Clear, Nails, Event };

// What a row of the layout is for, before its cells are chosen.
struct Plan {
  std::vector<Role> role;  // index 0 for row 1
  std::vector<std::pair<int, int>> patches;  // first and last nail row
  int policeRow = 0;
};

bool RangeIsTraffic(const Plan& plan, int first, int last) {
  if (first < 2 || last >= static_cast<int>(plan.role.size())) return false;  // the last row holds a car
  for (int r = first - 1; r <= last + 1; ++r) {
    if (r >= 1 && r <= static_cast<int>(plan.role.size()) && plan.role[r - 1] != Role::Traffic) return false;
  }
  return true;
}

void SetRoles(Plan& plan, int first, int last, Role role) {
  for (int r = first; r <= last; ++r) plan.role[r - 1] = role;
}

// The first start at or after `want` (then before it) where rows [start, start + length) and their
// neighbours are plain traffic; 0 when there is none.
int FindRoom(const Plan& plan, int want, int length) {
  const int rows = static_cast<int>(plan.role.size());
  for (int d = 0; d < rows; ++d) {
    for (int start : {want + d, want - d}) {
      if (RangeIsTraffic(plan, start, start + length - 1)) return start;
    }
  }
  return 0;
}

Plan PlanRows(const CareerProfile& p, Rng& rng) {
  Plan plan;
  plan.role.assign(static_cast<std::size_t>(p.rows), Role::Traffic);
  plan.role[0] = Role::Opening;
  if (p.police) {
    // The "clear", the police cell, then a chase stretch with lighter traffic.
    const int at = FindRoom(plan, Round(p.rows * 0.55) + rng.Between(-8, 8), 16);
    SetRoles(plan, at, at + 1, Role::Event);
    SetRoles(plan, at + 2, at + 15, Role::Chase);
    plan.policeRow = at + 1;
  }
  for (int k = 0; k < p.nailPatches; ++k) {
    const int length = rng.Between(3, 6);
    const int want = 12 + Round((p.rows - 30) * (k + 0.5) / p.nailPatches) + rng.Between(-5, 5);
    const int at = FindRoom(plan, want, length + 1);
    plan.role[at - 1] = Role::Clear;
    SetRoles(plan, at + 1, at + length, Role::Nails);
    plan.patches.emplace_back(at + 1, at + length);
  }
  std::sort(plan.patches.begin(), plan.patches.end());
  return plan;
}

std::string NailCode(Rng& rng) {
  const double u = rng.Unit();
  return u < 0.45 ? "1_" : u < 0.85 ? "_1" : "11";
}

// One or two nail cells per nail row; the lane kept open moves by at most one lane from row to row,
// and some rows inside a patch stay empty.
void FillNails(const Plan& plan, std::vector<CheckRow>& rows, Rng& rng) {
  for (const auto& [first, last] : plan.patches) {
    int open = rng.Below(3);
    for (int r = first; r <= last; ++r) {
      if (r != first && r != last && rng.Chance(0.2)) continue;
      open = std::clamp(open + rng.Between(-1, 1), 0, 2);
      std::vector<int> lanes;
      for (int c = 0; c < 3; ++c) {
        if (c != open) lanes.push_back(c);
      }
      rng.Shuffle(lanes);
      const int n = rng.Chance(0.1) ? 2 : 1;
      for (int i = 0; i < n; ++i) rows[r - 1].cells[lanes[i]] = NailCode(rng);
    }
  }
}

// The car rows: two-car rows first (never next to each other), then single cars, chase rows less
// often; the last row always holds a car. Lanes: a car row seldom uses a lane of the car row
// before it, and next to a two-car row no car stands in the lane it leaves free.
void FillCars(const CareerProfile& p, const Plan& plan, std::vector<CheckRow>& rows, Rng& rng) {
  const int n = p.rows;
  std::vector<int> traffic;
  for (int r = 2; r <= n; ++r) {
    const Role role = plan.role[r - 1];
    if (role == Role::Traffic || role == Role::Chase) traffic.push_back(r);
  }
  std::vector<int> kind(static_cast<std::size_t>(n + 2), 0);  // cars per row
  // Two-car rows: plain traffic rows, not the last one, at least three rows apart.
  std::vector<int> candidates;
  for (int r : traffic) {
    if (plan.role[r - 1] == Role::Traffic && r < n - 1 && r > 3) candidates.push_back(r);
  }
  rng.Shuffle(candidates);
  int placedTwo = 0;
  for (int r : candidates) {
    if (placedTwo == p.twoCarRows) break;
    bool spaced = true;
    for (int d = -2; d <= 2; ++d) spaced = spaced && kind[static_cast<std::size_t>(r + d)] != 2;
    if (!spaced) continue;
    kind[static_cast<std::size_t>(r)] = 2;
    ++placedTwo;
  }
  // Single cars by weight: chase rows half as likely.
  int singles = p.carCells - 2 * placedTwo;
  kind[static_cast<std::size_t>(n)] = 1;
  --singles;
  std::vector<std::pair<double, int>> keyed;
  for (int r : traffic) {
    if (kind[static_cast<std::size_t>(r)] != 0) continue;
    const double weight = plan.role[r - 1] == Role::Chase ? 0.45 : 1.0;
    keyed.emplace_back(-std::log(std::max(rng.Unit(), 1e-12)) / weight, r);  // weighted sampling keys
  }
  std::sort(keyed.begin(), keyed.end());
  for (int i = 0; i < singles && i < static_cast<int>(keyed.size()); ++i) kind[static_cast<std::size_t>(keyed[i].second)] = 1;

  std::vector<std::string> codes(static_cast<std::size_t>(p.carCells), "grp_little1");
  std::fill(codes.begin(), codes.begin() + std::min(p.allCars, p.carCells), "grp_all");
  rng.Shuffle(codes);
  std::size_t next = 0;
  const auto code = [&]() { return next < codes.size() ? codes[next++] : std::string("grp_little1"); };

  // A two-car row leaves the middle lane free. Two cars side by side in neighbouring lanes would
  // pin a player who meets them in the wrong lane behind one of them for good: the traffic holds
  // its speed, the car cannot brake, and the car beside blocks the way out.
  std::vector<int> freeLane(static_cast<std::size_t>(n + 2), -1);
  for (int r = 2; r <= n; ++r) {
    if (kind[static_cast<std::size_t>(r)] == 2) freeLane[static_cast<std::size_t>(r)] = 1;
  }
  const auto nextCarRow = [&](int r) {
    for (int q = r + 1; q <= n; ++q) {
      if (kind[static_cast<std::size_t>(q)] != 0) return q;
    }
    return 0;
  };

  std::set<int> last;  // lanes of the car row before
  int lastRow = 0;
  int lastFree = -1;  // the free lane when the car row before held two cars
  for (int r = 2; r <= n; ++r) {
    const int k = kind[static_cast<std::size_t>(r)];
    if (k == 0) continue;
    CheckRow& row = rows[r - 1];
    if (k == 2) {
      const int free = freeLane[static_cast<std::size_t>(r)];
      for (int c = 0; c < 3; ++c) {
        if (c != free) row.cells[c] = code();
      }
      last = {0, 1, 2};
      last.erase(free);
      lastFree = free;
      lastRow = r;
      continue;
    }
    // Right next to a two-car row a car keeps out of the lane it leaves free; with a row between,
    // the free lane is where the car goes, so that the player weaves.
    std::set<int> avoid;
    int prefer = -1;
    if (lastFree >= 0) {
      if (lastRow == r - 1) {
        avoid.insert(lastFree);
      } else {
        prefer = lastFree;
      }
    }
    const int ahead = nextCarRow(r);
    if (ahead != 0 && kind[static_cast<std::size_t>(ahead)] == 2) {
      const int free = freeLane[static_cast<std::size_t>(ahead)];
      if (ahead == r + 1) {
        avoid.insert(free);
      } else if (prefer < 0) {
        prefer = free;
      }
    }
    std::vector<int> lanes{0, 1, 2};
    rng.Shuffle(lanes);
    if (prefer >= 0 && !avoid.contains(prefer)) lanes.insert(lanes.begin(), prefer);
    const bool reuse = rng.Chance(0.06);
    int lane = -1;
    for (int pass = 0; pass < 2 && lane < 0; ++pass) {
      for (int c : lanes) {
        if (avoid.contains(c) || (pass == 0 && !reuse && last.contains(c))) continue;
        lane = c;
        break;
      }
    }
    row.cells[lane] = code();
    last = {lane};
    lastFree = -1;
    lastRow = r;
  }
}

// The free cells of a row for pick-ups.
bool TakesPickups(const Plan& plan, const std::vector<CheckRow>& rows, int r) {
  const Role role = plan.role[r - 1];
  if (role != Role::Traffic && role != Role::Chase && role != Role::Nails) return false;
  const CheckRow& row = rows[r - 1];
  return std::none_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return FamilyOf(c) == CellFamily::Event; });
}

std::vector<int> FreeCells(const std::vector<CheckRow>& rows, int r) {
  std::vector<int> out;
  for (int c = 0; c < 3; ++c) {
    if (rows[r - 1].cells[c].empty()) out.push_back(c);
  }
  return out;
}

// The row nearest `want` (searching outwards, at most `reach` rows away) that passes `ok`; 0 when
// none does.
template <typename Ok>
int NearestRow(int want, int rows, Ok ok, int reach = -1) {
  for (int d = 0; d <= (reach < 0 ? rows : reach); ++d) {
    for (int r : {want + d, want - d}) {
      if (r >= 2 && r <= rows && ok(r)) return r;
    }
  }
  return 0;
}

// Line lengths 5 to 14 that add up to `total` (as close as the range allows), varied by the seed.
std::vector<int> LineLengths(int lines, int total, Rng& rng) {
  std::vector<int> len(static_cast<std::size_t>(lines), 0);
  if (lines == 0) return len;
  total = std::clamp(total, 5 * lines, 14 * lines);
  for (int i = 0; i < lines; ++i) len[static_cast<std::size_t>(i)] = total / lines + (i < total % lines ? 1 : 0);
  for (int step = 0; step < lines * 3; ++step) {
    const std::size_t a = static_cast<std::size_t>(rng.Below(lines));
    const std::size_t b = static_cast<std::size_t>(rng.Below(lines));
    const int d = rng.Between(1, 3);
    if (a != b && len[a] + d <= 14 && len[b] - d >= 5) {
      len[a] += d;
      len[b] -= d;
    }
  }
  return len;
}

std::vector<std::string> RampCodes(const CareerProfile& p, Rng& rng, int& rampCoins) {
  std::vector<std::string> codes;
  const int coinRamps = Round(p.rampCells * 0.3);
  const int nosRamps = Round(p.rampCells * 0.2);
  const int magnetRamps = Round(p.rampCells * 0.22);
  rampCoins = 0;
  for (int i = 0; i < coinRamps; ++i) {
    const int coins = rng.Between(3, 9);
    rampCoins += coins;
    codes.push_back("plat_coin_" + std::to_string(coins));
  }
  for (int i = 0; i < nosRamps; ++i) codes.push_back("plat_nos_" + std::to_string(rng.Between(1, 3)));
  for (int i = 0; i < magnetRamps; ++i) codes.emplace_back("plat_magnet_1");
  while (static_cast<int>(codes.size()) < p.rampCells) codes.emplace_back("item_platform");
  rng.Shuffle(codes);
  return codes;
}

std::vector<std::string> ChestCodes(const CareerProfile& p, Rng& rng) {
  static const std::pair<const char*, double> kMix[] = {{"chest_coin", 0.12},  {"chest_nos", 0.12},   {"chest_light", 0.1},
                                                        {"chest_missile", 0.08}, {"chest_repair", 0.2}};
  std::vector<std::string> codes(static_cast<std::size_t>(std::min(p.wudiChests, p.chests)), "chest_wudi");
  for (const auto& [code, share] : kMix) {
    for (int i = 0; i < std::max(1, Round(p.chests * share)); ++i) codes.emplace_back(code);
  }
  codes.resize(std::min(codes.size(), static_cast<std::size_t>(p.chests)));
  while (static_cast<int>(codes.size()) < p.chests) codes.emplace_back("chest");
  rng.Shuffle(codes);
  return codes;
}

void FillPickups(const CareerProfile& p, const Plan& plan, std::vector<CheckRow>& rows, Rng& rng) {
  const int n = p.rows;
  const auto free = [&](int r) { return TakesPickups(plan, rows, r) ? static_cast<int>(FreeCells(rows, r).size()) : 0; };
  const auto put = [&](int r, const std::string& code) {
    const std::vector<int> cells = FreeCells(rows, r);
    rows[r - 1].cells[cells[static_cast<std::size_t>(rng.Below(static_cast<int>(cells.size())))]] = code;
  };
  const auto spread = [&](int i, int count) { return 2 + Round((n - 3) * (i + 0.5) / std::max(count, 1)) + rng.Between(-3, 3); };

  int rampCoins = 0;
  const std::vector<std::string> ramps = RampCodes(p, rng, rampCoins);
  const std::vector<int> lengths = LineLengths(p.coinLines, p.coins - rampCoins, rng);

  const bool flights = p.mainTask == "R_FLY_TIME" || p.mainTask == "R_FLY_SHOW";
  // A row the driver cannot pass without crossing this row's free cells: one obstacle and two
  // free cells (a pair covers both), or two obstacles and one free cell.
  const auto covered = [&](int row, int items) {
    return free(row) == items && ObstacleCells(rows[row - 1]) == 3 - items && !HasCode(rows[row - 1], "clear");
  };
  // Ramps, a third of them two on one row; in a flight race every pair covers both free lanes of a
  // single-car row, so that the way past the car leads over a ramp.
  const auto placeRamps = [&]() {
    for (std::size_t i = 0; i < ramps.size(); ++i) {
      const bool pair = i + 1 < ramps.size() && (flights || rng.Chance(0.3));
      const int want = spread(static_cast<int>(i), static_cast<int>(ramps.size()));
      int r = flights && pair ? NearestRow(want, n, [&](int row) { return covered(row, 2); }, 6) : 0;
      if (r == 0) r = NearestRow(want, n, [&](int row) { return free(row) >= (pair ? 2 : 1); });
      if (r == 0) continue;
      put(r, ramps[i]);
      if (pair) put(r, ramps[++i]);
    }
  };
  if (flights) placeRamps();
  // Big nitro, in the one free lane of a two-car row where there is one near.
  for (int i = 0; i < p.nosBig; ++i) {
    const int want = spread(i, p.nosBig);
    int r = NearestRow(want, n, [&](int row) { return covered(row, 1); }, 4);
    if (r == 0) r = NearestRow(want, n, [&](int row) { return free(row) > 0; });
    if (r != 0) put(r, "item_nos_big");
  }

  // Coin lines, some two side by side, with a magnet one or two rows before some of them.
  std::set<int> withMagnet;
  for (int m = 0; m < p.magnets; ++m) withMagnet.insert(m * p.coinLines / std::max(p.magnets, 1));
  for (int i = 0; i < p.coinLines; ++i) {
    const bool magnet = withMagnet.contains(i);
    const int lead = rng.Between(1, 2);
    const bool pair = i + 1 < p.coinLines && !magnet && !withMagnet.contains(i + 1) && rng.Chance(0.2);
    const int r = NearestRow(spread(i, p.coinLines), n, [&](int row) {
      if (free(row) < (pair ? 2 : 1)) return false;
      return !magnet || (row - lead >= 2 && free(row - lead) > 0);
    });
    if (r == 0) continue;
    put(r, "coin_" + std::to_string(lengths[static_cast<std::size_t>(i)]));
    if (pair) {
      ++i;
      put(r, "coin_" + std::to_string(lengths[static_cast<std::size_t>(i)]));
    }
    if (magnet) put(r - lead, "item_magnet");
  }
  if (!flights) placeRamps();
  const std::vector<std::string> chests = ChestCodes(p, rng);
  for (std::size_t i = 0; i < chests.size(); ++i) {
    const int r = NearestRow(spread(static_cast<int>(i), static_cast<int>(chests.size())), n, [&](int row) { return free(row) > 0; });
    if (r != 0) put(r, chests[i]);
  }
}

// Curves in cell 2 of a single-car row whose car stands in cell 1 or 3.
void FillTurns(const CareerProfile& p, std::vector<CheckRow>& rows, Rng& rng) {
  for (int i = 0; i < p.turns; ++i) {
    const int want = Round(p.rows * (i + 1.0) / (p.turns + 1)) + rng.Between(-4, 4);
    const int r = NearestRow(want, p.rows - 1, [&](int row) {
      const CheckRow& c = rows[row - 1];
      return row > 10 && CarCells(c) == 1 && ObstacleCells(c) == 1 && c.cells[1].empty() &&
             std::count_if(c.cells.begin(), c.cells.end(), [](const std::string& s) { return !s.empty(); }) == 1;
    });
    if (r != 0) rows[r - 1].cells[1] = i % 2 == 0 ? "turn_1" : "turn_2";
  }
}

CheckLayout GenerateOnce(const CareerProfile& p, std::uint64_t seed) {
  Rng rng(seed);
  const Plan plan = PlanRows(p, rng);
  CheckLayout out{p.name, std::vector<CheckRow>(static_cast<std::size_t>(p.rows))};
  for (const auto& [first, last] : plan.patches) out.rows[first - 2].cells[0] = "clear";
  if (plan.policeRow) {
    out.rows[plan.policeRow - 2].cells[1] = "clear";
    out.rows[plan.policeRow - 1].cells[1] = PoliceCode(p);
  }
  FillNails(plan, out.rows, rng);
  FillCars(p, plan, out.rows, rng);
  FillTurns(p, out.rows, rng);
  FillPickups(p, plan, out.rows, rng);
  return out;
}

// --- The checks ------------------------------------------------------------------------------------

struct Out {
  std::string layout;
  std::vector<Finding> findings;
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      findings.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
  void Hold(bool ok, const std::string& fact, const std::string& actual) {
    if (!ok) findings.push_back({layout, fact, "holds", actual, 1});
  }
};

std::string RowText(int row) { return "row " + std::to_string(row); }

int CountNonEmpty(const CheckRow& row) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }));
}

bool OnlyIn(const CheckRow& row, int cell, std::string_view code) { return row.cells[cell] == code && CountNonEmpty(row) == 1; }

int FreeLane(const CheckRow& row) {
  for (int c = 0; c < 3; ++c) {
    if (!IsObstacle(row.cells[c])) return c;
  }
  return -1;
}

}  // namespace

const std::vector<CareerProfile>& OwnCareerProfiles() {
  static const std::vector<CareerProfile> profiles = [] {
    std::vector<CareerProfile> out;
    for (const Stretch& s : kStretches) {
      for (int race = s.first; race <= s.last; ++race) out.push_back(MakeProfile(s, race));
    }
    return out;
  }();
  return profiles;
}

const CareerProfile* FindCareerProfile(const std::string& name) {
  for (const CareerProfile& p : OwnCareerProfiles()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

CheckLayout GenerateCareerLayout(const CareerProfile& profile, const std::vector<const CheckLayout*>& avoid) {
  CheckLayout best;
  for (std::uint64_t attempt = 0; attempt < 40; ++attempt) {
    best = GenerateOnce(profile, profile.seed + attempt * 1000003ULL);
    bool distinct = LongestRepeatWithin(best).length <= 8 && CheckCareerProfile(profile, best).empty();
    for (const CheckLayout* other : avoid) {
      if (!distinct) break;
      distinct = other->name == best.name || LongestSharedRun(best, *other).length <= 8;
    }
    if (distinct) break;
  }
  return best;
}

std::vector<Finding> CheckCareerProfile(const CareerProfile& p, const CheckLayout& l) {
  Out o{l.name, {}};
  o.Int("rows", p.rows, static_cast<int>(l.rows.size()));
  if (static_cast<int>(l.rows.size()) != p.rows || l.rows.empty()) return std::move(o.findings);
  const LayoutStats st = ComputeStats(l);
  o.Int("car cells", p.carCells, st.Family(CellFamily::Car));
  o.Int("\"grp_all\" car cells", p.allCars, st.CountOf("grp_all"));
  o.Int("\"grp_little1\" car cells", p.carCells - p.allCars, st.CountOf("grp_little1"));
  o.Int("two-car rows", p.twoCarRows, static_cast<int>(st.twoCarRows.size()));
  o.Int("coin lines", p.coinLines, st.coinLines);
  o.Int("\"item_magnet\" cells", p.magnets, st.CountOf("item_magnet"));
  o.Int("chests", p.chests, st.Family(CellFamily::Chest));
  o.Int("ramp cells", p.rampCells, st.Family(CellFamily::Ramp));
  o.Int("\"item_nos\" cells", 0, st.CountOf("item_nos"));
  o.Int("\"item_nos_big\" cells", p.nosBig, st.CountOf("item_nos_big"));
  o.Int("\"chest_wudi\" cells", p.wudiChests, st.CountOf("chest_wudi"));
  int rampCoins = 0;
  int turns = 0;
  int police = 0;
  int helicopters = 0;
  for (const auto& [code, count] : st.codeCounts) {
    if (code.starts_with("plat_coin_")) rampCoins += count * std::stoi(code.substr(10));
  }
  o.Hold(st.coins + rampCoins >= p.coins, "coins of the coin lines and coin ramps reach " + std::to_string(p.coins),
         std::to_string(st.coins + rampCoins));
  o.Hold(IsEmptyRow(l.rows.front()), "row 1 is empty", "not empty");
  o.Hold(!IsEmptyRow(l.rows.back()), "the last row is not empty", "empty");

  const int n = p.rows;
  for (int r = 1; r <= n; ++r) {
    const CheckRow& row = l.rows[r - 1];
    const int cars = CarCells(row);
    o.Hold(!(cars > 0 && NailCells(row) > 0), "no row holds both a car and a nail strip", RowText(r));
    o.Hold(ObstacleCells(row) < 3, "every row leaves a lane free of obstacles", RowText(r));
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const std::string family = EventFamily(code);
      if (family == "turn") {
        ++turns;
        o.Hold(c == 1 && cars <= 1 && NailCells(row) == 0, "a turn cell stands in cell 2 beside at most one car", RowText(r));
      }
      if (family == "police") {
        ++police;
        o.Hold(OnlyIn(row, 1, code) && r > 1 && OnlyIn(l.rows[r - 2], 1, "clear"),
               "the police cell stands alone in cell 2 after a \"clear\" alone in cell 2", RowText(r));
        o.Hold(code == PoliceCode(p), "the police code of the chapter (" + PoliceCode(p) + ")", code);
      }
      if (family == "helicopter") ++helicopters;
      if (code == "item_magnet") {
        bool line = false;
        for (int d = 1; d <= 2 && r + d <= n; ++d) {
          for (const std::string& other : l.rows[r + d - 1].cells) line = line || FamilyOf(other) == CellFamily::Coin;
        }
        o.Hold(line, "an \"item_magnet\" stands one or two rows before a coin line", RowText(r));
      }
      if (code == "clear") {
        const bool patch = c == 0 && CountNonEmpty(row) == 1 && r < n && NailCells(l.rows[r]) > 0;
        const bool chase = c == 1 && CountNonEmpty(row) == 1 && r < n && EventFamily(l.rows[r].cells[1]) == "police";
        o.Hold(patch || chase, "a \"clear\" stands alone, in cell 1 before a nail row or in cell 2 before the police", RowText(r));
      }
    }
    if (cars == 2) {
      o.Hold(FamilyOf(row.cells[1]) != CellFamily::Car, "a two-car row puts its cars in cells 1 and 3", RowText(r));
    }
    // Next to a two-car row no single car blocks the lane that it leaves free.
    if (cars == 2 && ObstacleCells(row) == 2) {
      const int free = FreeLane(row);
      for (int d : {-1, 1}) {
        if (r + d < 1 || r + d > n) continue;
        const CheckRow& next = l.rows[r + d - 1];
        o.Hold(FamilyOf(next.cells[free]) != CellFamily::Car, "a car row next to a two-car row keeps its free lane open",
               RowText(r + d));
      }
    }
    // In nail rows the free lanes of successive rows meet or lie side by side.
    if (NailCells(row) > 0 && r > 1 && NailCells(l.rows[r - 2]) > 0) {
      bool reachable = false;
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
          reachable = reachable || (!IsObstacle(l.rows[r - 2].cells[a]) && !IsObstacle(row.cells[b]) && std::abs(a - b) <= 1);
        }
      }
      o.Hold(reachable, "a free lane of a nail row lies beside one of the nail row before", RowText(r));
    }
  }
  o.Int("turn cells", p.turns, turns);
  o.Int("police cells", p.police ? 1 : 0, police);
  o.Int("helicopter cells (no boss aircraft)", 0, helicopters);

  const std::vector<NailPatch> patches = NailPatchesCareer(l);
  o.Int("nail patches", p.nailPatches, static_cast<int>(patches.size()));
  for (const NailPatch& patch : patches) {
    const int first = patch.span.first;
    o.Hold(first > 1 && OnlyIn(l.rows[first - 2], 0, "clear"), "a nail patch opens on the row after a \"clear\" row", RowText(first));
    o.Hold(patch.span.Length() <= 6, "a nail patch is short (at most six rows)", RowText(first));
  }
  // Two-car rows leave only the middle lane, so a car row next to one always shares a cell with it;
  // between single cars the car changes lane.
  const CellChanges reuse = SingleCarStretchChanges(l);
  o.Hold(reuse.Repeats() * 5 <= reuse.pairs, "from one single-car row to the next the car seldom keeps its cell (a fifth at most)",
         std::to_string(reuse.Repeats()) + " of " + std::to_string(reuse.pairs));
  return std::move(o.findings);
}

std::vector<Finding> CheckProfileProgression(const std::vector<CareerProfile>& profiles) {
  Out o{"career profiles", {}};
  const auto density = [](const CareerProfile& p) { return static_cast<double>(p.carCells) / p.rows; };
  const auto share = [](const CareerProfile& p) { return static_cast<double>(p.allCars) / std::max(p.carCells, 1); };
  for (std::size_t i = 1; i < profiles.size(); ++i) {
    const CareerProfile& a = profiles[i - 1];
    const CareerProfile& b = profiles[i];
    if (a.chapter != b.chapter || b.race != a.race + 1) continue;  // a new stretch starts afresh
    const std::string at = b.name;
    o.Hold(b.rows >= a.rows, "rows rise across a stretch", at);
    o.Hold(density(b) >= density(a) - 1e-9, "cars per row rise across a stretch", at);
    o.Hold(share(b) >= share(a) - 0.01, "the share of \"grp_all\" rises across a stretch", at);
    o.Hold(b.twoCarRows >= a.twoCarRows, "two-car rows rise across a stretch", at);
    o.Hold(b.nailPatches >= a.nailPatches, "nail patches rise across a stretch", at);
  }
  for (const CareerProfile& p : profiles) {
    const std::string& task = p.mainTask;
    o.Hold(!task.empty(), "the race has a level row with a main task", p.name);
    if (task == "R_NOS_TIME" || task == "R_MILEAGE") o.Hold(p.nosBig * 9 >= p.rows - 4, "a nitro race holds a big nitro every 9 rows", p.name);
    if (task == "R_COIN_COUNT") o.Hold(p.coins >= 2 * p.mainGoal, "a coin race holds twice its goal in coins", p.name);
    if (task == "R_HIT_OVER_COUNT") o.Hold(p.wudiChests * 3 >= p.chests, "a knock-over race holds a rampage in a third of its chests", p.name);
  }
  // A flight race holds more ramps than every race before it in its stretch that is not one.
  for (const Stretch& s : kStretches) {
    int most = 0;
    for (const CareerProfile& p : profiles) {
      if (p.chapter != s.chapter || p.race < s.first || p.race > s.last) continue;
      const bool flight = p.mainTask == "R_FLY_TIME" || p.mainTask == "R_FLY_SHOW";
      if (flight) o.Hold(p.rampCells > most, "a flight race holds more ramps than the other races before it", p.name);
      if (!flight) most = std::max(most, p.rampCells);
    }
  }
  // Chapter 5 is the harder one by its traffic: more of its cars are "grp_all".
  std::map<int, std::pair<double, int>> shares;
  for (const CareerProfile& p : profiles) {
    shares[p.chapter].first += share(p);
    ++shares[p.chapter].second;
  }
  if (shares.contains(4) && shares.contains(5)) {
    o.Hold(shares[5].first / shares[5].second > shares[4].first / shares[4].second,
           "chapter 5 holds a larger share of \"grp_all\" cars than chapter 4", "not larger");
  }
  return std::move(o.findings);
}

}  // namespace tarvik::layout_check
