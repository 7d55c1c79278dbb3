/*
 * Builds one row of three lane cells per call, choosing by chance among obstacles, pickups and
 * ramps. GetAutoData first tries a row of strips and otherwise decides lane by lane, longest idle
 * first; DecideCell picks the cell and Book then updates that lane, so later lanes and later rows
 * see the result. A lane's interval, the distance built up, is compared with its grabDist, the
 * distance to wait, before DecideCell places anything. SetState and RunFunc change the rates
 * between rows.
 */
#include "traffic/trafficgenerator.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/script_utils.h"
#include "game/game.h"
#include "race/levelinfo.h"

namespace tarvik {

namespace {

// Short names, so that each pattern below reads like the road, slots 0 to 2.
constexpr TrafficType N = TrafficType::None;
constexpr TrafficType L = TrafficType::NailLeft;
constexpr TrafficType R = TrafficType::NailRight;
constexpr TrafficType B = TrafficType::NailBoth;

// A strip's lane waits this share of a spacing distance.
constexpr double kNailGrab = 0.6;

// One lane only.
constexpr AutoRow kNailSet1[] = {
    {B, N, N}, {N, B, N}, {N, N, B},  //
    {L, N, N}, {R, N, N}, {N, L, N}, {N, R, N}, {N, N, L}, {N, N, R},
};
// Two lanes with a half strip each.
constexpr AutoRow kNailSet2[] = {
    {L, L, N}, {L, R, N}, {R, L, N}, {R, R, N},  //
    {L, N, L}, {L, N, R}, {R, N, L}, {R, N, R},  //
    {N, L, L}, {N, L, R}, {N, R, L}, {N, R, R},
};
// A half strip in every lane.
constexpr AutoRow kNailSet3[] = {
    {L, L, L}, {L, L, R}, {L, R, L}, {L, R, R}, {R, L, L}, {R, L, R}, {R, R, L}, {R, R, R},
};
// One lane fully covered, a half strip in each of the others.
constexpr AutoRow kNailSet4[] = {
    {B, L, L}, {B, L, R}, {B, R, L}, {B, R, R},  //
    {L, B, L}, {L, B, R}, {R, B, L}, {R, B, R},  //
    {L, L, B}, {L, R, B}, {R, L, B}, {R, R, B},
};
// Two lanes fully covered, a half strip in the third: one lane always stays passable.
constexpr AutoRow kNailSet5[] = {
    {B, B, L}, {B, B, R}, {B, L, B}, {B, R, B}, {L, B, B}, {R, B, B},
};

}  // namespace

// Set n sits at index n - 1. The sets differ in size (9, 12, 8, 12 and 6 patterns), so a pick has
// to be bounded by the size of its own set.
const std::array<std::span<const AutoRow>, 5> TrafficGenerator::NAIL_TYPE{
    std::span<const AutoRow>(kNailSet1), std::span<const AutoRow>(kNailSet2), std::span<const AutoRow>(kNailSet3),
    std::span<const AutoRow>(kNailSet4), std::span<const AutoRow>(kNailSet5)};

std::string_view TrafficTypeText(TrafficType type) {
  switch (type) {
    case TrafficType::None: return "0";
    case TrafficType::Block: return "1";
    case TrafficType::Coin: return "2";
    case TrafficType::Nos: return "4";
    case TrafficType::Plat: return "5";
    case TrafficType::Magnet: return "6";
    case TrafficType::Chest: return "7";
    case TrafficType::NailLeft: return "1_";
    case TrafficType::NailRight: return "_1";
    case TrafficType::NailBoth: return "11";
    case TrafficType::Item: return "3";
  }
  return "0";
}

bool TrafficGenerator::Test(double chance) { return m_game.utils.RandChance(chance); }

// The three tests that the lane cells and the ramp load share; each draws once.
bool TrafficGenerator::CoinTest(const Lane& lane) {
  // The draw comes first and is spent even when the lane is still waiting; swapping the operands
  // would change the random sequence from there on. At coin level 8 the chance is 0.8.
  return Test(0.1 * m_coinRateLv) && lane.interval >= lane.grabDist;
}
bool TrafficGenerator::NosTest(const Lane& lane) {
  // The row counter must pass 20. It starts at 0 and gains 1 after each row, so row 22 is the
  // first that can hold nitro; after one on the road, 21 rows later is the earliest.
  return Test(0.1 * m_nosRateLv) && lane.interval >= lane.grabDist && m_nosDistLv > m_nosDistLvMax;
}
bool TrafficGenerator::ChestTest(const Lane& lane) {
  // Strictly above, unlike the coin and nitro tests: a lane with interval 0 and grabDist 0 gets no
  // chest.
  return Test(0.1 * m_chestRateLv) && lane.interval > lane.grabDist && m_chestDistLv > m_chestDistLvMax;
}

// Tries coin, nitro and chest in turn with fresh draws; when all fail, the ramp carries three
// coins, so it is never empty. A load chosen here leaves m_nosDistLv and m_chestDistLv running.
void TrafficGenerator::ChoosePlatLoad(const Lane& lane) {
  if (CoinTest(lane)) {
    m_platItem = "coin";
    m_platItemCount = m_game.utils.RandomInt(COIN_MIN_COUNT, COIN_MAX_COUNT);
  } else if (NosTest(lane)) {
    m_platItem = "item_nos";
    m_platItemCount = m_game.utils.RandomInt(1, 4);
  } else if (ChestTest(lane)) {
    m_platItem = "chest";
    m_platItemCount = 1;
  } else {
    m_platItem = "coin";
    m_platItemCount = 3;
  }
}

TrafficType TrafficGenerator::DecideCell(Lane& lane, RowSpacing& spacing, RoadFlags road) {
  // Idle rows raise the chance: at block level 10 it is 0.1 for idleLv 0, 0.3 for 2 and 1 from 4
  // upwards.
  const double carChance = CAR_RATE_INTER[static_cast<std::size_t>(std::min(lane.idleLv, 4))] * 0.1 * m_blockRateLv;
  // One car per row at most, and after three blocked rows in a lane (blockLv 3) no car comes there
  // until an unblocked row resets the count.
  if (Test(carChance) && m_currentBlock == 0 && lane.blockLv <= 2 && lane.interval >= lane.grabDist) {
    lane.grabDist = 0;
    return TrafficType::Block;
  }
  if (CoinTest(lane)) {
    m_coinCount = m_game.utils.RandomInt(COIN_MIN_COUNT, COIN_MAX_COUNT);
    // The length of the coin line: 5 coins at 20 m apart take 80 m.
    lane.grabDist = COIN_DIST * (m_coinCount - 1);
    return TrafficType::Coin;
  }
  // No ramp on a bend, in a tunnel or at a scene switch, and no draw spent on it.
  if (!road.turning && !road.inTunnel && !road.inSwitching && Test(0.1 * m_platRateLv) &&
      lane.interval >= lane.grabDist) {
    // Must run before the next two assignments, since the load tests compare this lane's interval
    // and grabDist.
    ChoosePlatLoad(lane);
    lane.interval = 0;
    // Book adds 100 right after this. With GetDist at 80 the lane waits for 160: the next row
    // finds 100 and places nothing, the one after finds 200.
    lane.grabDist = 2 * spacing.GetDist();
    return TrafficType::Plat;
  }
  if (NosTest(lane)) {
    lane.interval = 0;
    lane.grabDist = spacing.GetDist();
    m_nosDistLv = 0;
    return TrafficType::Nos;
  }
  // No draw here: a pending magnet takes the first lane that gets this far and has waited long
  // enough.
  if (m_magnetCount > 0 && lane.interval > lane.grabDist) {
    lane.grabDist = 0;
    --m_magnetCount;
    return TrafficType::Magnet;
  }
  if (ChestTest(lane)) {
    lane.interval = 0;
    lane.grabDist = spacing.GetDist();
    m_chestDistLv = 0;
    return TrafficType::Chest;
  }
  return TrafficType::None;
}

// Replaces all three cells of m_data at once; the caller still has to book the lanes.
void TrafficGenerator::MakeNailRow() {
  const std::span<const AutoRow> set = NAIL_TYPE[static_cast<std::size_t>(GetNailType(m_nailLv) - 1)];
  const int pick = m_game.utils.RandomInt(1, static_cast<int>(set.size()));
  m_data = set[static_cast<std::size_t>(pick - 1)];
}

// Runs once per slot and row, after m_data[slot] is set. Only cars and strips block a lane; one
// with coins or a ramp counts as idle too.
void TrafficGenerator::Book(std::size_t slot) {
  Lane& lane = m_lanes[slot];
  const TrafficType cell = m_data[slot];
  if (cell == TrafficType::Block || IsNail(cell)) {
    lane.interval = 0;
    lane.blockLv += 1;
    lane.idleLv = 0;
    if (cell == TrafficType::Block) ++m_currentBlock;
  } else {
    // m_dist stays at 100, so an unblocked lane gains 100 m per row.
    lane.interval = static_cast<int>(std::floor(lane.interval + m_dist));
    lane.blockLv = 0;
    lane.idleLv += 1;
  }
}

const AutoRow& TrafficGenerator::GetAutoData(RowSpacing& spacing, RoadFlags road) {
  m_currentBlock = 0;

  // Lanes idle longest first; among equals the higher slot first.
  // (An insertion sort of three: stable, and unlike std::stable_sort it takes no buffer.)
  std::array<int, 3> order{2, 1, 0};
  auto idle = [&](int slot) { return m_lanes[static_cast<std::size_t>(slot)].idleLv; };
  for (std::size_t i = 1; i < order.size(); ++i) {
    // The strict comparison keeps equals in their starting order: idleLv 2, 0, 2 in slots 0, 1, 2
    // gives the order 2, 0, 1.
    for (std::size_t j = i; j > 0 && idle(order[j]) > idle(order[j - 1]); --j) std::swap(order[j], order[j - 1]);
  }

  bool nailRow = Test(0.1 * m_nailRateLv);
  // Each lane needs more than three spacing distances behind it, measured with its own fresh
  // distance, and the first lane that fails ends the loop. At 50 m an interval of 200 passes and
  // 100 does not.
  for (std::size_t i = 0; nailRow && i < 3; ++i) nailRow = m_lanes[i].interval > 3 * spacing.GetDist();

  if (nailRow) {
    MakeNailRow();
    for (std::size_t i = 0; i < 3; ++i) {
      Book(i);
      // A lane with a strip waits its grab distance before its next placement.
      if (IsNail(m_data[i])) m_lanes[i].grabDist = kNailGrab * spacing.GetDist();
    }
  } else {
    // Each lane is booked before the next is decided: a car in it is the row's car.
    for (int slot : order) {
      const auto i = static_cast<std::size_t>(slot);
      m_data[i] = DecideCell(m_lanes[i], spacing, road);
      Book(i);
    }
  }
  // Counted once per row, strip rows included, and after the cells are decided: a counter reset in
  // this row leaves it at 1.
  m_chestDistLv += 1;
  m_nosDistLv += 1;
  return m_data;
}

namespace {
// The registered spawner's spacing; 0 m while none is registered.
class SpawnerSpacing final : public RowSpacing {
 public:
  explicit SpawnerSpacing(AiManager* spawner) : m_spawner(spawner) {}
  // At 0 m the waits computed from it are 0 too, and a strip row needs only intervals above 0.
  double GetDist() override { return m_spawner ? m_spawner->GetDist() : 0; }

 private:
  AiManager* m_spawner;
};
}  // namespace

// Returns a copy, so the spawner's row survives the next call; spawner and road flags are read
// afresh each time.
AutoRow TrafficGenerator::GetAutoData() {
  const LevelInfo& info = m_game.levelinfo;
  SpawnerSpacing spacing(info.m_aiManager.get());
  return GetAutoData(spacing, {info.m_bTurning, info.m_bInTunnel, info.m_bInSwitching});
}

void TrafficGenerator::SetState(std::span<const std::string_view> rates) {
  double* levels[] = {&m_blockRateLv, &m_coinRateLv, &m_nosRateLv, &m_platRateLv, &m_nailRateLv, &m_chestRateLv};
  // Texts match levels by position and surplus ones are ignored. The ramp level can be changed
  // only here, as RunFunc has no name for it.
  const std::size_t n = std::min(rates.size(), std::size(levels));
  for (std::size_t i = 0; i < n; ++i) {
    if (std::optional<double> v = NumberInText(rates[i])) {
      *levels[i] = *v;
    } else {
      m_game.Log("trafficgenerator: rate level '", rates[i], "' is not a number, kept");
    }
  }
}

bool TrafficGenerator::RunFunc(std::string_view name, std::string_view value) {
  // Parsed before the name is looked at, so a bad value is logged as such even under an unknown
  // name.
  const std::optional<double> v = NumberInText(value);
  if (!v) {
    m_game.Log("trafficgenerator: func ", name, " value '", value, "' is not a number");
    return false;
  }
  // Rounds down, then limits: 2.7 becomes 2, and adding -3 to level 2 gives 1.
  auto nailLv = [](double lv) { return static_cast<int>(std::clamp(std::floor(lv), 1.0, 5.0)); };
  if (name == "SetNailLv") {
    m_nailLv = nailLv(*v);
  } else if (name == "AddNailLv") {
    m_nailLv = nailLv(m_nailLv + *v);
  } else if (name == "SetBlockRate") {
    m_blockRateLv = *v;
  } else if (name == "SetCoinRate") {
    m_coinRateLv = *v;
  } else if (name == "SetNosRate") {
    m_nosRateLv = *v;
  } else if (name == "SetNailRate") {
    m_nailRateLv = *v;
  } else if (name == "SetChestRate") {
    m_chestRateLv = *v;
  } else if (name == "SetMagnetCount") {
    // Replaces the magnets still waiting instead of adding to them; a negative value counts as 0.
    m_magnetCount = std::max(0, static_cast<int>(std::floor(*v)));
  } else {
    m_game.Log("trafficgenerator: no func ", name);
    return false;
  }
  return true;
}

// Walks the row's running sum until it exceeds the draw: at level 4 a draw of 0.5 passes 0.19 and
// stops at 0.59, which is set 3.
int TrafficGenerator::GetNailType(int nailLv) {
  const auto& row = NAIL_LV_TYPE[static_cast<std::size_t>(std::clamp(nailLv, 1, 5) - 1)];
  const double u = m_game.platform.random.Uniform();
  double sum = 0;
  int last = 1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Skipping zero chances keeps `last` on a set the level allows, also when the loop runs out.
    if (row[i] <= 0) continue;
    last = static_cast<int>(i) + 1;
    sum += row[i];
    if (u < sum) return last;
  }
  return last;  // rounding of the row's sum
}

}  // namespace tarvik
