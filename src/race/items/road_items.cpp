/*
 * Gives the road items their behaviour when something drives into their trigger. The entering
 * entity is resolved to the player car first, and anything else passes without effect. Coins,
 * nitro and magnets remove themselves as they are taken, while nail strips and ramps stay in place
 * and offer themselves to the distance detector on every update. A chest draws its effect at
 * start-up from a weighted pool and hands it out at the first entry during a going race. The
 * registration at the end ties script names to factories, so it has to run before the world can
 * create these items by name.
 */
#include "race/items/road_items.h"

#include <cmath>
#include <memory>

#include "core/audio.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/items/chest_burst.h"
#include "race/levelinfo.h"
#include "race/nodes/road_entity_kinds.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {

constexpr std::string_view kCoinFlash = "ani_start_hud";

// A uniform whole number from lo to hi.
int UniformInt(Game& game, int lo, int hi) {
  // The range includes both ends: for 5 to 15 there are 11 values, and a draw of 0.5 gives 5 +
  // floor(5.5) = 10.
  const int n = lo + static_cast<int>(std::floor(game.platform.random.Uniform() * (hi - lo + 1)));
  // Covers a draw of exactly 1, which would give 16 in the range 5 to 15.
  return n > hi ? hi : n;
}

}  // namespace

PlayerCar* RoadItem::PlayerOf(platform::EntityId other) const {
  // The cast yields nullptr for a missing script as well as for one of another type, so callers
  // need a single test.
  return dynamic_cast<PlayerCar*>(m_game.platform.world.ScriptOf(other));
}

void RoadItem::PlayHitEffect(platform::EntityId car) const {
  // An empty name means the item has no effect, as with the magnet, nail strip and ramp.
  if (!m_hitEffect.empty()) m_game.platform.effects.PlayAttached(car, "item_effect", m_hitEffect, 0);
}

void RoadItem::RemoveSelf() const { m_game.platform.world.Remove(m_object); }

// --- coin, nitro, magnet ---

Coin::Coin(Game& game) : RoadItem(game) { m_hitEffect = "scene/effects/nos/exp_coin.zdx"; }

bool Coin::Enter(platform::EntityId other) {
  PlayerCar* car = PlayerOf(other);
  if (!car) return true;
  car->AddCoin(1);
  // The handler goes on reading members after this call, so it relies on the script staying alive
  // until it returns.
  RemoveSelf();
  m_game.audio.PlaySound("item_coin", false);
  // Counts only while the race is going.
  m_game.task_manager.AddCount("R_COIN_COUNT");
  PlayHitEffect(other);
  // The HUD's coin flash plays again once its last flash is over.
  if (const Hud* hud = m_game.levelinfo.m_hud) {
    platform::UiControl* flash = hud->m_ani_start_hud;
    // Coins taken in quick succession leave a running flash alone instead of restarting it.
    if (flash && (flash->CurrentAnimation().empty() || flash->IsAnimationOver())) {
      flash->PlayAnimation(kCoinFlash, false, true);
    }
  }
  return true;
}

Nos::Nos(Game& game, double power, std::string_view effect) : RoadItem(game), m_nosPower(power) {
  // This keeps a view, not a copy, so the text must outlive the item; the registered factories
  // pass literals.
  m_hitEffect = effect;
}

bool Nos::Enter(platform::EntityId other) {
  PlayerCar* car = PlayerOf(other);
  if (!car) return true;
  RemoveSelf();
  car->AddNos(m_nosPower, true);
  m_game.audio.PlaySound("effect_get_nos", false);
  PlayHitEffect(other);
  return true;
}

bool Magnet::Enter(platform::EntityId other) {
  PlayerCar* car = PlayerOf(other);
  if (!car) return true;
  RemoveSelf();
  car->HitMagnet();
  m_game.audio.PlaySound("item_other", false);
  return true;
}

// --- nail strip and ramp ---

void DetectedItem::Update(double) {
  if (DistDetect* detect = m_game.levelinfo.m_dist_detect.get()) detect->Detect(*this);
}

double DetectedItem::PlayerDistance() const {
  const platform::EntityId player = m_game.levelinfo.m_player;
  // With no player the distance reads as 0, the same as standing on the item.
  if (!player) return 0;
  return m_game.platform.world.Distance(player, m_object);
}

Nail::Nail(Game& game) : DetectedItem(game) { m_type = AI_TYPE_NAIL; }

bool Nail::Enter(platform::EntityId other) {
  PlayerCar* car = PlayerOf(other);
  const LevelInfo& info = m_game.levelinfo;
  if (!car || !info.IsRaceGoing() || info.m_helicopter) return true;
  // Both the row and its damage value may be absent, and each is tested before it is read.
  if (!m_property || !m_property->atk) {
    m_game.Log("nail: no atk on its road-object row; no damage");
    return true;
  }
  // The level scales the row's damage: 20 with a multiplier of 1.5 hits for 30, and without a
  // level row it stays 20.
  const double mult = info.m_levelData ? info.m_levelData->m_aiAtkMult : 1;
  car->HitNail(*m_property->atk * mult);
  return true;
}

Platform::Platform(Game& game) : DetectedItem(game) { m_type = AI_TYPE_PLAT; }

bool Platform::Enter(platform::EntityId other) {
  // The jump bit lasts while the car is inside the trigger, and Leave clears it.
  if (PlayerOf(other)) m_game.platform.world.SetStateBits(other, platform::STATE_JUMP);
  return true;
}

bool Platform::Leave(platform::EntityId other) {
  if (PlayerOf(other)) m_game.platform.world.ClearStateBits(other, platform::STATE_JUMP);
  return true;
}

// --- chest ---

Chest::Chest(Game& game) : RoadItem(game) { m_hitEffect = "scene/effects/nos/exp_nos.zdx"; }

void Chest::Init(platform::EntityId self) {
  // InitChest passes an empty id, which must not overwrite the one already held.
  if (self) m_object = self;
  struct Share {
    std::string_view func;
    int count;
  };
  // The counts must add up to kPoolSize (4 * 20 + 2 * 5 = 90): the fill below has no bounds check,
  // and a smaller sum would leave empty names in the table.
  static constexpr Share kPool[] = {{"nos", 20}, {"coin", 20}, {"repair", 20}, {"wudi", 20}, {"missile", 5}, {"time", 5}};
  std::size_t k = 0;
  for (const Share& share : kPool) {
    for (int i = 0; i < share.count; ++i) m_chest_table[k++] = share.func;
  }
  for (std::size_t i = 0; i < m_chest_table.size(); ++i) {
    std::swap(m_chest_table[i], m_chest_table[static_cast<std::size_t>(UniformInt(m_game, 1, kPoolSize) - 1)]);
  }
  m_func = RandFunc();
}

std::string_view Chest::RandFunc() const {
  const int cars = m_game.levelinfo.GetAICarCount();
  // Ends because 80 of the 90 entries are accepted whatever the traffic. With no cars, each of
  // those four effects has 20 chances in 80.
  for (;;) {
    const std::string_view func = m_chest_table[static_cast<std::size_t>(UniformInt(m_game, 1, kPoolSize) - 1)];
    if (func == "missile" && cars == 0) continue;
    if (func == "time" && cars < 5) continue;
    return func;
  }
}

// Must follow Init, which fills the table that "light" draws from and would overwrite a function
// set earlier.
void Chest::SetFun(std::string_view func) { m_func = func == "light" ? RandFunc() : func; }

void Chest::ApplyFunc() {
  // The car may be missing: the effects that act on it are then skipped, while the bursts do not
  // need it.
  PlayerCar* car = m_game.levelinfo.GetPlayerClass();
  if (m_func == "missile") {
    if (car) car->OnMissileLess();
    m_game.audio.PlaySound("chest_nos", false);
  } else if (m_func == "coin" || m_func == "time") {
    // "time" gives a coin burst as well: the chest has no time to give.
    ChestCoin(m_game, UniformInt(m_game, 5, 15));
    m_game.audio.PlaySound("chest_gold", false);
  } else if (m_func == "nos") {
    ChestNos(m_game, UniformInt(m_game, 2, 4));
  } else if (m_func == "repair") {
    if (car) car->Repair();
  } else if (m_func == "wudi") {
    if (car) car->OnRampage(4);
  } else {
    m_game.Log("error!!!!!!!!!!!!!chest func not found!!");
  }
}

bool Chest::Enter(platform::EntityId other) {
  // The chest is marked as used only past this test, so an entry before the race is going does not
  // spend it.
  if (!PlayerOf(other) || !m_game.levelinfo.IsRaceGoing() || m_bApplied) return true;
  // Once: driving out and back in, or a second trigger, gives nothing more.
  m_bApplied = true;
  m_game.audio.PlaySound("item_special", false);
  PlayHitEffect(other);
  ApplyFunc();
  return true;
}

// The factories hold a reference to the game, which must outlive the registrations.
void RegisterRoadItems(Game& game) {
  platform::World& world = game.platform.world;
  world.RegisterScript("coin", [&game] { return std::make_unique<Coin>(game); });
  world.RegisterScript("nos", [&game] { return std::make_unique<Nos>(game, 10, "scene/effects/nos/exp_nos.zdx"); });
  world.RegisterScript("nos_big",
                       [&game] { return std::make_unique<Nos>(game, 50, "scene/effects/nos/exp_nos_big.zdx"); });
  world.RegisterScript("magnet", [&game] { return std::make_unique<Magnet>(game); });
  world.RegisterScript("chest", [&game] { return std::make_unique<Chest>(game); });
  world.RegisterScript("nail", [&game] { return std::make_unique<Nail>(game); });
  world.RegisterScript("platform", [&game] { return std::make_unique<Platform>(game); });
}

}  // namespace tarvik
