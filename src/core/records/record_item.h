#pragma once
// The owned count of each item.

#include <string_view>

#include "core/records/save_record.h"

namespace tarvik {

class RecordItem final : public SaveRecordModule {
 public:
  explicit RecordItem(Game& game) : SaveRecordModule(game, "record_item") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
  void Init();
  double GetCount(std::string_view name) const;
  void AddItemCount(std::string_view name, double count);
};

}  // namespace tarvik
