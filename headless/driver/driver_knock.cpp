// The automatic driver's play for knock-overs: while the car glows it drives into cars as a player
// would (a contact knocks the car over), and in a race whose task is knocking cars over it spends
// its missiles and rampages on the traffic ahead instead of keeping them for when it is boxed in.

#include <array>
#include <cstdlib>

#include "headless/driver/driver.h"

namespace tarvik::headless {

namespace {

// The least metres ahead a car must be for a change of one or two lanes to still reach it: the
// side of the car comes within reach 0.09 s into a change of one lane and 0.39 s into a change of
// two, while the player closes on it at up to 80 m/s and the two boxes overlap 4.5 m back.
constexpr std::array<double, 3> kReach{0, 3, 28};

// A ramp stands on the road while traffic drives at about a third of the car's speed: the ramp
// comes on 1.5 times as fast as a car ahead. A car is reached before the take-off only with room
// to leave the ramp's lane after the hit (0.2 s, some 12 m of closing on traffic).
constexpr double kRampCloses = 1.5;
constexpr double kLeaveRamp = 12;

// Free road a lane needs beyond a chest before the driver goes for it.
constexpr double kChestRoom = 20;

// Cars ahead worth a volley: each of its six missiles takes a car of its own.
constexpr int kVolleyTargets = 6;
// Cars ahead worth a rampage item.
constexpr int kRampageTargets = 4;

// Nitro while invincible takes no more than a start's worth in the gauge.
constexpr double kRampageNitro = 0.2;

// A rear hit puts the player 4.5 m (a car length) behind the car it hit, and it creeps back to
// about 6 m before it hits again: held on that bumper.
constexpr double kOnBumper = 6.5;

}  // namespace

void Driver::DecideKnockOvers(const RoadView& road, const HudValues& hud, DriverAction& action) const {
  if (!hud.knockOverTask) return;
  if (road.rampage) {
    DecideRampage(road, hud, action);
    return;
  }
  // The road is as long as it is: nitro without a rampage only passes cars it could knock over.
  action.nitro = false;
  SeekChest(road, action);
  DecideVolley(road, hud, action);
  LeavePin(road, action);
}

void Driver::DecideRampage(const RoadView& road, const HudValues& hud, DriverAction& action) const {
  // Invincible: nothing to clear with an item, and nitro takes the rampage over more road.
  action.item.reset();
  action.nitro = hud.nitro >= kRampageNitro;
  if (road.changing) return;
  // Towards the nearest car it can still reach before a ramp throws it over, one lane at a time: a
  // flight lasts up to 3 s, and nothing is knocked over from the air. A chest counts as a car (it
  // may hold the next rampage); it stands on the road, so it comes on as fast as a ramp.
  action.laneChange = 0;
  double nearest = RoadView::kHorizon;
  int target = road.lane;
  for (int track = -1; track <= 1; ++track) {
    const LaneView& lane = road.At(track);
    const double reach = kReach[static_cast<std::size_t>(std::abs(track - road.lane))];
    const double chest = lane.chest / kRampCloses;
    if (lane.chest < lane.ramp && chest >= reach && chest < nearest) {
      nearest = chest;
      target = track;
    }
    const bool beforeTakeOff = lane.car + kLeaveRamp < lane.ramp / kRampCloses;
    if (lane.car >= reach && beforeTakeOff && lane.car < nearest) {
      nearest = lane.car;
      target = track;
    }
  }
  if (nearest == RoadView::kHorizon) {
    // Nothing to go for: away from a take-off ahead, to the lane whose ramp is farthest.
    double farthest = road.At(road.lane).ramp;
    for (int step : {-1, 1}) {
      const int track = road.lane + step;
      if (track < -1 || track > 1 || road.At(track).ramp <= farthest) continue;
      farthest = road.At(track).ramp;
      target = track;
    }
  }
  if (target != road.lane) action.laneChange = target > road.lane ? 1 : -1;
}

void Driver::SeekChest(const RoadView& road, DriverAction& action) const {
  // A chest may hold a rampage: into the next lane for one, when the own lane holds none and the
  // lane has room beyond it.
  if (road.changing || action.laneChange != 0 || road.At(road.lane).chest < RoadView::kHorizon) return;
  double nearest = RoadView::kHorizon;
  for (int step : {-1, 1}) {
    const int track = road.lane + step;
    if (track < -1 || track > 1) continue;
    const LaneView& lane = road.At(track);
    if (lane.carBeside || lane.chest >= nearest || lane.freeRoad < lane.chest + kChestRoom) continue;
    nearest = lane.chest;
    action.laneChange = step;
  }
}

void Driver::DecideVolley(const RoadView& road, const HudValues& hud, DriverAction& action) const {
  // Every use lengthens the next cooldown: the items go as soon as there are cars for them.
  if (action.item) return;
  if (hud.items[kMissileButton] > 0 && road.carsAhead >= kVolleyTargets) {
    action.item = kMissileButton;
  } else if (hud.items[kRampageButton] > 0 && road.carsAhead >= kRampageTargets) {
    action.item = kRampageButton;
  }
}

void Driver::LeavePin(const RoadView& road, DriverAction& action) const {
  if (road.changing || action.laneChange != 0 || road.At(road.lane).freeRoad > kOnBumper) return;
  // On the bumper of a car, with a car alongside in the next lane (a car that cut in, or the rest
  // of its row): traffic holds its speed, the car cannot brake, and a car hit again does no more
  // damage, so it would stay there for good, and a "clear" step waiting for the player to lead all
  // traffic would never end. A rampage spent on the cars ahead ends there often. It pulls out
  // behind the car alongside (a rear hit on that one at worst) towards the lane beyond, as a
  // player would.
  bool pinned = false;
  for (int step : {-1, 1}) {
    const int track = road.lane + step;
    if (track >= -1 && track <= 1 && road.At(track).carBeside) pinned = true;
  }
  if (!pinned) return;
  if (road.lane != 0) {
    action.laneChange = -road.lane;
    return;
  }
  const int left = 1;
  const int right = -1;
  const bool leftBlocked = road.At(left).carBeside;
  const bool rightBlocked = road.At(right).carBeside;
  if (leftBlocked != rightBlocked) {
    action.laneChange = leftBlocked ? right : left;
  } else {
    action.laneChange = road.At(left).freeRoad >= road.At(right).freeRoad ? left : right;
  }
}

}  // namespace tarvik::headless
