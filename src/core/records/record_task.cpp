#include "core/records/record_task.h"

#include "game/game.h"

namespace tarvik {

void RecordTask::Save(Table&) {}
void RecordTask::Load(const Table&) {}
void RecordTask::Init() {}

}  // namespace tarvik
