/*
 * Serves the daily task table in two ways. Init regroups the rows into a nested map by slot and
 * chain place, which GetTaskName and GetChainLength read, while GetTaskRow and GetTaskData scan
 * the table itself by task key. The first two therefore find nothing until Init has run; the other
 * two do not depend on it.
 */
#include "data/daily_task_data.h"

#include "data/tables/exl_task_data.h"
#include "game/game.h"

namespace tarvik {

void DailyTaskData::Init() {
  taskNameList.clear();
  // If two rows share a slot and chain place, the later one overwrites the earlier.
  for (const ExlTaskRow& row : exl_task_data) taskNameList[row.m_pos][row.m_index] = row.m_text;
}

std::optional<std::string_view> DailyTaskData::GetTaskName(int pos, int index) const {
  auto slot = taskNameList.find(pos);
  if (slot == taskNameList.end()) return std::nullopt;
  auto task = slot->second.find(index);
  if (task == slot->second.end()) return std::nullopt;
  return task->second;
}

int DailyTaskData::GetChainLength(int pos) const {
  auto slot = taskNameList.find(pos);
  // This counts entries and is not the highest place: places 1 and 3 alone give 2.
  return slot == taskNameList.end() ? 0 : static_cast<int>(slot->second.size());
}

const ExlTaskRow* DailyTaskData::GetTaskRow(std::string_view name) const {
  for (const ExlTaskRow& row : exl_task_data) {
    if (row.m_text == name) return &row;
  }
  m_game.Log("error!!!daily_task_data: can not find task:" + std::string(name));
  return nullptr;
}

std::optional<Value> DailyTaskData::GetTaskData(std::string_view name, std::string_view column) const {
  const ExlTaskRow* row = GetTaskRow(name);
  if (!row) return std::nullopt;
  if (column == "m_text") return Value(row->m_text);
  if (column == "m_pos") return Value(row->m_pos);
  if (column == "m_index") return Value(row->m_index);
  if (column == "m_type") return Value(row->m_type);
  if (column == "m_condition") return Value(row->m_condition);
  if (column == "m_reward_type") return Value(row->m_reward_type);
  if (column == "m_reward_count") return Value(row->m_reward_count);
  m_game.Log("error!!!daily_task_data: can not find property:" + std::string(column));
  return std::nullopt;
}

}  // namespace tarvik
