#pragma once
// The player's settings: sound, music and race camera.

#include "core/records/save_record.h"

namespace tarvik {

class RecordConfig final : public SaveRecordModule {
 public:
  explicit RecordConfig(Game& game) : SaveRecordModule(game, "record_config") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
};

}  // namespace tarvik
