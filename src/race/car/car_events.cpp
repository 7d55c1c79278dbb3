// The player car: the road world's entity events, the overtake and knock-over chains, flights and
// missile launches.

#include <array>
#include <cmath>

#include "core/records/record_achv.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/car/race_links.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {

constexpr double kFlyTimeShown = 0.2;  // a flight shows its timer once past this
constexpr Vec3 kCarEffectOffset{0, 2.5, 1};
constexpr Vec3 kMissileScale{3, 3, 3};

// The voice of the c-th event of a chain: one per count up to 4, then every 5th.
std::string_view ChainVoice(const std::array<std::string_view, 5>& voices, int c) {
  // Counts 1 to 4 pick entries 0 to 3, and 5, 10, 15 pick the last one. A count of 6 gives an
  // empty view, which the callers take as no voice. A count of 0 would pass the % 5 test and pick
  // the last voice, so callers increment before they ask.
  if (c >= 1 && c <= 4) return voices[static_cast<std::size_t>(c - 1)];
  if (c % 5 == 0) return voices[4];
  return {};
}

constexpr std::array<std::string_view, 5> kOvertakeVoices{
    "car_overtake_voice", "car_overtake_c_voice1", "car_overtake_c_voice2", "car_overtake_c_voice3",
    "car_overtake_c_voice4"};
constexpr std::array<std::string_view, 5> kKnockOverVoices{
    "car_crash_side_voice", "car_crash_c_voice1", "car_crash_c_voice2", "car_crash_c_voice3",
    "car_crash_c_voice4"};

template <class T>
T* ScriptAs(Game& game, platform::EntityId id) {
  // The cast goes across from the script to an interface it may also implement, and gives null
  // when it does not. Callers use that null to tell tankers, carriers and plain traffic apart.
  return dynamic_cast<T*>(game.platform.world.ScriptOf(id));
}

}  // namespace

// Setting the flag lets UpdateChains run the timer that later closes the chain through
// EndOvertakeChain.
bool Car::OnOverTake() {
  m_game.record_achv.AddCount("A_OVERTAKE_COUNT", 1);
  m_bOverTakeChain = true;
  const int c = ++m_overTakeChainCount;
  m_game.task_manager.AddCount("R_OVERTAKE_COUNT", c);
  if (const std::string_view voice = ChainVoice(kOvertakeVoices, c); !voice.empty()) PlayVoice(voice);
  PlaySound("voice_pass");
  // The first overtake needs no timer reset, because the timer is already 0 from InitProperties or
  // the last chain's end. From the second on, each overtake restarts the window and shows the
  // count.
  if (c >= 2) {
    if (Hud* hud = GetHud()) hud->ShowTakeoverChain(c);
    m_overTakeChainTimer = 0;
  }
  return true;
}

bool Car::OnCrashCar(platform::EntityId car, int dir) {
  m_game.record_achv.AddCount("A_HIT_OVER_COUNT", 1);
  m_bHitChain = true;
  const int c = ++m_hitChainCount;
  m_game.task_manager.AddCount("R_HIT_OVER_COUNT", c);
  if (const std::string_view voice = ChainVoice(kKnockOverVoices, c); !voice.empty()) PlayVoice(voice);
  if (c >= 2) {
    if (Hud* hud = GetHud()) hud->ShowHitChain(c);
    m_hitChainTimer = 0;
  }
  // A negative dir selects the explosion sound instead of the side crash.
  PlaySound(dir >= 0 ? "car_crash_side" : "rocket_explo_aicar");
  if (auto* carrier = ScriptAs<CoinCarrier>(m_game, car)) carrier->DropCoins();
  if (auto* tanker = ScriptAs<OilTanker>(m_game, car)) {
    tanker->Explode();
    const bool rampage = (m_game.platform.world.State(m_object) & platform::STATE_RAMPAGE) != 0;
    // Knocking over a tanker also wrecks the player, except during rampage or when dir is exactly
    // -1. With dir 0 and no rampage the car is wrecked.
    if (!rampage && dir != -1) Wreck();
  }
  return true;
}

bool Car::OnHitCar(platform::EntityId car, int sideOrBack) {
  if (auto* tanker = ScriptAs<OilTanker>(m_game, car)) {
    // Running into the tanker always wrecks the car, invincible or not.
    tanker->Explode();
    m_game.platform.world.Skid(m_object);
    Wreck();
    return true;
  }
  auto* hit = ScriptAs<HittableCar>(m_game, car);
  if (!hit) return true;
  if (sideOrBack == 0) {
    const double dmg = hit->GotHitDmg();
    // Zero damage marks a repeated rear hit into the same car. Returning here leaves strength,
    // nitro and both chains as they are.
    if (dmg == 0) return true;
    GotDamage(dmg);
    // GotDamage may already have ended nitro when strength ran out. A second call is harmless, as
    // NosOver returns once m_bInNos is false.
    NosOver();
    PlaySound("car_crash_back");
    StopChainCounter();
    PlayVoice("car_crash_back_voice");
  } else if (sideOrBack == 1 && hit->GotHitOver()) {
    if (ControlDetect* detect = m_game.levelinfo.m_control_detect.get()) detect->ActivateOutput("HitOver");
    PlaySound("car_crash_side");
  }
  return true;
}

// --- Chains ---

void Car::EndOvertakeChain() {
  m_bOverTakeChain = false;
  // The task gets the final count before it is cleared below; in the other order it would be
  // handed 0.
  m_game.task_manager.ResetChainTask("R_OVERTAKE_CHAIN", m_overTakeChainCount);
  if (Hud* hud = GetHud()) hud->HideTakeoverChain();
  m_overTakeChainCount = 0;
  m_overTakeChainTimer = 0;
}

void Car::EndHitChain() {
  m_bHitChain = false;
  m_game.task_manager.ResetChainTask("R_HIT_CHAIN", m_hitChainCount);
  if (Hud* hud = GetHud()) hud->HideHitChain();
  m_hitChainCount = 0;
  m_hitChainTimer = 0;
}

// Each chain has its own timer, and an event from the second on sets it back to 0. With a window
// of 3 s, overtakes at 0, 2 and 4 s form one chain of three, which ends just after 7 s.
void Car::UpdateChains(double t) {
  if (m_bOverTakeChain) {
    m_overTakeChainTimer += t;
    if (m_overTakeChainTimer > m_chainWindow) EndOvertakeChain();
  }
  if (m_bHitChain) {
    m_hitChainTimer += t;
    if (m_hitChainTimer > m_chainWindow) EndHitChain();
  }
}

// Both ends run even when no chain is open, in which case the tasks receive a count of 0.
void Car::StopChainCounter() {
  EndOvertakeChain();
  EndHitChain();
}

// --- Flight ---

bool Car::OnFlyBegin() {
  m_bFlying = true;
  m_flyTimer = 0;
  return true;
}

void Car::UpdateFlight(double t) {
  if (!m_bFlying) return;
  m_flyTimer += t;
  Hud* hud = GetHud();
  // The flag starts the HUD timer once per flight. OnFlyOver clears it for the next one.
  if (!m_bShowFlyTime && m_flyTimer > kFlyTimeShown) {
    if (hud) hud->BeginTaskTimer2();
    m_bShowFlyTime = true;
    m_game.task_manager.AddTime("R_FLY_TIME", kFlyTimeShown);
  }
  m_game.task_manager.AddTime("R_FLY_TIME", t);
  // The readout is cut to tenths, so 1.27 s shows as 1.2.
  if (hud) hud->ResetTaskTimer2("R_FLY_TIME", std::floor(m_flyTimer * 10) / 10);
}

bool Car::OnFlyAct() {
  m_game.task_manager.AddCount("R_FLY_SHOW");
  m_game.record_achv.AddCount("A_FLY_COUNT", 1);
  PlaySound("car_stunt");
  PlayVoice("car_stunt_voice");
  return true;
}

bool Car::OnFlyOver() {
  m_bShowFlyTime = false;
  // The full flight time is reported here, even for a flight too short to show. The timer keeps
  // its value until OnFlyBegin zeroes it.
  m_game.task_manager.TimeOver("R_FLY_TIME", m_flyTimer);
  PlaySound("car_land");
  m_bFlying = false;
  return true;
}

// --- Missiles ---

bool Car::OnFireMissile(platform::EntityId missile, platform::EntityId target) {
  PlaySound("voice_missile");
  PlaySound("rocket_fly");
  platform::World& world = m_game.platform.world;
  platform::Random& random = m_game.platform.random;
  const Vec3 up = world.Up(m_object);
  const Vec3 forward = world.Forward(m_object);
  world.SetOrientation(missile, up, forward);
  // 6 to 21 m above and 5 to 15 m behind the car.
  Vec3 at = world.Position(m_object);
  Vec3 offset;
  // A random value of 0.5 puts the missile 13.5 m up and, with another 0.5 below, 10 m back.
  Vec3Mul(offset, up, 6 + 15 * random.Uniform());
  Vec3Add(at, at, offset);
  Vec3Mul(offset, forward, 5 + 10 * random.Uniform());
  Vec3Sub(at, at, offset);
  world.SetPosition(missile, at);
  world.SetScale(missile, kMissileScale);

  m_missile.castId = m_object;
  m_missile.targetId = target;
  // Both speeds are in metres per second. The top follows the car's present m_maxSpeed, so 80
  // gives 320, and a crawl set by VerySlow gives 120.
  m_missile.speed = GetSpeed();
  m_missile.maxspeed = 4 * m_maxSpeed;
  if (auto* homing = ScriptAs<HomingMissile>(m_game, missile)) {
    homing->Create(m_missile);
  } else {
    m_game.Log("car:OnFireMissile: the missile has no homing script");
  }
  return true;
}

bool Car::OnMissileShot() {
  PlaySound("explosion_hitcar");
  PlayVoice("helicopter_hurt");
  // The level factor is applied here and the car's own reduction inside GotDamage: a factor of 1.5
  // makes 300, which a lowDamage car takes as 225.
  GotDamage(kHelicopterAtk * AiAtkMult());
  BreakAircraft(m_game);
  return true;
}

}  // namespace tarvik
