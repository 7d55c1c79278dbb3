#pragma once
// The road world of the headless platform: simple, deterministic, with every rule in RULES.md.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/world.h"

namespace tarvik::headless {

using platform::EntityId;

enum class EntityKind : std::uint8_t { Unit, Item, Missile, Trigger };
enum class UnitGroup : std::uint8_t { None, Player, AI, Elite };

// What the world records of an entity's looks; tests read it.
struct Appearance {
  std::string texture;
  double reflectFactor = 0;
  std::array<double, 3> areaParams{};
  std::array<double, 3> areaColor{};
  std::array<double, 3> bodyColor{};
  std::string paint;
  int object = -1;
  std::string engineSound;
  std::string animation;
  std::vector<std::string> attachments;
  std::string behaviour;
  double speedMin = 0;  // speed range, as handed over
  double speedMax = 0;
  int skids = 0;
  double direction = 0;
  bool directionOn = false;
  Vec3 up;  // orientation as handed over (zero while none was)
  Vec3 forward;
  Vec3 scale{1, 1, 1};
};

// One slot of the world. Hot motion fields first; a slot is reused with the next generation.
struct WorldEntity {
  EntityKind kind = EntityKind::Unit;
  UnitGroup group = UnitGroup::None;
  bool alive = false;
  bool removed = false;  // removal asked, script not yet destroyed
  bool collision = true;
  std::uint32_t generation = 1;

  double s = 0;       // m along the road
  double lat = 0;     // lanes, continuous
  double height = 0;  // m
  double prevS = 0;
  double prevLat = 0;

  // Vehicle units.
  double speed = 0;  // m/s
  std::array<double, platform::kCarParameterCount> params{};
  double fullPower = -1;  // POWER at start; below 0: none
  bool started = false;
  bool paused = false;
  double nitroLevel = 0;  // 0..1
  double nitroTarget = 0;
  double nitroRate = 0;  // per second; 0: at once
  double rampageLeft = 0;  // s
  int state = 0;
  int targetLane = 0;
  int fromLane = 0;
  bool flying = false;
  double flyTime = 0;  // s since take-off
  double airTime = 0;  // s
  double peak = 0;     // m
  int stunts = 0;      // stunts done in this flight
  bool knocked = false;
  double knockedTime = 0;  // s
  bool overtaken = false;
  bool inContact = false;
  bool relative = false;
  double relDistance = 0;  // m from the player
  double relHeight = 0;    // m
  bool attraction = false;

  // Items and triggers.
  int itemType = 0;
  double halfLength = 0;  // m
  bool flyingItem = false;
  bool attracted = false;
  bool inside = false;  // the player's box overlaps
  bool spent = false;   // a once-only trigger took its event
  bool thrown = false;
  double throwTime = 0;
  double fromS = 0, fromLat = 0, toS = 0, toLat = 0;

  // Missiles.
  bool tracking = false;
  bool done = false;
  platform::TrackMotion track;
  Vec3 lastTarget;  // lateral m, height, road position
  double lifeLeft = 0;

  std::unique_ptr<platform::EntityScript> script;
  std::string name;
  std::string model;
  Appearance look;
};

// One entity event as the world raised it.
struct TraceEvent {
  std::uint64_t frame = 0;
  const char* event = "";
  EntityId to;     // whose script got it
  EntityId other;  // first id value, if any
  int value = 0;
  bool operator==(const TraceEvent& o) const;
};

class RoadWorld final : public platform::World {
 public:
  explicit RoadWorld(platform::Log& log);
  ~RoadWorld() override;

  // platform::World
  void RegisterScript(std::string_view module, platform::ScriptFactory factory) override;
  EntityId CreateUnit(const platform::UnitDef& def) override;
  EntityId CreateItem(const platform::ItemDef& def) override;
  void Remove(EntityId id) override;
  bool IsAlive(EntityId id) const override { return Get(id) != nullptr; }
  EntityId FindUnit(std::string_view name) const override;
  platform::EntityScript* ScriptOf(EntityId id) const override;

  void SetParameter(EntityId unit, int id, double value) override;
  double GetParameter(EntityId unit, int id) const override;
  void Start(EntityId unit) override;
  void Stop(EntityId unit) override;
  void Pause(EntityId unit, bool paused) override;
  double SpeedKmh(EntityId unit) const override;
  void SetNitro(EntityId unit, double power, double blend) override;
  bool Rampage(EntityId unit, double seconds) override;
  bool SlowMotion(EntityId unit, double value) override;
  void SetTilt(EntityId unit, bool on) override;
  int TiltDirection(EntityId unit) const override;
  // The player's phone held tilted: +1 to the left, -1 to the right, 0 level (any other value
  // counts by its sign).
  void TiltPhone(int direction) { m_phoneTilt = direction > 0 ? 1 : direction < 0 ? -1 : 0; }
  int State(EntityId unit) const override;
  void SetStateBits(EntityId unit, int bits) override;
  void ClearStateBits(EntityId unit, int bits) override;
  void SetLane(EntityId unit, int lane) override;
  bool ChangeLane(EntityId unit, int n) override;
  int Lane(EntityId unit) const override;
  void ResetUnit(EntityId unit, int lane) override;
  void SetCoinAttraction(EntityId unit, bool on) override;
  bool FireMissiles(EntityId unit, int count, std::string_view model) override;
  void FireMissileAtLane(EntityId unit, double delay, int lane) override;
  void ThrowCoins(EntityId unit, int count) override;
  void SetSpeedRange(EntityId unit, double min, double max) override;

  void SetCollision(EntityId id, bool on) override;
  void PlaceAhead(EntityId id, double distance, int lane, double height) override;
  void PlaceRelative(EntityId id, double distance, double height) override;
  void SetPosition(EntityId id, const Vec3& position) override;
  Vec3 Position(EntityId id) const override;
  Vec3 Forward(EntityId) const override { return {0, 0, 1}; }
  Vec3 Up(EntityId) const override { return {0, 1, 0}; }
  // Recorded only: the road is straight and the world's boxes do not turn or grow.
  void SetOrientation(EntityId id, const Vec3& up, const Vec3& forward) override;
  void SetScale(EntityId id, const Vec3& scale) override;

  void SetItemType(EntityId item, int type) override;
  void SetFlying(EntityId item, bool flying) override;
  void SetDirection(EntityId item, double value, bool on) override;

  void SetReflection(EntityId unit, const platform::ReflectionSettings& settings) override;
  void SetBodyColor(EntityId unit, double r, double g, double b) override;
  void SetPaint(EntityId unit, std::string_view image) override;
  void ActivateObject(EntityId unit, int object) override;
  void SetEngineSound(EntityId unit, std::string_view file) override;
  void PlayAnimation(EntityId id, std::string_view name) override;
  void Attach(EntityId id, std::string_view name) override;
  void DetachAll(EntityId id) override;
  void Skid(EntityId unit) override;

  void RunBehaviour(EntityId id, std::string_view behaviour) override;
  void SetTrackMotion(EntityId missile, const platform::TrackMotion& motion) override;
  void SetMissileSpeed(EntityId missile, double speed) override;
  void SendMessage(EntityId to, int message, EntityId sender, double a, double b) override;

  double Distance(EntityId a, EntityId b) const override;
  bool LeadsAllTraffic(EntityId unit) const override;
  std::size_t FindNear(double position, double radius, std::span<EntityId> out) const override;
  int PlayerSegment() const override { return 1 + m_segmentsPassed; }

  void SetSegmentSource(platform::SegmentSource* source) override { m_source = source; }
  bool PreloadSegment(std::string_view file) override;
  void AdvanceSegment() override;

  // The platform's side.
  // One world step of `dt` seconds of frame time (movement, lanes, flights, contacts, triggers,
  // missiles, removal of what was left behind).
  void Step(double dt);
  // Update of every live script, in creation order.
  void UpdateScripts(double dt);
  // Race start: the first segments of the road.
  void BeginRoad();
  // Race stop: every entity and segment goes, scripts and preloads stay.
  void Clear();
  void SetPaused(bool paused) { m_paused = paused; }
  bool Paused() const { return m_paused; }

  // Inspection.
  const WorldEntity* Inspect(EntityId id) const { return Get(id); }
  EntityId Player() const { return m_player; }
  std::size_t LiveCount() const;
  const std::vector<std::string>& Preloads() const { return m_preloads; }
  const std::vector<std::string>& LaidSegments() const { return m_laid; }
  int Violations() const { return m_violations; }
  bool SlowMotionOn() const { return m_slowLeft > 0; }
  std::size_t AircraftMissilesInFlight() const { return m_aircraftMissiles.size(); }
  // The aircraft's missiles launched and still in the air (what the screen shows coming): the
  // lane each strikes and the seconds until it lands, into `out`; the number written.
  struct IncomingStrike {
    int lane = 0;
    double seconds = 0;
  };
  std::size_t IncomingStrikes(std::span<IncomingStrike> out) const;

  void EnableTrace(bool on) { m_traceOn = on; }
  const std::vector<TraceEvent>& Trace() const { return m_trace; }
  void ClearTrace() { m_trace.clear(); }
  // A hash of the trace, stable across runs and libraries.
  std::uint64_t TraceHash() const;

 private:
  struct AircraftMissile {
    EntityId caster;
    double delay = 0;   // s until launch
    double travel = 0;  // s from launch to impact
    int lane = 0;
    bool launched = false;
    bool finished = false;
  };

  WorldEntity* Get(EntityId id);
  const WorldEntity* Get(EntityId id) const;
  // The live entity or nullptr with the refusal logged.
  WorldEntity* Need(EntityId id, const char* op);
  const WorldEntity* Need(EntityId id, const char* op) const;
  WorldEntity* NeedUnit(EntityId id, const char* op);
  EntityId IdOf(std::size_t index) const;
  void Refuse(const char* op, std::string_view reason) const;
  void Violation(std::string_view what, std::string_view name);
  std::size_t Allocate();
  void Bind(std::size_t index, std::string_view module);
  void Flush();
  double PlayerS() const;
  const WorldEntity* PlayerEntity() const { return Get(m_player); }

  // The steps (world_step.cpp).
  void MoveUnit(std::size_t i, double dt, double move);
  void Fly(std::size_t i, double dt);
  void Contacts(std::size_t p);
  void Items(std::size_t p, double dt, double move);
  void Missiles(double dt, double move);
  void AircraftMissiles(double dt);
  void LeftBehind();
  void Knock(std::size_t car);
  void LaySegment();

  // Events: trace, then the script's handler.
  template <class F>
  bool Raise(EntityId to, const char* event, EntityId other, int value, F&& call);

  platform::Log& m_log;
  std::vector<WorldEntity> m_entities;
  // One byte a slot beside m_entities: its kind's bit (TagOf) while it lives and is not being
  // removed, else 0. The step's passes skip the other slots without touching their entities.
  std::vector<std::uint8_t> m_tags;
  static constexpr std::uint8_t TagOf(EntityKind kind) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind)); }
  void Retag(std::size_t i) {
    const WorldEntity& e = m_entities[i];
    m_tags[i] = e.alive && !e.removed ? TagOf(e.kind) : 0;
  }
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_pendingFree;
  std::map<std::string, platform::ScriptFactory, std::less<>> m_scripts;
  EntityId m_player;
  bool m_paused = false;
  double m_slowLeft = 0;  // s of frame time
  std::uint64_t m_frame = 0;
  std::vector<AircraftMissile> m_aircraftMissiles;

  platform::SegmentSource* m_source = nullptr;
  double m_roadEnd = 0;  // m where the next segment starts
  std::array<double, 16> m_segmentEnds{};  // ring of laid segment ends ahead of the player
  std::size_t m_endsHead = 0;
  std::size_t m_endsCount = 0;
  int m_segmentsPassed = 0;
  std::vector<std::string> m_preloads;
  std::vector<std::string> m_laid;

  bool m_traceOn = false;
  std::vector<TraceEvent> m_trace;
  int m_violations = 0;
  int m_depth = 0;  // script calls under way: no slot is freed while one runs
  int m_phoneTilt = 0;
};

template <class F>
bool RoadWorld::Raise(EntityId to, const char* event, EntityId other, int value, F&& call) {
  WorldEntity* e = Get(to);
  if (!e || !e->script) return false;
  if (m_traceOn) m_trace.push_back({m_frame, event, to, other, value});
  platform::EntityScript& script = *e->script;
  ++m_depth;
  const bool took = call(script);
  --m_depth;
  return took;
}

// Inline: the step asks these for every entity several times a frame.
inline const WorldEntity* RoadWorld::Get(EntityId id) const {
  if (!id || id.index >= m_entities.size()) return nullptr;
  const WorldEntity& e = m_entities[id.index];
  if (!e.alive || e.removed || e.generation != id.generation) return nullptr;
  return &e;
}

inline WorldEntity* RoadWorld::Get(EntityId id) { return const_cast<WorldEntity*>(std::as_const(*this).Get(id)); }

inline EntityId RoadWorld::IdOf(std::size_t index) const {
  return {static_cast<std::uint32_t>(index), m_entities[index].generation};
}

}  // namespace tarvik::headless
