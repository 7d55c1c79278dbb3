#include "core/records/record_item.h"

#include "game/game.h"

namespace tarvik {

void RecordItem::Save(Table&) {}
void RecordItem::Load(const Table&) {}
void RecordItem::Init() {}

}  // namespace tarvik
