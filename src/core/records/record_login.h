#pragma once
// The nine-day sign-in and the treasure-draw bookkeeping.

#include "core/records/save_record.h"

namespace tarvik {

class RecordLogin final : public SaveRecordModule {
 public:
  explicit RecordLogin(Game& game) : SaveRecordModule(game, "record_login") {}

  void Save(Table& table) override;
  void Load(const Table& table) override;
  void Init();
  void CheckNewDay();
};

}  // namespace tarvik
