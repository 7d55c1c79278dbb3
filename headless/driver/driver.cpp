#include "headless/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace tarvik::headless {

namespace {

// A lane change brings the player's box alongside the other lane's cars 0.12 s after it begins
// (0.4 lanes at a lane per 0.3 s) and ends at 0.3 s; two boxes meet when less than a car length
// apart along the road.
constexpr double kIntoLane = 0.12;
constexpr double kChangeTime = 0.3;
constexpr double kCarLength = 4.5;
constexpr double kSideMargin = 0.5;
// Crossing a lane on the way to the next: one change, a frame, and the start of the second.
constexpr double kCrossing = kChangeTime + 0.2;
// A lane must be this much better before the driver leaves its own.
constexpr double kChangeMargin = 15;
// Metres of free road a pick-up is worth to the lane score.
constexpr double kPickupWorth = 6;
// Nitro only while the lane's first obstacle stays this many seconds away at nitro speed, and
// with a gauge worth a burst. Spent early, nitro is never lost to a full tank.
constexpr double kNitroSeconds = 2.5;
constexpr double kNitroGain = 15;  // m/s nitro adds, about a sixth of a late car's top speed
constexpr double kNitroGauge = 0.25;
// An item is pressed when the car ahead is this close and no lane is free.
constexpr double kItemNear = 45;

// A car this close ahead is being pushed, not hit.
constexpr double kBumper = 8;

constexpr int kItemType = 7;   // nitro cans, magnets, chests
constexpr int kCoinType = 4;
constexpr int kSpikeType = 3;
constexpr int kRampType = 2;
constexpr std::string_view kChestModel = "obj/items/chest.zc";

// A lane a missile comes down on while the car is in it is worse than any road, and the sooner it
// lands the worse: the car can still leave a lane struck later. A missile hits the lane the car's
// centre is in when it lands: the car is out of its own lane and into the next 0.15 s after a
// change begins (half the change), into the lane beyond after the crossing and half a change.
constexpr double kStrikeCost = 10000;
constexpr double kStrikeUrgency = 1000;  // per second sooner
constexpr double kStrikeSight = 2;       // seconds: a missile lands within this once it is seen
constexpr double kHalfChange = kChangeTime / 2;
// A frame's doubt about when the centre crosses.
constexpr double kStrikeDoubt = 1.0 / 30;

constexpr double kRampLength = 10;
// A jump lasts a thirtieth of the take-off speed in seconds, half a second to three. The car comes
// down onto a car it meets from a little before the touch-down until it has left that car's lane
// after it (a lane change at once on landing).
constexpr double kAirPerSpeed = 1.0 / 30;
constexpr double kAirMin = 0.5;
constexpr double kAirMax = 3;
constexpr double kLowBeforeLanding = 0.15;
constexpr double kClearAfterLanding = 0.4;
constexpr int kItemsKept = 1;
// A jump that comes down onto a car is worse than the road lost to keep off its ramp.
constexpr double kBadLandingCost = 400;
// A ramp is worth more road than a pick-up: its flight is a trick, nitro and a leap over traffic.
constexpr double kRampWorth = 40;

// Closing speeds below this count as this: a car that keeps its distance is judged as one closed
// on slowly, and a standing player (before the start) judges by metres.
constexpr double kSlowClosing = 10;
// Road beyond this is all the same to the lane choice.
constexpr double kReachCap = 1000;

// Seconds until the player reaches the lane's first obstacle, `gain` m/s faster than now.
double SecondsTo(const LaneView& lane, double gain = 0) {
  return lane.freeRoad / std::max(lane.closing + gain, kSlowClosing);
}

// The road the player drives before it reaches the lane's first obstacle: a car that drives away
// is as far as a standing one much further up the road.
double Reach(const LaneView& lane, double speed) {
  return std::min(kReachCap, SecondsTo(lane) * std::max(speed, kSlowClosing));
}

// What a missile costs the lane that the car is in from `arrive` seconds on.
double StrikeCost(const LaneView& lane, double arrive) {
  const double landing = lane.NextStrike(std::max(0.0, arrive - kStrikeDoubt));
  if (!std::isfinite(landing)) return 0;
  return kStrikeCost + kStrikeUrgency * std::max(0.0, kStrikeSight - landing);
}

double Score(const LaneView& lane, double speed, double arrive = 0) {
  const double ramps = lane.landsOnCar ? -kBadLandingCost : kRampWorth * lane.ramps;
  return Reach(lane, speed) + kPickupWorth * lane.pickups + ramps - StrikeCost(lane, arrive);
}

// Whether the player meets the lane's first car from a little before the touch-down until it
// could have left the lane after it.
bool MeetsOnLanding(const LaneView& lane, double airLeft) {
  if (lane.spikes || lane.closing <= 0 || lane.freeRoad >= RoadView::kHorizon) return false;
  const double meet = lane.freeRoad / lane.closing;
  return meet > airLeft - kLowBeforeLanding && meet < airLeft + kClearAfterLanding;
}

// A car no lane change can miss: the one the jump comes down on, seen from the air over its
// lane. Invincibility rides through it; a missile clears it.
std::optional<int> ItemForLanding(const RoadView& road, const HudValues& hud) {
  if (!road.flying || !MeetsOnLanding(road.At(road.lane), road.airLeft)) return std::nullopt;
  // The last item of each kind stays for a wall of cars that no lane change gets past.
  for (int button : {kRampageButton, kMissileButton}) {
    if (hud.items[static_cast<std::size_t>(button)] > kItemsKept) return button;
  }
  return std::nullopt;
}

// Seconds the player can drive in a lane before its box meets the first car's; for ever when
// that car pulls away.
bool LeavesTimeToCross(const LaneView& lane) {
  return lane.closing <= 0 || std::max(0.0, lane.freeRoad - kCarLength) / lane.closing >= kCrossing;
}

// What a change `step` lanes over is worth: its lane, or the lane beyond when the car can pass
// through this one to it (two changes, so a margin less).
double LaneWorth(const RoadView& road, int step) {
  const LaneView& next = road.At(road.lane + step);
  double worth = Score(next, road.speed, kHalfChange);
  const int beyond = road.lane + 2 * step;
  // Through the next lane: no missile may land in it while the car crosses.
  const bool crossable = next.NextStrike(kHalfChange - kStrikeDoubt) > kCrossing + kHalfChange + kStrikeDoubt;
  if (beyond >= -1 && beyond <= 1 && LeavesTimeToCross(next) && crossable && !road.At(beyond).carBeside) {
    worth = std::max(worth, Score(road.At(beyond), road.speed, kCrossing + kHalfChange) - kChangeMargin);
  }
  return worth;
}

bool WantsNitro(const LaneView& driven, const HudValues& hud) {
  return hud.nitro >= kNitroGauge && SecondsTo(driven, kNitroGain) >= kNitroSeconds;
}

// Whether a car `ahead` metres up the road (behind it when negative), closed on at `closing` m/s,
// is alongside the player while a lane change into its lane takes the player over.
bool InTheWay(double ahead, double closing) {
  const double from = ahead - closing * kIntoLane;
  const double to = ahead - closing * kChangeTime;
  if ((from < 0) != (to < 0)) return true;
  return std::min(std::abs(from), std::abs(to)) < kCarLength + kSideMargin;
}

// Whether a car in `track` meets the player around the touch-down of a jump from the ramp
// `rampAhead` metres up the road.
bool LandsOnCar(const RoadWorld& world, std::span<const platform::EntityId> near, const WorldEntity& me, int track,
                double rampAhead) {
  const double speed = std::max(me.speed, 1.0);
  const double takeOff = (rampAhead + kRampLength) / speed;
  const double landing = takeOff + std::clamp(speed * kAirPerSpeed, kAirMin, kAirMax);
  for (const platform::EntityId id : near) {
    const WorldEntity* e = world.Inspect(id);
    if (!e || e->kind != EntityKind::Unit || e->group != UnitGroup::AI || e->knocked) continue;
    if (std::clamp(static_cast<int>(std::lround(e->lat)), -1, 1) != track) continue;
    const double ahead = e->s - me.s;
    const double closing = me.speed - e->speed;
    if (ahead <= rampAhead || closing <= 0) continue;
    const double meet = ahead / closing;
    if (meet > landing - kLowBeforeLanding && meet < landing + kClearAfterLanding) return true;
  }
  return false;
}

}  // namespace

double LaneView::NextStrike(double from) const {
  for (int i = 0; i < strikeCount; ++i) {
    if (strikes[static_cast<std::size_t>(i)] >= from) return strikes[static_cast<std::size_t>(i)];
  }
  return std::numeric_limits<double>::infinity();
}

RoadView LookAhead(const RoadWorld& world) {
  RoadView view;
  const platform::EntityId player = world.Player();
  const WorldEntity* me = world.Inspect(player);
  if (!me) return view;
  view.lane = std::clamp(static_cast<int>(std::lround(me->lat)), -1, 1);
  view.changing = (me->state & platform::STATE_CHANGE) != 0;
  view.rampage = (me->state & platform::STATE_RAMPAGE) != 0;
  view.speed = me->speed;
  view.flying = (me->state & platform::STATE_FLY) != 0;
  view.airLeft = view.flying ? std::max(0.0, me->airTime - me->flyTime) : 0;
  for (LaneView& lane : view.lanes) lane.freeRoad = RoadView::kHorizon;

  std::array<platform::EntityId, 256> near{};
  const double centre = me->s + RoadView::kLandingSight / 2;
  const std::size_t n = world.FindNear(centre, RoadView::kLandingSight / 2 + 10, near);
  // First the obstacles, then the pick-ups that lie before them.
  for (std::size_t i = 0; i < n; ++i) {
    const WorldEntity* e = world.Inspect(near[i]);
    if (!e || near[i] == player) continue;
    const int track = std::clamp(static_cast<int>(std::lround(e->lat)), -1, 1);
    LaneView& lane = view.lanes[static_cast<std::size_t>(track + 1)];
    const double ahead = e->s - me->s;
    const bool car = e->kind == EntityKind::Unit && e->group == UnitGroup::AI && !e->knocked;
    const bool spikes = e->kind == EntityKind::Item && e->itemType == kSpikeType;
    if (car && InTheWay(ahead, me->speed - e->speed)) lane.carBeside = true;
    if ((car || spikes) && ahead > 0 && ahead < lane.freeRoad) {
      lane.freeRoad = ahead;
      lane.spikes = spikes;
      lane.closing = me->speed - (car ? e->speed : 0);
    }
    if (car && ahead > 0 && ahead < RoadView::kHorizon) {
      lane.car = std::min(lane.car, ahead);
      ++view.carsAhead;
    }
    const bool ramp = e->kind == EntityKind::Item && e->itemType == kRampType;
    if (ramp && ahead + e->halfLength > 0) lane.ramp = std::min(lane.ramp, ahead + e->halfLength);
  }
  std::array<double, 3> nearestRamp{RoadView::kHorizon, RoadView::kHorizon, RoadView::kHorizon};
  std::array<RoadWorld::IncomingStrike, 64> strikes{};
  const std::size_t struck = world.IncomingStrikes(strikes);
  for (std::size_t i = 0; i < struck; ++i) {
    LaneView& lane = view.lanes[static_cast<std::size_t>(std::clamp(strikes[i].lane, -1, 1) + 1)];
    if (lane.strikeCount == static_cast<int>(lane.strikes.size())) continue;
    lane.strikes[static_cast<std::size_t>(lane.strikeCount++)] = strikes[i].seconds;
  }
  for (LaneView& lane : view.lanes) std::sort(lane.strikes.begin(), lane.strikes.begin() + lane.strikeCount);
  for (std::size_t i = 0; i < n; ++i) {
    const WorldEntity* e = world.Inspect(near[i]);
    if (!e || e->kind != EntityKind::Item) continue;
    const bool pickup = e->itemType == kCoinType || e->itemType == kItemType;
    if (!pickup && e->itemType != kRampType) continue;
    const int track = std::clamp(static_cast<int>(std::lround(e->lat)), -1, 1);
    LaneView& lane = view.lanes[static_cast<std::size_t>(track + 1)];
    const double ahead = e->s - me->s;
    if (ahead <= 0 || ahead >= lane.freeRoad) continue;
    (pickup ? lane.pickups : lane.ramps) += 1;
    if (pickup && e->model == kChestModel) lane.chest = std::min(lane.chest, ahead);
    if (!pickup) nearestRamp[static_cast<std::size_t>(track + 1)] = std::min(nearestRamp[static_cast<std::size_t>(track + 1)], ahead);
  }
  const std::span<const platform::EntityId> seen(near.data(), n);
  for (int track = -1; track <= 1; ++track) {
    const double ramp = nearestRamp[static_cast<std::size_t>(track + 1)];
    if (ramp < RoadView::kHorizon) view.lanes[static_cast<std::size_t>(track + 1)].landsOnCar = LandsOnCar(world, seen, *me, track, ramp);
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
    double best = Score(mine, road.speed) + kChangeMargin;
    for (int step : {-1, 1}) {
      const int track = road.lane + step;
      if (track < -1 || track > 1) continue;
      const LaneView& next = road.At(track);
      if (next.carBeside) continue;
      if (LaneWorth(road, step) > best) {
        best = LaneWorth(road, step);
        action.laneChange = step;
      }
    }
  }
  const LaneView& driven = road.At(road.lane + action.laneChange);
  action.nitro = WantsNitro(driven, hud);
  // Boxed in: the own lane is blocked near and no lane the car can reach is free beyond it. Items
  // are spent only then and on a hit nothing else avoids, since every use lengthens the next
  // cooldown. In the air the car passes over every car it does not come down on.
  bool boxed = !road.flying && action.laneChange == 0 && mine.freeRoad < kItemNear;
  for (int step : {-1, 1}) {
    const int track = road.lane + step;
    if (boxed && track >= -1 && track <= 1 && !road.changing && !road.At(track).carBeside) {
      boxed = road.At(track).freeRoad < kItemNear;
    }
  }
  action.item = ItemForLanding(road, hud);
  if (boxed && !action.item) {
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
