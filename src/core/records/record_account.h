#pragma once
// The player's progress flags and counters; also stores the currency state.

#include <vector>

#include "core/records/save_record.h"

namespace tarvik {

class RecordAccount final : public SaveRecordModule {
 public:
  explicit RecordAccount(Game& game);

  // One "not bought" flag per double-crystal window of the price set.
  void Init();
  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;

  bool IsRate() const { return m_rate; }
  // The first time only: 5 crystals and a save.
  void Rate();

  int m_tutorial_step = 1;
  int m_unlock_level_step = 1;
  bool m_bUnlockMode_1 = false;
  bool m_bUnlockMode_2 = false;
  bool m_bUnlockMode_3 = false;
  bool m_bUnlockMode_4 = false;
  bool m_bUnlockMode_5 = false;
  int m_start_count = 0;
  double m_gameTotalTime = 0;
  std::vector<bool> m_bDoublecryIsBuy;
  bool m_bfuli = false;
  bool m_rate = false;
  bool m_facebook = false;
  bool m_twitter = false;
  bool m_share = false;
  bool m_isPaint = false;
  bool m_bTagEndlessGuide = false;
  bool m_bTagEvolveGuide = false;
  bool m_bTagRewardGuide = false;
  bool m_bTrial_911 = false;
  bool m_bTrial_f1 = false;
  bool m_bTrial_lamb = false;
  // Set once Init has run: until then no double-crystal window counts as open.
  bool m_bInited = false;

  // The bought flag of chapter 1 to 5; another chapter is logged and gets a flag that is never saved.
  bool& UnlockMode(int chapter);

 private:
  bool m_noChapter = false;
};

}  // namespace tarvik
