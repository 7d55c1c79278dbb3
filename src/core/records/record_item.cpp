#include "core/records/record_item.h"

#include "game/game.h"

namespace tarvik {

void RecordItem::Save(Table&) {}
void RecordItem::Load(const Table&) {}
void RecordItem::Init() {}
double RecordItem::GetCount(std::string_view) const { return 0; }
void RecordItem::AddItemCount(std::string_view, double) {}

}  // namespace tarvik
