#include "core/records/record_rank.h"

#include "game/game.h"

namespace tarvik {

void RecordRank::Save(Table&) {}
void RecordRank::Load(const Table&) {}

}  // namespace tarvik
