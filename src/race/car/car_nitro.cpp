// The player car: nitro and the rush, invincibility, slow motion, coin attraction and missiles.

#include <algorithm>

#include "core/audio.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/car/race_links.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {
constexpr double kNosToStart = 10;     // the tank must hold this much to start nitro
constexpr double kNosFlowPerScd = 100; // pending nitro flows into the tank this fast
}  // namespace

// An empty optional does not compare equal to false, so a call without a value starts nitro just
// as true does. Only an explicit false stops it.
void Car::OnNos(std::optional<bool> active) {
  if (active == false) {
    NosOver();
    return;
  }
  if (m_curNos < kNosToStart || m_bInNos) return;
  platform::World& world = m_game.platform.world;
  world.SetNitro(m_object, 100, 1);
  m_bInNos = true;
  // An id of -1 means no loop is playing. The id is kept so that NosOver can fade the same sound
  // out.
  if (m_nosSoundID == -1) {
    if (auto file = m_game.audio.GetSoundFile("effect_use_nos")) {
      m_nosSoundID = m_game.platform.sound.PlayOnUnit(m_object, *file, true);
    }
  }
  PlaySound("voice_nos");
  // Nitro and rampage share m_rushTimer. If rampage is already running, the rush goes on counting
  // instead of starting again.
  if (!m_bRampage) {
    if (Hud* hud = GetHud()) hud->BeginTaskTimer();
    m_rushTimer = 0;
  }
}

void Car::NosOver() {
  // This is cleared before the early return, so a SceneNos call that could not start nitro leaves
  // no flag behind to stop a later drain.
  m_bSceneNos = false;
  if (!m_bInNos) return;
  m_bInNos = false;
  m_game.platform.world.SetNitro(m_object, 0, 1);
  if (m_nosSoundID != -1) {
    m_game.platform.sound.FadeOut(m_nosSoundID, 1);
    m_nosSoundID = -1;
  }
  // While rampage lasts the rush is not over, and UpdateRampage reports the total when it ends.
  if (!m_bRampage) m_game.task_manager.TimeOver("R_NOS_TIME", m_rushTimer);
}

void Car::SceneNos() {
  // The flag keeps UpdateNitro from draining the tank. OnNos still needs 10 in the tank to start.
  m_bSceneNos = true;
  OnNos();
}

void Car::AddNos(double amount, bool bRate) {
  // A rate is a percentage of the tank: 20 with a maximum of 150 adds 30. The amount waits in
  // m_nosAdded until UpdateNitro moves it over.
  m_nosAdded += bRate ? amount * m_nosMax / 100 : amount;
}

void Car::LvItem_full_nos() {
  LevelInfo& info = m_game.levelinfo;
  if (!info.m_bLvItem_full_nos) return;
  AddNos(m_nosMax, false);
  info.m_bLvItem_full_nos = false;
}

void Car::UpdateNitro(double t) {
  if (m_bInNos && !m_bSceneNos) {
    m_curNos -= m_nosPerScd * t;
    if (m_curNos <= 0) {
      NosOver();
      // The reset comes after NosOver, which still needs the timer for its report.
      if (!m_bRampage) m_rushTimer = 0;
    }
  }
  if (m_nosAdded > 0) {
    // The last step takes only what is still pending.
    const double step = std::min(kNosFlowPerScd * t, m_nosAdded);
    m_curNos += step;
    m_nosAdded -= step;
    // A full tank drops what is still pending, so the surplus is not saved for later.
    if (m_curNos >= m_nosMax) {
      m_curNos = m_nosMax;
      m_nosAdded = 0;
    }
  }
  if (m_bInNos || m_bRampage) {
    m_rushTimer += t;
    m_game.task_manager.AddTime("R_NOS_TIME", t);
    if (Hud* hud = GetHud()) hud->ResetTaskTimer("R_NOS_TIME", m_rushTimer);
  }
}

// --- Invincibility ---

bool Car::OnRampage(double seconds) {
  if (Hud* hud = GetHud()) hud->ShowItemEffect("wudi");
  PlayVoice("voice_invincible");
  // The longer time must be set before it is stored and passed on, so that this timer and the
  // world's rampage agree: 8 s becomes 12 s.
  if (m_bLongRush) seconds *= 1.5;
  m_rampageDur = seconds;
  m_bRampage = true;
  m_rampageTimer = 0;
  if (!m_bInNos) {
    m_rushTimer = 0;
    if (Hud* hud = GetHud()) hud->BeginTaskTimer();
  }
  PlaySound("car_invincible");
  return m_game.platform.world.Rampage(m_object, seconds);
}

void Car::UpdateRampage(double t) {
  if (!m_bRampage) return;
  m_rampageTimer += t;
  if (m_rampageTimer <= m_rampageDur) return;
  m_bRampage = false;
  // If nitro is still on, the shared timer runs on and NosOver reports it later.
  if (!m_bInNos) {
    m_game.task_manager.TimeOver("R_NOS_TIME", m_rushTimer);
    m_rushTimer = 0;
  }
}

// --- Slow motion ---

bool Car::OnBulletTime() {
  if (Hud* hud = GetHud()) hud->ShowItemEffect("time");
  PlaySound("bullettime_start");
  // The end sound follows the platform clock, not race time.
  m_bullettime_timer = 3;
  m_bullettime_clock = m_game.platform.clock.Seconds();
  return m_game.platform.world.SlowMotion(m_object, 6);
}

void Car::BulletTime(double value) { m_game.platform.world.SlowMotion(m_object, value); }

void Car::UpdateBulletTime() {
  if (m_bullettime_timer <= 0) return;
  if (m_game.platform.clock.Seconds() - m_bullettime_clock < m_bullettime_timer) return;
  PlaySound("bullettime_end");
  m_bullettime_timer = 0;
}

// --- Coins and coin attraction ---

void Car::AddCoin(int amount) { m_coinCount += amount; }

void Car::HitMagnet() {
  m_bMagnet = true;
  m_game.platform.world.SetCoinAttraction(m_object, true);
  m_magnetTimer = 0;
  PlaySound("voice_magnet");
}

void Car::LvItem_magnet() {
  LevelInfo& info = m_game.levelinfo;
  if (info.m_bLvItem_magnet || m_bGreedyHand) {
    info.m_bLvItem_magnet = false;
    HitMagnet();
    // This car flag, unlike the level's one-use flag of the same name, keeps UpdateMagnet from
    // timing the attraction out.
    m_bLvItem_magnet = true;
  } else {
    m_bMagnet = false;
    m_game.platform.world.SetCoinAttraction(m_object, false);
    m_bLvItem_magnet = false;
  }
}

void Car::UpdateMagnet(double t) {
  if (!m_bMagnet || m_bLvItem_magnet || m_bGreedyHand) return;
  m_magnetTimer += t;
  if (m_magnetTimer < m_magnetTimeLimit) return;
  m_bMagnet = false;
  m_game.platform.world.SetCoinAttraction(m_object, false);
}

// --- Missiles ---

bool Car::OnMissile() { return FireMissiles(6); }

bool Car::OnMissileLess() { return FireMissiles(m_game.platform.random.Chance(0.5) ? 3 : 4); }

bool Car::FireMissiles(int count) {
  const bool fired = m_game.platform.world.FireMissiles(m_object, count, kMissileModel);
  if (fired) {
    if (Hud* hud = GetHud()) hud->ShowItemEffect("missile");
  }
  return fired;
}

}  // namespace tarvik
