#pragma once
// One Game object owns every module; modules reach each other through it, never through globals.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_line.h"
#include "common/value.h"
#include "game/data_type.h"
#include "platform/callbacks.h"
#include "platform/platform.h"
#include "platform/system_event.h"

namespace tarvik {

class ScriptUtils;
class Ui;
class Channel;
class PriceData;
class VipData;
class Currency;
class Tutorial;
class Audio;
class CarData;
class ItemData;
class LevelData;
class LeaderboardData;
class DailyTaskData;
class SceneData;
class EffectData;
class CameraData;
class RecordConfig;
class RecordAccount;
class RecordLevel;
class RecordCar;
class RecordItem;
class RecordTask;
class RecordAchv;
class RecordLogin;
class RecordRank;
class GraphNodeRegistry;
class LevelInfo;
class TaskManager;
class SceneManager;
class TrafficGenerator;
class TrafficDataEndless;
class PoliceManager;
class RankManager;

struct GameOptions {
  // Developer shortcuts (cheat keys, hidden skips); off in every shipped run.
  bool developer_keys = false;
  // Store packages of the studio's two sister games, which the start screen's racing buttons open.
  std::string sister_game_1 = "com.velmora.racing.highway";
  std::string sister_game_2 = "com.velmora.racing.pursuit";
};

// The level that the race state's test entry starts.
struct TestLevelInfo {
  int testType = 1;
  int testIndex = 2;
};

class Game final : public platform::GameCallbacks {
  struct Modules;
  std::unique_ptr<Modules> m_modules;  // first: the references below bind into it

 public:
  explicit Game(platform::Platform platform, GameOptions options = {});
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  platform::Platform platform;
  GameOptions options;

  ScriptUtils& utils;
  Ui& ui;
  Channel& channel;
  PriceData& price_data;
  VipData& vip_data;
  Currency& currency;
  Tutorial& tutorial;
  Audio& audio;
  CarData& car_data;
  ItemData& item_data;
  LevelData& level_data;
  LeaderboardData& leaderboard_data;
  DailyTaskData& daily_task_data;
  SceneData& scene_data;
  EffectData& effect_data;
  CameraData& camera_data;
  RecordConfig& record_config;
  RecordAccount& record_account;
  RecordLevel& record_level;
  RecordCar& record_car;
  RecordItem& record_item;
  RecordTask& record_task;
  RecordAchv& record_achv;
  RecordLogin& record_login;
  RecordRank& record_rank;
  GraphNodeRegistry& graph_nodes;
  LevelInfo& levelinfo;
  TaskManager& task_manager;
  SceneManager& scenemanager;
  TrafficGenerator& trafficgenerator;
  TrafficDataEndless& traffic_data_endless;
  PoliceManager& police_manager;
  RankManager& rank_manager;

  // Global values.
  TestLevelInfo TestLevel;
  bool MEMORY_LOW = false;
  std::string DoubleCrystalRemainTime = "null";

  // Start-up and persistence.
  void GameStart();
  void LoadOverUpdateAllInfo();
  void EnterGame();
  void Save();
  // Saves at once, also before the tutorial lets Save through; true when the save landed.
  bool SaveNow();
  // For what was paid for or given (purchases, restores, gift codes): saves at once and durably,
  // also before the tutorial lets Save through, and retries a save that did not land until one
  // does; store deliveries are acknowledged only then. True when the save landed.
  bool SaveCredit();
  void Load();
  // A Save asked for by a handler: it runs once the frame's updates are done (`AfterFrame`), or,
  // asked for between frames (a tap), at the start of the next global update; once however
  // often it was asked for.
  void SaveAfterFrame() { m_bSaveAsked = true; }
  bool IsSaveAsked() const { return m_bSaveAsked; }
  void openfive();

  // Analytics notice; the parameter may be left out (0 counts as present).
  void EventNotice(std::string_view name);
  void EventNotice(std::string_view name, std::string_view param);
  void EventNotice(std::string_view name, double param);

  void Log(std::string_view line) {
    if (platform.log.Enabled()) platform.log.Write(line);
  }
  // A line of several parts (texts and numbers), joined only when the log keeps lines: for paths
  // that run often.
  template <class First, class... Rest>
    requires(sizeof...(Rest) > 0)
  void Log(const First& first, const Rest&... rest) {
    if (platform.log.Enabled()) platform.log.Write(JoinLogLine(first, rest...));
  }
  // Every platform request goes through here, so that the game knows which videos it asked for.
  bool SystemRequest(SystemEvent id);

  // Platform callbacks.
  void UiInit() override;
  void UiOnLoaded() override;
  void GlobalUpdate(double elapsed) override;
  void AfterFrame() override;
  void OnConsole(std::string_view command, std::string_view parameter) override;
  void OnGiftCode(std::string_view name, double value) override;
  void OnPurchased(int product_id, std::string_view transaction) override;
  void OnPurchased(int product_id) { OnPurchased(product_id, {}); }
  void OnRestored(int product_id) override;
  void OnCloudAnswer(SystemEvent request, bool succeeded) override;
  void OnRankListStart(const platform::RankHeader& header) override;
  void OnRankRow(const platform::RankRow& row) override;
  void OnRankListOver() override;
  bool RaceTimeRuns() const override;
  std::shared_ptr<platform::NodeScript> CreateScript(std::string_view module) override;
  const platform::NodeEvents* ScriptEvents(std::string_view module) const override;

  // The player is in the menus: the game is entered and no race is loading, running or ending.
  bool InMenus() const;
  bool IsStarted() const { return m_started; }
  bool IsEntered() const { return m_entered; }

 private:
  bool m_started = false;
  bool m_entered = false;
  // A rewarded video was requested and not yet paid; a revive video was requested.
  bool m_bVideoPending = false;
  bool m_bReviveVideoPending = false;
  // Gift codes redeemed before start-up: credited once the records are loaded, so that loading
  // cannot overwrite them.
  struct PendingGift {
    std::string name;
    double value = 0;
  };
  std::vector<PendingGift> m_pendingGifts;
  // The double-crystal window and whole seconds that DoubleCrystalRemainTime shows.
  int m_shownCrystalWindow = 0;
  double m_shownCrystalLeft = 0;
  // What was bought or given is not saved yet: SaveCredit is tried again after `m_creditRetryIn`
  // seconds, waiting twice as long after each failure, up to a minute.
  bool m_bSaveAsked = false;
  bool m_bCreditUnsaved = false;
  double m_creditRetryIn = 0;
  double m_creditRetryWait = 0;
};

}  // namespace tarvik
