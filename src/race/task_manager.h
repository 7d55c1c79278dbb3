#pragma once
// The race counters of one race: the score with the car factor and the chains, the three level
// tasks, nitro for counter events, the HUD's score pop-ups, the task texts and the result rows.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/task_data.h"

namespace tarvik {

class Game;
class Hud;
class PlayerCar;
struct LevelRow;

// One result row: a present counter with its points and value text.
struct OrderData {
  std::string_view name;  // counter name, also the title's text key
  int type = 0;           // DATA_TYPE_* kind
  double value = 0;       // counter value (1 for a BOOL counter that holds)
  double point = 0;       // row points
  std::optional<std::string> valueString;
};

// A task text for the HUD and the level pages: a literal text, or a text key to look up.
struct TaskText {
  std::string text;
  bool bKey = false;
};

class TaskManager {
 public:
  explicit TaskManager(Game& game) : m_game(game) {}

  // Level start: counters, rows, score list, test mark, chain and boss scores emptied. The three
  // task flags stay until the first counter change of the new race re-evaluates them.
  void Init();

  // A counter event: + 1, scored with the optional chain count and points (default the row's).
  void AddCount(std::string_view name, std::optional<int> chain = std::nullopt,
                std::optional<double> points = std::nullopt);
  // Adds seconds to a timed counter.
  void AddTime(std::string_view name, double seconds);
  // The end of a timed run (rush or flight): its pop-up score, and the flight score.
  void TimeOver(std::string_view name, double seconds);
  // Sets a counter; none removes it. A BOOL counter is set with 1 (true) and holds while it is
  // present and not 0.
  void Reset(std::string_view name, std::optional<double> value = std::nullopt);
  // A chain ended with `count` events: the counter keeps the longest chain.
  void ResetChainTask(std::string_view name, int count);
  // Escapes from the police chase and from the aircraft, worth `points`.
  void EscapePolice(double points);
  void EscapeHeli(double points);

  // The counter's value; nothing when it was never counted (or was removed).
  std::optional<double> GetTaskValue(std::string_view name) const;
  // The race score; with bLog every counter's points and the total are logged.
  double GetTotalScore(bool bLog = false);
  // The result rows of every present counter in ascending counter index.
  const std::vector<OrderData>& GetOrdedList();
  // Re-evaluates the three task flags for a level row (default the race state's current one).
  void CheckLevelTask();
  void CheckLevelTask(const LevelRow& row);
  // Task `num` (1 to 3) of the current level as text; nothing for a task that is no counter.
  std::optional<TaskText> GetLevelTaskValueToString(int num, bool bSingle) const;
  // The figure the text of task `num` (1 to 3) is made from, which is all it changes with in a
  // race (whole metres by ten, whole seconds …); nothing where GetLevelTaskValueToString has no
  // text. Logs nothing.
  std::optional<double> LevelTaskShownFigure(int num) const;
  // The value kind of a counter; nothing for a name that is no counter.
  std::optional<int> GetTaskValueType(std::string_view name) const;
  bool IsTaskFinished(int num) const;
  // Developer key: task checks stop for the race and the first unfinished task is finished.
  void TestAddStar();

  // The counter's score in the last total; nothing when it was not above 0.
  std::optional<double> GetScore(std::string_view name) const;
  // The car's score factor: the current car's stat "point" plus 1.
  double CarFactor() const;

  bool m_taskFinished_1 = false;
  bool m_taskFinished_2 = false;
  bool m_taskFinished_3 = false;
  bool m_bTesting = false;
  double m_overtake_chain_max = 0;
  double m_overtake_chain_score = 0;
  double m_hit_chain_max = 0;
  double m_hit_chain_score = 0;
  double m_flyTimeScore = 0;
  double m_bossScore = 0;

 private:
  // Counter slot of a name; logs and gives -1 for a name that is no counter.
  int SlotOf(std::string_view name, std::string_view op) const;
  bool IsRaceGoing() const;
  Hud* GetHud() const;
  PlayerCar* GetCar() const;
  void GiveNos(double amount) const;
  void Escape(double points);
  double Points(int slot, double value);
  bool& FinishedFlag(int num);

  Game& m_game;
  // counter slot -> value; empty = never counted (or removed)
  std::array<std::optional<double>, kTaskCount> m_taskList{};
  // counter slot -> chain bonus collected (only the counters with a chain step collect one)
  std::array<double, kTaskCount> m_chain_bonus_score{};
  // counter slot -> its score in the last total, only for scores above 0
  std::array<std::optional<double>, kTaskCount> m_score_list{};
  std::vector<OrderData> m_orderList;
};

}  // namespace tarvik
