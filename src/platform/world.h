#pragma once
// The road world as the logic sees it: vehicle units, road items, missiles and segment triggers,
// the operations the logic calls on them and the entity events it gets back through the scripts
// bound to them. Distances are metres along the road, speeds m/s unless named km/h, times seconds.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "common/vec3.h"
#include "platform/entity_id.h"

namespace tarvik::platform {

// Physics parameter ids of vehicle units.
enum CarParameter : int {
  CHASSIS_MASS = 0,
  DAMPING_LINEAR = 1,
  DAMPING_ANGULAR = 2,
  POWER_INCREMENT = 3,
  IDLE_POWER = 4,
  POWER = 5,
  FUTURE_TIME = 6,
  START_SPEED = 7,  // m/s
  MAX_SPEED = 8,    // m/s
  NOS_ADD_SPEED = 9,  // m/s
  STRENGTH = 10,
  SIDE_FORCE = 11,
};
inline constexpr int kCarParameterCount = 12;

// Vehicle state bits; the world owns the lane change, flight, rampage and tilt bits, the logic
// sets and clears the rest (`JUMP` on ramps).
enum StateBit : int {
  STATE_NORMAL = 0,
  STATE_CHANGE = 1,
  STATE_REVERSE_CHANGE = 2,
  STATE_FLY = 4,
  STATE_FLY_ACT = 8,
  STATE_JUMP = 16,
  STATE_RAMPAGE = 32,
  STATE_TILT = 64,
};

// Entity message of a homing missile hitting an entity.
inline constexpr int kMissileHitMessage = 1003;

// Settings of a trigger volume's script.
struct TriggerProperties {
  bool bTriggerOnce = false;
  bool bEnable = true;
};

// The logic of one unit, item, missile or segment trigger: one instance per entity, created by
// the factory of the module that the model or segment file names. Event handlers return true
// when they took the event. The world never calls a script after its entity was removed.
class EntityScript {
 public:
  virtual ~EntityScript() = default;

  // Once, before the creation call returns.
  virtual void Init(EntityId self) { (void)self; }
  // Every frame, after the world step.
  virtual void Update(double elapsed) { (void)elapsed; }
  virtual TriggerProperties Properties() const { return {}; }

  // Trigger volumes.
  virtual bool Enter(EntityId other) { (void)other; return false; }
  virtual bool Leave(EntityId other) { (void)other; return false; }
  // The player car.
  virtual bool OnOverTake() { return false; }
  virtual bool OnHitCar(EntityId car, int sideOrBack) { (void)car, (void)sideOrBack; return false; }
  virtual bool OnCrashCar(EntityId car, int dir) { (void)car, (void)dir; return false; }
  virtual bool OnFlyBegin() { return false; }
  virtual bool OnFlyAct() { return false; }
  virtual bool OnFlyOver() { return false; }
  virtual bool OnMissileShot() { return false; }
  // The player car (missile and target ids) and the aircraft (no ids).
  virtual bool OnFireMissile(EntityId missile, EntityId target) { (void)missile, (void)target; return false; }
  // Traffic cars: the world removes the car (far behind, knocked over).
  virtual void RemoveCar() {}
  // A homing missile's behaviour reports.
  virtual void OnHitEntity(EntityId target) { (void)target; }
  virtual void OnHitPos(const Vec3& position) { (void)position; }
  virtual void OnDie() {}
  // An entity message sent to this entity.
  virtual void OnMessage(int message, EntityId sender, double a, double b) {
    (void)message, (void)sender, (void)a, (void)b;
  }
};

using ScriptFactory = std::function<std::unique_ptr<EntityScript>()>;

// Who hands out the road segment files: the road streamer.
class SegmentSource {
 public:
  virtual ~SegmentSource() = default;
  // The file of the next road segment; the text must outlive the call (table data does).
  virtual std::string_view GetNextScene() = 0;
};

// A vehicle unit to create: its model file, unit group ("Player", "AI", "ELITE") and the name it
// is registered under (none when empty).
struct UnitDef {
  std::string_view model;
  std::string_view group;
  std::string_view name = {};
};

// A road item to create: model file, distance ahead of the player (metres, 0 or more), lane,
// height (metres), item type id and collision.
struct ItemDef {
  std::string_view model;
  double distance = 0;
  int lane = 0;
  double height = 0;
  int type = 0;
  bool collision = true;
};

// Scene reflections handed to a vehicle unit.
struct ReflectionSettings {
  std::string_view texture;
  double factor = 0;
  std::array<double, 3> areaParams{};
  std::array<double, 3> areaColor{};
};

// The parameters a missile's script hands its homing behaviour.
struct TrackMotion {
  EntityId caster;
  EntityId target;
  double speed = 0;  // m/s
  double turnRatio = 0;
  double life = 0;  // s
};

class World {
 public:
  virtual ~World() = default;

  // Binds a script module name to the factory of its instances.
  virtual void RegisterScript(std::string_view module, ScriptFactory factory) = 0;

  // Creation; an empty handle when refused (logged).
  virtual EntityId CreateUnit(const UnitDef& def) = 0;
  virtual EntityId CreateItem(const ItemDef& def) = 0;
  virtual void Remove(EntityId id) = 0;
  virtual bool IsAlive(EntityId id) const = 0;
  // The unit registered under that name; empty when none.
  virtual EntityId FindUnit(std::string_view name) const = 0;
  // The entity's script, for immediate use only; nullptr when none or gone.
  virtual EntityScript* ScriptOf(EntityId id) const = 0;

  // Vehicle units.
  virtual void SetParameter(EntityId unit, int id, double value) = 0;
  virtual double GetParameter(EntityId unit, int id) const = 0;
  virtual void Start(EntityId unit) = 0;
  virtual void Stop(EntityId unit) = 0;
  virtual void Pause(EntityId unit, bool paused) = 0;
  virtual double SpeedKmh(EntityId unit) const = 0;
  // Nitro boost: power 100 on, 0 off, reached over `blend` seconds.
  virtual void SetNitro(EntityId unit, double power, double blend) = 0;
  virtual bool Rampage(EntityId unit, double seconds) = 0;
  virtual bool SlowMotion(EntityId unit, double value) = 0;
  virtual void SetTilt(EntityId unit, bool on) = 0;
  // The way the player holds the phone tilted while the unit steers by tilt: +1 to the driver's
  // left, -1 to the right, 0 level (and always 0 while tilt steering is off).
  virtual int TiltDirection(EntityId unit) const = 0;
  virtual int State(EntityId unit) const = 0;
  virtual void SetStateBits(EntityId unit, int bits) = 0;
  virtual void ClearStateBits(EntityId unit, int bits) = 0;
  virtual void SetLane(EntityId unit, int lane) = 0;
  // Moves the target lane by n (negative to the right); false when refused.
  virtual bool ChangeLane(EntityId unit, int n) = 0;
  virtual int Lane(EntityId unit) const = 0;
  virtual void ResetUnit(EntityId unit, int lane) = 0;
  virtual void SetCoinAttraction(EntityId unit, bool on) = 0;
  // Homing missiles of that model at the nearest targets ahead; false when there is none.
  virtual bool FireMissiles(EntityId unit, int count, std::string_view model) = 0;
  // The aircraft's missile at a lane after a delay.
  virtual void FireMissileAtLane(EntityId unit, double delay, int lane) = 0;
  virtual void ThrowCoins(EntityId unit, int count) = 0;
  virtual void SetSpeedRange(EntityId unit, double min, double max) = 0;

  // Any entity.
  virtual void SetCollision(EntityId id, bool on) = 0;
  virtual void PlaceAhead(EntityId id, double distance, int lane, double height) = 0;
  // Re-placed every step at that distance from the player (negative: behind) and height.
  virtual void PlaceRelative(EntityId id, double distance, double height) = 0;
  virtual void SetPosition(EntityId id, const Vec3& position) = 0;
  virtual Vec3 Position(EntityId id) const = 0;
  virtual Vec3 Forward(EntityId id) const = 0;
  virtual Vec3 Up(EntityId id) const = 0;
  // Turns the entity so that it faces `forward` with `up` above it.
  virtual void SetOrientation(EntityId id, const Vec3& up, const Vec3& forward) = 0;
  // The model's size along each of its axes (1: as built).
  virtual void SetScale(EntityId id, const Vec3& scale) = 0;

  // Items.
  virtual void SetItemType(EntityId item, int type) = 0;
  virtual void SetFlying(EntityId item, bool flying) = 0;
  virtual void SetDirection(EntityId item, double value, bool on) = 0;

  // Appearance, recorded.
  virtual void SetReflection(EntityId unit, const ReflectionSettings& settings) = 0;
  virtual void SetBodyColor(EntityId unit, double r, double g, double b) = 0;
  virtual void SetPaint(EntityId unit, std::string_view image) = 0;
  virtual void ActivateObject(EntityId unit, int object) = 0;
  virtual void SetEngineSound(EntityId unit, std::string_view file) = 0;
  virtual void PlayAnimation(EntityId id, std::string_view name) = 0;
  virtual void Attach(EntityId id, std::string_view name) = 0;
  virtual void DetachAll(EntityId id) = 0;
  virtual void Skid(EntityId unit) = 0;

  // Missiles.
  virtual void RunBehaviour(EntityId id, std::string_view behaviour) = 0;
  virtual void SetTrackMotion(EntityId missile, const TrackMotion& motion) = 0;
  virtual void SetMissileSpeed(EntityId missile, double speed) = 0;
  virtual void SendMessage(EntityId to, int message, EntityId sender, double a, double b) = 0;

  // Queries.
  // b's road position minus a's: positive when b is ahead of a.
  virtual double Distance(EntityId a, EntityId b) const = 0;
  virtual bool LeadsAllTraffic(EntityId unit) const = 0;
  // Live units and items within `radius` metres along the road of `position`, into `out`;
  // the number written.
  virtual std::size_t FindNear(double position, double radius, std::span<EntityId> out) const = 0;
  virtual int PlayerSegment() const = 0;

  // Road segments.
  virtual void SetSegmentSource(SegmentSource* source) = 0;
  virtual bool PreloadSegment(std::string_view file) = 0;
  // The end trigger's request: the player has entered the next segment.
  virtual void AdvanceSegment() = 0;
};

}  // namespace tarvik::platform
