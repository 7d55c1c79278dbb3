#pragma once
// `airplane`: the script of the boss aircraft's unit. It flies the approach and the reposition,
// fires missiles at the lanes in three phases of rising density with firing breaks between, and
// leaves.

#include <array>

#include "platform/entity_id.h"
#include "platform/world.h"

namespace tarvik {

class Game;

class Airplane final : public platform::EntityScript {
 public:
  static constexpr std::string_view kModule = "airplane";
  using LaneOrder = std::array<int, 3>;  // lanes 1 to 3 (lane v is track v - 2)

  explicit Airplane(Game& game) : m_game(game) {}

  void Init(platform::EntityId self) override;
  void Update(double t) override;
  bool OnFireMissile(platform::EntityId missile, platform::EntityId target) override;

  // The phase counts, intervals and chances from a difficulty 0 to 1 (clamped).
  void SetDifficulty(double ratio);
  void SetStep(int step) {
    m_step = step;
    m_timer = 0;
  }
  // A 3 s firing break (a missile hit restarts it).
  void Break() {
    m_bBreaking = true;
    m_breakTimer = 0;
  }
  void Pause(bool paused);
  void Remove();

  // Missiles the HUD still shows.
  int MissilesLeft() const { return m_missileTotolCount - (m_step1_count + m_step2_count + m_step3_count); }

  int m_step = -1;
  double m_timer = 0;
  double m_hover_time1 = 7, m_hover_time2 = 4, m_leave_time = 6;
  double m_dist_1 = -6, m_dist_2 = -10, m_dist_3 = -50;
  double m_height_1 = 18, m_height_2 = 3.8, m_height_3 = 10, m_height_4 = 50;
  std::array<double, 3> m_interval{};
  double m_step3_interval = 0;
  int m_step1_MAX = 0, m_step2_MAX = 0, m_step3_MAX = 0;
  int m_step1_count = 0, m_step2_count = 0, m_step3_count = 0;
  int m_step2_cycle = 0;
  int m_step3_missle_chain = 3;
  double m_step1_specialChance = 0, m_step2_specialChance = 0, m_step3_specialChance = 0;
  int m_step1_specialCount = 0, m_step2_specialCount = 0, m_step3_specialCount = 0;
  int m_missileTotolCount = 0;
  LaneOrder m_reorder_track{1, 2, 3};
  int m_lastTrack = 0;
  bool m_pause = false;
  bool m_bBreaking = false;
  double m_breakTimer = 0;
  double m_breakDur = 3;
  bool m_bAttackOver = false;

 private:
  void Place(double dist, double height);
  void Shoot(double delay, int lane);
  int PlayerLane() const;
  int OtherLane(int lane);
  void ReorderTrackList();
  void RefreshHudInfo();
  void Step1(double t);
  void Step2(double t);
  void Step3(double t);

  Game& m_game;
  platform::EntityId m_self;
  std::array<LaneOrder, 60> m_randTrackList{};
};

void RegisterAircraftScript(Game& game);

}  // namespace tarvik
