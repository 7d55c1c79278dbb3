#pragma once
// The player's cars: ownership, part levels and experience, score bonus, paint; the car team,
// whose level raises the fuel cap; the fixed presets of the trial cars.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/save_record.h"

namespace tarvik {

struct ExlCarRow;

struct CarRecord {
  std::string name;  // car key
  bool unlock = false;
  int lv_engine = 0;
  int lv_body = 0;
  int lv_nos = 0;
  double exp_engine = 0;
  double exp_body = 0;
  double exp_nos = 0;
  std::optional<double> point;  // absent on trial presets
  // Red, green, blue 0 to 1 and the brightness factor; absent on trial presets.
  std::optional<std::array<double, 4>> color;
  int paint = 0;  // 0 plain colour, 1 to 3 that painting
  bool paint1 = false;
  bool paint2 = false;
  bool paint3 = false;
};

class RecordCar final : public SaveRecordModule {
 public:
  explicit RecordCar(Game& game);

  // One entry per catalogue car at its start values; once, after the catalogue's Init.
  void Init();
  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;

  // The entry of a car (its trial preset while that car is driven on a trial); nothing, with
  // a log line, when there is none.
  CarRecord* GetRecordByName(std::string_view name);
  // The record of the car at a catalogue index; nothing when no car has that index.
  CarRecord* GetRecordByIndex(int index);
  // Sets the unlock flag and counts the car for the "A_CAR_COUNT" achievement; no save.
  void UnlockCar(std::string_view key);
  bool IsUnlockCar(std::string_view name);
  // Adds car team experience and updates the team level and the fuel cap.
  void AddCarTeamExp(double exp);

  // The car team level reached with `exp` experience: the number of thresholds reached.
  static int TeamLevelOf(double exp);

  std::vector<CarRecord> m_cars;  // built once by Init; entries never move afterwards
  double m_sl_carTeamExp = 0;
  int m_sl_carTeamLevel = 0;
  int ver = 1;
  std::map<std::string, CarRecord, std::less<>> m_trailCar;

 private:
  CarRecord* FindOwnEntry(std::string_view name);
  // The fuel cap: the base cap plus `team_bonus` (the team level after a load, one less after a
  // race).
  void SetMaxVitality(int team_bonus);
  // Brings a loaded entry back to levels the car can go on from (see the definition).
  void ConvertOlderLayout(CarRecord& car, const ExlCarRow& row);
  bool KeepLevelsPlayable(CarRecord& car, const ExlCarRow& row);
  void KeepExpBelowNeed(CarRecord& car, const ExlCarRow& row);
  // A stored value that the load changed: the log line "record_car:<what>", and the record store
  // keeps a copy of the save before it is next written.
  void ReportLoad(const std::string& what);

  bool m_bInited = false;
};

}  // namespace tarvik
