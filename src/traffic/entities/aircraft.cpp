#include "traffic/entities/aircraft.h"

#include <algorithm>
#include <cmath>

#include "common/math_utils.h"
#include "common/script_utils.h"
#include "core/audio.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/race/faces/hud.h"
#include "traffic/ai_manager.h"
#include "traffic/helicopter_manager.h"

namespace tarvik {

namespace {

// Ten copies of each of the six orders of the lanes 1, 2, 3.
std::array<Airplane::LaneOrder, 60> RandTrackList() {
  std::array<Airplane::LaneOrder, 60> list{};
  Airplane::LaneOrder order{1, 2, 3};
  std::size_t i = 0;
  do {
    for (int k = 0; k < 10; ++k) list[i++] = order;
  } while (std::next_permutation(order.begin(), order.end()));
  return list;
}

}  // namespace

void RegisterAircraftScript(Game& game) {
  game.platform.world.RegisterScript(Airplane::kModule, [&game] { return std::make_unique<Airplane>(game); });
}

void Airplane::Init(platform::EntityId self) {
  m_self = self;
  m_randTrackList = RandTrackList();
  platform::World& world = m_game.platform.world;
  world.PlaceRelative(self, -15, 3.8);
  world.PlayAnimation(self, "airplane");
  m_hover_time1 = 7;
  m_hover_time2 = 4;
  m_leave_time = 6;
  m_step = -1;
  m_timer = 0;
  m_step1_count = m_step2_count = m_step3_count = 0;
  m_step2_cycle = 0;
  m_step3_missle_chain = 3;
  const HelicopterManager* manager = m_game.levelinfo.m_helicopter_manager.get();
  SetDifficulty(manager ? manager->m_dif : 0);
  // New traffic waits until the aircraft is gone and the road ahead is clear, so a layout that
  // ends on its boss row does not end the race before the fight.
  if (AiManager* spawner = m_game.levelinfo.m_aiManager.get()) {
    spawner->WaitForClear();
  } else {
    m_game.Log("airplane: no traffic spawner in the race; no traffic to hold back");
  }
  m_pause = false;
  m_bAttackOver = false;
  if (auto file = m_game.audio.GetSoundFile("helicopter_loop")) world.SetEngineSound(self, *file);
  world.SetSpeedRange(self, 40, 60);
  world.Start(self);
}

void Airplane::SetDifficulty(double ratio) {
  const double r = std::clamp(ratio, 0.0, 1.0);
  m_interval = {Lerp(r, 3, 1), Lerp(r, 1.5, 0.8), Lerp(r, 1, 0.6)};
  m_step3_interval = Lerp(r, 0.8, 0.25);
  m_step1_MAX = 5 + static_cast<int>(std::floor(Lerp(r, 5, 0)));
  m_step2_MAX = 5 + static_cast<int>(std::floor(Lerp(r, 0, 5)));
  m_step3_MAX = 5 + static_cast<int>(std::floor(Lerp(r, 0, 10)));
  m_step3_missle_chain = 2 + static_cast<int>(std::floor(Lerp(r, 1, 4)));
  m_step1_specialChance = Lerp(r, 0.1, 0.2);
  m_step2_specialChance = Lerp(r, 0.1, 0.4);
  m_step3_specialChance = Lerp(r, -0.1, 0.6);
  const int specialFree = static_cast<int>(std::floor(Lerp(r, 4, 1)));
  m_step1_specialCount = m_step2_specialCount = m_step3_specialCount = specialFree;
  m_missileTotolCount = m_step1_MAX + m_step2_MAX + m_step3_MAX;
  RefreshHudInfo();
}

void Airplane::RefreshHudInfo() {
  if (Hud* hud = m_game.levelinfo.m_hud) hud->ShowMissile(MissilesLeft());
}

void Airplane::Place(double dist, double height) { m_game.platform.world.PlaceRelative(m_self, dist, height); }

void Airplane::Shoot(double delay, int lane) { m_game.platform.world.FireMissileAtLane(m_self, delay, lane); }

int Airplane::PlayerLane() const {
  const platform::EntityId player = m_game.levelinfo.m_player;
  return player ? m_game.platform.world.Lane(player) : 0;
}

int Airplane::OtherLane(int lane) {
  int other = lane;
  while (other == lane) other = m_game.utils.RandomInt(1, 3) - 2;
  return other;
}

void Airplane::ReorderTrackList() {
  for (std::size_t i = m_randTrackList.size() - 1; i > 0; --i) {
    std::swap(m_randTrackList[i], m_randTrackList[static_cast<std::size_t>(m_game.utils.RandomInt(0, static_cast<int>(i)))]);
  }
  auto draw = [&] { return m_randTrackList[static_cast<std::size_t>(m_game.utils.RandomInt(1, 60) - 1)]; };
  LaneOrder order = draw();
  while (order[2] == m_lastTrack) order = draw();
  m_reorder_track = order;
  m_lastTrack = order[2];
}

void Airplane::Update(double t) {
  if (!m_game.levelinfo.IsRaceGoing() || m_pause) return;
  if (m_bBreaking) {
    m_breakTimer += t;
    if (m_breakTimer > m_breakDur) {
      m_bBreaking = false;
      m_breakTimer = 0;
    }
    return;
  }
  switch (m_step) {
    case -1: {
      const double ratio = m_timer / m_hover_time1;
      Place(Lerp(ratio, m_dist_1, m_dist_2), Lerp(ratio, m_height_1, m_height_2));
      m_timer += t;
      if (m_timer >= m_hover_time1) SetStep(0);
      break;
    }
    case 0: {
      const double ratio = m_timer / m_hover_time2;
      Place(Lerp(ratio, m_dist_2, m_dist_3), Lerp(ratio, m_height_2, m_height_3));
      m_timer += t;
      if (m_timer >= m_hover_time2) SetStep(1);
      break;
    }
    case 1: Step1(t); break;
    case 2: Step2(t); break;
    case 3: Step3(t); break;
    case 4: {
      const double ratio = m_timer / m_leave_time;
      Place(m_dist_3, Lerp(ratio, m_height_3, m_height_4));
      m_timer += t;
      if (m_timer >= m_leave_time) SetStep(5);
      break;
    }
    default: break;
  }
}

void Airplane::Step1(double t) {
  m_timer += t;
  if (m_timer <= m_interval[0]) return;
  m_timer = 0;
  const int player = PlayerLane();
  int lane = player;
  if (m_step1_count >= m_step1_specialCount && m_game.utils.RandChance(m_step1_specialChance)) lane = OtherLane(player);
  Shoot(0, lane);
  ++m_step1_count;
  RefreshHudInfo();
  if (m_step1_count >= m_step1_MAX) {
    SetStep(2);
    Break();
  }
}

void Airplane::Step2(double t) {
  m_timer += t;
  if (m_timer <= m_interval[1]) return;
  m_timer = 0;
  m_step2_cycle = m_step2_cycle % 3 + 1;
  if (m_step2_cycle == 1) ReorderTrackList();
  int lane = m_reorder_track[static_cast<std::size_t>(m_step2_cycle - 1)] - 2;
  if (m_step2_count >= m_step2_specialCount && m_game.utils.RandChance(m_step2_specialChance)) lane = PlayerLane();
  Shoot(0, lane);
  ++m_step2_count;
  RefreshHudInfo();
  if (m_step2_count >= m_step2_MAX) {
    SetStep(3);
    Break();
  }
}

// Salvos go on past the last one counted, until the graph sends HelicopterLeave; the HUD's count
// then falls below 0 and shows no icon.
void Airplane::Step3(double t) {
  m_timer += t;
  if (m_timer <= m_interval[2] + m_step3_interval * (m_step3_missle_chain - 1)) return;
  m_timer = 0;
  double delay = 0;
  bool special = false;
  for (int i = 1; i <= m_step3_missle_chain; ++i) {
    if (i % 3 == 1) {
      ReorderTrackList();
    } else if (!special && m_step3_count >= m_step3_specialCount &&
               m_game.utils.RandChance(std::clamp(m_step3_specialChance, 0.0, 1.0))) {
      // This missile leaves together with the one before it.
      special = true;
      delay -= m_step3_interval;
    }
    Shoot(delay, m_reorder_track[static_cast<std::size_t>(i % 3)] - 2);
    delay += m_step3_interval;
  }
  ++m_step3_count;
  RefreshHudInfo();
  if (m_step3_count >= m_step3_MAX && !m_bAttackOver) {
    m_bAttackOver = true;
    if (HelicopterManager* manager = m_game.levelinfo.m_helicopter_manager.get()) manager->AttackOver();
  }
}

bool Airplane::OnFireMissile(platform::EntityId, platform::EntityId) {
  m_game.audio.PlaySound("rocket_fly", false);
  return true;
}

void Airplane::Pause(bool paused) {
  m_pause = paused;
  m_game.platform.world.Pause(m_self, paused);
}

void Airplane::Remove() {
  platform::World& world = m_game.platform.world;
  world.Stop(m_self);
  if (m_game.levelinfo.m_helicopter == m_self) m_game.levelinfo.m_helicopter = {};
  world.Remove(m_self);
}

}  // namespace tarvik
