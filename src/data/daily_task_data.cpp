#include "data/daily_task_data.h"

#include "game/game.h"

namespace tarvik {

void DailyTaskData::Init() {}

}  // namespace tarvik
