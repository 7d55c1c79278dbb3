#pragma once
// The nine-day sign-in and the treasure-draw bookkeeping.

#include <array>
#include <span>

#include "common/system_time.h"
#include "core/records/save_record.h"
#include "data/tables/exl_login_reward_data.h"

namespace tarvik {

class RecordLogin final : public SaveRecordModule {
 public:
  static constexpr int kDays = 9;

  explicit RecordLogin(Game& game) : SaveRecordModule(game, "record_login") {}

  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;
  // The detection stamp is now; counters 0, flags false.
  void Init();
  // At start-up after loading: opens the next sign-in day on a new calendar day.
  void CheckNewDay();
  // Day `login_step` + 1 is unclaimed and open.
  bool CheckLoginFlag() const;

  // The reward of day 1 to 9; nullptr for any other day.
  const LoginData* GetLoginData(int day) const;
  // Day 1 to 9 claimed; false for any other day.
  bool IsDayClaimed(int day) const;

  std::span<const ExlLoginRewardRow> login_data{exl_login_reward_data};
  int login_step = 0;
  // Index day - 1.
  std::array<bool, kDays> login_getflag{};
  SystemTime m_savetime;
  bool m_isnewday = false;

  // Treasure-draw state, held for the treasure page; index n - 1 holds entry n.
  std::array<double, 4> m_luckstep{};
  std::array<bool, 9> m_goldoneflag{};
  std::array<bool, 6> m_crystaloneflag{};
  std::array<bool, 10> m_goldtenflag{};
  std::array<bool, 10> m_crystaltenflag{};
  std::array<bool, 8> m_goldtenvip0{};
};

}  // namespace tarvik
