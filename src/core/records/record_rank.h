#pragma once
// The current and the last ranked race.

#include "core/records/save_record.h"

namespace tarvik {

class RecordRank final : public SaveRecordModule {
 public:
  explicit RecordRank(Game& game) : SaveRecordModule(game, "record_rank") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
};

}  // namespace tarvik
