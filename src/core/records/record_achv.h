#pragma once
// The ten achievements with their counts and claimed steps.

#include <string_view>

#include "core/records/save_record.h"

namespace tarvik {

class RecordAchv final : public SaveRecordModule {
 public:
  explicit RecordAchv(Game& game) : SaveRecordModule(game, "record_achv") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
  void Init();
  void AddCount(std::string_view name, double count);
};

}  // namespace tarvik
