#pragma once
// The automatic driver: plays a race through the inputs a player gives (lane changes, nitro, the
// item buttons, the revive choice) and decides from what a player sees: the road ahead in its
// lane and the next ones, and the HUD's values. It never calls into the game's logic.

#include <array>
#include <optional>
#include <string_view>

#include "headless/world/road_world.h"

namespace tarvik::headless {

// How far ahead the player sees, metres.
inline constexpr double kViewHorizon = 200;

// The HUD's item buttons: missiles on the first, invincibility on the second.
inline constexpr int kMissileButton = 0;
inline constexpr int kRampageButton = 1;

// What the player sees of one lane ahead, up to the horizon.
struct LaneView {
  double freeRoad = 0;  // metres to the first car (or spike strip) ahead; the horizon when none
  int pickups = 0;      // coins, nitro cans, magnets and chests before that
  bool carBeside = false;  // a car alongside during a change into this lane: it would hit its side
  bool spikes = false;     // the first obstacle ahead is a spike strip, not a car
  // The aircraft's missiles coming down on this lane: the seconds until each lands, soonest
  // first (a player sees them fall).
  std::array<double, 8> strikes{};
  int strikeCount = 0;
  bool Struck() const { return strikeCount > 0; }
  // Seconds until the first of them that lands `from` seconds from now or later; infinity when
  // none does.
  double NextStrike(double from) const;
  double closing = 0;      // m/s the player gains on that first car or strip (below 0: it pulls away)
  int ramps = 0;           // ramps before it
  // The flight from the nearest of those ramps would come down onto a car: the player knows how
  // long a jump at its speed lasts and sees where the cars will be.
  bool landsOnCar = false;
  double car = kViewHorizon;   // metres to the first car ahead, spike strips aside
  double ramp = kViewHorizon;  // metres to the far end of the first ramp ahead: the take-off
  double chest = kViewHorizon;  // metres to the first chest ahead, before the first car or spikes
};

struct RoadView {
  static constexpr double kHorizon = kViewHorizon;
  static constexpr double kLandingSight = 320;  // metres seen from a ramp for where a jump lands
  int lane = 0;                 // the player's lane, -1..+1
  bool changing = false;        // a lane change is under way
  bool rampage = false;         // the car glows: invincible, a contact knocks the other car over
  int carsAhead = 0;            // upright cars ahead up to the horizon, all lanes
  double speed = 0;             // the player's speed, m/s
  bool flying = false;          // in the air after a ramp: no lane change takes
  double airLeft = 0;           // seconds until the jump touches down, as its arc shows
  std::array<LaneView, 3> lanes{};  // tracks -1, 0, +1

  const LaneView& At(int track) const { return lanes[static_cast<std::size_t>(track + 1)]; }
};

// The view of the road from the player's unit, as the screen shows it.
RoadView LookAhead(const RoadWorld& world);

// The HUD's values that the driver reads.
struct HudValues {
  double nitro = 0;  // nitro gauge 0..1
  std::array<int, 3> items{};  // counts on the three item buttons
  bool knockOverTask = false;  // the task panel's marked task is knocking cars over
};

// What the driver does in one frame.
struct DriverAction {
  int laneChange = 0;  // -1 right, +1 left, 0 stay
  bool nitro = false;
  std::optional<int> item;  // the item button to press
};

enum class DriverPolicy { Auto, Idle, Crash };
// "auto", "idle" or "crash"; nothing for any other name.
std::optional<DriverPolicy> ParseDriverPolicy(std::string_view name);

// The player's inputs as the driver gives them; the race screens' keys take them.
class DriverInputs {
 public:
  virtual ~DriverInputs() = default;
  virtual void ChangeLane(int direction) = 0;
  virtual void UseNitro() = 0;
  // The item button 0 to 2 (the HUD's slots 1 to 3).
  virtual void UseItem(int button) = 0;
};

class Driver {
 public:
  explicit Driver(DriverPolicy policy) : m_policy(policy) {}

  DriverAction Decide(const RoadView& road, const HudValues& hud) const;
  // Decides and gives the inputs.
  void Drive(const RoadView& road, const HudValues& hud, DriverInputs& inputs) const;

  DriverPolicy Policy() const { return m_policy; }

 private:
  DriverAction DecideAuto(const RoadView& road, const HudValues& hud) const;
  DriverAction DecideCrash(const RoadView& road) const;
  // In a race whose task is knocking cars over, after the auto policy's lane, nitro and item
  // (driver_knock.cpp): aiming at cars (and chests) while rampaging, away from ramps; otherwise
  // going for chests, spending missiles and rampages on the cars ahead, and pulling out when held
  // on a car's bumper.
  void DecideKnockOvers(const RoadView& road, const HudValues& hud, DriverAction& action) const;
  void DecideRampage(const RoadView& road, const HudValues& hud, DriverAction& action) const;
  void SeekChest(const RoadView& road, DriverAction& action) const;
  void DecideVolley(const RoadView& road, const HudValues& hud, DriverAction& action) const;
  void LeavePin(const RoadView& road, DriverAction& action) const;

  DriverPolicy m_policy;
};

}  // namespace tarvik::headless
