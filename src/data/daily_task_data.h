#pragma once
// The daily task table indexed by slot and chain position.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/value.h"

namespace tarvik {

class Game;
struct ExlTaskRow;

class DailyTaskData {
 public:
  explicit DailyTaskData(Game& game) : m_game(game) {}

  // Builds `taskNameList` from every row's slot and chain place.
  void Init();
  // The task key at slot `pos`, chain place `index`; nothing when there is none.
  std::optional<std::string_view> GetTaskName(int pos, int index) const;
  // The number of tasks in the chain of slot `pos` (0 for a slot that has none).
  int GetChainLength(int pos) const;
  // The named task's row; nullptr, with a log line, when there is none.
  const ExlTaskRow* GetTaskRow(std::string_view name) const;
  // One column of the named task's row; nothing, with a log line, for an unknown task or column.
  std::optional<Value> GetTaskData(std::string_view name, std::string_view column) const;

  // slot -> chain place -> task key (views into the static table, so they never dangle)
  std::map<int, std::map<int, std::string_view>> taskNameList;

 private:
  Game& m_game;
};

}  // namespace tarvik
