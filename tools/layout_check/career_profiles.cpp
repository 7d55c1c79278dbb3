#include "layout_check/career_profiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "data/tables/exl_level_data.h"

namespace tarvik::layout_check {
namespace {

// --- Random numbers --------------------------------------------------------------------------------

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
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  std::uint64_t m_state;
};

int Round(double v) { return static_cast<int>(std::lround(v)); }
int Ceil(double v) { return static_cast<int>(std::ceil(v - 1e-9)); }

// --- The profiles ----------------------------------------------------------------------------------

// A stretch of races whose figures rise together: t runs from 0 at its first race to 1 at its last.
// Each stretch starts from the figures of the race before it (the design's 4-1 and 4-15, then our
// 4-25) and climbs from there; the variations from race to race ride on that rise.
struct Stretch {
  int chapter;
  int first;
  int last;
  const char* before;  // the layout of the race before the stretch
  // Obstacle cells (cars and nail cells) per row, "grp_all" share, two-car rows, nail cells and
  // rows that force a lane change, at the stretch's first and last race.
  double obstacles0, obstacles1;
  double share0, share1;
  int twoCar0, twoCar1;
  double nails0, nails1;
  double forcing0, forcing1;
  // The car cells that the level rows of the stretch were written against, at its first race and
  // more by each race after it (tests/data/career_layout_holds.h): a layout holds them at least.
  int leastCars0, leastCarsStep;
};
constexpr Stretch kStretches[] = {
    {4, 2, 9, "data_level4index1", 0.955, 0.97, 0.10, 0.30, 7, 10, 28, 33, 10, 12, 116, 2},
    {4, 16, 25, "data_level4index15", 0.93, 0.96, 0.63, 0.75, 14, 20, 30, 36, 10, 13, 144, 2},
    {5, 1, 25, "data_level4index25", 0.965, 1.0, 0.76, 0.90, 20, 26, 32, 38, 11, 14, 74, 4},
};

// The races with the boss aircraft, about the share of races with it in chapters 1 to 3 (7 of 50):
// no timed race (the fight stops the mileage while the clock runs) and no chase race. Their
// difficulty goes on from chapter 3's 0.7 and 0.8.
struct BossRace {
  int chapter;
  int race;
  double dif;
};
constexpr BossRace kBossRaces[] = {{4, 9, 0.8}, {4, 20, 0.9}, {4, 25, 0.9}, {5, 8, 0.9}, {5, 17, 1.0}, {5, 24, 1.0}};

const ExlLevelRow* FindLevelRow(int chapter, int race) {
  const std::string level = std::to_string(chapter) + "_" + std::to_string(race);
  for (const auto table : ExlLevelTables()) {
    for (const ExlLevelRow& row : table) {
      if (row.m_name == level) return &row;
    }
  }
  return nullptr;
}

// What the main task needs: big nitro and rampage chests for nitro time and mileage, half as many
// ramps again for flights, coins twice the goal for coin counts, rampage chests for knock-overs.
void ApplyMainTask(CareerProfile& p) {
  if (const ExlLevelRow* row = FindLevelRow(p.chapter, p.race)) {
    p.mainTask = std::string(row->m_task1);
    p.mainGoal = row->m_task1_goal;
  }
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

// The design's races before our first two stretches, as their layouts hold them (the profile tests
// hold these figures against the layouts): race 4-1 (150 rows, 116 small cars, 27 nail cells, 10
// rows forcing a lane change) and race 4-15 (200 rows, 171 cars of which 107 "grp_all").
const RaceFigures kRace4_1{150, 143, 116, 0, 27, 10};
const RaceFigures kRace4_15{200, 171, 171, 107, 0, 8};

CareerProfile MakeProfile(const Stretch& s, int race, const RaceFigures& before) {
  CareerProfile p;
  p.chapter = s.chapter;
  p.race = race;
  p.name = "data_level" + std::to_string(s.chapter) + "index" + std::to_string(race);
  const double t = s.last == s.first ? 0 : static_cast<double>(race - s.first) / (s.last - s.first);
  const int k = race - s.first;
  p.t = t;
  p.seed = static_cast<std::uint32_t>(s.chapter * 100 + race);
  Rng vary(p.seed * 7919ULL + 17);
  const auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  if (s.chapter == 4 && s.first == 2) {
    p.rows = 154 + 2 * k;  // between race 4-1 (150 rows) and the long races from 4-10 on
    p.coinLines = 14 + Round(3 * t);
    p.coins = 154 + 3 * k;
    p.magnets = 3 + Round(2 * t);
    p.chests = 18 + Round(14 * t);
    p.rampCells = 30 + k;
    p.police = race == 5 || race == 8;
  } else if (s.chapter == 4) {
    p.rows = 182 + 2 * k;  // after race 4-15: the chapter's last and hardest races
    p.coinLines = 17 + Round(3 * t);
    p.coins = 196 + 3 * k;
    p.magnets = 4 + Round(2 * t);
    p.chests = 30 + Round(10 * t);
    p.rampCells = 44 + k;
    p.police = race == 18 || race == 21 || race == 24;
  } else {
    p.rows = 172 + 2 * k;
    p.coinLines = 22 + Round(6 * t);
    p.coins = 264 + 5 * k;
    p.magnets = 5 + Round(3 * t);
    p.chests = 32 + Round(12 * t);
    p.rampCells = 39 + k;
    p.police = race % 4 == 3;
  }
  // The traffic: obstacle cells (cars and nail cells) per row on the stretch's rise, a little more
  // in the races that count overtakes (more cars to pass); nail cells and rows that force a lane
  // change vary around their rise. A race that sends the player across the lanes after cars or
  // coins has fewer of both, and no more cars for them.
  const ExlLevelRow* level = FindLevelRow(p.chapter, p.race);
  const std::string task = level ? std::string(level->m_task1) : std::string();
  const bool hunting = task == "R_HIT_OVER_COUNT" || task == "R_COIN_COUNT";
  int obstacles = Round(p.rows * (lerp(s.obstacles0, s.obstacles1) + (task == "R_OVERTAKE_COUNT" ? 0.015 : 0)));
  p.nailCells = std::clamp(Round(lerp(s.nails0, s.nails1)) + vary.Between(-3, 3), kNailCellsLeast, kNailCellsMost);
  p.forcingPairs = std::clamp(Round(lerp(s.forcing0, s.forcing1)) + vary.Between(-1, 1), kForcingPairsLeast, kForcingPairsMost);
  p.nailPatches = 3 + (vary.Chance(0.5) ? 1 : 0);
  p.twoCarRows = s.twoCar0 + Round((s.twoCar1 - s.twoCar0) * t);
  double share = lerp(s.share0, s.share1);
  if (race == s.first) {
    // No stretch starts easier than the race before it.
    obstacles = std::max(obstacles, Ceil(before.ObstaclesPerRow() * p.rows));
    p.nailCells = std::clamp(std::max(p.nailCells, before.nailCells), kNailCellsLeast, kNailCellsMost);
    p.forcingPairs = std::clamp(std::max(p.forcingPairs, before.forcingPairs), kForcingPairsLeast, kForcingPairsMost);
    share = std::max(share, before.AllShare());
  }
  p.carCells = std::max(obstacles - p.nailCells, s.leastCars0 + s.leastCarsStep * k);
  if (hunting && race != s.first) {
    p.nailCells = std::max(kNailCellsLeast, p.nailCells - 5);
    p.forcingPairs = std::max(kForcingPairsLeast, p.forcingPairs - 2);
  }
  p.allCars = std::min(p.carCells, Ceil(p.carCells * share));
  p.turns = race % 3 == 0 ? 2 : race % 3 == 1 ? 1 : 0;
  p.wudiChests = Round(p.chests * 0.1);
  for (const BossRace& b : kBossRaces) {
    if (b.chapter == p.chapter && b.race == p.race) p.bossDif = b.dif;
  }
  ApplyMainTask(p);
  return p;
}

// The codes of the events, one place each.
std::string PoliceCode(const CareerProfile& p) { return p.chapter == 4 ? "police_0.7_0.6_400" : "police_0.6_0.5_400"; }

// --- Nail patches ----------------------------------------------------------------------------------

// A nail row as the lanes its nail cells take (bits 0 to 2 for cells 1 to 3); 0 for a row of a
// patch left empty.
constexpr std::array<int, 7> kNailMasks{1, 2, 4, 3, 5, 6, 0};

int FreeOf(int mask) { return ~mask & 7; }
// A free lane of one row lies beside or on a free lane of the next.
bool Reachable(int a, int b) {
  const int fa = FreeOf(a);
  const int fb = FreeOf(b);
  return (fa & (fb | (fb << 1) | (fb >> 1))) != 0;
}
bool Forces(int a, int b) { return a != 0 && b != 0 && (FreeOf(a) & FreeOf(b)) == 0; }

// Which nail rows a patch of `length` rows can take for `cells` nail cells and `forcing` rows that
// force a lane change: its first and last rows hold nails, one or two a row, a row inside may stay
// empty (never two in a row), and the free lanes of successive nail rows meet or lie side by side.
class PatchShapes {
 public:
  explicit PatchShapes(int length) : m_length(length) {}

  bool Feasible(int cells, int forcing) { return Can(0, 0, cells, forcing); }

  // One shape of the patch, drawn among those that meet the counts.
  std::vector<int> Draw(int cells, int forcing, Rng& rng) {
    std::vector<int> out;
    int prev = 0;
    for (int i = 0; i < m_length; ++i) {
      std::vector<std::pair<double, int>> options;
      for (int m : kNailMasks) {
        if (!Allowed(i, prev, m)) continue;
        const int c = std::popcount(static_cast<unsigned>(m));
        const int f = Forces(prev, m) ? 1 : 0;
        if (!Can(i + 1, m, cells - c, forcing - f)) continue;
        const double weight = m == 0 ? 0.15 : c == 2 ? 0.8 : 1.0;
        options.emplace_back(-std::log(std::max(rng.Unit(), 1e-12)) / weight, m);
      }
      if (options.empty()) return {};
      const int m = std::min_element(options.begin(), options.end())->second;
      cells -= std::popcount(static_cast<unsigned>(m));
      forcing -= Forces(prev, m) ? 1 : 0;
      out.push_back(m);
      prev = m;
    }
    return out;
  }

 private:
  bool Allowed(int i, int prev, int m) const {
    if (m == 0) return i > 0 && i + 1 < m_length && prev != 0;
    return prev == 0 || Reachable(prev, m);
  }
  bool Can(int i, int prev, int cells, int forcing) {
    if (cells < 0 || forcing < 0) return false;
    if (i == m_length) return cells == 0 && forcing == 0;
    const auto key = std::make_tuple(i, prev, cells, forcing);
    if (const auto it = m_memo.find(key); it != m_memo.end()) return it->second;
    bool ok = false;
    for (int m : kNailMasks) {
      if (ok || !Allowed(i, prev, m)) continue;
      ok = Can(i + 1, m, cells - std::popcount(static_cast<unsigned>(m)), forcing - (Forces(prev, m) ? 1 : 0));
    }
    m_memo[key] = ok;
    return ok;
  }

  int m_length;
  std::map<std::tuple<int, int, int, int>, bool> m_memo;
};

// --- The plan of sections --------------------------------------------------------------------------

// Two-car rows of a gate: its second row, then every third row, short of its last row.
int GateRowsRoom(int first, int last) { return last - 1 < first + 1 ? 0 : (last - 1 - (first + 1)) / 3 + 1; }

// A car in the middle lane can stand before a gate's first two-car row and after each of them
// (never two middle cars in a row): the gate's rows that force a lane change at most.
int GateForcingRoom(int twoCarRows) { return twoCarRows == 0 ? 0 : twoCarRows + 1; }

bool IsFlight(const CareerProfile& p) { return p.mainTask == "R_FLY_TIME" || p.mainTask == "R_FLY_SHOW"; }

// The plan of a profile: opening traffic, then the fixed blocks (nail patches, the chase) in a
// seeded order with traffic sections of seeded kinds and lengths between them, then the boss
// aircraft and the closing traffic. Nail cells and forcing rows are shared out so that each patch
// and each gate can hold its share.
std::vector<Section> PlanSections(CareerProfile& p) {
  for (std::uint64_t attempt = 0; attempt < 200; ++attempt) {
    Rng rng(p.seed * 104729ULL + attempt * 7ULL + 3);
    const int n = p.rows;
    std::vector<Section> out;
    const int opening = rng.Between(6, 11);
    out.push_back({SectionKind::Opening, 1, opening});
    int middleEnd = 0;
    std::vector<Section> tail;
    if (p.bossDif > 0) {
      const int closing = rng.Between(4, 7);
      tail.push_back({SectionKind::Boss, n - closing - 2, n - closing});
      tail.push_back({SectionKind::Closing, n - closing + 1, n});
      middleEnd = n - closing - 3;
    } else {
      const int closing = rng.Between(8, 14);
      tail.push_back({SectionKind::Closing, n - closing + 1, n});
      middleEnd = n - closing;
    }

    // Nail patches: their nail rows at 1.3 to 1.55 cells a row, 3 to 12 rows each.
    const int nailRows = std::clamp(Round(p.nailCells / rng.Between(1.3, 1.55)), 3 * p.nailPatches, 12 * p.nailPatches);
    std::vector<int> lengths(static_cast<std::size_t>(p.nailPatches), 3);
    for (int left = nailRows - 3 * p.nailPatches; left > 0;) {
      int& l = lengths[static_cast<std::size_t>(rng.Below(p.nailPatches))];
      if (l < 12) {
        ++l;
        --left;
      }
    }
    std::vector<Section> blocks;
    for (int l : lengths) blocks.push_back({SectionKind::Nails, 0, l + 1});  // "clear", nails, one row after
    if (p.police) blocks.push_back({SectionKind::Chase, 0, 15});             // "clear", police, 14 rows
    rng.Shuffle(blocks);

    // Traffic between the blocks: gaps of at least 8 rows, the rest spread at random.
    int fixed = 0;
    for (const Section& b : blocks) fixed += b.last + 1;
    const int gaps = static_cast<int>(blocks.size()) + 1;
    const int spare = (middleEnd - opening) - fixed - 8 * gaps;
    if (spare < 0) continue;
    std::vector<int> gap(static_cast<std::size_t>(gaps), 8);
    for (int i = 0; i < spare; ++i) ++gap[static_cast<std::size_t>(rng.Below(gaps))];

    // Traffic sections of 7 to 26 rows in each gap.
    std::vector<Section> traffic;
    std::vector<std::size_t> trafficAt;  // where each traffic section stands in `middle`
    std::vector<Section> middle;
    int row = opening + 1;
    for (int g = 0; g < gaps; ++g) {
      int left = gap[static_cast<std::size_t>(g)];
      while (left > 0) {
        int len = left <= 26 ? left : rng.Between(7, std::min(26, left - 7));
        if (left - len > 0 && left - len < 7) len = left;
        trafficAt.push_back(middle.size());
        middle.push_back({SectionKind::Slalom, row, row + len - 1});
        row += len;
        left -= len;
      }
      if (g + 1 < gaps) {
        Section b = blocks[static_cast<std::size_t>(g)];
        const int len = b.last + 1;
        b.first = row;
        b.last = row + len - 1;
        middle.push_back(b);
        row += len;
      }
    }

    // Kinds: at least one gate, one pick-up stretch, ramp fields in a flight race (and now and then
    // in another), slaloms for the rest; no two neighbouring traffic sections of one kind.
    const int sections = static_cast<int>(trafficAt.size());
    std::vector<SectionKind> kinds{SectionKind::Gates, SectionKind::Pickups};
    if (IsFlight(p)) kinds.push_back(SectionKind::Ramps);
    if (IsFlight(p) || rng.Chance(0.5)) kinds.push_back(SectionKind::Ramps);
    if (p.mainTask == "R_COIN_COUNT") kinds.push_back(SectionKind::Pickups);
    kinds.push_back(SectionKind::Gates);
    while (static_cast<int>(kinds.size()) < sections) {
      const double u = rng.Unit();
      kinds.push_back(u < 0.45 ? SectionKind::Slalom : u < 0.75 ? SectionKind::Gates : u < 0.9 ? SectionKind::Pickups : SectionKind::Ramps);
    }
    if (static_cast<int>(kinds.size()) > sections + 1) continue;
    kinds.resize(static_cast<std::size_t>(sections));
    // The chase is escaped in the traffic after it too: no gate or ramp field there (a forced
    // lane change or a landing on a car slows the player down, and the police catch up).
    const auto afterChase = [&](int i) {
      const std::size_t at = trafficAt[static_cast<std::size_t>(i)];
      return at > 0 && middle[at - 1].kind == SectionKind::Chase;
    };
    bool varied = false;
    for (int shuffle = 0; shuffle < 50 && !varied; ++shuffle) {
      rng.Shuffle(kinds);
      varied = true;
      for (int i = 0; i < sections; ++i) {
        const SectionKind k = kinds[static_cast<std::size_t>(i)];
        if (afterChase(i)) varied = varied && (k == SectionKind::Slalom || k == SectionKind::Pickups);
        if (i == 0) continue;
        const bool touching = trafficAt[static_cast<std::size_t>(i)] == trafficAt[static_cast<std::size_t>(i - 1)] + 1;
        varied = varied && !(touching && k == kinds[static_cast<std::size_t>(i - 1)]);
      }
    }
    if (!varied) continue;
    for (int i = 0; i < sections; ++i) middle[trafficAt[static_cast<std::size_t>(i)]].kind = kinds[static_cast<std::size_t>(i)];

    // Gates: their two-car rows (all the room they have, within the profile's two-car rows).
    // Gates: about half the profile's two-car rows between them, two at least in each.
    int gateCount = 0;
    for (const Section& s : middle) gateCount += s.kind == SectionKind::Gates ? 1 : 0;
    int twoLeft = p.twoCarRows;
    int forcingRoom = 0;
    for (Section& s : middle) {
      if (s.kind != SectionKind::Gates) continue;
      const int share = std::max(2, Round(p.twoCarRows * 0.55 / std::max(gateCount, 1)));
      s.twoCarRows = std::min({GateRowsRoom(s.first, s.last), share, std::max(0, twoLeft)});
      twoLeft -= s.twoCarRows;
      forcingRoom += GateForcingRoom(s.twoCarRows);
    }
    // The rows that force a lane change: half to two thirds in the gates (one at least in each),
    // the rest in the patches.
    std::vector<Section*> patches;
    for (Section& s : middle) {
      if (s.kind == SectionKind::Nails) patches.push_back(&s);
    }
    // can[i][c][f]: patch i can take c nail cells and f forcing rows.
    std::vector<std::vector<std::vector<char>>> can;
    for (const Section* s : patches) {
      PatchShapes shapes(s->last - s->first - 1);
      can.emplace_back(p.nailCells + 1, std::vector<char>(p.forcingPairs + 1, 0));
      for (int c = 1; c <= p.nailCells; ++c) {
        for (int f = 0; f <= p.forcingPairs; ++f) can.back()[c][f] = shapes.Feasible(c, f) ? 1 : 0;
      }
    }
    bool shared = false;
    const int most = std::min(forcingRoom, p.forcingPairs);
    for (int gateForcing = std::max(gateCount, Round(p.forcingPairs * rng.Between(0.5, 0.7))); gateForcing <= most && !shared; ++gateForcing) {
      const int nailForcing = p.forcingPairs - gateForcing;
      // reach[i][c][f]: the first i patches can take c cells and f forcing rows.
      std::vector<std::vector<std::vector<char>>> reach(patches.size() + 1,
                                                        std::vector<std::vector<char>>(p.nailCells + 1, std::vector<char>(nailForcing + 1, 0)));
      reach[0][0][0] = 1;
      for (std::size_t i = 0; i < patches.size(); ++i) {
        for (int c = 0; c <= p.nailCells; ++c) {
          for (int f = 0; f <= nailForcing; ++f) {
            if (!reach[i][c][f]) continue;
            for (int dc = 1; c + dc <= p.nailCells; ++dc) {
              for (int df = 0; f + df <= nailForcing; ++df) {
                if (can[i][dc][df]) reach[i + 1][c + dc][f + df] = 1;
              }
            }
          }
        }
      }
      if (!reach[patches.size()][p.nailCells][nailForcing]) continue;
      // A seeded share that every patch can take.
      int c = p.nailCells;
      int f = nailForcing;
      for (std::size_t i = patches.size(); i > 0; --i) {
        std::vector<std::pair<int, int>> options;
        for (int dc = 1; dc <= c; ++dc) {
          for (int df = 0; df <= f; ++df) {
            if (reach[i - 1][c - dc][f - df] && can[i - 1][dc][df]) options.emplace_back(dc, df);
          }
        }
        const auto [dc, df] = options[static_cast<std::size_t>(rng.Below(static_cast<int>(options.size())))];
        patches[i - 1]->nailCells = dc;
        patches[i - 1]->forcingPairs = df;
        c -= dc;
        f -= df;
      }
      // Gates: one forcing row each, the rest where there is room.
      int left = gateForcing;
      for (Section& s : middle) {
        if (s.kind != SectionKind::Gates) continue;
        s.forcingPairs = 1;
        --left;
      }
      while (left > 0) {
        std::vector<Section*> open;
        for (Section& s : middle) {
          if (s.kind == SectionKind::Gates && s.forcingPairs < GateForcingRoom(s.twoCarRows)) open.push_back(&s);
        }
        if (open.empty()) break;
        ++open[static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())))]->forcingPairs;
        --left;
      }
      shared = left == 0;
    }
    if (!shared) continue;
    bool gatesHoldRows = true;
    for (const Section& s : middle) gatesHoldRows = gatesHoldRows && (s.kind != SectionKind::Gates || s.twoCarRows > 0);
    if (!gatesHoldRows) continue;
    for (const Section& s : middle) out.push_back(s);
    for (const Section& s : tail) out.push_back(s);
    return out;
  }
  return {};
}

// --- The generator ---------------------------------------------------------------------------------

enum class Role { Opening, Traffic, Chase, Clear, Nails, AfterNails, Event };

// What each row of the layout is for, before its cells are chosen.
struct Plan {
  std::vector<Role> role;          // index 0 for row 1
  std::vector<SectionKind> kind;   // the kind of each row's section
  std::vector<int> section;        // the index of each row's section in the profile's plan
};

Role RoleAt(const Plan& plan, int r) { return plan.role[static_cast<std::size_t>(r - 1)]; }
SectionKind KindAt(const Plan& plan, int r) { return plan.kind[static_cast<std::size_t>(r - 1)]; }

Plan PlanRows(const CareerProfile& p) {
  Plan plan;
  plan.role.assign(static_cast<std::size_t>(p.rows), Role::Traffic);
  plan.kind.assign(static_cast<std::size_t>(p.rows), SectionKind::Slalom);
  plan.section.assign(static_cast<std::size_t>(p.rows), 0);
  for (std::size_t i = 0; i < p.sections.size(); ++i) {
    const Section& s = p.sections[i];
    for (int r = s.first; r <= s.last; ++r) {
      plan.kind[static_cast<std::size_t>(r - 1)] = s.kind;
      plan.section[static_cast<std::size_t>(r - 1)] = static_cast<int>(i);
      Role role = Role::Traffic;
      if (s.kind == SectionKind::Nails) role = r == s.first ? Role::Clear : r == s.last ? Role::AfterNails : Role::Nails;
      if (s.kind == SectionKind::Chase) role = r <= s.first + 1 ? Role::Event : Role::Chase;
      if (s.kind == SectionKind::Boss) role = Role::Event;
      plan.role[static_cast<std::size_t>(r - 1)] = role;
    }
  }
  plan.role[0] = Role::Opening;
  return plan;
}

std::string NailCode(Rng& rng) {
  const double u = rng.Unit();
  return u < 0.45 ? "1_" : u < 0.85 ? "_1" : "11";
}

bool FillNails(const CareerProfile& p, std::vector<CheckRow>& rows, Rng& rng) {
  for (const Section& s : p.sections) {
    if (s.kind != SectionKind::Nails) continue;
    PatchShapes shapes(s.last - s.first - 1);
    const std::vector<int> masks = shapes.Draw(s.nailCells, s.forcingPairs, rng);
    if (masks.empty()) return false;
    for (std::size_t i = 0; i < masks.size(); ++i) {
      for (int c = 0; c < 3; ++c) {
        if (masks[i] & (1 << c)) rows[static_cast<std::size_t>(s.first) + i].cells[static_cast<std::size_t>(c)] = NailCode(rng);
      }
    }
  }
  return true;
}

// How likely a row of a section's traffic is to hold a car, by its kind, and the share of its rows
// that hold one at most while the other sections have room.
struct CarShare {
  double weight;
  double most;
};
CarShare CarShareOf(SectionKind kind, Role role) {
  // The chase is escaped on open road: a car in the way slows the player and the police catch up.
  if (role == Role::Chase) return {0.45, 0.5};
  switch (kind) {
    case SectionKind::Pickups: return {0.35, 0.5};
    // Few cars where the ramps are: a jump comes down where the car cannot steer.
    case SectionKind::Ramps: return {0.45, 0.55};
    case SectionKind::Opening: return {0.9, 1.0};
    default: return {1.0, 1.0};
  }
}

// The car rows. Gates first: two-car rows on their second row and every third row after, with a
// car in the middle lane they leave free before the first or after one of them, as many as the
// gate's rows that force a lane change. Then the other two-car rows (never close to each other or
// to a gate), the single cars by weight, and the last row's car. Lanes: a car row seldom uses a
// lane of the car row before it; next to a two-car row no car stands in the lane it leaves free
// but in a gate's forcing rows.
void FillCars(const CareerProfile& p, const Plan& plan, std::vector<CheckRow>& rows, Rng& rng) {
  const int n = p.rows;
  const auto at = [](std::vector<int>& v, int r) -> int& { return v[static_cast<std::size_t>(r)]; };
  std::vector<int> kind(static_cast<std::size_t>(n + 2), 0);    // cars per row
  std::vector<int> middle(static_cast<std::size_t>(n + 2), 0);  // a car forced into the middle lane
  const auto isTraffic = [&](int r) { return r >= 2 && r <= n && (RoleAt(plan, r) == Role::Traffic || RoleAt(plan, r) == Role::Chase); };
  for (const Section& s : p.sections) {
    if (s.kind != SectionKind::Gates) continue;
    std::vector<int> gate;
    for (int i = 0; i < s.twoCarRows; ++i) gate.push_back(s.first + 1 + 3 * i);
    for (int r : gate) at(kind, r) = 2;
    // Forcing rows: before the first two-car row, and after each.
    std::vector<int> slots{gate.front() - 1};
    for (int r : gate) slots.push_back(r + 1);
    rng.Shuffle(slots);
    for (int i = 0; i < s.forcingPairs; ++i) {
      at(kind, slots[static_cast<std::size_t>(i)]) = 1;
      at(middle, slots[static_cast<std::size_t>(i)]) = 1;
    }
  }
  // The other two-car rows: plain traffic, not a gate's, not the last two rows, three rows from any
  // other two-car row and two from a gate's forcing row.
  int placedTwo = 0;
  for (int r = 2; r <= n; ++r) placedTwo += at(kind, r) == 2 ? 1 : 0;
  std::vector<int> candidates;
  for (int r = 4; r < n - 1; ++r) {
    const SectionKind k = KindAt(plan, r);
    if (RoleAt(plan, r) == Role::Traffic && k != SectionKind::Pickups) candidates.push_back(r);
  }
  rng.Shuffle(candidates);
  for (int r : candidates) {
    if (placedTwo >= p.twoCarRows) break;
    bool spaced = isTraffic(r - 1) && isTraffic(r + 1);
    for (int d = -2; d <= 2; ++d) spaced = spaced && at(kind, r + d) != 2 && at(middle, r + d) == 0;
    if (!spaced) continue;
    at(kind, r) = 2;
    ++placedTwo;
  }
  // Single cars by weight; the last row holds one.
  int singles = p.carCells - 2 * placedTwo;
  for (int r = 2; r <= n; ++r) singles -= at(middle, r);
  if (at(kind, n) == 0) {
    at(kind, n) = 1;
    --singles;
  }
  std::vector<std::pair<double, int>> keyed;
  std::map<std::pair<int, bool>, std::pair<int, int>> room;  // (section, chase row): cars, rows
  const auto roomOf = [&](int r) -> std::pair<int, int>& {
    return room[{plan.section[static_cast<std::size_t>(r - 1)], RoleAt(plan, r) == Role::Chase}];
  };
  for (int r = 2; r <= n; ++r) {
    if (!isTraffic(r)) continue;
    ++roomOf(r).second;
    if (at(kind, r) != 0) {
      ++roomOf(r).first;
      continue;
    }
    const double weight = CarShareOf(KindAt(plan, r), RoleAt(plan, r)).weight;
    keyed.emplace_back(-std::log(std::max(rng.Unit(), 1e-12)) / weight, r);  // weighted sampling keys
  }
  std::sort(keyed.begin(), keyed.end());
  // First within each section's share, then wherever the cars still go.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, r] : keyed) {
      if (singles == 0) break;
      if (at(kind, r) != 0) continue;
      auto& [cars, rowsIn] = roomOf(r);
      if (pass == 0 && cars + 1 > CarShareOf(KindAt(plan, r), RoleAt(plan, r)).most * rowsIn) continue;
      at(kind, r) = 1;
      ++cars;
      --singles;
    }
  }

  std::vector<std::string> codes(static_cast<std::size_t>(p.carCells), "grp_little1");
  std::fill(codes.begin(), codes.begin() + std::min(p.allCars, p.carCells), "grp_all");
  rng.Shuffle(codes);
  std::size_t next = 0;
  const auto code = [&]() { return next < codes.size() ? codes[next++] : std::string("grp_little1"); };

  // A two-car row leaves the middle lane free: two cars side by side in neighbouring lanes would
  // pin a player who meets them in the wrong lane behind one of them for good (the traffic holds
  // its speed, the car cannot brake, and the car beside blocks the way out).
  const auto nextCarRow = [&](int r) {
    for (int q = r + 1; q <= n; ++q) {
      if (at(kind, q) != 0) return q;
    }
    return 0;
  };
  std::set<int> last;  // lanes of the car row before
  int lastRow = 0;
  bool lastTwo = false;
  for (int r = 2; r <= n; ++r) {
    const int k = at(kind, r);
    if (k == 0) continue;
    CheckRow& row = rows[static_cast<std::size_t>(r - 1)];
    if (k == 2) {
      row.cells[0] = code();
      row.cells[2] = code();
      last = {0, 2};
      lastTwo = true;
      lastRow = r;
      continue;
    }
    if (at(middle, r)) {
      row.cells[1] = code();
      last = {1};
      lastTwo = false;
      lastRow = r;
      continue;
    }
    // Next to a two-car row a car keeps out of the middle lane; with a row between, the middle is
    // where the car goes, so that the player weaves.
    std::set<int> avoid;
    int prefer = -1;
    if (lastTwo) {
      if (lastRow == r - 1) {
        avoid.insert(1);
      } else {
        prefer = 1;
      }
    }
    const int ahead = nextCarRow(r);
    if (ahead != 0 && at(kind, ahead) == 2) {
      if (ahead == r + 1) {
        avoid.insert(1);
      } else if (prefer < 0) {
        prefer = 1;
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
    row.cells[static_cast<std::size_t>(lane)] = code();
    last = {lane};
    lastTwo = false;
    lastRow = r;
  }
}

// Rows that take pick-ups.
bool TakesPickups(const Plan& plan, const std::vector<CheckRow>& rows, int r) {
  const Role role = RoleAt(plan, r);
  if (role != Role::Traffic && role != Role::Chase && role != Role::Nails && role != Role::AfterNails) return false;
  const CheckRow& row = rows[static_cast<std::size_t>(r - 1)];
  return std::none_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return FamilyOf(c) == CellFamily::Event; });
}

std::vector<int> FreeCells(const std::vector<CheckRow>& rows, int r) {
  std::vector<int> out;
  for (int c = 0; c < 3; ++c) {
    if (rows[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(c)].empty()) out.push_back(c);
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

// How much more of a kind of pick-up a section takes than plain traffic does.
enum class Pickup { Coin, Chest, Ramp, Nitro };
double PickupWeight(Pickup what, SectionKind kind) {
  switch (kind) {
    // Coin lines cluster less than chests: the driver takes one lane's line at a time.
    case SectionKind::Pickups: return what == Pickup::Ramp ? 1.0 : what == Pickup::Coin ? 2.0 : 3.0;
    case SectionKind::Ramps: return what == Pickup::Ramp ? 3.0 : 0.8;
    // Ramps stay out of the densest traffic: a jump there comes down onto a car.
    case SectionKind::Gates: return what == Pickup::Nitro ? 1.5 : what == Pickup::Ramp ? 0.1 : 0.6;
    case SectionKind::Nails: return what == Pickup::Ramp ? 0.3 : 0.8;
    case SectionKind::Slalom: return what == Pickup::Ramp ? 0.5 : 1.0;
    default: return 1.0;
  }
}

void FillPickups(const CareerProfile& p, const Plan& plan, std::vector<CheckRow>& rows, Rng& rng) {
  const int n = p.rows;
  const auto free = [&](int r) { return TakesPickups(plan, rows, r) ? static_cast<int>(FreeCells(rows, r).size()) : 0; };
  const auto put = [&](int r, const std::string& code) {
    const std::vector<int> cells = FreeCells(rows, r);
    rows[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(cells[static_cast<std::size_t>(rng.Below(static_cast<int>(cells.size())))])] = code;
  };
  // The rows where `count` pick-ups of a kind go: evenly over the layout as their sections weigh.
  const auto spread = [&](Pickup what, int count) {
    std::vector<double> cumulative(static_cast<std::size_t>(n + 1), 0);
    for (int r = 2; r <= n; ++r) {
      const Role role = RoleAt(plan, r);
      const bool takes = role == Role::Traffic || role == Role::Chase || role == Role::Nails || role == Role::AfterNails;
      cumulative[static_cast<std::size_t>(r)] = cumulative[static_cast<std::size_t>(r - 1)] + (takes ? PickupWeight(what, KindAt(plan, r)) : 0);
    }
    std::vector<int> wants;
    for (int i = 0; i < count; ++i) {
      const double target = cumulative.back() * (i + 0.5) / std::max(count, 1);
      const int r = static_cast<int>(std::lower_bound(cumulative.begin(), cumulative.end(), target) - cumulative.begin());
      wants.push_back(std::clamp(r + rng.Between(-2, 2), 2, n));
    }
    return wants;
  };

  int rampCoins = 0;
  const std::vector<std::string> ramps = RampCodes(p, rng, rampCoins);
  const std::vector<int> lengths = LineLengths(p.coinLines, p.coins - rampCoins, rng);

  const bool flights = IsFlight(p);
  // A row the driver cannot pass without crossing this row's free cells: one obstacle and two
  // free cells (a pair covers both), or two obstacles and one free cell.
  const auto covered = [&](int row, int items) {
    return free(row) == items && ObstacleCells(rows[static_cast<std::size_t>(row - 1)]) == 3 - items &&
           !HasCode(rows[static_cast<std::size_t>(row - 1)], "clear");
  };
  // Ramps, a third of them two on one row; in a flight race every pair covers both free lanes of a
  // single-car row, so that the way past the car leads over a ramp.
  const auto placeRamps = [&]() {
    const std::vector<int> wants = spread(Pickup::Ramp, static_cast<int>(ramps.size()));
    for (std::size_t i = 0; i < ramps.size(); ++i) {
      const bool pair = i + 1 < ramps.size() && (flights || rng.Chance(0.3));
      const int want = wants[i];
      int r = flights && pair ? NearestRow(want, n, [&](int row) { return covered(row, 2); }, 6) : 0;
      // Outside the flight races a ramp leaves a lane of the road open beside it: a jump forced
      // on the player comes down where it cannot steer, in traffic as dense as these races hold.
      const auto room = [&](int row) {
        const CheckRow& c = rows[static_cast<std::size_t>(row - 1)];
        const int open = 3 - ObstacleCells(c) - static_cast<int>(std::count_if(c.cells.begin(), c.cells.end(), [](const std::string& x) {
                                                  return FamilyOf(x) == CellFamily::Ramp;
                                                }));
        return free(row) >= (pair ? 2 : 1) && (flights || open > (pair ? 2 : 1));
      };
      if (r == 0) r = NearestRow(want, n, room);
      if (r == 0) continue;
      put(r, ramps[i]);
      if (pair) put(r, ramps[++i]);
    }
  };
  if (flights) placeRamps();
  // Big nitro, in the one free lane of a two-car row where there is one near.
  const std::vector<int> nitro = spread(Pickup::Nitro, p.nosBig);
  for (int i = 0; i < p.nosBig; ++i) {
    const int want = nitro[static_cast<std::size_t>(i)];
    int r = NearestRow(want, n, [&](int row) { return covered(row, 1); }, 4);
    if (r == 0) r = NearestRow(want, n, [&](int row) { return free(row) > 0; });
    if (r != 0) put(r, "item_nos_big");
  }

  // Coin lines, some two side by side, with a magnet one or two rows before some of them.
  std::set<int> withMagnet;
  for (int m = 0; m < p.magnets; ++m) withMagnet.insert(m * p.coinLines / std::max(p.magnets, 1));
  const std::vector<int> lines = spread(Pickup::Coin, p.coinLines);
  for (int i = 0; i < p.coinLines; ++i) {
    const bool magnet = withMagnet.contains(i);
    const int lead = rng.Between(1, 2);
    const bool pair = i + 1 < p.coinLines && !magnet && !withMagnet.contains(i + 1) && rng.Chance(0.2);
    const int r = NearestRow(lines[static_cast<std::size_t>(i)], n, [&](int row) {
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
  const std::vector<int> chestRows = spread(Pickup::Chest, static_cast<int>(chests.size()));
  for (std::size_t i = 0; i < chests.size(); ++i) {
    const int r = NearestRow(chestRows[i], n, [&](int row) { return free(row) > 0; });
    if (r != 0) put(r, chests[i]);
  }
}

// Curves in cell 2 of a single-car row whose car stands in cell 1 or 3.
void FillTurns(const CareerProfile& p, std::vector<CheckRow>& rows, Rng& rng) {
  for (int i = 0; i < p.turns; ++i) {
    const int want = Round(p.rows * (i + 1.0) / (p.turns + 1)) + rng.Between(-4, 4);
    const int r = NearestRow(want, p.rows - 1, [&](int row) {
      const CheckRow& c = rows[static_cast<std::size_t>(row - 1)];
      return row > 10 && CarCells(c) == 1 && ObstacleCells(c) == 1 && c.cells[1].empty() &&
             std::count_if(c.cells.begin(), c.cells.end(), [](const std::string& s) { return !s.empty(); }) == 1;
    });
    if (r != 0) rows[static_cast<std::size_t>(r - 1)].cells[1] = i % 2 == 0 ? "turn_1" : "turn_2";
  }
}

CheckLayout GenerateOnce(const CareerProfile& p, std::uint64_t seed) {
  Rng rng(seed);
  const Plan plan = PlanRows(p);
  CheckLayout out{p.name, std::vector<CheckRow>(static_cast<std::size_t>(p.rows))};
  const auto cell = [&](int row, int c) -> std::string& { return out.rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(c)]; };
  for (const Section& s : p.sections) {
    if (s.kind == SectionKind::Nails) cell(s.first, 0) = "clear";
    if (s.kind == SectionKind::Chase) {
      cell(s.first, 1) = "clear";
      cell(s.first + 1, 1) = PoliceCode(p);
    }
    if (s.kind == SectionKind::Boss) {
      cell(s.first, 1) = "clear";
      cell(s.first + 1, 1) = BossCode(p);
      cell(s.first + 2, 1) = "clear";
    }
  }
  if (!FillNails(p, out.rows, rng)) return out;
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
std::string Rows(const Section& s) { return "rows " + std::to_string(s.first) + "-" + std::to_string(s.last); }

int CountNonEmpty(const CheckRow& row) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }));
}

bool OnlyIn(const CheckRow& row, int cell, std::string_view code) {
  return row.cells[static_cast<std::size_t>(cell)] == code && CountNonEmpty(row) == 1;
}

// The rows of a layout from `first` to `last` as a layout of their own.
CheckLayout Slice(const CheckLayout& l, int first, int last) {
  CheckLayout out{l.name, {}};
  for (int r = std::max(first, 1); r <= last && r <= static_cast<int>(l.rows.size()); ++r) out.rows.push_back(l.rows[static_cast<std::size_t>(r - 1)]);
  return out;
}

int Pickups(const CheckRow& row) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) {
    const CellFamily f = FamilyOf(c);
    return f == CellFamily::Coin || f == CellFamily::Chest;
  }));
}

}  // namespace

std::string_view SectionName(SectionKind kind) {
  switch (kind) {
    case SectionKind::Opening: return "opening traffic";
    case SectionKind::Slalom: return "a car slalom";
    case SectionKind::Gates: return "gates";
    case SectionKind::Pickups: return "a pick-up stretch";
    case SectionKind::Ramps: return "a ramp field";
    case SectionKind::Nails: return "a nail patch";
    case SectionKind::Chase: return "the police chase";
    case SectionKind::Boss: return "the boss aircraft";
    case SectionKind::Closing: return "closing traffic";
  }
  return "";
}

std::string BossCode(const CareerProfile& p) {
  if (p.bossDif <= 0) return {};
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, p.bossDif);
  return "helicopter_" + std::string(buf, r.ptr);
}

bool RaceFigures::NoEasierThan(const RaceFigures& o) const {
  return obstacleCells * o.rows >= o.obstacleCells * rows && allCars * o.carCells >= o.allCars * carCells &&
         nailCells >= o.nailCells && forcingPairs >= o.forcingPairs;
}

RaceFigures FiguresOf(const CheckLayout& l) {
  RaceFigures f;
  f.rows = static_cast<int>(l.rows.size());
  for (const CheckRow& row : l.rows) {
    f.carCells += CarCells(row);
    f.nailCells += NailCells(row);
    f.allCars += static_cast<int>(std::count(row.cells.begin(), row.cells.end(), "grp_all"));
  }
  f.obstacleCells = f.carCells + f.nailCells;
  f.forcingPairs = ForcingPairs(l);
  return f;
}

RaceFigures FiguresOf(const CareerProfile& p) {
  return {p.rows, p.carCells + p.nailCells, p.carCells, p.allCars, p.nailCells, p.forcingPairs};
}

const std::map<std::string, RaceFigures>& FramingRaces() {
  static const std::map<std::string, RaceFigures> races{{"data_level4index1", kRace4_1}, {"data_level4index15", kRace4_15}};
  return races;
}

std::vector<std::string> OwnCareerRaces() {
  std::vector<std::string> races;
  for (const Stretch& s : kStretches) {
    for (int race = s.first; race <= s.last; ++race) races.push_back(std::to_string(s.chapter) + "_" + std::to_string(race));
  }
  return races;
}

std::string CareerLayoutName(const std::string& race) {
  const std::size_t cut = race.find('_');
  if (cut == std::string::npos) return {};
  return "data_level" + race.substr(0, cut) + "index" + race.substr(cut + 1);
}

const std::vector<CareerProfile>& OwnCareerProfiles() {
  static const std::vector<CareerProfile> profiles = [] {
    std::vector<CareerProfile> out;
    for (const Stretch& s : kStretches) {
      for (int race = s.first; race <= s.last; ++race) {
        RaceFigures before;
        const auto framing = FramingRaces().find(s.before);
        if (framing != FramingRaces().end()) before = framing->second;
        for (const CareerProfile& p : out) {
          if (p.name == s.before) before = FiguresOf(p);
        }
        out.push_back(MakeProfile(s, race, before));
        out.back().sections = PlanSections(out.back());
      }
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
  for (std::uint64_t attempt = 0; attempt < 60; ++attempt) {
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
  o.Int("nail cells", p.nailCells, st.Family(CellFamily::Nail));
  o.Int("rows that force a lane change", p.forcingPairs, ForcingPairs(l));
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
  o.Hold(CarCells(l.rows.back()) > 0, "the last row holds a car", "none");

  const int n = p.rows;
  const auto row = [&](int r) -> const CheckRow& { return l.rows[static_cast<std::size_t>(r - 1)]; };
  for (int r = 1; r <= n; ++r) {
    const CheckRow& cur = row(r);
    const int cars = CarCells(cur);
    o.Hold(!(cars > 0 && NailCells(cur) > 0), "no row holds both a car and a nail strip", RowText(r));
    o.Hold(ObstacleCells(cur) < 3, "every row leaves a lane free of obstacles", RowText(r));
    for (int c = 0; c < 3; ++c) {
      const std::string& code = cur.cells[static_cast<std::size_t>(c)];
      const std::string family = EventFamily(code);
      if (family == "turn") {
        ++turns;
        o.Hold(c == 1 && cars <= 1 && NailCells(cur) == 0, "a turn cell stands in cell 2 beside at most one car", RowText(r));
      }
      if (family == "police") {
        ++police;
        o.Hold(OnlyIn(cur, 1, code) && r > 1 && OnlyIn(row(r - 1), 1, "clear"),
               "the police cell stands alone in cell 2 after a \"clear\" alone in cell 2", RowText(r));
        o.Hold(code == PoliceCode(p), "the police code of the chapter (" + PoliceCode(p) + ")", code);
      }
      if (family == "helicopter") {
        ++helicopters;
        o.Hold(OnlyIn(cur, 1, code) && r > 1 && r < n && OnlyIn(row(r - 1), 1, "clear") && OnlyIn(row(r + 1), 1, "clear"),
               "the boss aircraft stands alone in cell 2 between two rows of \"clear\" alone in cell 2", RowText(r));
        o.Hold(code == BossCode(p), "the boss aircraft's difficulty (" + BossCode(p) + ")", code);
      }
      if (code == "item_magnet") {
        bool line = false;
        for (int d = 1; d <= 2 && r + d <= n; ++d) {
          for (const std::string& other : row(r + d).cells) line = line || FamilyOf(other) == CellFamily::Coin;
        }
        o.Hold(line, "an \"item_magnet\" stands one or two rows before a coin line", RowText(r));
      }
      if (code == "clear") {
        const bool alone = CountNonEmpty(cur) == 1;
        const bool patch = c == 0 && alone && r < n && NailCells(row(r + 1)) > 0;
        const bool chase = c == 1 && alone && r < n && EventFamily(row(r + 1).cells[1]) == "police";
        const bool boss = c == 1 && alone && ((r < n && EventFamily(row(r + 1).cells[1]) == "helicopter") ||
                                              (r > 1 && EventFamily(row(r - 1).cells[1]) == "helicopter"));
        o.Hold(patch || chase || boss,
               "a \"clear\" stands alone, in cell 1 before a nail row or in cell 2 before the police or beside the boss",
               RowText(r));
      }
    }
    if (cars == 2) {
      o.Hold(FamilyOf(cur.cells[1]) != CellFamily::Car, "a two-car row puts its cars in cells 1 and 3", RowText(r));
    }
    // In nail rows the free lanes of successive rows meet or lie side by side.
    if (NailCells(cur) > 0 && r > 1 && NailCells(row(r - 1)) > 0) {
      bool reachable = false;
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
          reachable = reachable || (!IsObstacle(row(r - 1).cells[static_cast<std::size_t>(a)]) &&
                                    !IsObstacle(cur.cells[static_cast<std::size_t>(b)]) && std::abs(a - b) <= 1);
        }
      }
      o.Hold(reachable, "a free lane of a nail row lies beside one of the nail row before", RowText(r));
    }
  }
  o.Int("turn cells", p.turns, turns);
  o.Int("police cells", p.police ? 1 : 0, police);
  o.Int("boss aircraft cells", p.bossDif > 0 ? 1 : 0, helicopters);

  const std::vector<NailPatch> patches = NailPatchesCareer(l);
  o.Int("nail patches", p.nailPatches, static_cast<int>(patches.size()));
  for (const NailPatch& patch : patches) {
    const int first = patch.span.first;
    o.Hold(first > 1 && OnlyIn(row(first - 1), 0, "clear"), "a nail patch opens on the row after a \"clear\" row", RowText(first));
    o.Hold(patch.span.Length() <= 12, "a nail patch runs at most twelve rows", RowText(first));
  }
  // Two-car rows leave only the middle lane, so a car row next to one always shares a cell with it;
  // between single cars the car changes lane.
  const CellChanges reuse = SingleCarStretchChanges(l);
  o.Hold(reuse.Repeats() * 5 <= reuse.pairs, "from one single-car row to the next the car seldom keeps its cell (a fifth at most)",
         std::to_string(reuse.Repeats()) + " of " + std::to_string(reuse.pairs));

  // The plan of sections: each section holds what its kind says.
  const double carsPerRow = static_cast<double>(st.Family(CellFamily::Car)) / n;
  int pickupsAll = 0;
  for (const CheckRow& r : l.rows) pickupsAll += Pickups(r);
  const double pickupsPerRow = static_cast<double>(pickupsAll) / n;
  std::vector<int> gateRow(static_cast<std::size_t>(n + 2), 0);
  for (const Section& s : p.sections) {
    const CheckLayout part = Slice(l, s.first, s.last);
    const int rowsIn = s.last - s.first + 1;
    switch (s.kind) {
      case SectionKind::Nails: {
        o.Hold(OnlyIn(row(s.first), 0, "clear") && NailCells(row(s.first + 1)) > 0 && NailCells(row(s.last - 1)) > 0 &&
                   ObstacleCells(row(s.last)) == 0,
               "a nail section is a \"clear\", a patch from the next row and a row without a car after it", Rows(s));
        o.Int("nail cells of the nail patch of " + Rows(s), s.nailCells, FiguresOf(part).nailCells);
        o.Int("rows that force a lane change in the nail patch of " + Rows(s), s.forcingPairs, ForcingPairs(part));
        break;
      }
      case SectionKind::Gates: {
        for (int r = s.first; r <= s.last; ++r) gateRow[static_cast<std::size_t>(r)] = 1;
        o.Int("rows that force a lane change in the gates of " + Rows(s), s.forcingPairs, ForcingPairs(part));
        break;
      }
      case SectionKind::Pickups: {
        const RaceFigures f = FiguresOf(part);
        int pickups = 0;
        for (const CheckRow& r : part.rows) pickups += Pickups(r);
        o.Hold(f.carCells < carsPerRow * rowsIn && pickups > pickupsPerRow * rowsIn,
               "a pick-up stretch holds fewer cars and more coin lines and chests a row than its layout", Rows(s));
        break;
      }
      case SectionKind::Chase:
        o.Hold(OnlyIn(row(s.first), 1, "clear") && EventFamily(row(s.first + 1).cells[1]) == "police",
               "the chase section opens with its \"clear\" and the police cell", Rows(s));
        break;
      case SectionKind::Boss:
        o.Hold(EventFamily(row(s.first + 1).cells[1]) == "helicopter", "the boss section holds the aircraft between its \"clear\" rows",
               Rows(s));
        break;
      default: break;
    }
  }
  // A car in the lane that a two-car row leaves free stands right next to it only in a gate.
  for (int r = 2; r <= n; ++r) {
    const CheckRow& a = row(r - 1);
    const CheckRow& b = row(r);
    if (CarCells(a) == 0 || CarCells(b) == 0 || (CarCells(a) < 2 && CarCells(b) < 2)) continue;
    if (ForcingPairs(Slice(l, r - 1, r)) == 0) continue;
    o.Hold(gateRow[static_cast<std::size_t>(r - 1)] && gateRow[static_cast<std::size_t>(r)],
           "a car in the lane a two-car row leaves free stands next to it only in a gate", RowText(r));
  }
  return std::move(o.findings);
}

std::vector<Finding> CheckProfileProgression(const std::vector<CareerProfile>& profiles,
                                             const std::map<std::string, RaceFigures>& framing) {
  Out o{"career profiles", {}};
  const auto byName = [&](const std::string& name) -> const CareerProfile* {
    for (const CareerProfile& p : profiles) {
      if (p.name == name) return &p;
    }
    return nullptr;
  };
  for (const Stretch& s : kStretches) {
    std::vector<const CareerProfile*> races;
    for (const CareerProfile& p : profiles) {
      if (p.chapter == s.chapter && p.race >= s.first && p.race <= s.last) races.push_back(&p);
    }
    if (races.empty()) continue;
    const CareerProfile& first = *races.front();
    const std::string at = first.name;
    // No stretch starts easier than the race before it.
    const auto framed = framing.find(s.before);
    const CareerProfile* before = byName(s.before);
    if (framed == framing.end() && before == nullptr) {
      o.Hold(false, "the figures of the race before the stretch are at hand", std::string(s.before));
    } else {
      const RaceFigures prior = before ? FiguresOf(*before) : framed->second;
      o.Hold(FiguresOf(first).NoEasierThan(prior), std::string("a stretch starts no easier than the race before it (") + s.before + ")", at);
    }
    // The stretch rises: rows and the "grp_all" share from race to race (obstacle cells a row,
    // nail cells and forcing rows vary with the main task around their rise).
    for (std::size_t i = 1; i < races.size(); ++i) {
      const CareerProfile& a = *races[i - 1];
      const CareerProfile& b = *races[i];
      const RaceFigures fb = FiguresOf(b);
      o.Hold(b.rows >= a.rows, "rows rise across a stretch", b.name);
      o.Hold(fb.AllShare() >= FiguresOf(a).AllShare() - 0.01, "the share of \"grp_all\" rises across a stretch", b.name);
    }
    // Sections vary: no two races of a stretch share the order of their kinds, and nail patches of
    // four lengths at least.
    std::set<std::vector<SectionKind>> orders;
    std::set<int> patchLengths;
    for (const CareerProfile* p : races) {
      std::vector<SectionKind> order;
      for (const Section& sec : p->sections) {
        order.push_back(sec.kind);
        if (sec.kind == SectionKind::Nails) patchLengths.insert(sec.last - sec.first - 1);
      }
      o.Hold(orders.insert(order).second, "no two races of a stretch share the order of their sections", p->name);
    }
    o.Hold(patchLengths.size() >= 4, "the nail patches of a stretch take four lengths at least", at);
  }
  for (const CareerProfile& p : profiles) {
    const std::string& task = p.mainTask;
    o.Hold(!task.empty(), "the race has a level row with a main task", p.name);
    o.Hold(p.nailCells >= kNailCellsLeast && p.nailCells <= kNailCellsMost, "nail cells within those of the design's chapter-4 races", p.name);
    o.Hold(p.forcingPairs >= kForcingPairsLeast && p.forcingPairs <= kForcingPairsMost,
           "rows that force a lane change within those of the design's chapter-4 races", p.name);
    if (task == "R_NOS_TIME" || task == "R_MILEAGE") o.Hold(p.nosBig * 9 >= p.rows - 4, "a nitro race holds a big nitro every 9 rows", p.name);
    if (task == "R_COIN_COUNT") o.Hold(p.coins >= 2 * p.mainGoal, "a coin race holds twice its goal in coins", p.name);
    if (task == "R_HIT_OVER_COUNT") o.Hold(p.wudiChests * 3 >= p.chests, "a knock-over race holds a rampage in a third of its chests", p.name);
    // The plan covers the rows in order.
    int next = 1;
    for (const Section& sec : p.sections) {
      o.Hold(sec.first == next && sec.last >= sec.first, "the sections cover the rows in order", p.name + " " + Rows(sec));
      next = sec.last + 1;
    }
    o.Hold(next == p.rows + 1, "the sections cover the rows in order", p.name);
    // A boss race has no time limit (the fight stops the mileage, not the clock) and no chase (the
    // aircraft ends a chase), and its aircraft is at least as hard as chapter 3's last.
    if (p.bossDif > 0) {
      const ExlLevelRow* level = FindLevelRow(p.chapter, p.race);
      o.Hold(level && level->m_timeLimit == 0 && !p.police, "a boss race has no time limit and no police chase", p.name);
      o.Hold(p.bossDif >= 0.8 && p.bossDif <= 1, "the boss aircraft's difficulty lies from 0.8 to 1", p.name);
    }
  }
  // Boss difficulty does not fall from race to race.
  double hardest = 0;
  for (const CareerProfile& p : profiles) {
    if (p.bossDif <= 0) continue;
    o.Hold(p.bossDif >= hardest, "the boss aircraft grows no easier from race to race", p.name);
    hardest = std::max(hardest, p.bossDif);
  }
  // A flight race holds more ramps than every race before it in its stretch that is not one.
  for (const Stretch& s : kStretches) {
    int most = 0;
    for (const CareerProfile& p : profiles) {
      if (p.chapter != s.chapter || p.race < s.first || p.race > s.last) continue;
      const bool flight = IsFlight(p);
      if (flight) o.Hold(p.rampCells > most, "a flight race holds more ramps than the other races before it", p.name);
      if (!flight) most = std::max(most, p.rampCells);
    }
  }
  // Chapter 5 is the harder one by its traffic: more of its cars are "grp_all".
  std::map<int, std::pair<double, int>> shares;
  for (const CareerProfile& p : profiles) {
    shares[p.chapter].first += FiguresOf(p).AllShare();
    ++shares[p.chapter].second;
  }
  if (shares.contains(4) && shares.contains(5)) {
    o.Hold(shares[5].first / shares[5].second > shares[4].first / shares[4].second,
           "chapter 5 holds a larger share of \"grp_all\" cars than chapter 4", "not larger");
  }
  return std::move(o.findings);
}

}  // namespace tarvik::layout_check
