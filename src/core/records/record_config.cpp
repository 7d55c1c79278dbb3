#include "core/records/record_config.h"

#include "game/game.h"

namespace tarvik {

void RecordConfig::Save(Table&) {}
void RecordConfig::Load(const Table&) {}

}  // namespace tarvik
