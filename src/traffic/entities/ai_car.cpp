#include "traffic/entities/ai_car.h"

#include <algorithm>
#include <memory>

#include "core/audio.h"
#include "data/ai_car_data.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/nodes/road_entity_kinds.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/police_ai_car.h"

namespace tarvik {

namespace {

// Lane cuts happen only while the car is this far ahead, as a share of the player's top speed in
// m/s (0.4 to 0.8 seconds of driving at top speed).
constexpr double kCutBandNear = 0.4;
constexpr double kCutBandFar = 0.8;

constexpr std::string_view kExplosionEffect = "scene/effects/nos/baozha.zdx";
constexpr Vec3 kExplosionOffset{0, 2.5, 1};

}  // namespace

double PlayerTopSpeedMs(const Game& game) {
  return UIToRealSpeed(game.car_data.GetCurCarData("MAX_SPEED", game.levelinfo.m_type).value_or(0)) / 3.6;
}

double TrafficSpeedKmh(const Game& game, double relativeSpeed) {
  const double top = game.car_data.GetCurCarData("MAX_SPEED", game.levelinfo.m_type).value_or(0);
  return std::max(UIToRealSpeed(top - relativeSpeed), kMinTrafficSpeedKmh);
}

void AiCar::Init(platform::EntityId self) {
  m_object = self;
  m_type = AI_TYPE_CAR;
}

void AiCar::InitProperty() {
  m_properties = nullptr;
  m_blockRate = 0;
  m_blockMaxCount = 1;
  m_blockCurCount = 0;
  m_bHit = false;
  m_bCrash = false;
  m_dist = 0;
  m_bDead = false;
}

void AiMovable::InitProperty() {
  AiCar::InitProperty();
  m_blockRate = 1;
}

bool AiCar::LoadProperty(std::string_view carName) {
  const ExlAiCarRow* row = GetAiCarData(carName);
  if (!row || !row->physics) {
    m_game.Log("ai_car:LoadProperty: no car row ", carName);
    return false;
  }
  m_properties = row;
  LevelInfo& info = m_game.levelinfo;
  info.AddAICar(m_object);
  if (AiManager* spawner = info.m_aiManager.get()) spawner->SetLastAIObj(m_object);
  platform::World& world = m_game.platform.world;
  for (int id = 0; id < platform::kCarParameterCount; ++id) {
    if (id == platform::MAX_SPEED || id == platform::START_SPEED) continue;
    world.SetParameter(m_object, id, row->physics->ById(id).value_or(0));
  }
  SetTrafficSpeed(info.m_relativeSpeed);
  return true;
}

void AiCar::SetTrafficSpeed(double relativeSpeed) {
  const double speed = TrafficSpeedKmh(m_game, relativeSpeed) / 3.6;
  platform::World& world = m_game.platform.world;
  world.SetParameter(m_object, platform::MAX_SPEED, speed);
  world.SetParameter(m_object, platform::START_SPEED, speed);
}

void AiCar::ResetSpeed(double relativeSpeed) { SetTrafficSpeed(relativeSpeed); }

void AiCar::Update(double /*t*/) {
  const LevelInfo& info = m_game.levelinfo;
  platform::World& world = m_game.platform.world;
  // Between a race's units (no player yet) the car has no distance and cuts nothing.
  if (!world.IsAlive(info.m_player)) return;
  m_dist = world.Distance(info.m_player, m_object);
  if (DistDetect* detector = info.m_dist_detect.get()) detector->Detect(*this);

  if (m_blockRate <= 0) return;
  const double draw = m_game.platform.random.Uniform();
  if (draw >= m_blockRate) return;
  const double top = PlayerTopSpeedMs(m_game);
  if (!(m_dist > kCutBandNear * top && m_dist < kCutBandFar * top)) return;
  const int mine = world.Lane(m_object);
  const int theirs = world.Lane(info.m_player);
  if (mine == theirs) return;
  if (world.ChangeLane(m_object, mine < theirs ? 1 : -1)) {
    m_blockCurCount += 1;
    if (m_blockCurCount >= m_blockMaxCount) m_blockRate = 0;
  }
}

double AiCar::GotHitDmg() {
  if (m_bHit) return 0;
  m_bHit = true;
  const double atk = m_properties && m_properties->atk ? *m_properties->atk : 0;
  const double mult = m_game.levelinfo.m_levelData ? m_game.levelinfo.m_levelData->m_aiAtkMult : 1;
  return atk * mult;
}

bool AiCar::GotHitOver() {
  if (m_bCrash) return false;
  m_bCrash = true;
  return true;
}

void AiCar::OnRemove() {
  if (index != 0) m_game.levelinfo.RemoveAICar(index);
  index = 0;
}

void AiCar::RemoveSelf() {
  OnRemove();
  m_game.platform.world.Remove(m_object);
}

void CoinVehicle::DropCoins() {
  if (m_bDead) return;
  m_bDead = true;
  const AiManager* spawner = m_game.levelinfo.m_aiManager.get();
  const int level = spawner ? spawner->m_blockLevel : AiManager::kInitialBlockLevel;
  m_game.platform.world.ThrowCoins(m_object, 2 * level);
}

void TankWagon::Explode() {
  if (m_bDead) return;
  m_bDead = true;
  m_game.platform.effects.PlayOnUnit(m_object, kExplosionEffect, kExplosionOffset);
  m_game.audio.PlaySound("explosion_hitcar", false);
}

void RegisterTrafficScripts(Game& game) {
  platform::World& world = game.platform.world;
  world.RegisterScript("ai_car", [&game] { return std::make_unique<AiCar>(game); });
  world.RegisterScript("ai_movable", [&game] { return std::make_unique<AiMovable>(game); });
  world.RegisterScript("coin_vehicle", [&game] { return std::make_unique<CoinVehicle>(game); });
  world.RegisterScript("tank_wagon", [&game] { return std::make_unique<TankWagon>(game); });
  world.RegisterScript("police", [&game] { return std::make_unique<PoliceAiCar>(game); });
}

}  // namespace tarvik
