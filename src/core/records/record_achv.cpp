#include "core/records/record_achv.h"

#include "game/game.h"

namespace tarvik {

void RecordAchv::Save(Table&) {}
void RecordAchv::Load(const Table&) {}
void RecordAchv::Init() {}
void RecordAchv::AddCount(std::string_view, double) {}

}  // namespace tarvik
