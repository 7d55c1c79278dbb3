#pragma once
// The race state: the level in play, the flags that stop the race, the player car and the HUD
// of the running race, and the race results with the end of the race (`GameOver`).
//
// The results and `GameOver` live in results.cpp; the level choice and the race's start, stop
// and flow belong here too and fill in the same class.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/entity_id.h"
#include "race/nodes/graph_node.h"
#include "race/timeline_links.h"
#include "race/task_manager.h"

namespace tarvik {

class Game;
class Hud;
class PlayerCar;
class EndlessRewardDraw;
struct LevelRow;
class LevelManager;
class AiManager;
class CameraManager;
class ControlDetect;
class DistDetect;
class SceneDetect;
class ReviveDetect;
class HelicopterManager;

// One item drawn at the end of a career race.
struct LevelItemReward {
  std::string itemName;
  int count = 1;
};

class LevelInfo {
 public:
  explicit LevelInfo(Game& game) : m_game(game) {}

  // True while none of the four stop flags is set.
  bool IsRaceGoing() const { return !m_bPause && !m_bGameOver && !m_bReviving && !m_bOnCutscene; }
  // The logic of the player car; nullptr outside a race.
  PlayerCar* GetPlayerClass() const { return m_playerCar.get(); }
  // The race time in seconds: the level timeline's race timer; 0 while no timeline is registered.
  double GetGameTime() const;
  // The revive: one more revive counted, the race goes on, the revive detector fires `Revive`.
  void Revive();
  // The level timeline has started: the tutorial graph of the level, if any.
  void LevelManagerStart();

  // Closes the race once: score, cash, records, item rewards, result page, daily task, save.
  // A second call in the same race does nothing.
  void GameOver();
  // The main task is finished and the player car neither crashed nor was arrested.
  bool IsWin() const;
  // The part of the race reset that concerns the results: level gold 0, no items, no record.
  void ResetResults();
  // The level start has paid `fuel` for the coming race (the refund of a lost career race
  // gives back only this).
  void SetPaidVitality(double fuel);

  // Level choice.
  int m_type = 0;   // 0 endless, 1 to 5 career chapter
  int m_index = 1;  // from 1 within the type
  std::string m_name;
  std::shared_ptr<LevelRow> m_levelData;  // the catalogue's own row, shared
  int m_mainTaskNum = 1;

  // Race flags.
  bool m_bPause = false;
  bool m_bGameOver = false;
  bool m_bReviving = false;
  bool m_bOnCutscene = false;

  // The HUD's logic, taken at race reset from the page registry (which keeps it for the whole
  // run); nullptr when the HUD page has none.
  Hud* m_hud = nullptr;
  // The logic of the player's vehicle unit, set when the player car is created; empty outside a
  // race.
  std::shared_ptr<PlayerCar> m_playerCar;
  // The endless reward draw of the endless event scheduler; nullptr until it is built.
  EndlessRewardDraw* m_endlessRewardDraw = nullptr;

  // Race nodes registered on the race state; the newest registration wins. A slot reads as empty
  // once its node has ended (its graph was removed).
  NodeHandle<LevelManager> m_levelManager;
  NodeHandle<AiManager> m_aiManager;
  NodeHandle<CameraManager> m_cameraManager;
  NodeHandle<ControlDetect> m_control_detect;
  NodeHandle<DistDetect> m_dist_detect;
  NodeHandle<SceneDetect> m_scene_detect;
  NodeHandle<ReviveDetect> m_revive_detect;
  NodeHandle<HelicopterManager> m_helicopter_manager;
  // What the level timeline drives in the spawner, streamer, generator, chase, scheduler and
  // aircraft sequence; each sets its slot when it comes into service.
  TimelineLinks m_links;

  // The player's vehicle unit and the boss aircraft unit while present; empty otherwise.
  platform::EntityId m_player;
  platform::EntityId m_helicopter;
  double m_relativeSpeed = 0;  // km/h
  int m_reviveTimes = 0;

  // Fuel paid for the coming or running race; taken by its end.
  double m_paidVitality = 0;

  // Results (scores and cash are whole numbers).
  double m_levelScore = 0;
  double m_totalScore = 0;
  std::vector<OrderData> m_achvList;
  double m_levelGold = 0;
  double m_levelGoldVip = 0;
  double m_levelGoldTotal = 0;
  double m_levelExp = 0;
  std::vector<LevelItemReward> m_levelItemReward;
  bool m_bNewRecord = false;

 private:
  // The steps of GameOver (results.cpp).
  void CalcuScore(const LevelRow& row);
  void CalcuRewardGold_Career(const LevelRow& row);
  void CalcuRewardGold_Endless();
  void Record(const LevelRow& row);
  void GiveItemReward(const LevelRow& row);
  void GenerateItemReward_career(const LevelRow& row);
  void GenerateItemReward_endless();
  void ShowOverWindow(const LevelRow& row);
  // "<type>_<index>" of the row.
  static std::string LevelText(const LevelRow& row);
  double CashFactor() const;
  int ItemMultiplier() const;

  Game& m_game;
  // GameOver is running: a call from inside it (a page it opens, a save) does nothing.
  bool m_bClosing = false;
};

}  // namespace tarvik
