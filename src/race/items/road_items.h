#pragma once
// The road items the traffic spawner places: coin, nitro can (and the big one), magnet, chest,
// nail strip and ramp. Each is the script of its item's trigger volume and acts when the player
// car enters it; none keeps state beyond its own instance.

#include <array>
#include <string>
#include <string_view>

#include "data/tables/exl_ai_car_data.h"
#include "platform/world.h"
#include "race/nodes/detectors.h"
#include "traffic/spawned_item.h"

namespace tarvik {

class Game;
class PlayerCar;

class RoadItem : public platform::EntityScript, public virtual SpawnedItem {
 public:
  explicit RoadItem(Game& game) : m_game(game) {}

  void Init(platform::EntityId self) override { m_object = self; }
  platform::TriggerProperties Properties() const override { return {.bTriggerOnce = false, .bEnable = true}; }

  // `m_property` (from `SpawnedItem`): the road-object row the spawner placed the item from.
  std::string_view m_hitEffect;

 protected:
  // The entering entity's logic when it is the player car; nullptr otherwise.
  PlayerCar* PlayerOf(platform::EntityId other) const;
  // The item's hit effect, once, on the car's "item_effect" attachment.
  void PlayHitEffect(platform::EntityId car) const;
  void RemoveSelf() const;

  Game& m_game;
  platform::EntityId m_object;
};

class Coin final : public RoadItem {
 public:
  explicit Coin(Game& game);
  bool Enter(platform::EntityId other) override;
};

class Nos final : public RoadItem {
 public:
  // `nos` (10 % of the car's nitro capacity) and `nos_big` (50 %, its own effect).
  Nos(Game& game, double power, std::string_view effect);
  bool Enter(platform::EntityId other) override;

  double m_nosPower = 0;  // percent of the capacity
};

class Magnet final : public RoadItem {
 public:
  using RoadItem::RoadItem;
  bool Enter(platform::EntityId other) override;
};

// Shared by the nail strip and the ramp: offered to the distance detector every frame.
class DetectedItem : public RoadItem, public DetectableUnit {
 public:
  using RoadItem::RoadItem;
  void Update(double elapsed) override;
  double PlayerDistance() const override;
};

class Nail final : public DetectedItem {
 public:
  explicit Nail(Game& game);
  bool Enter(platform::EntityId other) override;
};

class Platform final : public DetectedItem {
 public:
  explicit Platform(Game& game);
  bool Enter(platform::EntityId other) override;
  bool Leave(platform::EntityId other) override;
};

class Chest final : public RoadItem, public SpawnedChest {
 public:
  static constexpr int kPoolSize = 90;

  explicit Chest(Game& game);
  // Fills and shuffles the pool and draws the chest's effect.
  void Init(platform::EntityId self) override;
  // A draw from the pool: "missile" is drawn again with no live traffic car, "time" with fewer
  // than five.
  std::string_view RandFunc() const;
  // The spawner's second start-up: the pool and the effect again, now with the row set.
  void InitChest() override { Init({}); }
  // A layout cell's function; "light" draws one.
  void SetFun(std::string_view func) override;
  // Gives the player the chest's effect.
  void ApplyFunc();
  bool Enter(platform::EntityId other) override;

  std::string m_func;
  std::array<std::string_view, kPoolSize> m_chest_table{};
  // Set once the chest has given its effect: it gives it once.
  bool m_bApplied = false;
};

// Binds the item modules to the world.
void RegisterRoadItems(Game& game);

}  // namespace tarvik
