/*
 * Puts cars, coins, pickups, ramps and chests on the three lanes ahead of the player while a race
 * runs. HandleMsg stores each message and picks the mode: automatic traffic, which asks a row
 * generator for random rows, or a layout, whose rows are played in order. Update then runs the
 * chosen mode each frame; both add up the distance gained on the traffic and spawn a row when it
 * passes a threshold. Cars end in CreateAI and pickups in PlaceItem, whichever mode asked.
 * Event_Start has to run first, as it sets the row generator and the links through which other
 * race code finds this object.
 */
#include "traffic/ai_manager.h"
#include "traffic/trafficgenerator.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/script_utils.h"
#include "core/channel.h"
#include "data/ai_car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "screens/race/faces/hud.h"
#include "traffic/entities/ai_car.h"
#include "traffic/helicopter_manager.h"
#include "traffic/layouts/layout_format.h"
#include "traffic/police_manager.h"
#include "traffic/spawn_tables.h"
#include "traffic/spawned_item.h"

namespace tarvik {

namespace {

const InputPort kInputs[] = {
    In<&AiManager::Event_Start>("Start", "Event_Start"),
    In<&AiManager::Event_Stop>("Stop", "Event_Stop"),
};

// A layout starts 50 m before its own zero, so at the start a row listed at 30 m lies 80 m ahead.
constexpr double kLayoutStartMileage = -50;
constexpr double kRampItemHeight = 3;
constexpr double kRampItemRise = 0.5;
constexpr double kRampChestDist = 3;
constexpr double kRampChestHeight = 3;
constexpr double kBurstStart = AiManager::DIST_PRE / 5;  // 30 m
constexpr double kItemDirection = 200;
constexpr std::string_view kCoinHitEffect = "scene/effects/nos/exp_coin.zdx";
constexpr std::string_view kNosHitEffect = "scene/effects/nos/exp_nos.zdx";
constexpr std::string_view kHelicopterGraph = "graph/helicopter_manager.xml";

// The row of a spacing table at a block level the spawner keeps within 1..16.
template <class Row>
const Row& AtLevel(const std::array<Row, kBlockLevelCount>& table, int level) {
  // Level 1 is index 0. The clamp also covers the levels written in layout rows, which do not pass
  // through SetBlockLevel.
  return table[static_cast<std::size_t>(std::clamp(level, kMinBlockLevel, kMaxBlockLevel) - 1)];
}

// Accepts whole numbers from 0 to 1000: "12" gives 12, while "2.5" or "-1" gives nothing, so a bad
// layout cell cannot start a huge spawn loop.
std::optional<int> WholeCount(std::string_view text) {
  const std::optional<double> n = ParseLayoutNumber(text);
  if (!n || *n < 0 || *n != std::floor(*n) || *n > 1000) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

const NodeEvents AiManager::kEvents{kInputs, {}, {}};

void AiManager::Event_Start() {
  m_bAiSwitch = true;
  m_game.levelinfo.m_aiManager = HandleOf(*this);
  m_rowSource = &m_game.trafficgenerator;
  // lock() gives null unless a shared_ptr owns this object, and the spawner link would then be
  // empty.
  m_game.levelinfo.m_links.spawner = std::static_pointer_cast<AiManager>(weak_from_this().lock());
  // Forgetting old messages keeps a mode reset from reading a parameter left over from an earlier
  // start.
  m_msgList.clear();
  m_bWaitingForClear = false;
  m_lastAiObj = {};
  m_enabled = true;
  m_tempMileage = 0;
  m_bossLv = 0;
  m_dataStarted = false;
}

void AiManager::Update(double t) {
  const LevelInfo& info = m_game.levelinfo;
  if (!info.IsRaceGoing() || !m_enabled) return;
  // While waiting, neither mode advances its mileage, so spawning resumes where it paused. The
  // wait ends once the player leads all traffic and no helicopter is alive; the frame that finds
  // this still returns, and spawning goes on in the next one.
  if (m_bWaitingForClear) {
    const platform::World& world = m_game.platform.world;
    if (world.LeadsAllTraffic(info.m_player) && !world.IsAlive(info.m_helicopter)) m_bWaitingForClear = false;
    return;
  }
  if (!m_bAiSwitch) return;
  if (m_state == STATE_AUTO) {
    AutoTrafficUpdate(t);
  } else if (m_state == STATE_DATA) {
    DataTrackUpdate(t);
  }
}

// The view points into the stored message, so it holds only until the same message arrives again
// or the list is cleared. A message not yet received gives an empty view.
std::string_view AiManager::LastMsg(std::string_view msg) const {
  auto it = m_msgList.find(msg);
  return it == m_msgList.end() ? std::string_view{} : std::string_view(it->second);
}

void AiManager::HandleMsg(std::string_view msg, std::string_view param) {
  // The parameter must be stored before the state changes below, because the resets started by
  // SetState read it back through LastMsg.
  auto it = m_msgList.find(msg);
  if (it == m_msgList.end()) {
    m_msgList.emplace(std::string(msg), std::string(param));
  } else {
    it->second.assign(param);
  }
  if (msg == "msg_auto" || msg == "msg_auto_begin") {
    SetState(STATE_AUTO);
  } else if (msg == "msg_traffic_data") {
    SetState(STATE_DATA);
  } else if (msg == "msg_auto_stop") {
    SetState(STATE_STOP);
  } else if (msg == "msg_autogrp") {
    if (auto group = m_game.utils.GetStringData(param, 2, 3)) m_aiGrp = *group;
  } else if (msg == "msg_blocklv") {
    const auto part = m_game.utils.GetStringDataFromPart(param, "blocklv", 1);
    const std::optional<double> level = part ? ParseLayoutNumber(*part) : std::nullopt;
    if (level) {
      SetBlockLevel(*level);
    } else {
      Log("msg_blocklv: no block level in " + std::string(param));
    }
  }
}

// Fractions are rounded down and the result is kept in the table range: 3.7 becomes 3 and 20
// becomes 16, each with a log line. Non-finite values are refused first, since converting them to
// int is undefined.
void AiManager::SetBlockLevel(double level) {
  if (!std::isfinite(level)) return Log("block level " + NumberText(level) + " ignored");
  const int clamped = static_cast<int>(std::clamp(std::floor(level), double{kMinBlockLevel}, double{kMaxBlockLevel}));
  if (clamped != level) Log("block level " + NumberText(level) + " taken as " + std::to_string(clamped));
  m_blockLevel = clamped;
  // A repeated level stops here, so the speed of the current cars is reset only when the level
  // really changes.
  if (clamped == m_oldBLockLv) return;
  m_oldBLockLv = clamped;
  LevelInfo& info = m_game.levelinfo;
  const auto& table = info.m_type == 0 ? IntervalDistLit_endless : IntervalDistLib;
  info.ResetCurAICarSpeed(AtLevel(table, clamped).rlt_speed);
}

// The cars are removed for either value, so switching on also begins with an empty road.
void AiManager::Enable(bool on) {
  m_enabled = on;
  m_game.levelinfo.RemoveAllAICar();
}

// The speed in m/s at which the player gains on the traffic: 180 km/h against 72 km/h gives 50 -
// 20 = 30. It is negative when the player is slower, and a player that is not alive counts as
// standing still. Both modes multiply it by the frame time to get their mileage.
double AiManager::GetRelativeSpeed() const {
  const LevelInfo& info = m_game.levelinfo;
  const platform::World& world = m_game.platform.world;
  const double playerSpeed = world.IsAlive(info.m_player) ? world.SpeedKmh(info.m_player) / 3.6 : 0;
  return playerSpeed - TrafficSpeedKmh(m_game, info.m_relativeSpeed) / 3.6;
}

// The state is set before the reset runs. STATE_STOP needs no reset, as Update simply matches
// neither mode.
void AiManager::SetState(int state) {
  m_state = state;
  if (state == STATE_AUTO) {
    AutoTrafficReset();
  } else if (state == STATE_DATA) {
    DataTrackReset();
  }
}

// Scales a random value from the spacing table by the level row's relative speed; without a level
// row the distance is 0. Layout mode has a table of its own.
double AiManager::GetDist() {
  const SpacingRange& range = AtLevel(m_state == STATE_DATA ? TrafficData_2 : TrafficData, m_blockLevel);
  const LevelRow* row = m_game.levelinfo.m_levelData.get();
  return m_game.utils.RandomFloat(range.min, range.max) * (row ? row->m_relativeSpeed : 0);
}

// ---- Automatic traffic ----

void AiManager::AutoTrafficReset() {
  const std::string_view param = LastMsg("msg_auto");
  // Only a parameter whose first part is "autotrfc" carries settings; with any other, the mode
  // still starts but keeps the current block level and car group.
  if (ScriptUtils::GetStringPartCount(param) < 1 || param.substr(0, param.find('_')) != "autotrfc") return;
  if (auto level = m_game.utils.GetStringData(param, 4)) {
    if (auto n = ParseLayoutNumber(*level)) SetBlockLevel(*n);
  }
  if (auto group = m_game.utils.GetStringData(param, 2, 3)) m_aiGrp = *group;
}

void AiManager::AutoTrafficUpdate(double t) {
  m_tempMileage += GetRelativeSpeed() * t;
  const IntervalRow& gap = AtLevel(IntervalDistLit_endless, m_blockLevel);
  // The threshold is drawn anew every frame. With a range of 40 to 60 m no row comes before 40,
  // one is certain past 60, and in between each frame has its own chance, so rows tend to come
  // before the middle of the range when there are many frames.
  const double threshold = m_game.utils.RandomFloat(gap.min, gap.max);
  if (!(m_tempMileage > threshold)) return;
  // Clearing the mileage before the generator check means a missing generator is tried again only
  // after another gap.
  m_tempMileage = 0;
  if (!m_rowSource) {
    if (!m_noRowSourceLogged) Log("automatic traffic: no row generator; no row spawned");
    m_noRowSourceLogged = true;
    return;
  }
  NewAutoData(m_rowSource->GetAutoData());
}

// Index 0 is lane -1 and index 2 is lane 1. The coin and platform details are asked of m_rowSource
// here, so it must not be null; AutoTrafficUpdate checks that before calling.
void AiManager::NewAutoData(const std::array<TrafficType, 3>& row) {
  for (int i = 0; i < 3; ++i) {
    const int track = i - 1;
    switch (row[static_cast<std::size_t>(i)]) {
      case TrafficType::Block:
        // When the group is unknown or empty no car is drawn, and the lane stays free.
        if (auto car = GetRandCar(m_aiGrp)) CreateAI(*car, track, DIST_PRE);
        break;
      case TrafficType::Coin:
        CreateCoin(track, m_rowSource->GetCoinCount(), DIST_PRE);
        break;
      case TrafficType::Plat:
        CreatePlatform(track, m_rowSource->PlatItem(), m_rowSource->PlatItemCount(), DIST_PRE);
        break;
      case TrafficType::Nos:
        CreateItem(m_game.platform.random.Uniform() < 0.8 ? "item_nos" : "item_nos_big", track, DIST_PRE);
        break;
      case TrafficType::NailLeft:
        CreateItem("item_nail_left", track, DIST_PRE);
        break;
      case TrafficType::NailRight:
        CreateItem("item_nail_right", track, DIST_PRE);
        break;
      case TrafficType::NailBoth:
        CreateItem("item_nail_right", track, DIST_PRE);
        CreateItem("item_nail_left", track, DIST_PRE);
        break;
      case TrafficType::Magnet:
        CreateItem("item_magnet", track, DIST_PRE);
        break;
      case TrafficType::Chest:
        CreateItem("chest", track, DIST_PRE);
        break;
      case TrafficType::None:
      case TrafficType::Item:
        break;
    }
  }
}

// ---- Car group draw ----

std::optional<std::string_view> AiManager::GetRandCar(std::string_view group) {
  const CarGroup* found = FindCarGroup(group);
  if (!found || found->cars.empty()) {
    m_game.Log("error!!!:can not find ai grp:" + std::string(group));
    return std::nullopt;
  }
  double total = 0;
  for (const CarWeight& car : found->cars) total += car.weight;
  LevelInfo& info = m_game.levelinfo;
  const bool career = info.m_type != 0;
  const LevelRow* row = info.m_levelData.get();
  const bool coinTask = row && row->m_task1 == "R_COIN_COUNT";

  std::string_view drawn;
  for (int draw = 1;; ++draw) {
    const double number = m_game.utils.RandomNumber();
    double share = 0;
    // The last car is the fallback for when rounding leaves the summed shares at or below the
    // number drawn.
    drawn = found->cars.back().car;
    for (const CarWeight& car : found->cars) {
      // Weights 1 and 3 give running shares of 0.25 and 1, so 0.2 picks the first car and 0.4 the
      // second.
      share += car.weight / total;
      if (share > number) {
        drawn = car.car;
        break;
      }
    }
    bool refused = false;
    if (drawn == "ai_coin_carrier") {
      // Coin carriers are refused in a career level once two have been given out or while its
      // index is below 4, and in any level whose first task is R_COIN_COUNT.
      refused = (career && info.m_coinCarrier > 1) || coinTask || (career && info.m_index < 4);
    } else if (drawn == "ai_oil_carrier") {
      refused = info.m_type == 1 && info.m_index >= 1 && info.m_index <= 3;
    }
    if (!refused) break;
    // A group holding nothing but refused cars would loop for ever, so after kMaxCarRedraws draws
    // the refused car is taken anyway.
    if (draw >= kMaxCarRedraws) {
      Log("GetRandCar: " + std::string(group) + ": still refused after " + std::to_string(draw) + " draws; took " +
          std::string(drawn));
      break;
    }
  }
  if (drawn == "ai_coin_carrier") info.m_coinCarrier += 1;
  return drawn;
}

// ---- Spawn operations ----

platform::EntityId AiManager::CreateAI(std::string_view aiName, int trackNum, double dist) {
  const std::optional<RoadObjectKind> kind = GetRoadObjectKind(aiName);
  const bool item = aiName.substr(0, aiName.find('_')) == "item";
  if (item) return CreateItem(aiName, trackNum, dist);
  const ExlAiCarRow* row = kind == RoadObjectKind::Car ? GetAiCarData(aiName) : nullptr;
  if (!row || !row->physics) {
    Log("can not find car:" + std::string(aiName));
    return {};
  }
  platform::World& world = m_game.platform.world;
  const platform::EntityId unit = world.CreateUnit({row->file, "AI"});
  if (!unit) return {};
  world.PlaceAhead(unit, dist, trackNum, 0);
  if (auto* car = dynamic_cast<AiCar*>(world.ScriptOf(unit))) {
    car->InitProperty();
    car->LoadProperty(aiName);
  }
  world.SetLane(unit, trackNum);
  world.SetCollision(unit, true);
  world.Start(unit);
  return unit;
}

const ExlAiCarRow* AiManager::ItemRow(std::string_view key) const {
  const ExlAiCarRow* row = GetAiCarData(key);
  // Cars and items share one table: a row with physics is a car and is refused here, just as
  // CreateAI refuses a row without it.
  if (!row || row->physics) {
    m_game.Log("error!!..ai_manager:can not find item:" + std::string(key));
    return nullptr;
  }
  return row;
}

platform::EntityId AiManager::PlaceItem(const ExlAiCarRow& row, std::string_view key, int track, double dist,
                                        double height) {
  platform::World& world = m_game.platform.world;
  const platform::EntityId item = world.CreateItem({row.file, dist, track, height, row.type, true});
  if (!item) return {};
  world.SetDirection(item, kItemDirection, true);
  world.SetItemType(item, row.type);
  world.SetCollision(item, true);
  if (key == "coin") world.SetFlying(item, false);
  if (auto* script = dynamic_cast<SpawnedItem*>(world.ScriptOf(item))) {
    // The script keeps a pointer to the row, so callers must pass the table's own row and not a
    // temporary copy.
    script->m_property = &row;
    if (key == "chest") {
      if (auto* chest = dynamic_cast<SpawnedChest*>(script)) chest->InitChest();
    }
  }
  return item;
}

// For callers that choose the height themselves; CreateItem uses the height of the item's row
// instead.
platform::EntityId AiManager::PlaceItem(std::string_view key, int track, double dist, double height) {
  const ExlAiCarRow* row = ItemRow(key);
  return row ? PlaceItem(*row, key, track, dist, height) : platform::EntityId{};
}

platform::EntityId AiManager::CreateItem(std::string_view itemName, int trackNum, double dist) {
  const ExlAiCarRow* row = ItemRow(itemName);
  return row ? PlaceItem(*row, itemName, trackNum, dist, row->height) : platform::EntityId{};
}

void AiManager::CreateCoin(int trackNum, int count, double dist) {
  const ExlAiCarRow* row = ItemRow("coin");
  if (!row) return;
  // The row is looked up once for the whole line. The first coin stands at `dist` itself, and a
  // count of 0 places nothing.
  for (int i = 0; i < count; ++i) PlaceItem(*row, "coin", trackNum, dist + COIN_DIST * i, row->height);
}

void AiManager::CreatePlatform(int trackNum, std::string_view itemName, int count, double dist) {
  CreateItem("item_platform", trackNum, dist);
  const ExlAiCarRow* row = ItemRow(itemName);
  if (!row) return;
  for (int i = 1; i <= count; ++i) {
    // Counting from 1 puts the first item one COIN_DIST behind the start of the ramp. Each item is
    // half a metre higher than the last, so three items stand at heights 3, 3.5 and 4.
    PlaceItem(*row, itemName, trackNum, dist + COIN_DIST * i, kRampItemHeight + kRampItemRise * (i - 1));
  }
}

platform::EntityId AiManager::CreatePlatformWithItem(int trackNum, std::string_view itemName, double itemDist,
                                                     double height, double dist) {
  CreateItem("item_platform", trackNum, dist);
  return PlaceItem(itemName, trackNum, dist + itemDist, height);
}

// Fills all three lanes with `count` items each from 30 m ahead, and plays the effect once per
// lane, at the first item if it was created.
void AiManager::Burst(std::string_view key, int count, double gap, std::string_view effect) {
  const ExlAiCarRow* row = ItemRow(key);
  if (!row) return;
  platform::World& world = m_game.platform.world;
  for (int track : {1, 0, -1}) {
    for (int i = 0; i < count; ++i) {
      const platform::EntityId item = PlaceItem(*row, key, track, kBurstStart + gap * i, row->height);
      if (i == 0 && item) {
        const Vec3 at = world.Position(item);
        m_game.platform.effects.Play(effect, at.x, at.y, at.z);
      }
    }
  }
}

void AiManager::ChestCoin(int count) {
  if (Hud* hud = m_game.levelinfo.m_hud) hud->ShowItemEffect("coin");
  Burst("coin", count, COIN_DIST, kCoinHitEffect);
}

void AiManager::ChestNos(int count) {
  if (Hud* hud = m_game.levelinfo.m_hud) hud->ShowItemEffect("nos");
  Burst("item_nos", count, 1.5 * COIN_DIST, kNosHitEffect);
}

platform::EntityId AiManager::CreatePoliceCar(double dist, int trackNum) {
  const ExlAiCarRow* row = GetAiCarData("ai_jingche");
  if (!row) {
    Log("no police car row ai_jingche");
    return {};
  }
  platform::World& world = m_game.platform.world;
  const platform::EntityId unit = world.CreateUnit({row->file, "ELITE"});
  if (!unit) return {};
  // The target distance is handed to the car's script as well as used for the placing below;
  // without an AiCar script the unit is still placed and started.
  if (auto* car = dynamic_cast<AiCar*>(world.ScriptOf(unit))) {
    car->InitProperty();
    car->LoadProperty("ai_jingche");
    car->SetTargetDist(dist);
  }
  world.PlaceAhead(unit, dist, trackNum, 0);
  world.SetLane(unit, trackNum);
  world.SetCollision(unit, true);
  world.Start(unit);
  return unit;
}

// ---- Layout player ----

void AiManager::DataTrackReset() {
  const std::string_view param = LastMsg("msg_traffic_data");
  if (m_game.utils.GetStringData(param, 1) == "data") {
    if (auto level = m_game.utils.GetStringData(param, 3)) {
      if (auto n = ParseLayoutNumber(*level)) SetBlockLevel(*n);
    }
  }
  // The block level is set before this point because BuildDistList_data takes its starting gap
  // from it.
  m_dataList = m_game.level_data.GetLayoutForEvent(param);
  if (!m_dataList) Log("no traffic layout for " + std::string(param) + "; the layout ends at once");
  BuildDistList_data();
  m_relativeMileage = kLayoutStartMileage;
  m_playerStep = 1;
  m_respawnStep = 1;
}

// Gives every layout row its distance from the layout's start as a running sum. A row with its own
// `dif` draws a new gap, which the rows after it keep until the next `dif`: gaps of 40, 40 and 60
// give 40, 80 and 140.
void AiManager::BuildDistList_data() {
  m_dataDistList.clear();
  if (!m_dataList) return;
  m_dataDistList.reserve(m_dataList->rows.size());
  double gap = AtLevel(IntervalDistLib, m_blockLevel).min;
  double sum = 0;
  for (const LayoutRow& row : m_dataList->rows) {
    if (row.dif) {
      const IntervalRow& range = AtLevel(IntervalDistLib, *row.dif);
      gap = m_game.utils.RandomFloat(range.min, range.max);
    }
    sum += gap;
    m_dataDistList.push_back(sum);
  }
}

// The share of the layout covered, for the HUD: 100 m of 400 gives 0.25. The negative starting
// mileage shows as 0, and the check for an empty list also avoids a division by zero.
double AiManager::DataProgress() const {
  if (m_dataDistList.empty() || m_dataDistList.back() <= 0) return 0;
  return std::clamp(m_relativeMileage / m_dataDistList.back(), 0.0, 1.0);
}

void AiManager::DataTrackUpdate(double t) {
  if (!m_dataStarted) {
    // Spawns the first rows in advance without moving. After that each row passed spawns one more,
    // so the number of rows waiting ahead stays the same until the layout runs out.
    for (int i = 0; i < m_dataLineSameTime; ++i) NewLineRespawn();
    m_dataStarted = true;
    return;
  }
  if (Hud* hud = m_game.levelinfo.m_hud) hud->ResetLevelStepInfo(DataProgress());
  m_relativeMileage += GetRelativeSpeed() * t;
  const int rows = static_cast<int>(m_dataDistList.size());
  if (m_playerStep <= rows) {
    // At most one row is passed per frame, so after a large jump the spawning catches up over the
    // next frames.
    if (m_relativeMileage > m_dataDistList[static_cast<std::size_t>(m_playerStep - 1)]) {
      m_playerStep += 1;
      NewLineRespawn();
    }
  } else {
    // Reached on the frame after the last row is passed, or straight away when there are no rows.
    EndLayout();
  }
}

void AiManager::EndLayout() {
  // Stopping comes before the message: if the timeline answers by starting a new mode, stopping
  // afterwards would cancel it.
  SetState(STATE_STOP);
  SendToTimeline("msg_traffic_data_over", "");
}

void AiManager::NewLineRespawn() {
  m_respawnStep += 1;
  if (!m_dataList || m_respawnStep > m_dataList->RowCount()) return;
  // Keep the layout alive while its cells play: a cell may start a new layout.
  const std::shared_ptr<const Layout> layout = m_dataList;
  const std::size_t at = static_cast<std::size_t>(m_respawnStep - 1);
  // The list holds distances from the layout's start, so the mileage is taken off: a row at 300 m
  // with 120 m covered is placed 180 m ahead. It is computed once, before a cell can replace the
  // distance list.
  const double dist = m_dataDistList[at] - m_relativeMileage;
  const LayoutRow& row = layout->rows[at];
  // The first cell is lane 1 and the last lane -1, the reverse of NewAutoData's order.
  for (int i = 0; i < 3; ++i) PlayCell(row.cells[static_cast<std::size_t>(i)], 1 - i, dist);
}

void AiManager::PlayCell(const LayoutCell& cell, int track, double dist) {
  const CellCode code = ReadCell(cell);
  switch (code.rule) {
    case CellRule::Nothing:
    case CellRule::RampNothing:
      break;
    case CellRule::CarGroup:
      if (auto car = GetRandCar(code.object)) CreateAI(*car, track, dist);
      break;
    case CellRule::Police:
      // The chase gets only its three text parts; the lane and distance of the cell are not used.
      m_game.police_manager.BeginChaseText(code.Part(2), code.Part(3), code.Part(4));
      break;
    case CellRule::RoadObject:
      CreateAI(code.object, track, dist);
      break;
    case CellRule::CoinLine:
      if (auto n = WholeCount(code.Part(2))) {
        CreateCoin(track, *n, dist);
      } else {
        Log("coin line without a count: " + cell.code);
      }
      break;
    case CellRule::RampItemAt: {
      const auto at = ParseLayoutNumber(code.Part(3));
      const auto height = ParseLayoutNumber(code.Part(4));
      if (at && height) {
        // Part 3 is measured from the ramp: with the ramp at 150 m and a value of 10, the item
        // stands at 160 m.
        CreatePlatformWithItem(track, code.object, *at, *height, dist);
      } else {
        Log("ramp code without its distance and height: " + cell.code);
      }
      break;
    }
    case CellRule::RampChest:
      CreateItem("item_platform", track, dist);
      if (const platform::EntityId chest = PlaceItem("chest", track, dist + kRampChestDist, kRampChestHeight)) {
        if (auto* script = dynamic_cast<SpawnedChest*>(m_game.platform.world.ScriptOf(chest))) {
          // SetFun comes after PlaceItem has already run InitChest on the chest, so the order is
          // initialise first, then apply the cell's choice.
          script->SetFun(code.Part(3));
        }
      }
      break;
    case CellRule::RampItems:
      if (auto n = WholeCount(code.Part(3))) {
        CreatePlatform(track, code.object, *n, dist);
      } else {
        Log("ramp code without a count: " + cell.code);
      }
      break;
    case CellRule::Nails:
      CreateItem("item_nail_left", track, dist);
      CreateItem("item_nail_right", track, dist);
      break;
    case CellRule::Scene:
      SendToStreamer("msg_switch_scene", cell.code);
      break;
    case CellRule::Turn:
      SendToStreamer("msg_turning", cell.code);
      break;
    case CellRule::NailLeft:
      CreateItem("item_nail_left", track, dist);
      break;
    case CellRule::NailRight:
      CreateItem("item_nail_right", track, dist);
      break;
    case CellRule::Chest: {
      const platform::EntityId chest = CreateItem("chest", track, dist);
      // Part 2 is optional; without it the chest stays as InitChest left it.
      if (chest && !code.Part(2).empty()) {
        if (auto* script = dynamic_cast<SpawnedChest*>(m_game.platform.world.ScriptOf(chest))) {
          script->SetFun(code.Part(2));
        }
      }
      break;
    }
    case CellRule::Clear:
      // The remaining cells of this row are still played, since the loop in NewLineRespawn does
      // not stop here.
      WaitForClear();
      break;
    case CellRule::Warning:
      if (Hud* hud = m_game.levelinfo.m_hud) hud->ShowWarningInfo();
      break;
    case CellRule::Helicopter: {
      m_game.platform.entities.StartGraph(kHelicopterGraph);
      // The graph's node registered as it started; it takes the difficulty before its aircraft
      // is added, on the graph's first frame.
      HelicopterManager* boss = m_game.levelinfo.m_helicopter_manager.get();
      const std::optional<double> dif = ParseLayoutNumber(code.Part(2));
      if (boss && dif) {
        boss->SetDifRate(*dif);
      } else {
        Log("helicopter cell " + cell.code + ": no aircraft sequence or no difficulty; none handed over");
      }
      break;
    }
  }
}

void AiManager::SendToTimeline(std::string_view msg, std::string_view param) {
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) {
    timeline->HandleMsg(msg, param);
  } else {
    Log(std::string(msg) + " " + std::string(param) + ": no level timeline to take it");
  }
}

void AiManager::SendToStreamer(std::string_view msg, std::string_view param) {
  if (RaceMessageTarget* streamer = m_game.levelinfo.m_links.streamer) {
    streamer->HandleMsg(msg, param);
  } else {
    Log(std::string(msg) + " " + std::string(param) + ": no road streamer to take it");
  }
}

}  // namespace tarvik
