#pragma once
// The race state: the level in play, the flags that stop the race, the player car unit and the
// HUD of the running race, the race nodes that register on it, the live traffic, the pre-race
// item flags, the revive and item counters, and the results.
//
// Split by concern: levelinfo.cpp (level choice, queries, revive, level items, item cooldown,
// traffic registry), race_lifecycle.cpp (loading, race reset, race begin with the player car,
// pause, tutorials, stop), results.cpp (the end of the race, `GameOver`).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/vec3.h"
#include "platform/entity_id.h"
#include "race/nodes/graph_node.h"
#include "race/timeline_links.h"
#include "race/task_manager.h"

namespace tarvik {

class Game;
class Hud;
class PlayerCar;
class EndlessRewardDraw;
class TrafficCar;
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

  // Where the race state stands: no race, loading (from StartLoading to StartGame), racing
  // (from StartGame to Stop).
  enum class Phase { Idle, Loading, Racing };

  // Level choice.
  // Once, from EnterGame: the entity system's game initialisation, level 0_1, the camera
  // profiles handed to the game camera.
  void Init();
  // Chooses the catalogue's row; a level the catalogue lacks is logged and the choice kept.
  // False when the level was not chosen.
  bool SetLevel(int type, int index);
  void SetType(int type) { m_type = type; }
  bool SetIndex(int index) { return SetLevel(m_type, index); }
  int GetType() const { return m_type; }
  int GetLevelIndex() const { return m_index; }

  // Race start, flow and stop (race_lifecycle.cpp).
  // Opens the loading page and starts loading the race world. A level whose layouts are
  // missing does not load: logged, nothing changes. False when loading did not start.
  bool StartLoading();
  // Race reset, then the level's play count + 1 (the loading page, on its second frame).
  void StartLevel();
  // Race begin: the player car, the start graph, the level items (the loading page, once
  // loading is complete).
  void StartGame();
  // The tutorial graph of the level, first match only (the level timeline's start).
  void LevelManagerStart();
  // Leaves the race: no unit, graph or node registration of it is left.
  void Stop();
  void Pause();
  void Resume();
  // Developer keys: resumes a paused race, else loads the test level. `TestWin` ends the race.
  void StartTestLevel();
  void TestWin();
  // The boss aircraft's unit, in group "ELITE", kept in `m_helicopter` (the aircraft sequence's
  // `AddHelicopter`, the HUD's developer key). One at a time: a second call while an aircraft is
  // present is logged and adds none.
  void StartHelicopter();
  static constexpr std::string_view kHelicopterModel = "obj/ai_feiji/ai_feiji.zc";
  Phase GetPhase() const { return m_phase; }

  // True while none of the four stop flags is set.
  bool IsRaceGoing() const { return !m_bPause && !m_bGameOver && !m_bReviving && !m_bOnCutscene; }
  // The script of the player's unit; nullptr outside a race and once the unit is gone.
  PlayerCar* GetPlayerClass() const;
  // The race time in seconds: the level timeline's race timer; 0 while no timeline is registered.
  double GetGameTime() const;
  bool IsTimeLimitedRace() const;
  // The row's time limit minus the race time, seconds; not clamped.
  double GetTimeLeft() const;
  // The HUD shows its progress bar: a career race with neither time nor distance limit.
  bool IsStepBarShowed() const;
  // Seconds before the next in-race item use.
  double GetItemCd() const;
  // A damaging hit: the perfect-race counter is gone.
  void AddHurtCount();
  // The likeliest item of a drop slot (1 to 5) of a level order; nothing for an empty slot.
  std::optional<std::string> GetLevelFutureItemName(int levelOrder, int slot) const;

  // Revive.
  bool IsRevivable() const;
  // Crystals for the next revive.
  double GetRevivePrice() const;
  void Revive();

  // Pre-race level items: "magnet", "nos_full", "repair".
  void ApplyLevelItem(std::string_view usage);
  void ResetLevelItem();
  // At race begin: one of each chosen item is taken from the item record; the flags stay set
  // for the player car. A flag already paid for in an earlier race is not charged again.
  void ConsumeLevelItem();

  // Traffic registry (units, so that a car that is gone is never reached).
  // Registers the traffic car that is the script of `unit`; its index, or 0 when the unit's
  // script is no traffic car.
  int AddAICar(platform::EntityId unit);
  void RemoveAICar(int index);
  // Every registered car removes itself; the walk covers the cars registered when it began.
  void RemoveAllAICar();
  int GetAICarCount() const { return static_cast<int>(m_aiCarList.size()); }
  // The relative speed (km/h), then every registered car's speed reset.
  void ResetCurAICarSpeed(double speed);
  // The traffic car registered under `index`; nullptr when none or gone.
  TrafficCar* GetAICar(int index) const;

  // Closes the race once: score, cash, records, item rewards, result page, daily task, save.
  // A second call in the same race does nothing.
  void GameOver();
  // The main task is finished and the player car neither crashed nor was arrested.
  bool IsWin() const;
  // The part of the race reset that concerns the results: level gold 0, no items, no record.
  void ResetResults();
  // The level start has paid `fuel` for the coming race (the refund of a lost career race
  // gives back only this). The level start and ranking pages call it where they take the fuel;
  // a race started without it refunds nothing.
  void SetPaidVitality(double fuel);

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
  bool m_bTurning = false;      // the player drives turn segments
  bool m_bInTunnel = false;     // the player drives the link segments
  bool m_bInSwitching = false;  // stays false; the row generator reads it
  bool m_bRestart = false;      // a career race was left to be restarted

  // The player's vehicle unit, registered as "Player"; empty outside a race.
  platform::EntityId m_player;
  // Where the player car starts: lateral m, height m, road position m.
  Vec3 m_pos{0, 5, 60};
  // The boss aircraft's unit while it is present.
  platform::EntityId m_helicopter;
  // The HUD's logic, taken at race reset from the page registry (which keeps it for the whole
  // run); nullptr when the HUD page has none.
  Hud* m_hud = nullptr;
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

  // Traffic.
  double m_relativeSpeed = 0;  // km/h
  std::map<int, platform::EntityId> m_aiCarList;  // registry index -> the car's unit
  int m_aiNum = 0;        // the last registry index handed out
  int m_coinCarrier = 0;  // coin-carrier cars spawned this race

  // Counters.
  int m_curSceneIndex = 1;  // 1 + road segments entered this race
  int m_hurtCount = 0;      // hits that damaged the player car this race
  int m_reviveTimes = 0;    // 1 at race begin, + 1 per revive
  int m_item_times = 1;     // in-race item uses + 1; indexes the cooldown list

  // Pre-race level items; the player car reads and clears them.
  bool m_bLvItem_magnet = false;
  bool m_bLvItem_full_nos = false;
  bool m_bLvItem_repair = false;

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

  // Race reset and race begin steps (race_lifecycle.cpp).
  void ResetRace();
  void CreatePlayerCar();
  void PaintPlayerCar(std::string_view carName);
  // The registry's indexes now, for walks during which cars unregister.
  std::vector<int> AiCarIndexes() const;

  Game& m_game;
  Phase m_phase = Phase::Idle;
  // The race was reset in this loading (StartLevel acts once per loading).
  bool m_bLevelStarted = false;
  // Level items whose flag was set by a choice not yet charged (the next race begin charges it).
  bool m_bUnpaid_magnet = false;
  bool m_bUnpaid_full_nos = false;
  bool m_bUnpaid_repair = false;
  // The last answer of IsStepBarShowed that was logged.
  mutable std::optional<bool> m_stepBarLogged;
  // GameOver is running: a call from inside it (a page it opens, a save) does nothing.
  bool m_bClosing = false;
};

}  // namespace tarvik
