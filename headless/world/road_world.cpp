/*
 * Keeps the race world: units, items, missiles and road triggers share one vector of slots and are
 * addressed by handles made of a slot index and a generation. Creating an entity checks the
 * definition, takes a slot and runs the Init of the script registered for its model, so scripts
 * must be registered first. Removal only marks an entity; Flush later ends its script and frees
 * the slot, once no script call is running. Positions are a distance along the road plus a
 * sideways place counted in lanes, and the player's distance is the origin for placing things
 * ahead. A segment source must be set before road can be laid.
 */
#include "headless/world/road_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "headless/world/model_table.h"
#include "headless/world/segment_table.h"
#include "headless/world/world_rules.h"

namespace tarvik::headless {

namespace rules = world_rules;

namespace {

// False for NaN as well as for both infinities, so one test keeps either out of the stored state.
bool Finite(double v) { return std::isfinite(v); }
bool LaneOk(int lane) { return lane >= -1 && lane <= 1; }

// The match is exact and case-sensitive. Any other name gives None, which CreateUnit treats as a
// violation.
UnitGroup GroupOf(std::string_view name) {
  if (name == "Player") return UnitGroup::Player;
  if (name == "AI") return UnitGroup::AI;
  if (name == "ELITE") return UnitGroup::Elite;
  return UnitGroup::None;
}

// Half the length, because an entity's road distance marks its middle. Type 2 is a ramp and has
// its own length.
double ItemHalfLength(int type) { return (type == 2 ? rules::kRampLength : rules::kItemLength) / 2; }

}  // namespace

// The event is a C string, so its text is compared and not its pointer; equal literals need not
// share an address. It must not be null.
bool TraceEvent::operator==(const TraceEvent& o) const {
  return frame == o.frame && std::strcmp(event, o.event) == 0 && to == o.to && other == o.other && value == o.value;
}

RoadWorld::RoadWorld(platform::Log& log) : m_log(log) {
  // Room for the busiest race, so that a step that spawns nothing never allocates.
  m_entities.reserve(512);
  // One tag per slot: this vector grows together with m_entities in Allocate and must keep the
  // same length.
  m_tags.reserve(512);
  m_free.reserve(512);
  m_pendingFree.reserve(512);
  // FireMissileAtLane refuses at this same count, so its push_back never has to reallocate.
  m_aircraftMissiles.reserve(rules::kAircraftMissileCapacity);
}

RoadWorld::~RoadWorld() = default;

// --- slots and handles ---

WorldEntity* RoadWorld::Need(EntityId id, const char* op) {
  // Reuses the const lookup. Casting the const away is sound here because this overload runs on a
  // non-const world.
  return const_cast<WorldEntity*>(std::as_const(*this).Need(id, op));
}

// Looks an entity up and logs a failed lookup under the caller's operation name. Callers still
// have to test for null. Get is the silent variant, for places where a missing entity is normal.
const WorldEntity* RoadWorld::Need(EntityId id, const char* op) const {
  const WorldEntity* e = Get(id);
  if (!e) Refuse(op, id ? "unknown or removed entity" : "no entity");
  return e;
}

// As Need, but items, missiles and triggers are refused too. A failed lookup is logged once, by
// Need.
WorldEntity* RoadWorld::NeedUnit(EntityId id, const char* op) {
  WorldEntity* e = Need(id, op);
  if (e && e->kind != EntityKind::Unit) {
    Refuse(op, "not a vehicle unit");
    return nullptr;
  }
  return e;
}

// Logs a bad argument and changes nothing in the world. Unlike Violation it does not count, so a
// refused call leaves Violations unaffected.
void RoadWorld::Refuse(const char* op, std::string_view reason) const {
  std::string line = "world: ";
  line += op;
  line += ": ";
  line += reason;
  m_log.Write(line);
}

void RoadWorld::Violation(std::string_view what, std::string_view name) {
  ++m_violations;
  m_log.Write("strict: " + std::string(what) + " " + std::string(name));
}

// Takes the most recently freed slot, else appends one. Appending may move the whole vector, so a
// WorldEntity pointer or reference taken earlier must not be used after this call; keep the handle
// or the index instead.
std::size_t RoadWorld::Allocate() {
  std::size_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = m_entities.size();
    m_entities.emplace_back();
    m_tags.push_back(0);
  }
  WorldEntity& e = m_entities[index];
  // The generation must outlive the reset. Flush raised it when the slot was freed, and starting
  // again from the default could make an old handle match the new entity.
  const std::uint32_t generation = e.generation;
  std::string name = std::move(e.name);
  std::string model = std::move(e.model);
  e = WorldEntity{};
  e.generation = generation;
  e.name = std::move(name);  // keeps the capacity of the reused slot
  e.name.clear();
  e.model = std::move(model);
  e.model.clear();
  e.alive = true;
  // Tags follow the slot's kind and its alive and removed flags, so each change to one of those in
  // these methods is followed by a Retag.
  Retag(index);
  return index;
}

// Gives the entity its script and runs Init. An empty module, an unregistered one or an empty
// factory leaves the entity without a script, and nothing is logged.
void RoadWorld::Bind(std::size_t index, std::string_view module) {
  if (module.empty()) return;
  auto it = m_scripts.find(module);
  if (it == m_scripts.end() || !it->second) return;
  m_entities[index].script = it->second();
  // The script may create entities in Init: take the handle before, the slot afresh after.
  const EntityId self = IdOf(index);
  if (platform::EntityScript* script = m_entities[index].script.get()) {
    // The raised depth makes Flush return at once, so a script that removes itself in Init is not
    // destroyed while its own code runs.
    ++m_depth;
    script->Init(self);
    --m_depth;
  }
}

// Registering a module again replaces its factory for entities made later; existing ones keep the
// script they have.
void RoadWorld::RegisterScript(std::string_view module, platform::ScriptFactory factory) {
  m_scripts.insert_or_assign(std::string(module), std::move(factory));
}

// Model and group are both checked before Allocate, so a refused definition uses up no slot.
EntityId RoadWorld::CreateUnit(const platform::UnitDef& def) {
  const ModelRow* row = FindModel(def.model);
  if (!row) {
    Violation("unknown model", def.model);
    return {};
  }
  const UnitGroup group = GroupOf(def.group);
  if (group == UnitGroup::None) {
    Violation("unknown unit group", def.group);
    return {};
  }
  const std::size_t i = Allocate();
  WorldEntity& e = m_entities[i];
  e.kind = EntityKind::Unit;
  Retag(i);
  e.group = group;
  e.model = def.model;
  e.name = def.name;
  const EntityId id = IdOf(i);
  // The name, not the group, makes a unit the player, and a later unit with that name takes over.
  // This is set before Bind so that Init can already place things relative to the player.
  if (def.name == "Player") m_player = id;
  Bind(i, row->module);
  // Init may have removed the unit again; the caller then gets an empty handle instead of a stale
  // one. The reference e is not used after Bind, since Init may also have grown the vector.
  return Get(id) ? id : EntityId{};
}

EntityId RoadWorld::CreateItem(const platform::ItemDef& def) {
  if (!Finite(def.distance) || def.distance < 0) {
    Refuse("CreateItem", "distance ahead must be 0 or more");
    return {};
  }
  if (!Finite(def.height)) {
    Refuse("CreateItem", "height is not a number");
    return {};
  }
  if (!LaneOk(def.lane)) {
    Refuse("CreateItem", "lane outside -1..+1");
    return {};
  }
  const ModelRow* row = FindModel(def.model);
  if (!row) {
    Violation("unknown model", def.model);
    return {};
  }
  // Distances count from the player, or from 0 when there is none: with the player at 120, a
  // distance of 30 places the item at 150.
  const double s = PlayerS() + def.distance;
  const std::size_t i = Allocate();
  WorldEntity& e = m_entities[i];
  // The kind comes from the script module in the model table, not from the item type.
  // SetTrackMotion later accepts this kind alone.
  e.kind = row->module == "missile" ? EntityKind::Missile : EntityKind::Item;
  Retag(i);
  e.model = def.model;
  // Previous and current place are set alike, so the new item does not appear to have travelled
  // here from elsewhere.
  e.s = e.prevS = s;
  e.lat = e.prevLat = def.lane;
  e.targetLane = def.lane;
  e.height = def.height;
  e.itemType = def.type;
  e.halfLength = ItemHalfLength(def.type);
  e.collision = def.collision;
  const EntityId id = IdOf(i);
  Bind(i, row->module);
  return Get(id) ? id : EntityId{};
}

// Marks the entity and queues its slot; the script lives on until Flush. From here on lookups
// fail, so a second Remove of the same handle is refused and the slot cannot be queued twice.
void RoadWorld::Remove(EntityId id) {
  WorldEntity* e = Need(id, "Remove");
  if (!e) return;
  e->removed = true;
  Retag(id.index);
  m_pendingFree.push_back(id.index);
  // Without a player, PlayerS is 0, and later placements count from the start of the road.
  if (id == m_player) m_player = {};
}

void RoadWorld::Flush() {
  // Never under a script call: the script being run may be among the removed. The list is walked
  // by index, so a destructor that removes one more entity is served too.
  if (m_depth > 0) return;
  for (std::size_t k = 0; k < m_pendingFree.size(); ++k) {
    WorldEntity& e = m_entities[m_pendingFree[k]];
    // The script is moved out and destroyed last. Its destructor may create entities and move the
    // vector, which would leave e dangling, so the slot must be completely finished before reset
    // runs.
    std::unique_ptr<platform::EntityScript> script = std::move(e.script);
    e.alive = false;
    e.removed = false;
    Retag(m_pendingFree[k]);
    // Makes every handle to the old entity stale before the slot can be reused.
    ++e.generation;
    m_free.push_back(m_pendingFree[k]);
    script.reset();
  }
  m_pendingFree.clear();
}

// A linear scan in slot order: of several units with the same name, the one in the lowest slot is
// returned. An empty name finds nothing, even if unnamed units exist.
EntityId RoadWorld::FindUnit(std::string_view name) const {
  if (name.empty()) return {};
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const WorldEntity& e = m_entities[i];
    if (e.alive && !e.removed && e.kind == EntityKind::Unit && e.name == name) return IdOf(i);
  }
  return {};
}

// Logs nothing for a missing entity. The slot owns the script, so the pointer must not be kept
// past a Flush that frees the entity.
platform::EntityScript* RoadWorld::ScriptOf(EntityId id) const {
  const WorldEntity* e = Get(id);
  return e ? e->script.get() : nullptr;
}

std::size_t RoadWorld::LiveCount() const {
  std::size_t n = 0;
  for (const WorldEntity& e : m_entities) n += e.alive && !e.removed;
  return n;
}

double RoadWorld::PlayerS() const {
  const WorldEntity* p = PlayerEntity();
  return p ? p->s : 0;
}

// --- vehicle units ---

void RoadWorld::SetParameter(EntityId unit, int id, double value) {
  WorldEntity* e = NeedUnit(unit, "SetParameter");
  if (!e) return;
  if (id < 0 || id >= platform::kCarParameterCount) return Refuse("SetParameter", "unknown parameter id");
  if (!Finite(value)) return Refuse("SetParameter", "value is not a number");
  // Negative speeds are raised to 0 instead of refused: -5 is stored as 0.
  if (id == platform::MAX_SPEED || id == platform::START_SPEED) value = std::max(0.0, value);
  e->params[static_cast<std::size_t>(id)] = value;
  // A unit started before it had any power takes its first power as its full power.
  if (id == platform::POWER && e->started && e->fullPower <= 0) e->fullPower = value;
}

// Accepts any kind of entity, and an unknown parameter id gives 0 without a log line.
double RoadWorld::GetParameter(EntityId unit, int id) const {
  const WorldEntity* e = Need(unit, "GetParameter");
  if (!e || id < 0 || id >= platform::kCarParameterCount) return 0;
  return e->params[static_cast<std::size_t>(id)];
}

// Copies the start speed and the power out of the parameters, so these should be set first. A
// second call puts the speed back to the start speed and also lifts a pause.
void RoadWorld::Start(EntityId unit) {
  WorldEntity* e = NeedUnit(unit, "Start");
  if (!e) return;
  e->started = true;
  e->paused = false;
  e->speed = e->params[platform::START_SPEED];
  e->fullPower = e->params[platform::POWER];
}

void RoadWorld::Stop(EntityId unit) {
  WorldEntity* e = NeedUnit(unit, "Stop");
  if (!e) return;
  e->started = false;
  e->speed = 0;
}

// The speed is left as it is, unlike in Stop, so it is still there when the pause ends.
void RoadWorld::Pause(EntityId unit, bool paused) {
  if (WorldEntity* e = NeedUnit(unit, "Pause")) e->paused = paused;
}

double RoadWorld::SpeedKmh(EntityId unit) const {
  const WorldEntity* e = Need(unit, "SpeedKmh");
  // Speeds are held in metres per second: 10 is reported as 36.
  return e ? e->speed * 3.6 : 0;
}

void RoadWorld::SetNitro(EntityId unit, double power, double blend) {
  WorldEntity* e = NeedUnit(unit, "SetNitro");
  if (!e) return;
  if (!Finite(power) || !Finite(blend) || blend < 0) return Refuse("SetNitro", "power or blend time out of range");
  // Power is a percentage: 50 gives a target of 0.5, and 150 is clamped to 1.
  e->nitroTarget = std::clamp(power / 100, 0.0, 1.0);
  // A blend time of 2 gives a rate of 0.5. A time of 0 would divide by zero, so the rate stays 0
  // and the level jumps to its target on the next line.
  e->nitroRate = blend > 0 ? 1 / blend : 0;
  if (blend == 0) e->nitroLevel = e->nitroTarget;
}

bool RoadWorld::Rampage(EntityId unit, double seconds) {
  WorldEntity* e = NeedUnit(unit, "Rampage");
  if (!e) return false;
  if (!Finite(seconds) || seconds < 0) {
    Refuse("Rampage", "time out of range");
    return false;
  }
  // The time replaces what was left and is not added to it. A time of 0 ends the countdown value
  // but does not clear the state bit here.
  e->rampageLeft = seconds;
  if (seconds > 0) e->state |= platform::STATE_RAMPAGE;
  return true;
}

bool RoadWorld::SlowMotion(EntityId unit, double value) {
  if (!NeedUnit(unit, "SlowMotion")) return false;
  if (!Finite(value) || value < 0) {
    Refuse("SlowMotion", "value out of range");
    return false;
  }
  // The value works only as a switch: anything above 0 starts the fixed time from the rules, and 0
  // ends it. The time belongs to the whole world, not to the unit, which is merely checked.
  m_slowLeft = value > 0 ? rules::kSlowMotionTime : 0;
  return true;
}

void RoadWorld::SetTilt(EntityId unit, bool on) {
  WorldEntity* e = NeedUnit(unit, "SetTilt");
  if (!e) return;
  if (on) {
    e->state |= platform::STATE_TILT;
  } else {
    e->state &= ~platform::STATE_TILT;
  }
}

int RoadWorld::TiltDirection(EntityId unit) const {
  const WorldEntity* e = Need(unit, "TiltDirection");
  // Only the player holds the phone, and the unit feels it only while it steers by tilt.
  if (!e || e->kind != EntityKind::Unit || e->group != UnitGroup::Player) return 0;
  return (e->state & platform::STATE_TILT) != 0 ? m_phoneTilt : 0;
}

int RoadWorld::State(EntityId unit) const {
  const WorldEntity* e = Need(unit, "State");
  return e ? e->state : 0;
}

void RoadWorld::SetStateBits(EntityId unit, int bits) {
  if (WorldEntity* e = Need(unit, "SetStateBits")) e->state |= bits;
}

void RoadWorld::ClearStateBits(EntityId unit, int bits) {
  if (WorldEntity* e = Need(unit, "ClearStateBits")) e->state &= ~bits;
}

// Puts the unit in the lane at once. Target, origin and previous place are set too and the change
// bits cleared, so no half-done lane change carries on.
void RoadWorld::SetLane(EntityId unit, int lane) {
  WorldEntity* e = NeedUnit(unit, "SetLane");
  if (!e) return;
  if (!LaneOk(lane)) return Refuse("SetLane", "lane outside -1..+1");
  e->lat = e->prevLat = lane;
  e->targetLane = e->fromLane = lane;
  e->state &= ~(platform::STATE_CHANGE | platform::STATE_REVERSE_CHANGE);
}

bool RoadWorld::ChangeLane(EntityId unit, int n) {
  WorldEntity* e = NeedUnit(unit, "ChangeLane");
  if (!e || n == 0 || e->flying) return false;
  // Counts from the lane the unit is heading for, not from where it is. Two quick steps of +1 from
  // lane -1 therefore lead to lane 1, even if the first is still under way.
  const int target = e->targetLane + n;
  if (!LaneOk(target)) return false;
  const bool underWay = e->lat != e->targetLane;
  // The signs differ when the new target lies on the other side of the unit from the old one. At
  // -0.4 on the way to 0, a step of -1 gives -0.6 times 0.4, a reversal; a step of +1 gives 1.4
  // times 0.4, which is none.
  const bool reverses = underWay && ((target - e->lat) * (e->targetLane - e->lat) < 0);
  e->fromLane = e->targetLane;
  e->targetLane = target;
  e->state |= platform::STATE_CHANGE;
  if (reverses) e->state |= platform::STATE_REVERSE_CHANGE;
  return true;
}

int RoadWorld::Lane(EntityId unit) const {
  const WorldEntity* e = Need(unit, "Lane");
  // Rounds to the nearest lane, so during a change the answer switches halfway; exactly 0.5 counts
  // as lane 1.
  return e ? static_cast<int>(std::lround(e->lat)) : 0;
}

// Beyond what SetLane does, this lands the unit and returns it to its start speed. Whether it is
// started or paused stays unchanged.
void RoadWorld::ResetUnit(EntityId unit, int lane) {
  WorldEntity* e = NeedUnit(unit, "ResetUnit");
  if (!e) return;
  if (!LaneOk(lane)) return Refuse("ResetUnit", "lane outside -1..+1");
  e->lat = e->prevLat = lane;
  e->targetLane = e->fromLane = lane;
  e->flying = false;
  e->height = 0;
  e->state &= ~(platform::STATE_CHANGE | platform::STATE_REVERSE_CHANGE | platform::STATE_FLY |
                platform::STATE_FLY_ACT);
  e->speed = e->params[platform::START_SPEED];
}

void RoadWorld::SetCoinAttraction(EntityId unit, bool on) {
  if (WorldEntity* e = NeedUnit(unit, "SetCoinAttraction")) e->attraction = on;
}

void RoadWorld::SetSpeedRange(EntityId unit, double min, double max) {
  WorldEntity* e = NeedUnit(unit, "SetSpeedRange");
  if (!e) return;
  if (!Finite(min) || !Finite(max) || min < 0 || max < min) return Refuse("SetSpeedRange", "speeds out of range");
  e->look.speedMin = min;
  e->look.speedMax = max;
}

bool RoadWorld::FireMissiles(EntityId unit, int count, std::string_view model) {
  WorldEntity* shooter = NeedUnit(unit, "FireMissiles");
  if (!shooter) return false;
  if (count <= 0) {
    Refuse("FireMissiles", "count must be above 0");
    return false;
  }
  if (!FindModel(model)) {
    Violation("unknown model", model);
    return false;
  }
  // The nearest upright traffic ahead, nearest first; ties by creation order.
  std::array<std::size_t, 16> targets{};
  std::size_t found = 0;
  const double from = shooter->s;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const WorldEntity& c = m_entities[i];
    if (!c.alive || c.removed || c.kind != EntityKind::Unit || c.group != UnitGroup::AI || c.knocked) continue;
    const double d = c.s - from;
    // A distance of 0 or less drops cars alongside and behind, and the shooter itself.
    if (d <= 0 || d > rules::kMissileRange) continue;
    // Insertion into the short sorted list; the farthest drops out when it is full.
    std::size_t at = found;
    while (at > 0 && m_entities[targets[at - 1]].s - from > d) --at;
    if (at >= targets.size()) continue;
    if (found < targets.size()) ++found;
    // Shifts the farther ones back to open the gap. Distances met as 30, 10, 20 give 30, then 10
    // 30, then 10 20 30.
    for (std::size_t k = found - 1; k > at; --k) targets[k] = targets[k - 1];
    targets[at] = i;
  }
  if (found == 0) return false;
  const std::size_t n = std::min<std::size_t>(found, static_cast<std::size_t>(count));
  // Handles replace the indices before any script runs: a target removed during the loop then
  // turns stale instead of naming whatever reuses its slot.
  std::array<EntityId, 16> targetIds{};
  for (std::size_t k = 0; k < n; ++k) targetIds[k] = IdOf(targets[k]);
  // Read once before the loop, because creating missiles can move the entities and a script may
  // remove the shooter.
  const Vec3 at = Position(unit);
  for (int m = 0; m < count; ++m) {
    // Missiles go round the targets in turn: five missiles at two targets aim at 0, 1, 0, 1, 0.
    const EntityId target = targetIds[static_cast<std::size_t>(m) % n];
    platform::ItemDef def{.model = model, .distance = 0, .lane = 0, .height = 0, .type = 0, .collision = true};
    const EntityId missile = CreateItem(def);
    if (!missile) continue;
    // CreateItem places the missile at the player and runs its Init there; only now does it move
    // to the shooter, before OnFireMissile is raised.
    SetPosition(missile, at);
    Raise(unit, "OnFireMissile", missile, 0,
          [&](platform::EntityScript& s) { return s.OnFireMissile(missile, target); });
  }
  return true;
}

void RoadWorld::FireMissileAtLane(EntityId unit, double delay, int lane) {
  if (!NeedUnit(unit, "FireMissileAtLane")) return;
  if (!Finite(delay) || delay < 0) return Refuse("FireMissileAtLane", "delay out of range");
  if (!LaneOk(lane)) return Refuse("FireMissileAtLane", "lane outside -1..+1");
  if (m_aircraftMissiles.size() >= rules::kAircraftMissileCapacity) {
    return Refuse("FireMissileAtLane", "too many missiles in flight");
  }
  // Queued as a plain record, not an entity, with its delay and travel time. It is not reported by
  // IncomingStrikes until it has been launched.
  m_aircraftMissiles.push_back({unit, delay, rules::kAircraftMissileTravel, lane, false});
}

// Fills the caller's span and stops when it is full. A travel time that has run below 0 is
// reported as 0.
std::size_t RoadWorld::IncomingStrikes(std::span<IncomingStrike> out) const {
  std::size_t n = 0;
  for (const AircraftMissile& a : m_aircraftMissiles) {
    if (n == out.size()) break;
    if (a.launched && !a.finished) out[n++] = {a.lane, std::max(0.0, a.travel)};
  }
  return n;
}

void RoadWorld::ThrowCoins(EntityId unit, int count) {
  const WorldEntity* car = NeedUnit(unit, "ThrowCoins");
  if (!car) return;
  if (count < 0) return Refuse("ThrowCoins", "count below 0");
  // Copied out of the car now, since CreateItem in the loop may move the entities and leave the
  // pointer dangling.
  const double fromS = car->s;
  const double fromLat = car->lat;
  const double base = fromS - PlayerS();
  for (int k = 0; k < count; ++k) {
    // Placed at the car first (it may lie behind the player), then moved on its arc.
    platform::ItemDef def{.model = "obj/items/item_coin.zc", .distance = std::max(0.0, base), .lane = 0,
                          .height = 0, .type = 4, .collision = true};
    const EntityId coin = CreateItem(def);
    WorldEntity* c = Get(coin);
    // The coin may be missing because it was refused or because its script removed it in Init; the
    // others are still thrown.
    if (!c) continue;
    c->s = c->prevS = fromS;
    c->lat = c->prevLat = fromLat;
    c->thrown = true;
    c->flyingItem = true;
    c->fromS = fromS;
    c->fromLat = fromLat;
    // Coins land in rows of three, one per lane. For k = 4, k / 3 is 1, the second row, and k % 3
    // - 1 is 0, the middle lane.
    c->toS = fromS + rules::kThrowFirst + rules::kThrowSpacing * (k / 3);
    c->toLat = (k % 3) - 1;
  }
}

// --- any entity ---

void RoadWorld::SetCollision(EntityId id, bool on) {
  if (WorldEntity* e = Need(id, "SetCollision")) e->collision = on;
}

void RoadWorld::PlaceAhead(EntityId id, double distance, int lane, double height) {
  WorldEntity* e = Need(id, "PlaceAhead");
  if (!e) return;
  if (!Finite(distance) || !Finite(height)) return Refuse("PlaceAhead", "distance or height is not a number");
  // Units may be placed behind the player with a negative distance; items and missiles may not.
  if (e->kind != EntityKind::Unit && distance < 0) return Refuse("PlaceAhead", "an item's distance must be 0 or more");
  if (!LaneOk(lane)) return Refuse("PlaceAhead", "lane outside -1..+1");
  const double s = PlayerS() + distance;
  e = Get(id);
  e->s = e->prevS = s;
  e->lat = e->prevLat = lane;
  e->targetLane = e->fromLane = lane;
  e->relative = false;
  // Units stay on the road surface except those of the Elite group, which keep the given height,
  // as items do.
  e->height = (e->kind == EntityKind::Unit && e->group != UnitGroup::Elite) ? 0 : height;
}

void RoadWorld::PlaceRelative(EntityId id, double distance, double height) {
  WorldEntity* e = NeedUnit(id, "PlaceRelative");
  if (!e) return;
  if (!Finite(distance) || !Finite(height)) return Refuse("PlaceRelative", "distance or height is not a number");
  // The offset is stored as well as applied at once. PlaceAhead and SetPosition switch this mode
  // off again.
  e->relative = true;
  e->relDistance = distance;
  e->relHeight = height;
  e->s = e->prevS = PlayerS() + distance;
  e->lat = e->prevLat = 0;
  e->height = height;
}

// The inverse of Position: x is divided by the lane width, y is the height and z the distance
// along the road.
void RoadWorld::SetPosition(EntityId id, const Vec3& position) {
  WorldEntity* e = Need(id, "SetPosition");
  if (!e) return;
  if (!Finite(position.x) || !Finite(position.y) || !Finite(position.z)) {
    return Refuse("SetPosition", "position is not a number");
  }
  e->s = e->prevS = position.z;
  e->relative = false;
  if (e->kind == EntityKind::Unit) {
    // Units are held between the outer lanes, and their target becomes the nearest lane: 0.4 lane
    // widths from the middle gives the target 0. Other entities may lie outside the lanes.
    e->lat = e->prevLat = std::clamp(position.x / rules::kLaneWidth, -1.0, 1.0);
    e->targetLane = e->fromLane = static_cast<int>(std::lround(e->lat));
    e->height = e->group == UnitGroup::Elite ? position.y : 0;
  } else {
    e->lat = e->prevLat = position.x / rules::kLaneWidth;
    e->height = position.y;
  }
}

void RoadWorld::SetOrientation(EntityId id, const Vec3& up, const Vec3& forward) {
  WorldEntity* e = Need(id, "SetOrientation");
  if (!e) return;
  // All six components are checked before either vector is stored, so a refused call leaves the
  // old orientation whole.
  for (double v : {up.x, up.y, up.z, forward.x, forward.y, forward.z}) {
    if (!Finite(v)) return Refuse("SetOrientation", "a vector is not a number");
  }
  e->look.up = up;
  e->look.forward = forward;
}

void RoadWorld::SetScale(EntityId id, const Vec3& scale) {
  WorldEntity* e = Need(id, "SetScale");
  if (!e) return;
  if (!Finite(scale.x) || !Finite(scale.y) || !Finite(scale.z)) return Refuse("SetScale", "scale is not a number");
  e->look.scale = scale;
}

Vec3 RoadWorld::Position(EntityId id) const {
  const WorldEntity* e = Need(id, "Position");
  if (!e) return {};
  return {e->lat * rules::kLaneWidth, e->height, e->s};
}

// --- items ---

void RoadWorld::SetItemType(EntityId item, int type) {
  WorldEntity* e = Need(item, "SetItemType");
  if (!e) return;
  e->itemType = type;
  // The length depends on the type, so it must be renewed with it, or a ramp would keep the extent
  // of a small item.
  e->halfLength = ItemHalfLength(type);
}

void RoadWorld::SetFlying(EntityId item, bool flying) {
  if (WorldEntity* e = Need(item, "SetFlying")) e->flyingItem = flying;
}

void RoadWorld::SetDirection(EntityId item, double value, bool on) {
  WorldEntity* e = Need(item, "SetDirection");
  if (!e) return;
  if (!Finite(value)) return Refuse("SetDirection", "value is not a number");
  e->look.direction = value;
  e->look.directionOn = on;
}

// --- appearance ---

void RoadWorld::SetReflection(EntityId unit, const platform::ReflectionSettings& settings) {
  WorldEntity* e = NeedUnit(unit, "SetReflection");
  if (!e) return;
  e->look.texture = settings.texture;
  e->look.reflectFactor = settings.factor;
  e->look.areaParams = settings.areaParams;
  e->look.areaColor = settings.areaColor;
}

void RoadWorld::SetBodyColor(EntityId unit, double r, double g, double b) {
  if (WorldEntity* e = NeedUnit(unit, "SetBodyColor")) e->look.bodyColor = {r, g, b};
}

void RoadWorld::SetPaint(EntityId unit, std::string_view image) {
  if (WorldEntity* e = NeedUnit(unit, "SetPaint")) e->look.paint = image;
}

void RoadWorld::ActivateObject(EntityId unit, int object) {
  if (WorldEntity* e = NeedUnit(unit, "ActivateObject")) e->look.object = object;
}

void RoadWorld::SetEngineSound(EntityId unit, std::string_view file) {
  if (WorldEntity* e = NeedUnit(unit, "SetEngineSound")) e->look.engineSound = file;
}

void RoadWorld::PlayAnimation(EntityId id, std::string_view name) {
  if (WorldEntity* e = Need(id, "PlayAnimation")) e->look.animation = name;
}

void RoadWorld::Attach(EntityId id, std::string_view name) {
  // Names are appended without a check for duplicates; DetachAll is the way to drop them.
  if (WorldEntity* e = Need(id, "Attach")) e->look.attachments.emplace_back(name);
}

void RoadWorld::DetachAll(EntityId id) {
  if (WorldEntity* e = Need(id, "DetachAll")) e->look.attachments.clear();
}

void RoadWorld::Skid(EntityId unit) {
  if (WorldEntity* e = NeedUnit(unit, "Skid")) ++e->look.skids;
}

// --- missiles and messages ---

void RoadWorld::RunBehaviour(EntityId id, std::string_view behaviour) {
  if (WorldEntity* e = Need(id, "RunBehaviour")) e->look.behaviour = behaviour;
}

void RoadWorld::SetTrackMotion(EntityId missile, const platform::TrackMotion& motion) {
  WorldEntity* e = Need(missile, "SetTrackMotion");
  if (!e) return;
  if (e->kind != EntityKind::Missile) return Refuse("SetTrackMotion", "not a missile");
  if (!Finite(motion.speed) || motion.speed < 0 || !Finite(motion.life) || motion.life < 0) {
    return Refuse("SetTrackMotion", "speed or life out of range");
  }
  e->track = motion;
  e->tracking = true;
  e->lifeLeft = motion.life;
  // Remembers where the target is now, in the same coordinates as Position. With no target the
  // earlier value stays, and nothing is logged.
  if (const WorldEntity* t = Get(motion.target)) e->lastTarget = {t->lat * rules::kLaneWidth, t->height, t->s};
}

void RoadWorld::SetMissileSpeed(EntityId missile, double speed) {
  WorldEntity* e = Need(missile, "SetMissileSpeed");
  if (!e) return;
  if (!Finite(speed) || speed < 0) return Refuse("SetMissileSpeed", "speed out of range");
  e->track.speed = speed;
}

// Delivers the message to the script first. A missile hit then has a built-in effect on traffic
// units: the car is knocked and the sender hears of it through OnCrashCar.
void RoadWorld::SendMessage(EntityId to, int message, EntityId sender, double a, double b) {
  if (!Need(to, "SendMessage")) return;
  Raise(to, "OnMessage", sender, message,
        [&](platform::EntityScript& s) { return s.OnMessage(message, sender, a, b), true; });
  // Looked up afresh, as the script may have removed the target or caused the entities to move.
  WorldEntity* target = Get(to);
  if (message != platform::kMissileHitMessage || !target) return;
  // A car already knocked is left alone, so the sender gets no further OnCrashCar for it.
  if (target->kind != EntityKind::Unit || target->group != UnitGroup::AI || target->knocked) return;
  Knock(to.index);
  Raise(sender, "OnCrashCar", to, -1, [&](platform::EntityScript& s) { return s.OnCrashCar(to, -1); });
}

// --- queries ---

double RoadWorld::Distance(EntityId a, EntityId b) const {
  const WorldEntity* ea = Need(a, "Distance");
  const WorldEntity* eb = Need(b, "Distance");
  // Signed: positive when b is ahead of a. From 10 to 35 it is 25, and the other way round -25.
  return ea && eb ? eb->s - ea->s : 0;
}

// Knocked cars do not count, nor do cars exactly level with the unit. With no traffic at all the
// answer is true.
bool RoadWorld::LeadsAllTraffic(EntityId unit) const {
  const WorldEntity* u = Need(unit, "LeadsAllTraffic");
  if (!u) return false;
  for (const WorldEntity& c : m_entities) {
    if (c.alive && !c.removed && c.kind == EntityKind::Unit && c.group == UnitGroup::AI && !c.knocked &&
        c.s - u->s > 0) {
      return false;
    }
  }
  return true;
}

// Results come in slot order, not by distance, and stop when the span is full. Triggers are left
// out, and an entity exactly at the radius is included.
std::size_t RoadWorld::FindNear(double position, double radius, std::span<EntityId> out) const {
  if (!Finite(position) || !Finite(radius) || radius < 0) {
    Refuse("FindNear", "position or radius out of range");
    return 0;
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < m_entities.size() && n < out.size(); ++i) {
    const WorldEntity& e = m_entities[i];
    if (!e.alive || e.removed || e.kind == EntityKind::Trigger) continue;
    if (std::abs(e.s - position) <= radius) out[n++] = IdOf(i);
  }
  return n;
}

// --- road segments ---

bool RoadWorld::PreloadSegment(std::string_view file) {
  if (!FindSegment(file)) {
    Violation("unknown segment file", file);
    return false;
  }
  m_preloads.emplace_back(file);
  return true;
}

void RoadWorld::BeginRoad() {
  for (int k = 0; k < rules::kSegmentLookAhead; ++k) LaySegment();
}

void RoadWorld::AdvanceSegment() { LaySegment(); }

// Takes the next file from the source, extends the road by its length and sets a trigger at the
// new end. An unknown file adds no road, though the source has already been asked for it.
void RoadWorld::LaySegment() {
  if (!m_source) {
    Refuse("AdvanceSegment", "no segment source");
    return;
  }
  const std::string_view file = m_source->GetNextScene();
  const SegmentRow* row = FindSegment(file);
  if (!row) {
    Violation("unknown segment file", file);
    return;
  }
  m_laid.emplace_back(file);
  m_roadEnd += row->length;
  if (m_endsCount < m_segmentEnds.size()) {
    // The ends form a ring that starts at m_endsHead: with 8 places, head 6 and count 3, the new
    // end goes to place 1.
    m_segmentEnds[(m_endsHead + m_endsCount) % m_segmentEnds.size()] = m_roadEnd;
    ++m_endsCount;
  }
  const std::size_t i = Allocate();
  WorldEntity& t = m_entities[i];
  t.kind = EntityKind::Trigger;
  Retag(i);
  // The trigger is centred on the end of the new segment, so half of its length reaches beyond it.
  t.s = t.prevS = m_roadEnd;
  t.halfLength = rules::kTriggerLength / 2;
  t.model = file;
  Bind(i, row->triggerModule);
}

// Empties the world for a new race but keeps registered scripts, the segment source, the preload
// list, the trace and the violation count. Called from within a script, it only marks the
// entities, and their slots wait for a later Flush.
void RoadWorld::Clear() {
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (m_entities[i].alive && !m_entities[i].removed) Remove(IdOf(i));
  }
  Flush();
  m_player = {};
  m_aircraftMissiles.clear();
  m_roadEnd = 0;
  m_endsHead = m_endsCount = 0;
  m_segmentsPassed = 0;
  m_laid.clear();
  m_slowLeft = 0;
}

// --- trace ---

std::uint64_t RoadWorld::TraceHash() const {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  auto mix = [&h](std::uint64_t v) {
    for (int b = 0; b < 8; ++b) {
      // Takes the low byte first by shifting, so the hash does not depend on the machine's byte
      // order.
      h ^= (v >> (8 * b)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  for (const TraceEvent& e : m_trace) {
    mix(e.frame);
    for (const char* c = e.event; *c; ++c) mix(static_cast<unsigned char>(*c));
    mix(e.to.index), mix(e.to.generation), mix(e.other.index), mix(e.other.generation);
    // Widened with its sign before the cast, so -1 is mixed as eight bytes of 0xFF.
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(e.value)));
  }
  return h;
}

}  // namespace tarvik::headless
