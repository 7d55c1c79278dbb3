/*
 * Steers a homing missile through the world's entity callbacks. Init stores the entity that the
 * other methods act on, so it must run before Create, which fills the flight data and starts the
 * homing. Update then raises the speed, and a hit sends the target a message naming the caster.
 */
#include "race/items/missile.h"

#include <algorithm>
#include <memory>

#include "game/game.h"

namespace tarvik {

void Missile::Init(platform::EntityId self) {
  m_object = self;
  m_game.platform.world.DetachAll(self);
}

void Missile::Create(const MissileLaunch& param) {
  m_info = {param.castId, param.targetId};
  m_data = {.hitEffect = param.hitEffect,
            .hitSound = param.hitSound,
            .behavior = "missile",
            .speed = param.speed,
            .maxspeed = param.maxspeed,
            .accl = 100,
            .turnRatio = 0.5,
            .life = 20};
  m_bCreated = true;
  platform::World& world = m_game.platform.world;
  world.RunBehaviour(m_object, m_data.behavior);
  world.Attach(m_object, "bullet");
  TrackMotion();
}

void Missile::TrackMotion() {
  m_game.platform.world.SetTrackMotion(
      m_object, {m_info.castId, m_info.targetId, m_data.speed, m_data.turnRatio, m_data.life});
}

void Missile::Update(double elapsed) {
  // Before Create the top speed is 0, so an update would set the missile's speed to 0.
  if (!m_bCreated) return;
  // Acceleration grows before it is used: a first frame of 0.1 s raises it from 100 to 102 and
  // adds 10.2 to the speed.
  m_data.accl += 20 * elapsed;
  m_data.speed = std::min(m_data.maxspeed, m_data.speed + m_data.accl * elapsed);
  m_game.platform.world.SetMissileSpeed(m_object, m_data.speed);
}

void Missile::OnHitEntity(platform::EntityId target) {
  if (m_bHit) return;
  m_bHit = true;
  m_game.platform.world.SendMessage(target, platform::kMissileHitMessage, m_info.castId, 0, 0);
  m_game.platform.effects.PlayOnUnit(target, m_data.hitEffect, m_pos);
  m_game.platform.sound.Play(m_data.hitSound, false);
}

void Missile::OnHitPos(const Vec3& position) {
  m_game.platform.effects.Play(m_data.hitEffect, position.x, position.y, position.z);
}

void Missile::OnDie() { m_game.platform.world.Remove(m_object); }

void RegisterMissile(Game& game) {
  // The factory holds a reference, so the game must outlive the registration.
  game.platform.world.RegisterScript("missile", [&game] { return std::make_unique<Missile>(game); });
}

}  // namespace tarvik
