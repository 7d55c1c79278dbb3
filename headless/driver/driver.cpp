#include "headless/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tarvik::headless {

namespace {

// Two boxes alongside: half a car length each way, plus a margin for the 0.3 s of the change.
constexpr double kBesideAhead = 8;
constexpr double kBesideBehind = -6;
// A lane must be this much better before the driver leaves its own.
constexpr double kChangeMargin = 15;
// Metres of free road a pick-up is worth to the lane score.
constexpr double kPickupWorth = 6;
// Nitro only with a long free road and a gauge worth spending.
constexpr double kNitroRoad = 150;
constexpr double kNitroGauge = 0.5;
// An item is pressed when the car ahead is this close and no lane is free.
constexpr double kItemNear = 45;

// A car this close ahead is being pushed, not hit.
constexpr double kBumper = 8;

constexpr int kItemType = 7;   // nitro cans, magnets, chests
constexpr int kCoinType = 4;
constexpr int kSpikeType = 3;
constexpr int kRampType = 2;
constexpr std::string_view kChestModel = "obj/items/chest.zc";

// A lane a missile is coming down on is worse than any road.
constexpr double kStrikeCost = 1000;

double Score(const LaneView& lane) {
  return lane.freeRoad + kPickupWorth * lane.pickups - (lane.strike ? kStrikeCost : 0);
}

}  // namespace

RoadView LookAhead(const RoadWorld& world) {
  RoadView view;
  const platform::EntityId player = world.Player();
  const WorldEntity* me = world.Inspect(player);
  if (!me) return view;
  view.lane = std::clamp(static_cast<int>(std::lround(me->lat)), -1, 1);
  view.changing = (me->state & platform::STATE_CHANGE) != 0;
  view.rampage = (me->state & platform::STATE_RAMPAGE) != 0;
  for (LaneView& lane : view.lanes) lane.freeRoad = RoadView::kHorizon;

  std::array<platform::EntityId, 256> near{};
  const double centre = me->s + RoadView::kHorizon / 2;
  const std::size_t n = world.FindNear(centre, RoadView::kHorizon / 2 + 10, near);
  // First the obstacles, then the pick-ups that lie before them.
  for (std::size_t i = 0; i < n; ++i) {
    const WorldEntity* e = world.Inspect(near[i]);
    if (!e || near[i] == player) continue;
    const int track = std::clamp(static_cast<int>(std::lround(e->lat)), -1, 1);
    LaneView& lane = view.lanes[static_cast<std::size_t>(track + 1)];
    const double ahead = e->s - me->s;
    const bool car = e->kind == EntityKind::Unit && e->group == UnitGroup::AI && !e->knocked;
    const bool spikes = e->kind == EntityKind::Item && e->itemType == kSpikeType;
    if (car && ahead > kBesideBehind && ahead < kBesideAhead) lane.carBeside = true;
    if ((car || spikes) && ahead > 0 && ahead < lane.freeRoad) {
      lane.freeRoad = ahead;
      lane.spikes = spikes;
    }
    if (car && ahead > 0 && ahead < RoadView::kHorizon) {
      lane.car = std::min(lane.car, ahead);
      ++view.carsAhead;
    }
    const bool ramp = e->kind == EntityKind::Item && e->itemType == kRampType;
    if (ramp && ahead + e->halfLength > 0) lane.ramp = std::min(lane.ramp, ahead + e->halfLength);
  }
  std::array<int, 64> strikes{};
  const std::size_t struck = world.IncomingStrikes(strikes);
  for (std::size_t i = 0; i < struck; ++i) view.lanes[static_cast<std::size_t>(std::clamp(strikes[i], -1, 1) + 1)].strike = true;
  for (std::size_t i = 0; i < n; ++i) {
    const WorldEntity* e = world.Inspect(near[i]);
    if (!e || e->kind != EntityKind::Item || (e->itemType != kCoinType && e->itemType != kItemType)) continue;
    const int track = std::clamp(static_cast<int>(std::lround(e->lat)), -1, 1);
    LaneView& lane = view.lanes[static_cast<std::size_t>(track + 1)];
    const double ahead = e->s - me->s;
    if (ahead > 0 && ahead < lane.freeRoad) lane.pickups += 1;
    if (ahead > 0 && ahead < lane.freeRoad && e->model == kChestModel) lane.chest = std::min(lane.chest, ahead);
  }
  return view;
}

std::optional<DriverPolicy> ParseDriverPolicy(std::string_view name) {
  if (name == "auto") return DriverPolicy::Auto;
  if (name == "idle") return DriverPolicy::Idle;
  if (name == "crash") return DriverPolicy::Crash;
  return std::nullopt;
}

DriverAction Driver::Decide(const RoadView& road, const HudValues& hud) const {
  switch (m_policy) {
    case DriverPolicy::Auto:
      return DecideAuto(road, hud);
    case DriverPolicy::Crash:
      return DecideCrash(road);
    case DriverPolicy::Idle:
      break;
  }
  return {};
}

DriverAction Driver::DecideAuto(const RoadView& road, const HudValues& hud) const {
  DriverAction action;
  const LaneView& mine = road.At(road.lane);
  if (!road.changing) {
    double best = Score(mine) + kChangeMargin;
    for (int step : {-1, 1}) {
      const int track = road.lane + step;
      if (track < -1 || track > 1) continue;
      const LaneView& next = road.At(track);
      if (next.carBeside) continue;
      if (Score(next) > best) {
        best = Score(next);
        action.laneChange = step;
      }
    }
  }
  const LaneView& driven = road.At(road.lane + action.laneChange);
  action.nitro = hud.nitro >= kNitroGauge && driven.freeRoad >= kNitroRoad;
  // Boxed in: the own lane is blocked near and no lane the car can reach is free beyond it. Items
  // are spent only then, since every use lengthens the next cooldown.
  bool boxed = action.laneChange == 0 && mine.freeRoad < kItemNear;
  for (int step : {-1, 1}) {
    const int track = road.lane + step;
    if (boxed && track >= -1 && track <= 1 && !road.changing && !road.At(track).carBeside) {
      boxed = road.At(track).freeRoad < kItemNear;
    }
  }
  if (boxed) {
    // Missiles clear cars but not spikes; invincibility rides over both. The driver keeps its
    // rampages for what missiles cannot clear.
    static constexpr std::array<int, 3> kForCars{0, 1, 2};
    static constexpr std::array<int, 2> kForSpikes{1, 2};
    const std::span<const int> order = mine.spikes ? std::span<const int>(kForSpikes) : std::span<const int>(kForCars);
    for (int button : order) {
      if (hud.items[static_cast<std::size_t>(button)] > 0) {
        action.item = button;
        break;
      }
    }
  }
  DecideKnockOvers(road, hud, action);
  return action;
}

DriverAction Driver::DecideCrash(const RoadView& road) const {
  DriverAction action;
  if (road.changing) return action;
  // Towards the lane of the nearest car ahead, one lane at a time. A car on the bumper has taken
  // its hit already: the driver goes for the next one.
  const double own = road.At(road.lane).freeRoad;
  double nearest = own > kBumper ? own : RoadView::kHorizon;
  for (int track = -1; track <= 1; ++track) {
    if (track == road.lane || road.At(track).freeRoad >= nearest) continue;
    nearest = road.At(track).freeRoad;
    action.laneChange = track > road.lane ? 1 : -1;
  }
  // Held behind the car it has hit and with no other car in sight, it pulls out past it: a car
  // that only follows never crashes again and its race never ends.
  if (action.laneChange == 0 && own <= kBumper) action.laneChange = road.lane < 1 ? 1 : -1;
  return action;
}

void Driver::Drive(const RoadView& road, const HudValues& hud, DriverInputs& inputs) const {
  const DriverAction action = Decide(road, hud);
  if (action.laneChange != 0) inputs.ChangeLane(action.laneChange);
  if (action.nitro) inputs.UseNitro();
  if (action.item) inputs.UseItem(*action.item);
}

}  // namespace tarvik::headless
