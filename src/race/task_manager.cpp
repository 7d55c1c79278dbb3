/*
 * Turns race events into optional counters, one slot per catalogue row, and derives the score, the
 * three task flags, the task texts and the result rows from them. AddCount, AddTime, Reset and
 * ResetChainTask change a slot and then re-evaluate the tasks; TimeOver only scores a run that has
 * ended. GetTotalScore walks the slots, stores each positive row score for GetScore and writes the
 * sum back as the counter R_SCORE, so both are as fresh as its last call. Chain, flight and boss
 * scores are kept beside the counters because a plain count or sum cannot reproduce them. Init
 * must run before each race, or the last race's values carry over.
 */
#include "race/task_manager.h"

#include <cmath>

#include "common/number_text.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {

// The result rows come out in catalogue order, so the catalogue must stand in index order.
constexpr bool CatalogueInIndexOrder() {
  for (int i = 0; i < kTaskCount; ++i) {
    if (task_data[static_cast<std::size_t>(i)].index != i + 1) return false;
  }
  return true;
}
static_assert(CatalogueInIndexOrder());

// Looked up at compile time, so the special cases below compare slot numbers instead of names. A
// name missing from the catalogue would become -1 here and its special case would never match.
constexpr int kOvertakeChain = TaskDataSlot("R_OVERTAKE_CHAIN");
constexpr int kHitChain = TaskDataSlot("R_HIT_CHAIN");
constexpr int kFlyTime = TaskDataSlot("R_FLY_TIME");
constexpr int kNosTime = TaskDataSlot("R_NOS_TIME");
constexpr int kBossCount = TaskDataSlot("R_BOSS_COUNT");
constexpr int kScore = TaskDataSlot("R_SCORE");

const TaskDataRow& Row(int slot) { return task_data[static_cast<std::size_t>(slot)]; }

// Runs shorter than this end without score, pop-up or nitro.
constexpr double kShortestRun = 0.2;

}  // namespace

void TaskManager::Init() {
  m_taskList.fill(std::nullopt);
  m_chain_bonus_score.fill(0);
  m_score_list.fill(std::nullopt);
  m_orderList.clear();
  m_bTesting = false;
  m_overtake_chain_max = 0;
  m_overtake_chain_score = 0;
  m_hit_chain_max = 0;
  m_hit_chain_score = 0;
  m_flyTimeScore = 0;
  m_bossScore = 0;
}

// The logging lookup, for callers where an unknown name is a mistake. Queries that may meet such a
// name in normal use, like GetTaskValue and CheckLevelTask, call TaskDataSlot directly and stay
// quiet.
int TaskManager::SlotOf(std::string_view name, std::string_view op) const {
  const int slot = TaskDataSlot(name);
  if (slot < 0) m_game.Log("task_manager:" + std::string(op) + ": no race counter " + std::string(name));
  return slot;
}

bool TaskManager::IsRaceGoing() const { return m_game.levelinfo.IsRaceGoing(); }
Hud* TaskManager::GetHud() const { return m_game.levelinfo.m_hud; }
PlayerCar* TaskManager::GetCar() const { return m_game.levelinfo.GetPlayerClass(); }

void TaskManager::GiveNos(double amount) const {
  if (PlayerCar* car = GetCar()) car->AddNos(amount, false);
}

// A car without the stat scores at factor 1; a stat of 0.2 gives 1.2.
double TaskManager::CarFactor() const {
  const std::optional<double> point = m_game.car_data.GetCurCarData("point", m_game.levelinfo.m_type);
  return (point ? *point : 0) + 1;
}

// Counts first, then shows the pop-up, gives nitro and checks the tasks. `points` replaces the
// row's points in the pop-up only: the total works from the counter and the row, or for
// R_BOSS_COUNT from m_bossScore.
void TaskManager::AddCount(std::string_view name, std::optional<int> chain, std::optional<double> points) {
  if (!IsRaceGoing()) return;
  const int slot = SlotOf(name, "AddCount");
  if (slot < 0) return;
  const TaskDataRow& row = Row(slot);
  std::optional<double>& counter = m_taskList[static_cast<std::size_t>(slot)];
  counter = counter.value_or(0) + 1;

  const double f = CarFactor();
  double base = points ? *points : row.point;
  double bonus = 0;
  if (chain) {
    // The first event of a chain earns no bonus. The fourth R_OVERTAKE_COUNT in a chain with
    // factor 1.2 gives 3 * 3 * 1.2 = 10.8, so the pop-up shows floor(40.8 * 1.2) = 48.
    bonus = row.chainDif * (*chain - 1) * f;
    base += bonus;
  }
  // The chain part is scaled by the car factor here and again in the total.
  const double shown = std::floor(base * f);
  // Collected per slot because the counter holds only the number of events, not how long their
  // chains were.
  if (row.chainDif > 0) m_chain_bonus_score[static_cast<std::size_t>(slot)] += bonus;
  if (row.bShowInfo) {
    if (Hud* hud = GetHud()) {
      hud->ShowAchv(row.name);
      hud->ShowAddedScore(row.name, shown);
    }
  }
  GiveNos(row.nos);
  CheckLevelTask();
}

void TaskManager::AddTime(std::string_view name, double seconds) {
  if (!IsRaceGoing()) return;
  const int slot = SlotOf(name, "AddTime");
  if (slot < 0) return;
  std::optional<double>& counter = m_taskList[static_cast<std::size_t>(slot)];
  counter = counter.value_or(0) + seconds;
  CheckLevelTask();
}

// Works without the race-going test of AddTime, so a run that ends after the race has stopped
// still gets its score. The seconds themselves must have been added through AddTime.
void TaskManager::TimeOver(std::string_view name, double seconds) {
  if (seconds < kShortestRun) return;
  const int slot = SlotOf(name, "TimeOver");
  if (slot < 0) return;
  Hud* hud = GetHud();
  double score = 0;
  if (slot == kFlyTime) {
    if (hud) hud->TaskTimerOver2();
    // Flight nitro grows with the car's m_rushTimer, not with the length of this run.
    if (PlayerCar* car = GetCar()) car->AddNos(Row(slot).nos * car->m_rushTimer, false);
    // The curve favours long flights: one of 2 seconds gives floor(50 * 3.48) = 174, two of 1
    // second give 50 each. The sum is therefore kept per flight and cannot be computed from the
    // total time. The 50 stands here by itself; changing the row's points changes the result row
    // but not this score.
    score = std::floor(50 * std::pow(seconds, 1.8));
    m_flyTimeScore += score;
  } else {
    if (slot == kNosTime && hud) hud->TaskTimerOver();
    // Only shown, not stored: the total computes these points from the counter itself.
    score = std::floor(Row(slot).point * seconds);
  }
  // End-of-run pop-ups are not scaled by the car factor.
  if (hud) hud->ShowAddedScore(Row(slot).name, score);
}

void TaskManager::Reset(std::string_view name, std::optional<double> value) {
  if (!IsRaceGoing()) return;
  const int slot = SlotOf(name, "Reset");
  if (slot < 0) return;
  m_taskList[static_cast<std::size_t>(slot)] = value;
  CheckLevelTask();
  // Computed after the counter is set, so the HUD jumps to a score that already includes the
  // change.
  const double total = GetTotalScore();
  if (Hud* hud = GetHud()) hud->ResetScore(total);
}

void TaskManager::ResetChainTask(std::string_view name, int count) {
  const int slot = SlotOf(name, "ResetChainTask");
  if (slot < 0) return;
  std::optional<double>& counter = m_taskList[static_cast<std::size_t>(slot)];
  // Keeps the maximum: with 5 stored, a chain of 3 leaves 5 and a chain of 7 makes it 7. The nitro
  // below is given either way.
  if (!counter || *counter < count) counter = count;
  CheckLevelTask();
  GiveNos(Row(slot).nos);
}

void TaskManager::EscapePolice(double points) { Escape(points); }
void TaskManager::EscapeHeli(double points) { Escape(points); }

void TaskManager::Escape(double points) {
  // The counter only while the race is going; the boss score also during game over.
  AddCount("R_BOSS_COUNT", std::nullopt, points);
  // Summed because escapes can differ in worth, which the count alone cannot tell.
  m_bossScore += points;
}

std::optional<double> TaskManager::GetTaskValue(std::string_view name) const {
  const int slot = TaskDataSlot(name);
  if (slot < 0) return std::nullopt;
  return m_taskList[static_cast<std::size_t>(slot)];
}

// Points of one counter before the chain bonus and the car factor. R_SCORE has 0 points in the
// catalogue, so the total written into its slot does not feed into the next total.
double TaskManager::Points(int slot, double v) {
  const TaskDataRow& row = Row(slot);
  if (row.data_type == DATA_TYPE_BOOL) return v != 0 ? row.point : 0;
  if (slot == kOvertakeChain) {
    // The chain score is recomputed only for a new longest chain and otherwise reused. A chain of
    // 10 gives floor(200 + 63.09) = 263.
    if (v > m_overtake_chain_max) {
      m_overtake_chain_max = v;
      m_overtake_chain_score = std::floor(20 * v + std::pow(v, 1.8));
    }
    return m_overtake_chain_score;
  }
  if (slot == kHitChain) {
    if (v > m_hit_chain_max) {
      m_hit_chain_max = v;
      // A chain of 4 gives 200 + 16 = 216.
      m_hit_chain_score = std::floor(50 * v + v * v);
    }
    return m_hit_chain_score;
  }
  if (slot == kFlyTime) return m_flyTimeScore;
  if (slot == kBossCount) return m_bossScore;
  return v * row.point;
}

// Not a plain query: it updates the chain maxima, the score list and the R_SCORE counter.
double TaskManager::GetTotalScore(bool bLog) {
  const double f = CarFactor();
  double total = 0;
  for (int slot = 0; slot < kTaskCount; ++slot) {
    const std::optional<double>& v = m_taskList[static_cast<std::size_t>(slot)];
    if (!v) continue;
    double s = Points(slot, *v);
    if (Row(slot).chainDif > 0) s += m_chain_bonus_score[static_cast<std::size_t>(slot)];
    // Each row is rounded down before it is summed, so the total equals the sum of the row scores.
    // Four overtakes with 10.8 of bonus at factor 1.2 give floor(130.8 * 1.2) = 156.
    s = std::floor(s * f);
    total += s;
    if (s > 0) m_score_list[static_cast<std::size_t>(slot)] = s;
    if (bLog) m_game.Log(std::string(Row(slot).name) + ": " + NumberText(*v) + "  score: " + NumberText(s));
  }
  // This makes R_SCORE present, so it appears among the result rows. The tasks are not checked
  // here; a score task sees the new total at the next check.
  m_taskList[static_cast<std::size_t>(kScore)] = total;
  if (bLog) m_game.Log("total score: " + NumberText(total));
  return total;
}

std::optional<double> TaskManager::GetScore(std::string_view name) const {
  const int slot = TaskDataSlot(name);
  if (slot < 0) return std::nullopt;
  return m_score_list[static_cast<std::size_t>(slot)];
}

// Refills and returns one member list, so the reference shows new contents after the next call and
// is empty after Init.
const std::vector<OrderData>& TaskManager::GetOrdedList() {
  m_orderList.clear();
  for (int slot = 0; slot < kTaskCount; ++slot) {
    const std::optional<double>& v = m_taskList[static_cast<std::size_t>(slot)];
    if (!v) continue;
    const TaskDataRow& row = Row(slot);
    OrderData data{.name = row.name, .type = row.data_type, .value = *v, .point = 0, .valueString = std::nullopt};
    // Plain row points, without car factor, chain bonus or the special chain, flight and boss
    // scores; GetScore gives the scored figure.
    data.point = row.data_type == DATA_TYPE_BOOL ? std::floor(row.point) : std::floor(row.point * *v);
    switch (row.data_type) {
      case DATA_TYPE_COUNT:
        data.valueString = "X " + NumberText(*v);
        break;
      case DATA_TYPE_TIME:
        data.valueString = NumberText(std::floor(*v * 10) / 10) + " S";
        // Cut to one decimal, not rounded: 12.39 shows as 12.3.
        break;
      case DATA_TYPE_DIST:
        data.valueString = NumberText(std::floor(*v * 10) / 10) + " M";
        break;
      case DATA_TYPE_RATE:
        data.valueString = NumberText(std::floor(*v * 100)) + "%";
        break;
      default:
        break;
    }
    m_orderList.push_back(std::move(data));
  }
  return m_orderList;
}

// Any number other than 1 or 2 reaches the third flag, so callers must stay within 1 to 3.
bool& TaskManager::FinishedFlag(int num) {
  return num == 1 ? m_taskFinished_1 : num == 2 ? m_taskFinished_2 : m_taskFinished_3;
}

void TaskManager::CheckLevelTask() {
  if (const LevelRow* row = m_game.levelinfo.m_levelData.get()) CheckLevelTask(*row);
}

void TaskManager::CheckLevelTask(const LevelRow& row) {
  // After TestAddStar the flags stay frozen until Init clears the mark.
  if (m_bTesting) return;
  for (int i = 1; i <= 3; ++i) {
    // A task that names no counter (the endless row's) is never finished.
    const int slot = TaskDataSlot(row.GetTask(i));
    if (slot < 0) {
      FinishedFlag(i) = false;
      continue;
    }
    const std::optional<double>& v = m_taskList[static_cast<std::size_t>(slot)];
    // A missing counter is unfinished even with a goal of 0. A BOOL task ignores its goal. Flags
    // are recomputed each time, so removing a counter takes its task back.
    FinishedFlag(i) = v && (Row(slot).data_type == DATA_TYPE_BOOL || *v >= row.GetTaskGoal(i));
  }
}

std::optional<TaskText> TaskManager::GetLevelTaskValueToString(int num, bool bSingle) const {
  const LevelRow* row = m_game.levelinfo.m_levelData.get();
  if (!row || num < 1 || num > 3) {
    m_game.Log("task_manager:GetLevelTaskValueToString: no task " + NumberText(num));
    return std::nullopt;
  }
  const int slot = SlotOf(row->GetTask(num), "GetLevelTaskValueToString");
  if (slot < 0) return std::nullopt;
  const std::optional<double>& counter = m_taskList[static_cast<std::size_t>(slot)];
  const double v = counter.value_or(0);
  const double g = row->GetTaskGoal(num);
  switch (Row(slot).data_type) {
    case DATA_TYPE_COUNT:
      return TaskText{bSingle ? NumberText(g) : NumberText(v) + "/" + NumberText(g)};
    case DATA_TYPE_DIST: {
      // Goals are in metres and shown in kilometres: 5000 becomes 5, and a counter of 1234 becomes
      // 1.23, cut to ten metres.
      const std::string goal = NumberText(std::floor(g * 100) / 100000) + "KM";
      return TaskText{bSingle ? goal : NumberText(std::floor(v / 10) / 100) + "/" + goal};
    }
    case DATA_TYPE_BOOL:
      return TaskText{counter && *counter != 0 ? "p_result_12" : "p_result_13", true};
    case DATA_TYPE_SCORE:
      // Only the goal is shown, whatever bSingle says; the rate case likewise shows only the
      // current value.
      return TaskText{NumberText(std::floor(g))};
    case DATA_TYPE_TIME: {
      const std::string goal = NumberText(g) + "s";
      return TaskText{bSingle ? goal : NumberText(std::floor(v)) + "/" + goal};
    }
    case DATA_TYPE_RATE:
      return TaskText{NumberText(std::floor(v * 100)) + "%"};
    default:
      return std::nullopt;
  }
}

// Lets a caller compare numbers instead of building the text again. Its rounding must follow the
// text's: 1234 metres give 123, the same step that shows as 1.23 kilometres.
std::optional<double> TaskManager::LevelTaskShownFigure(int num) const {
  const LevelRow* row = m_game.levelinfo.m_levelData.get();
  if (!row || num < 1 || num > 3) return std::nullopt;
  const int slot = TaskDataSlot(row->GetTask(num));
  if (slot < 0) return std::nullopt;
  const std::optional<double>& counter = m_taskList[static_cast<std::size_t>(slot)];
  const double v = counter.value_or(0);
  // As GetLevelTaskValueToString reads the counter.
  switch (Row(slot).data_type) {
    case DATA_TYPE_COUNT:
      return v;
    case DATA_TYPE_DIST:
      return std::floor(v / 10);
    case DATA_TYPE_BOOL:
      return counter && *counter != 0 ? 1 : 0;
    case DATA_TYPE_SCORE:
      // The score text holds only the goal, so its figure stays constant.
      return 0;
    case DATA_TYPE_TIME:
      return std::floor(v);
    case DATA_TYPE_RATE:
      return std::floor(v * 100);
    default:
      return std::nullopt;
  }
}

std::optional<int> TaskManager::GetTaskValueType(std::string_view name) const {
  const int slot = SlotOf(name, "GetTaskValueType");
  if (slot < 0) return std::nullopt;
  return Row(slot).data_type;
}

bool TaskManager::IsTaskFinished(int num) const {
  switch (num) {
    case 1:
      return m_taskFinished_1;
    case 2:
      return m_taskFinished_2;
    case 3:
      return m_taskFinished_3;
    default:
      return false;
  }
}

void TaskManager::TestAddStar() {
  if (!m_game.options.developer_keys) {
    m_game.Log("task_manager:TestAddStar: developer keys are off");
    return;
  }
  // Set before the flag, or the next counter change would recompute it and could clear it again.
  m_bTesting = true;
  for (int i = 1; i <= 3; ++i) {
    if (!FinishedFlag(i)) {
      FinishedFlag(i) = true;
      return;
    }
  }
}

}  // namespace tarvik
