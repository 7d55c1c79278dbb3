#include "core/records/record_login.h"

#include "game/game.h"

namespace tarvik {

void RecordLogin::Save(Table&) {}
void RecordLogin::Load(const Table&) {}
void RecordLogin::Init() {}
void RecordLogin::CheckNewDay() {}

}  // namespace tarvik
