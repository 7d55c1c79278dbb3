#pragma once
// The level catalogue: shared level rows built once from the level tables, looked up by race
// type and index, by name "<type>_<index>" or by level order; the drop slots by level order; the
// layout registry of every traffic layout, checked once at start-up.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"
#include "traffic/layouts/layout_registry.h"
#include "traffic/layouts/startup_check.h"

namespace tarvik {

class Game;

// One level row. Shared, not copied: the catalogue, the race state and the endless scheduler hold
// the same object, so what one writes (fuel cost, the endless track) the others see.
struct LevelRow {
  std::string m_levelData;
  std::string m_name;
  int m_type = 0;
  int m_index = 0;
  int m_unlockCount = 0;
  double m_timeLimit = 0;
  double m_distLimit = 0;
  std::string m_task1;
  double m_task1_goal = 0;
  std::string m_task2;
  double m_task2_goal = 0;
  std::string m_task3;
  double m_task3_goal = 0;
  std::optional<std::string> m_task1_cn;
  std::optional<double> m_task1_goal_cn;
  std::optional<std::string> m_task2_cn;
  std::optional<double> m_task2_goal_cn;
  std::optional<std::string> m_task3_cn;
  std::optional<double> m_task3_goal_cn;
  std::optional<double> m_timeLimit_cn;
  double m_reward_teamExp = 0;
  double m_reward_baseGold = 0;
  double m_reward_Gold = 0;
  double m_vitality = 0;
  double m_relativeSpeed = 0;
  double m_aiAtkMult = 1;
  // Step number (from 0) -> event: a number (no event), an event text, or a list of alternatives.
  std::map<int, Value> event_track;
  int levelOrder = 0;

  // The event stored at a step; nullptr when the step holds none.
  const Value* GetEvent(int step) const;
  void SetEvent(int step, Value event) { event_track[step] = std::move(event); }

  // Task j (1 to 3) and its goal; an empty name and 0 outside 1 to 3.
  std::string_view GetTask(int j) const;
  double GetTaskGoal(int j) const;
};

// One item of a drop slot with its chance.
struct DropChance {
  std::string item;
  double chance = 0;
};
// A drop slot: its items in draw order.
using DropSlot = std::vector<DropChance>;
// The drop entry of one level: slot number (1 to 5) -> slot; a missing slot gives nothing.
using DropEntry = std::map<int, DropSlot>;

class LevelData {
 public:
  explicit LevelData(Game& game) : m_game(game) {}

  // Builds the catalogue once (the edition must be known: it decides the regional values).
  void Init();
  bool IsInited() const { return m_bInited; }

  // The row at position `index` of `type`; nullptr, with a log line, when there is none.
  std::shared_ptr<LevelRow> GetLevelData(int type, int index) const;
  // The same row without sharing it and without a log line, for lookups in bulk.
  const LevelRow* FindLevelData(int type, int index) const;
  // The row named "<type>_<index>"; nullptr, with a log line, when there is none.
  std::shared_ptr<LevelRow> GetLevelDataByName(std::string_view name) const;
  // The row of a level order (1 to 101); nullptr, with a log line, when there is none.
  std::shared_ptr<LevelRow> GetLevelDataByOrder(int levelOrder) const;
  // Number of levels of a type: 1 for the endless level, 10, 15, 25, 25, 25 for the chapters.
  int GetLevelCount(int type) const;
  // The highest career type present (5 once built).
  int GetCareerTypeCount() const;
  // Text id of a chapter's title, "career_title_<chapter>"; nothing, with a log line, outside 1 to 5.
  std::optional<std::string_view> GetCareerTitle(int type) const;
  // Stars that open a chapter: the unlock count of its first level (0 when it has none).
  int GetStarsUnlockMode(int chapter) const;
  // Stars earned over the career levels; asks the level record, which creates missing entries.
  int GetCurStars();
  bool IsLevelUnlocked(int type, int index);

  // The drop slots of a level order; nullptr when the level drops nothing (the endless level).
  const DropEntry* GetItemGrp(int levelOrder) const;

  // The layouts a row's data events name that the registry lacks; empty when the race has all
  // it plays (the endless row names none: the scheduler writes its layouts).
  std::vector<std::string> GetMissingLayouts(const LevelRow& row) const;
  // The layout a data event plays in this edition (the regional "cn" twin where there is one).
  std::shared_ptr<const Layout> GetLayoutForEvent(std::string_view event) const;
  // Every data event of the level rows and of the endless scheduler, with who names it.
  std::vector<LayoutReference> GetLayoutReferences() const;

  // level order -> row
  std::map<int, std::shared_ptr<LevelRow>> m_orgData;
  // race type -> its level orders ascending; position k (from 1) is the level with index k
  std::map<int, std::vector<int>> m_raceIndex;
  // level order -> drop slots
  std::map<int, DropEntry> m_itemGrp;
  // layout key -> traffic layout, from the four collections in their order
  LayoutRegistry m_traffic_data;
  // The full check of the layouts (every file parses, every cell reads, every named layout is
  // listed), each fault logged; its findings stay in m_layoutCheck. Not run at start-up: tests
  // and `tarvik layouts --check` run it.
  const LayoutCheck& CheckLayouts();
  LayoutCheck m_layoutCheck;

 private:
  void InitLayouts();

  Game& m_game;
  bool m_bInited = false;
};

}  // namespace tarvik
