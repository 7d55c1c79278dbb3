#include "core/records/record_level.h"

#include "game/game.h"

namespace tarvik {

void RecordLevel::Save(Table&) {}
void RecordLevel::Load(const Table&) {}

}  // namespace tarvik
