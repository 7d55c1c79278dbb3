/*
 * Builds the level catalogue and answers lookups on it. Init fills the layout registry, copies the
 * table rows into changeable LevelRow objects keyed by level order, applies the regional values,
 * and then fills the race index and the drop slots. A lookup by type and index goes through
 * m_raceIndex to a level order and from there to the row in m_orgData; a lookup by name is parsed
 * and then takes the same path. Before Init these maps are empty, so row lookups find nothing.
 */
#include "data/level_data.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/records/record_level.h"
#include "data/tables/exl_item_grp.h"
#include "data/tables/exl_level_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/traffic_collections.h"

namespace tarvik {

namespace {

// The unbroken run of level orders: the endless level and the 100 career levels.
constexpr int kLastLevelOrder = 101;

// Copies a table row into one that owns its texts and can be changed later. The levelOrder field
// stays 0 here; Init sets it while it walks the orders.
LevelRow MakeRow(const ExlLevelRow& r) {
  LevelRow row;
  row.m_levelData = r.m_levelData;
  row.m_name = r.m_name;
  row.m_type = r.m_type;
  row.m_index = r.m_index;
  row.m_unlockCount = r.m_unlockCount;
  row.m_timeLimit = r.m_timeLimit;
  row.m_distLimit = r.m_distLimit;
  row.m_task1 = r.m_task1;
  row.m_task1_goal = r.m_task1_goal;
  row.m_task2 = r.m_task2;
  row.m_task2_goal = r.m_task2_goal;
  row.m_task3 = r.m_task3;
  row.m_task3_goal = r.m_task3_goal;
  if (r.m_task1_cn) row.m_task1_cn = std::string(*r.m_task1_cn);
  row.m_task1_goal_cn = r.m_task1_goal_cn;
  if (r.m_task2_cn) row.m_task2_cn = std::string(*r.m_task2_cn);
  row.m_task2_goal_cn = r.m_task2_goal_cn;
  if (r.m_task3_cn) row.m_task3_cn = std::string(*r.m_task3_cn);
  row.m_task3_goal_cn = r.m_task3_goal_cn;
  row.m_timeLimit_cn = r.m_timeLimit_cn;
  row.m_reward_teamExp = r.m_reward_teamExp;
  row.m_reward_baseGold = r.m_reward_baseGold;
  row.m_reward_Gold = r.m_reward_Gold;
  row.m_vitality = r.m_vitality;
  row.m_relativeSpeed = r.m_relativeSpeed;
  row.m_aiAtkMult = r.m_aiAtkMult;
  for (std::size_t step = 0; step < r.event_track.size(); ++step) {
    // Empty cells are left out but the step numbers are kept: cells "a", "" and "b" give keys 0
    // and 2, and GetEvent(1) then returns nullptr.
    if (!r.event_track[step].empty()) row.event_track[static_cast<int>(step)] = Value(r.event_track[step]);
  }
  return row;
}

// Task j takes its regional replacement, when the row has one for it; true when it did.
bool ApplyRegional(std::string& task, double& goal, const std::optional<std::string>& task_cn,
                   const std::optional<double>& goal_cn) {
  // The replacement text decides for both values: a regional goal without a regional text is
  // ignored.
  if (!task_cn) return false;
  task = *task_cn;
  // A regional text without its own goal keeps the goal that the task already had.
  goal = goal_cn.value_or(goal);
  return true;
}

// Calls `fn` with each data event of a track step: the event itself, or each alternative of a list.
template <typename Fn>
void ForEachDataEvent(const Value& event, Fn&& fn) {
  auto visit = [&](const Value& v) {
    const std::string* text = v.AsString();
    // Values that are not text, and texts for which the registry derives no layout key, are passed
    // over in silence.
    if (text && LayoutRegistry::EventLayoutKey(*text)) fn(*text);
  };
  if (const Table* list = event.AsTable()) {
    for (const auto& [key, item] : *list) visit(item);
  } else {
    visit(event);
  }
}

// Accepts a text only if all of it is one whole number that fits an int. "12a" stops before the
// end and gives nothing, as do an empty text and a number out of range.
std::optional<int> ParseWhole(std::string_view text) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return n;
}

}  // namespace

const Value* LevelRow::GetEvent(int step) const {
  auto it = event_track.find(step);
  // The pointer leads into event_track. Adding other steps leaves it valid, while SetEvent on the
  // same step changes the value it points to.
  return it == event_track.end() ? nullptr : &it->second;
}

std::string_view LevelRow::GetTask(int j) const {
  switch (j) {
    case 1: return m_task1;
    case 2: return m_task2;
    case 3: return m_task3;
    default: return {};
  }
}

double LevelRow::GetTaskGoal(int j) const {
  switch (j) {
    case 1: return m_task1_goal;
    case 2: return m_task2_goal;
    case 3: return m_task3_goal;
    default: return 0;
  }
}

void LevelData::Init() {
  if (m_bInited) {
    m_game.Log("level_data:Init called twice; ignored");
    return;
  }
  m_bInited = true;

  const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  m_traffic_data.Build(library, LayoutCollections());

  for (const auto& table : ExlLevelTables()) {
    // Rows are keyed by level order, so a repeated order in a later table replaces the earlier
    // row.
    for (const ExlLevelRow& r : table) m_orgData[r.levelOrder] = std::make_shared<LevelRow>(MakeRow(r));
  }

  const bool regional = m_game.channel.m_bChinaViersion;
  // Walking the orders upwards is what makes each list in m_raceIndex ascending, and the index
  // lookups rely on that. The walk stops at the first gap: if order 40 were missing, the rows
  // after it would stay in m_orgData but get no race index entry, levelOrder or regional values.
  for (int order = 1; order <= kLastLevelOrder; ++order) {
    auto it = m_orgData.find(order);
    if (it == m_orgData.end()) {
      m_game.Log("level_data:Init: no level row for order " + NumberText(order));
      break;
    }
    LevelRow& row = *it->second;
    row.levelOrder = order;
    if (regional) {
      // One log line for each task replaced.
      const bool replaced[] = {
          ApplyRegional(row.m_task1, row.m_task1_goal, row.m_task1_cn, row.m_task1_goal_cn),
          ApplyRegional(row.m_task2, row.m_task2_goal, row.m_task2_cn, row.m_task2_goal_cn),
          ApplyRegional(row.m_task3, row.m_task3_goal, row.m_task3_cn, row.m_task3_goal_cn)};
      for (bool done : replaced) {
        if (done) m_game.Log("level_data:Init:chanaviersion:" + NumberText(order));
      }
      // The time limit has its own regional value and is replaced even when no task is.
      if (row.m_timeLimit_cn) row.m_timeLimit = *row.m_timeLimit_cn;
    }
    m_raceIndex[row.m_type].push_back(order);
  }

  for (const ExlItemGrpRow& r : exl_item_grp) {
    // The slot is created even if all its item cells are empty. Rows with the same order and slot
    // number append to one slot, so the table order becomes the draw order.
    DropSlot& slot = m_itemGrp[r.levelOrder][r.slot];
    for (const ExlDropChance& c : r.items) {
      if (!c.item.empty()) slot.push_back({std::string(c.item), c.chance});
    }
  }
}

// Needs Init to have run, because the files are compared with the registry built there. The result
// is a reference to m_layoutCheck, so a later call also changes what an earlier caller still
// holds.
const LayoutCheck& LevelData::CheckLayouts() {
  // Parses the files again: the check is for tests and `tarvik layouts --check`, not for every
  // start.
  const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  const auto references = GetLayoutReferences();
  m_layoutCheck = tarvik::CheckLayouts(library, m_traffic_data, references);
  for (const LayoutParseError& e : m_layoutCheck.parse_errors) m_game.Log("level_data: layout file refused: " + e.Text());
  for (const LayoutIssue& e : m_layoutCheck.errors) m_game.Log("level_data: layout fault: " + e.Text());
  if (!m_layoutCheck.not_authored.empty()) {
    // One line: the list shrinks as the layouts are written.
    std::string line = "level_data: " + NumberText(static_cast<double>(m_layoutCheck.not_authored.size())) +
                       " named layouts not authored yet:";
    for (const MissingLayout& m : m_layoutCheck.not_authored) line += " " + m.key;
    m_game.Log(line);
  }
  return m_layoutCheck;
}

// Repeats are kept on purpose of reporting: an event named at three steps is listed three times,
// each with the level that names it.
std::vector<LayoutReference> LevelData::GetLayoutReferences() const {
  std::vector<LayoutReference> out;
  for (const auto& [order, row] : m_orgData) {
    for (const auto& [step, event] : row->event_track) {
      ForEachDataEvent(event, [&](const std::string& text) { out.push_back({"level " + row->m_name, text}); });
    }
  }
  for (std::string_view key : EndlessSchedulerLayouts()) out.push_back({"the endless scheduler", std::string(key)});
  return out;
}

std::vector<std::string> LevelData::GetMissingLayouts(const LevelRow& row) const {
  std::vector<std::string> out;
  for (const auto& [step, event] : row.event_track) {
    ForEachDataEvent(event, [&](const std::string& text) {
      const auto key = LayoutRegistry::EventLayoutKey(text);
      // A key that is missing at two steps is added twice, so the size of the result is not a
      // count of distinct layouts.
      if (key && !m_traffic_data.Find(*key)) out.push_back(*key);
    });
  }
  return out;
}

std::shared_ptr<const Layout> LevelData::GetLayoutForEvent(std::string_view event) const {
  return m_traffic_data.GetForEvent(event, m_game.channel.m_bChinaViersion);
}

std::shared_ptr<LevelRow> LevelData::GetLevelData(int type, int index) const {
  auto it = m_raceIndex.find(type);
  if (it == m_raceIndex.end() || index < 1 || index > static_cast<int>(it->second.size())) {
    m_game.Log("level_data: can not find level:" + NumberText(type) + "_" + NumberText(index));
    return nullptr;
  }
  // The index counts from 1 and the list from 0. If a type's list held orders 12, 13 and 14, index
  // 3 would read position 2 and return the row of order 14.
  auto row = m_orgData.find(it->second[static_cast<std::size_t>(index - 1)]);
  return row == m_orgData.end() ? nullptr : row->second;
}

const LevelRow* LevelData::FindLevelData(int type, int index) const {
  auto it = m_raceIndex.find(type);
  if (it == m_raceIndex.end() || index < 1 || index > static_cast<int>(it->second.size())) return nullptr;
  auto row = m_orgData.find(it->second[static_cast<std::size_t>(index - 1)]);
  return row == m_orgData.end() ? nullptr : row->second.get();
}

std::shared_ptr<LevelRow> LevelData::GetLevelDataByName(std::string_view name) const {
  // Splits at the first underscore: "3_7" gives type 3 and index 7. A second underscore stays in
  // the right half and makes ParseWhole fail.
  const auto sep = name.find('_');
  if (sep != std::string_view::npos) {
    auto type = ParseWhole(name.substr(0, sep));
    auto index = ParseWhole(name.substr(sep + 1));
    // Only the canonical spelling names a level ("1_01" does not).
    if (type && index && NumberText(*type) + "_" + NumberText(*index) == name) return GetLevelData(*type, *index);
  }
  m_game.Log("level_data: can not find level:" + std::string(name));
  return nullptr;
}

std::shared_ptr<LevelRow> LevelData::GetLevelDataByOrder(int levelOrder) const {
  auto it = m_orgData.find(levelOrder);
  if (it == m_orgData.end()) {
    m_game.Log("level_data: can not find level order:" + NumberText(levelOrder));
    return nullptr;
  }
  return it->second;
}

int LevelData::GetLevelCount(int type) const {
  auto it = m_raceIndex.find(type);
  return it == m_raceIndex.end() ? 0 : static_cast<int>(it->second.size());
}

int LevelData::GetCareerTypeCount() const {
  // The map is sorted, so its last key is the highest type. Types 0 to 5 give 5, not 6; the lower
  // bound of 0 covers a map with only negative types.
  return m_raceIndex.empty() ? 0 : std::max(0, m_raceIndex.rbegin()->first);
}

std::optional<std::string_view> LevelData::GetCareerTitle(int type) const {
  const auto& titles = exl_simple_value_data.simple_value.career_title;
  if (type < 1 || type > static_cast<int>(titles.size())) {
    m_game.Log("level_data: no career title for type " + NumberText(type));
    return std::nullopt;
  }
  // Titles start at chapter 1, so type 1 reads element 0.
  return titles[static_cast<std::size_t>(type - 1)];
}

int LevelData::GetStarsUnlockMode(int chapter) const {
  // A chapter without a first level gives 0 and leaves the log line of GetLevelData.
  auto row = GetLevelData(chapter, 1);
  return row ? row->m_unlockCount : 0;
}

int LevelData::GetCurStars() { return m_game.record_level.GetAllLevelStars(); }

bool LevelData::IsLevelUnlocked(int type, int index) {
  auto row = GetLevelData(type, index);
  if (!row) return false;
  // Compares with the level's own unlock count, not with that of its chapter. For a count of 20,
  // 19 stars keep it locked and 20 open it.
  return GetCurStars() >= row->m_unlockCount;
}

const DropEntry* LevelData::GetItemGrp(int levelOrder) const {
  auto it = m_itemGrp.find(levelOrder);
  return it == m_itemGrp.end() ? nullptr : &it->second;
}

}  // namespace tarvik
