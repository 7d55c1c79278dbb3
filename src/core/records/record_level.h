#pragma once
// Per-level progress, the preselected level and the chapter rewards.

#include "core/records/save_record.h"

namespace tarvik {

class RecordLevel final : public SaveRecordModule {
 public:
  explicit RecordLevel(Game& game) : SaveRecordModule(game, "record_level") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
};

}  // namespace tarvik
