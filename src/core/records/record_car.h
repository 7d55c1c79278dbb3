#pragma once
// The player's cars: ownership, part levels and experience, paint; the car team.

#include <map>
#include <string>
#include <string_view>

#include "core/records/save_record.h"

namespace tarvik {

struct CarRecord {
  bool unlock = false;
};

class RecordCar final : public SaveRecordModule {
 public:
  explicit RecordCar(Game& game) : SaveRecordModule(game, "record_car") {}

  void Init();
  void Save(Table& table) override;
  void Load(const Table& table) override;

  // The record of the car at a catalogue index; nothing when no car has that index.
  CarRecord* GetRecordByIndex(int index);
  // Sets the unlock flag and counts the car for the "A_CAR_COUNT" achievement; no save.
  void UnlockCar(std::string_view key);
};

}  // namespace tarvik
