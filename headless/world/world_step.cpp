// One step of the road world, in the order of RULES.md: motion, contacts, triggers, missiles,
// removal of what was left behind. No reference into the slot array is kept across a script call:
// a handler may create entities, and the array may grow.

#include <algorithm>
#include <cmath>

#include "headless/world/road_world.h"
#include "headless/world/world_rules.h"

namespace tarvik::headless {

namespace rules = world_rules;
using platform::EntityScript;

namespace {

// Absorbs rounding when timers are counted down by repeated subtraction and when distances are
// compared at a boundary.
constexpr double kEpsilon = 1e-9;

// Clamps at the target, so it cannot overshoot: 0.9 toward 1 with a step of 0.25 lands on exactly
// 1. MoveUnit relies on that when it compares the nitro level with its target by equality. The
// step must not be negative.
void Approach(double& value, double target, double step) {
  if (value < target) {
    value = std::min(target, value + step);
  } else {
    value = std::max(target, value - step);
  }
}

}  // namespace

void RoadWorld::Step(double dt) {
  if (!std::isfinite(dt) || dt < 0) return Refuse("Step", "time out of range");
  ++m_frame;
  // A paused step still counts as a frame and still flushes, but no timer runs and nothing moves.
  if (m_paused) return Flush();
  double scale = 1;
  if (m_slowLeft > 0) {
    scale = rules::kSlowMotionScale;
    m_slowLeft = m_slowLeft - dt > kEpsilon ? m_slowLeft - dt : 0;
  }
  // Two clocks run from here on: dt is frame time for timers, move is the scaled time for motion.
  // In slow motion a dt of 0.1 s gives a move of 0.05 s.
  const double move = dt * scale;

  constexpr std::uint8_t kUnit = TagOf(EntityKind::Unit);
  // Positions are saved for every live slot before anything moves, because Contacts detects hits
  // and overtakes by comparing where both cars were with where they are now.
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!m_tags[i]) continue;
    WorldEntity& e = m_entities[i];
    e.prevS = e.s;
    e.prevLat = e.lat;
  }
  // The player first: relative placements and contacts take its new position.
  const EntityId player = m_player;
  // The array size stands for "no player" here and in the call to Items, since no slot has that
  // index.
  const std::size_t first = Get(player) ? player.index : m_entities.size();
  if (first < m_entities.size()) MoveUnit(first, dt, move);
  // The bound is fixed before the loop, so units appended by a flight handler are not moved in
  // this step.
  const std::size_t count = m_entities.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i != first && (m_tags[i] & kUnit)) MoveUnit(i, dt, move);
  }
  if (const WorldEntity* p = Get(player)) {
    // A loop, since one long step may pass several ends: with ends at 240 and 420, a player going
    // from 235 to 430 passes two segments.
    while (m_endsCount > 0 && p->s > m_segmentEnds[m_endsHead]) {
      ++m_segmentsPassed;
      m_endsHead = (m_endsHead + 1) % m_segmentEnds.size();
      --m_endsCount;
    }
  }
  if (Get(player)) Contacts(player.index);
  Items(Get(player) ? player.index : m_entities.size(), dt, move);
  Missiles(dt, move);
  AircraftMissiles(dt);
  LeftBehind();
  Flush();
}

void RoadWorld::UpdateScripts(double dt) {
  const std::size_t count = m_entities.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!m_tags[i]) continue;
    WorldEntity& e = m_entities[i];
    if (!e.script) continue;
    // The script lives on the heap behind the slot's unique_ptr, so this reference stays good if
    // Update creates entities and the slot array grows; the slot reference does not. The raised
    // depth keeps slots from being freed during the call.
    EntityScript& script = *e.script;
    ++m_depth;
    script.Update(dt);
    --m_depth;
  }
  Flush();
}

// The checks run in order of precedence: timers first for every unit, then a knocked car slides, a
// paused unit holds still, a relative one is pinned to the player, and only a started unit drives.
void RoadWorld::MoveUnit(std::size_t i, double dt, double move) {
  WorldEntity& e = m_entities[i];
  // Timers run on frame time.
  if (e.rampageLeft > 0) {
    e.rampageLeft -= dt;
    if (e.rampageLeft <= kEpsilon) {
      e.rampageLeft = 0;
      e.state &= ~platform::STATE_RAMPAGE;
    }
  }
  if (e.nitroLevel != e.nitroTarget) {
    if (e.nitroRate > 0) {
      Approach(e.nitroLevel, e.nitroTarget, e.nitroRate * dt);
    } else {
      e.nitroLevel = e.nitroTarget;
    }
  }
  if (e.knocked) {
    e.speed = std::max(0.0, e.speed - rules::kKnockedDecel * move);
    e.s += e.speed * move;
    e.knockedTime += dt;
    return;
  }
  if (e.paused) return;
  if (e.relative) {
    // Uses the player's position of this step, which is why Step moves the player before the other
    // units.
    e.s = PlayerS() + e.relDistance;
    e.lat = 0;
    e.height = e.relHeight;
    return;
  }
  if (!e.started) return;

  const double full = e.fullPower;
  // Power lost since the start lowers the top speed in proportion. With 100 of 200 POWER left,
  // MAX_SPEED 60, full nitro and NOS_ADD_SPEED 20, the target is 60 * 0.5 + 20 = 50. Without a
  // positive starting power the share is 1.
  const double share = full > 0 ? std::clamp(e.params[platform::POWER] / full, 0.0, 1.0) : 1.0;
  const double target = e.params[platform::MAX_SPEED] * share + e.nitroLevel * e.params[platform::NOS_ADD_SPEED];
  if (e.speed < target) {
    e.speed = std::min(target, e.speed + rules::kAccel * move);
  } else {
    e.speed = std::max(target, e.speed - rules::kDecel * move);
  }
  e.s += e.speed * move;

  if (e.lat != e.targetLane) {
    const double step = move / rules::kLaneChangeTime;
    const double gap = e.targetLane - e.lat;
    // The last step assigns the target lane itself, so the equality tests on either side hold
    // exactly and the change bits are cleared on arrival. A move of 0.03 s shifts the unit 0.1
    // lane.
    e.lat = std::abs(gap) <= step ? e.targetLane : e.lat + std::copysign(step, gap);
    if (e.lat == e.targetLane) e.state &= ~(platform::STATE_CHANGE | platform::STATE_REVERSE_CHANGE);
  }
  if (e.flying) {
    // Fly comes last because its handlers may grow the slot array, after which e must not be used.
    Fly(i, dt);
  } else if (e.group != UnitGroup::Elite) {
    e.height = 0;
  }
}

void RoadWorld::Fly(std::size_t i, double dt) {
  WorldEntity& e = m_entities[i];
  const EntityId id = IdOf(i);
  e.flyTime += dt;
  const double f = std::min(1.0, e.flyTime / e.airTime);
  // A parabola over the flight's share f: zero at both ends and the full peak at f = 0.5. With a
  // peak of 3 m, f = 0.25 gives 2.25 m.
  e.height = 4 * e.peak * f * (1 - f);
  // The stunts of a flight are spread evenly over it: one at half time, or two at its thirds.
  const int stunts = e.airTime < rules::kStuntAirTime ? 0 : e.airTime < rules::kTwoStuntsAirTime ? 1 : 2;
  // A flight of 3 s has its stunts at 1 s and 2 s, one of 1.5 s has its single stunt at 0.75 s. At
  // most one is raised per step.
  if (e.stunts < stunts && e.flyTime >= e.airTime * (e.stunts + 1) / (stunts + 1)) {
    ++e.stunts;
    e.state |= platform::STATE_FLY_ACT;
    Raise(id, "OnFlyAct", {}, 0, [](EntityScript& s) { return s.OnFlyAct(); });
  }
  // The stunt handler may have removed the unit, ended its flight or grown the array, so the slot
  // is looked up again by id. The flight state is cleared before OnFlyOver, whose handler thus
  // finds the unit landed.
  WorldEntity* again = Get(id);
  if (!again || !again->flying || again->flyTime < again->airTime) return;
  again->flying = false;
  again->height = 0;
  again->state &= ~(platform::STATE_FLY | platform::STATE_FLY_ACT);
  Raise(id, "OnFlyOver", {}, 0, [](EntityScript& s) { return s.OnFlyOver(); });
}

// Speed is kept, so MoveUnit lets the car slide to a stop: from 20 m/s that takes 2 s. From now on
// Contacts skips it, and LeftBehind removes it once its time is up.
void RoadWorld::Knock(std::size_t car) {
  WorldEntity& c = m_entities[car];
  c.knocked = true;
  c.inContact = false;
  c.knockedTime = 0;
}

void RoadWorld::Contacts(std::size_t p) {
  const EntityId pid = IdOf(p);
  const double length = rules::kCarLength;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!(m_tags[i] & TagOf(EntityKind::Unit))) continue;
    // Looked up anew for each car, since the handler raised for the previous one may have removed
    // the player or grown the array.
    WorldEntity* player = Get(pid);
    if (!player) return;
    WorldEntity& c = m_entities[i];
    if (i == p || !c.alive || c.removed || c.kind != EntityKind::Unit || c.group != UnitGroup::AI || c.knocked) {
      continue;
    }
    const EntityId cid = IdOf(i);
    const bool touchable = player->collision && c.collision && player->height < rules::kContactHeight;
    const bool sideBySide = std::abs(c.lat - player->lat) < rules::kCarWidth;

    // Traffic that catches the player up from behind follows it.
    if (touchable && sideBySide && c.prevS <= player->prevS - length && c.s > player->s - length) {
      c.s = player->s - length;
      c.speed = std::min(c.speed, player->speed);
    }

    const bool overlap = touchable && sideBySide && std::abs(c.s - player->s) < length - kEpsilon;
    if (!overlap) {
      c.inContact = false;
    } else if (!c.inContact) {
      // Stays set while the boxes overlap, so a lasting contact raises one event, not one per
      // step.
      c.inContact = true;
      // From behind means that the player's front had not passed the car's rear when the step
      // began: at 90 against a car at 95 it had not, as 95 - 4.5 is 90.5.
      const bool fromBehind = player->prevS <= c.prevS - length + kEpsilon;
      if (player->state & platform::STATE_RAMPAGE) {
        Knock(i);
        const int dir = fromBehind ? 0 : 1;
        Raise(pid, "OnCrashCar", cid, dir, [&](EntityScript& s) { return s.OnCrashCar(cid, dir); });
      } else if (fromBehind) {
        // Puts the player back to just touching and slower than the car: behind a car at 20 m/s it
        // keeps 16. Contact is cleared because the overlap is gone, so the next bump counts as a
        // new hit.
        player->s = c.s - length;
        player->speed = rules::kRearHitBounce * c.speed;
        c.inContact = false;
        Raise(pid, "OnHitCar", cid, 0, [&](EntityScript& s) { return s.OnHitCar(cid, 0); });
      } else {
        // Whoever was moving sideways goes back to the lane it came from.
        WorldEntity& mover = player->lat != player->targetLane ? *player : c;
        if (mover.lat != mover.targetLane) {
          std::swap(mover.targetLane, mover.fromLane);
          mover.state |= platform::STATE_CHANGE | platform::STATE_REVERSE_CHANGE;
        }
        Raise(pid, "OnHitCar", cid, 1, [&](EntityScript& s) { return s.OnHitCar(cid, 1); });
      }
    }

    // Overtake: the player's front passes the car's front (equal lengths: the centres).
    player = Get(pid);
    if (!player) return;
    WorldEntity& car = m_entities[i];
    // Lanes and collision play no part: passing a car anywhere across the road counts, once per
    // car.
    if (car.alive && !car.removed && !car.knocked && !car.overtaken && player->prevS <= car.prevS &&
        player->s > car.s) {
      car.overtaken = true;
      Raise(pid, "OnOverTake", cid, 0, [](EntityScript& s) { return s.OnOverTake(); });
    }
  }
}

void RoadWorld::Items(std::size_t p, double dt, double move) {
  // Thrown coins fly their arcs with or without a player.
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!m_tags[i]) continue;
    WorldEntity& e = m_entities[i];
    if (!e.thrown) continue;
    e.throwTime += dt;
    const double f = std::min(1.0, e.throwTime / rules::kThrowTime);
    e.s = e.fromS + (e.toS - e.fromS) * f;
    e.lat = e.fromLat + (e.toLat - e.fromLat) * f;
    e.height = 4 * rules::kThrowHeight * f * (1 - f);
    if (f >= 1) {
      e.thrown = false;
      e.flyingItem = false;
      e.height = 0;
    }
  }
  // Without a player only the arcs above run; attraction and triggers need one.
  if (p >= m_entities.size()) return;
  const EntityId pid = IdOf(p);
  if (!Get(pid)) return;
  const double reachLong = rules::kCarLength / 2;
  constexpr std::uint8_t kTouched = TagOf(EntityKind::Item) | TagOf(EntityKind::Trigger);
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!(m_tags[i] & kTouched)) continue;
    WorldEntity* player = Get(pid);
    if (!player) return;
    WorldEntity& it = m_entities[i];
    if (!it.alive || it.removed || (it.kind != EntityKind::Item && it.kind != EntityKind::Trigger) || !it.collision) {
      continue;
    }
    const EntityId iid = IdOf(i);

    if (it.kind == EntityKind::Item && it.itemType == 4 && player->attraction) {
      const double dx = (it.lat - player->lat) * rules::kLaneWidth;
      const double dy = it.height - player->height;
      const double dz = it.s - player->s;
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
      // Once caught, an item is pulled at whatever distance while the attraction lasts. Clearing
      // thrown stops the arc above from overwriting its position.
      if (it.attracted || d <= rules::kMagnetRadius) {
        it.attracted = true;
        it.thrown = false;
        // The share of the distance that remains: from 25 m, a move of 0.1 s takes off 4 m and k
        // is 0.84. The test for zero distance avoids a division by zero.
        const double k = d > 0 ? std::max(0.0, d - rules::kMagnetSpeed * move) / d : 0;
        it.s = player->s + dz * k;
        it.lat = player->lat + dx * k / rules::kLaneWidth;
        it.height = player->height + dy * k;
      }
    }

    // Along the road the half lengths add up: 2.25 m of car and 1 m of item touch below 3.25 m.
    // Triggers are tested on this alone, so they span every lane and height.
    bool overlap = std::abs(it.s - player->s) < reachLong + it.halfLength;
    if (it.kind == EntityKind::Item) {
      overlap = overlap && std::abs(it.lat - player->lat) < rules::kItemReachLanes &&
                std::abs(it.height - player->height) <= rules::kItemReachHeight;
    }
    if (overlap == it.inside) continue;
    // Recorded before the checks for spent and disabled triggers, so one enabled while the player
    // is inside raises no Enter until the player leaves and returns.
    it.inside = overlap;
    if (it.spent || !it.script) continue;
    const platform::TriggerProperties props = it.script->Properties();
    if (!props.bEnable) continue;
    bool took;
    if (overlap) {
      took = Raise(iid, "Enter", pid, 0, [&](EntityScript& s) { return s.Enter(pid); });
    } else {
      // Only leaving over the far end launches the player, not slipping off sideways. A ramp
      // centred at 100 with a half length of 5 needs the player at 107.25 or beyond.
      const bool pastFarEnd = player->s - reachLong >= it.s + it.halfLength - kEpsilon;
      if (it.kind == EntityKind::Item && it.itemType == 2 && pastFarEnd && !player->flying &&
          (player->state & platform::STATE_JUMP) && player->speed >= rules::kFlightMinSpeed) {
        player->flying = true;
        player->flyTime = 0;
        // At 45 m/s the flight lasts 1.5 s and peaks at about 2.76 m, the height from which a body
        // falls in half that time.
        player->airTime =
            std::clamp(player->speed * rules::kAirTimePerSpeed, rules::kAirTimeMin, rules::kAirTimeMax);
        player->peak = rules::kGravity * player->airTime * player->airTime / 8;
        player->stunts = 0;
        player->state |= platform::STATE_FLY;
        Raise(pid, "OnFlyBegin", {}, 0, [](EntityScript& s) { return s.OnFlyBegin(); });
      }
      took = Raise(iid, "Leave", pid, 0, [&](EntityScript& s) { return s.Leave(pid); });
    }
    // A handler that returns false leaves a once-only trigger armed for the next crossing.
    if (took && props.bTriggerOnce) {
      if (WorldEntity* again = Get(iid)) again->spent = true;
    }
  }
}

void RoadWorld::Missiles(double dt, double move) {
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!(m_tags[i] & TagOf(EntityKind::Missile))) continue;
    WorldEntity& m = m_entities[i];
    if (!m.alive || m.removed || m.kind != EntityKind::Missile || !m.tracking || m.done) continue;
    const EntityId mid = IdOf(i);
    const EntityId target = m.track.target;
    const WorldEntity* t = Get(target);
    // While the target lives its position is refreshed each step; once it is gone the missile
    // flies on to the last one and ends with OnHitPos.
    if (t) m.lastTarget = {t->lat * rules::kLaneWidth, t->height, t->s};
    const double dx = m.lastTarget.x - m.lat * rules::kLaneWidth;
    const double dy = m.lastTarget.y - m.height;
    const double dz = m.lastTarget.z - m.s;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double step = m.track.speed * move;
    m.lifeLeft -= dt;
    // Tests the distance left after this step: at 6 m with a step of 4 m, 2 m remain and it hits.
    // Past this point the step is shorter than the distance, so the move below cannot overshoot.
    if (d - step <= rules::kMissileHitRange) {
      // Set before any handler runs, so the missile takes no further part in later steps. The slot
      // is not touched after Raise; OnDie goes out by id.
      m.done = true;
      const Vec3 at = m.lastTarget;
      m.s = at.z;
      m.lat = at.x / rules::kLaneWidth;
      m.height = at.y;
      if (t) {
        Raise(mid, "OnHitEntity", target, 0, [&](EntityScript& s) { return s.OnHitEntity(target), true; });
      } else {
        Raise(mid, "OnHitPos", {}, 0, [&](EntityScript& s) { return s.OnHitPos(at), true; });
      }
      Raise(mid, "OnDie", {}, 0, [](EntityScript& s) { return s.OnDie(), true; });
      continue;
    }
    const double k = d > 0 ? step / d : 0;
    m.s += dz * k;
    m.lat += dx * k / rules::kLaneWidth;
    m.height += dy * k;
    // Life runs on frame time while flight is scaled, so slow motion shortens the missile's reach.
    // A hit in the same step wins over expiry.
    if (m.lifeLeft <= kEpsilon) {
      m.done = true;
      Raise(mid, "OnDie", {}, 0, [](EntityScript& s) { return s.OnDie(), true; });
    }
  }
}

void RoadWorld::AircraftMissiles(double dt) {
  // Missiles fired by a handler in this loop wait for the next step.
  const std::size_t count = m_aircraftMissiles.size();
  for (std::size_t k = 0; k < count; ++k) {
    AircraftMissile& a = m_aircraftMissiles[k];
    if (!a.launched) {
      a.delay -= dt;
      if (a.delay > kEpsilon) continue;
      // Launch and flight take separate steps: travel starts counting down in the step after this
      // one. The caster matters only at launch, so a missile already in the air lands even if the
      // aircraft has gone.
      a.launched = true;
      if (!Get(a.caster)) {
        a.finished = true;  // the aircraft is gone: nothing leaves
        continue;
      }
      const EntityId caster = a.caster;
      Raise(caster, "OnFireMissile", {}, 0, [](EntityScript& s) { return s.OnFireMissile({}, {}); });
      continue;
    }
    a.travel -= dt;
    if (a.travel > kEpsilon) continue;
    // Marked before the handler runs, as firing from it may grow the vector and leave a dangling.
    // Finished entries are erased after the loop, which keeps the indices steady.
    a.finished = true;
    const int lane = a.lane;
    const WorldEntity* player = Get(m_player);
    // The strike is decided at impact by the nearest lane: at 1.4 the player is in lane 1, at 1.6
    // in lane 2.
    if (player && std::lround(player->lat) == lane) {
      Raise(m_player, "OnMissileShot", {}, lane, [](EntityScript& s) { return s.OnMissileShot(); });
    }
  }
  std::erase_if(m_aircraftMissiles, [](const AircraftMissile& a) { return a.finished; });
}

void RoadWorld::LeftBehind() {
  const WorldEntity* player = Get(m_player);
  const bool havePlayer = player != nullptr;
  // Copied, since the handlers and removals below may invalidate the player pointer.
  const double ps = havePlayer ? player->s : 0;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (!m_tags[i]) continue;
    const WorldEntity& e = m_entities[i];
    bool remove = false;
    bool tell = false;
    if (e.kind == EntityKind::Unit && e.group == UnitGroup::AI) {
      // Knocked cars expire even without a player; the distance rule needs one. With the player at
      // 1000, traffic goes once it is below 950.
      remove = tell = (e.knocked && e.knockedTime >= rules::kKnockedLife) ||
                      (havePlayer && e.s - ps < -rules::kTrafficRemoveBehind);
    } else if (e.kind == EntityKind::Item || e.kind == EntityKind::Trigger) {
      remove = havePlayer && e.s - ps < -rules::kItemRemoveBehind;
    }
    if (!remove) continue;
    const EntityId id = IdOf(i);
    if (tell) Raise(id, "RemoveCar", {}, 0, [](EntityScript& s) { return s.RemoveCar(), true; });
    // The RemoveCar handler may already have removed the car, so the id is checked again first.
    if (Get(id)) Remove(id);
  }
}

}  // namespace tarvik::headless
