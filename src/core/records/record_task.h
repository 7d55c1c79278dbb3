#pragma once
// The five daily task slots and the last rewarded video.

#include <optional>

#include "common/system_time.h"
#include "core/records/save_record.h"

namespace tarvik {

class RecordTask final : public SaveRecordModule {
 public:
  explicit RecordTask(Game& game) : SaveRecordModule(game, "record_task") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
  void Init();

  std::optional<SystemTime> m_lastwatchvideotime;
};

}  // namespace tarvik
