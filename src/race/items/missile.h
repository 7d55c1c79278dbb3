#pragma once
// The homing missile the player car fires (`missile`): hands the platform's homing behaviour its
// track, speeds up every frame, and knocks over the entity it hits.

#include <string_view>

#include "common/vec3.h"
#include "platform/world.h"
#include "race/car/road_contacts.h"

namespace tarvik {

class Game;

// The player car finds the missile's script as its `HomingMissile` and hands it each launch.
class Missile final : public platform::EntityScript, public HomingMissile {
 public:
  explicit Missile(Game& game) : m_game(game) {}

  // Keeps the missile and detaches what its model carries.
  void Init(platform::EntityId self) override;
  // Keeps the launch, runs the behaviour "missile", attaches "bullet" and starts the homing.
  void Create(const MissileLaunch& param) override;
  // Hands the behaviour caster, target, speed, turn ratio and life.
  void TrackMotion();
  // The acceleration grows by 20 per second, the speed by it up to the top; handed on each frame.
  void Update(double elapsed) override;
  void OnHitEntity(platform::EntityId target) override;
  void OnHitPos(const Vec3& position) override;
  void OnDie() override;

  struct Info {
    platform::EntityId castId;
    platform::EntityId targetId;
  } m_info;
  struct Data {
    std::string_view hitEffect;
    std::string_view hitSound;
    std::string_view behavior;
    double speed = 0;
    double maxspeed = 0;
    double accl = 0;
    double turnRatio = 0;
    double life = 0;
  } m_data;
  Vec3 m_pos{0, 0, 0};  // where on the hit unit the effect plays

 private:
  Game& m_game;
  platform::EntityId m_object;
  bool m_bCreated = false;
  // Set by the first hit: the target is knocked over once.
  bool m_bHit = false;
};

void RegisterMissile(Game& game);

}  // namespace tarvik
