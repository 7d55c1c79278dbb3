#include "core/records/record_car.h"

#include "game/game.h"

namespace tarvik {

void RecordCar::Init() {}
void RecordCar::Save(Table&) {}
void RecordCar::Load(const Table&) {}
CarRecord* RecordCar::GetRecordByIndex(int) { return nullptr; }
void RecordCar::UnlockCar(std::string_view) {}

}  // namespace tarvik
