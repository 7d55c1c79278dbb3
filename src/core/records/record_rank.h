#pragma once
// The current and the last ranked race.

#include <string>

#include "core/records/save_record.h"

namespace tarvik {

class RecordRank final : public SaveRecordModule {
 public:
  explicit RecordRank(Game& game) : SaveRecordModule(game, "record_rank") {}

  void SaveKeys(Table& table) override;
  // Takes back only the twelve keys of this record; other keys and values of the wrong kind are
  // logged and ignored.
  void LoadKeys(const Table& table) override;

  std::string m_curracename;
  double m_curracescore = 0;
  int m_currank = 0;
  std::string m_curRewardType;   // "_"-joined reward kind of each tier
  std::string m_curRewardCount;  // "_"-joined amount of each tier
  std::string m_curRewardPos;    // "_"-joined rank limit of each tier
  double m_lastracescore = 0;
  int m_lastrank = 0;
  std::string m_lastRewardType;
  std::string m_lastRewardCount;
  std::string m_lastRewardPos;
  bool m_lastRewardFlag = false;  // the last race's reward was taken
};

}  // namespace tarvik
