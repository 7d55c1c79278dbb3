#pragma once
// The race's traffic spawner (`ai_manager`), a node of the race start graph: it plays a traffic
// layout row by row (STATE_DATA), spawns generated rows (STATE_AUTO) or nothing (STATE_STOP),
// keeps the block level 1..16 that picks the row of the spacing tables and sets the relative
// speed of the traffic stream, and places everything that meets the player on the road.
//
// Every distance it measures is relative mileage: what the player gains on the traffic stream.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entity_id.h"
#include "platform/world.h"
#include "race/nodes/graph_node.h"
#include "race/timeline_links.h"
#include "traffic/entities/police_car.h"

namespace tarvik {

struct ExlAiCarRow;
struct Layout;
struct LayoutCell;

// The codes of a generated row, one per lane.
enum class TrafficType {
  None,       // TRAFFICTYPE_NONE 0
  Block,      // TRAFFICTYPE_BLOCK 1: a car of the current group
  Coin,       // TRAFFICTYPE_COIN 2: a coin line
  Item,       // TRAFFICTYPE_ITEM 3: nothing
  Nos,        // TRAFFICTYPE_NOS 4
  Plat,       // TRAFFICTYPE_PLAT 5: a ramp with items
  Magnet,     // TRAFFICTYPE_MAGNET 6
  Chest,      // TRAFFICTYPE_CHEST 7
  NailLeft,   // "1_"
  NailRight,  // "_1"
  NailBoth,   // "11"
};

// The row generator, as the spawner's automatic traffic asks it.
class AutoRowSource {
 public:
  virtual ~AutoRowSource() = default;
  // The codes of the next row, for tracks -1, 0, +1.
  virtual std::array<TrafficType, 3> GetAutoData() = 0;
  virtual int GetCoinCount() = 0;
  // What a ramp of the row carries ("coin", "item_nos" or "chest") and how many.
  virtual std::string_view PlatItem() const = 0;
  virtual int PlatItemCount() const = 0;
};

class AiManager : public NodeModule<AiManager>, public TrafficSpawnerLink, public PoliceCarSource {
 public:
  using NodeModule::NodeModule;
  // The chase no longer asks a spawner that is gone for its police car.
  static const NodeEvents kEvents;

  static constexpr int STATE_STOP = 0;
  static constexpr int STATE_AUTO = 1;
  static constexpr int STATE_DATA = 2;
  static constexpr int kInitialBlockLevel = 2;
  static constexpr double DIST_PRE = 150;
  static constexpr double COIN_DIST = 20;
  static constexpr int m_dataLineSameTime = 5;
  // Redraws of a car the group draw refuses before it takes the last draw.
  static constexpr int kMaxCarRedraws = 32;

  // Inputs.
  void Event_Start();
  void Event_Stop() { m_bAiSwitch = false; }
  void Update(double t) override;

  // The level timeline's messages; the parameter is the whole event text.
  void HandleMsg(std::string_view msg, std::string_view param) override;
  void WaitForClear() override { m_bWaitingForClear = true; }
  // Block level + n, then the relative speed rule; every block level is clamped to 1..16.
  void BlockLevelUp(int n) override { SetBlockLevel(m_blockLevel + n); }
  void SetBlockLevel(double level);
  // Spawning on or off; either way every traffic car leaves the road.
  void Enable(bool on);
  // Chest bursts on all three lanes; they ignore the state, the pause and the enable flag.
  void ChestCoin(int count);
  void ChestNos(int count);
  // The chase police car in unit group "ELITE"; no unit when it could not be made.
  platform::EntityId CreatePoliceCar(double dist, int trackNum) override;
  // A spacing value for the row generator.
  double GetDist();
  double AddBossLv(double lv) override { return m_bossLv += lv; }
  void SetLastAIObj(platform::EntityId car) { m_lastAiObj = car; }
  platform::EntityId GetLastAIObj() const { return m_lastAiObj; }

  // Spawn operations. Tracks are -1, 0, +1; distances metres ahead of the player.
  platform::EntityId CreateAI(std::string_view aiName, int trackNum, double dist);
  platform::EntityId CreateItem(std::string_view itemName, int trackNum, double dist);
  void CreateCoin(int trackNum, int count, double dist);
  void CreatePlatform(int trackNum, std::string_view itemName, int count, double dist);
  platform::EntityId CreatePlatformWithItem(int trackNum, std::string_view itemName, double itemDist, double height,
                                            double dist);
  // A car of the group by weight, with the coin and oil carrier rules; nothing for an unknown
  // group (logged).
  std::optional<std::string_view> GetRandCar(std::string_view group);

  // The player's speed against the traffic stream, m/s (negative while slower than it).
  double GetRelativeSpeed() const;
  void SetState(int state);
  // The layout's progress 0..1, as the HUD shows it.
  double DataProgress() const;

  int m_state = STATE_STOP;
  int m_blockLevel = kInitialBlockLevel;
  int m_oldBLockLv = 0;
  std::string m_aiGrp = "grp_all";
  std::map<std::string, std::string, std::less<>> m_msgList;
  bool m_bAiSwitch = true;
  bool m_enabled = true;
  bool m_bWaitingForClear = false;
  double m_tempMileage = 0;
  double m_bossLv = 0;

  // The layout player.
  std::shared_ptr<const Layout> m_dataList;
  std::vector<double> m_dataDistList;  // by row number - 1
  double m_relativeMileage = 0;
  int m_playerStep = 1;
  int m_respawnStep = 1;
  bool m_dataStarted = false;

  // The row generator once it exists; automatic traffic spawns nothing without it.
  AutoRowSource* m_rowSource = nullptr;

 private:
  std::string_view LastMsg(std::string_view msg) const;
  void AutoTrafficReset();
  void AutoTrafficUpdate(double t);
  void NewAutoData(const std::array<TrafficType, 3>& row);
  void DataTrackReset();
  void DataTrackUpdate(double t);
  void BuildDistList_data();
  void NewLineRespawn();
  void PlayCell(const LayoutCell& cell, int track, double dist);
  void EndLayout();
  // An item of that row at a distance, lane and height, set up as `CreateItem` sets it up.
  platform::EntityId PlaceItem(const ExlAiCarRow& row, std::string_view key, int track, double dist, double height);
  platform::EntityId PlaceItem(std::string_view key, int track, double dist, double height);
  const ExlAiCarRow* ItemRow(std::string_view key) const;
  // A burst of `count` items of a key on every lane from 30 m ahead, `gap` apart, with the
  // pick-up's effect at each lane's first item.
  void Burst(std::string_view key, int count, double gap, std::string_view effect);
  // Messages to the level timeline and the road streamer.
  void SendToTimeline(std::string_view msg, std::string_view param);
  void SendToStreamer(std::string_view msg, std::string_view param);

  platform::EntityId m_lastAiObj;
  bool m_noRowSourceLogged = false;
};

}  // namespace tarvik
