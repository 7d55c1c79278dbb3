// The race state's level choice, queries, revive, level items, item cooldown and traffic
// registry.

#include "race/levelinfo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_item.h"
#include "data/camera_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/nodes/detectors.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "race/traffic_car.h"

namespace tarvik {

namespace {

std::string LevelDash(int type, int index) { return NumberText(type) + "-" + NumberText(index); }

}  // namespace

void LevelInfo::Init() {
  m_game.platform.entities.InitGame();
  SetLevel(0, 1);
  m_game.platform.camera.SetProfiles(m_game.camera_data.GetProfiles());
}

bool LevelInfo::SetLevel(int type, int index) {
  std::shared_ptr<LevelRow> row = m_game.level_data.GetLevelData(type, index);
  if (!row) {
    m_game.Log("levelinfo:SetLevel: no level " + LevelDash(type, index) + "; the choice stays " +
               LevelDash(m_type, m_index));
    return false;
  }
  m_type = type;
  m_index = index;
  // Every level costs the edition's fuel; written into the shared row, so the pages see it.
  row->m_vitality = m_game.channel.m_vitality;
  m_name = row->m_name;
  m_mainTaskNum = 1;
  m_levelData = std::move(row);
  m_game.Log("levelinfo:SetLevel " + m_levelData->m_task1 + " " + LevelDash(type, index));
  for (const std::string& key : m_game.level_data.GetMissingLayouts(*m_levelData)) {
    m_game.Log("levelinfo:SetLevel: level " + m_name + " cannot start: its traffic layout " + key + " is missing");
  }
  return true;
}

double LevelInfo::GetGameTime() const {
  const LevelManager* timeline = m_levelManager.get();
  return timeline ? timeline->m_levelTimer : 0;
}

void LevelInfo::SetPaidVitality(double fuel) {
  if (!std::isfinite(fuel) || fuel < 0) {
    m_game.Log("levelinfo:SetPaidVitality: ignored " + NumberText(fuel));
    return;
  }
  m_paidVitality = fuel;
}

PlayerCar* LevelInfo::GetPlayerClass() const {
  if (!m_player) return nullptr;
  return dynamic_cast<PlayerCar*>(m_game.platform.world.ScriptOf(m_player));
}

bool LevelInfo::IsTimeLimitedRace() const { return m_levelData && m_levelData->m_timeLimit > 0; }

double LevelInfo::GetTimeLeft() const { return (m_levelData ? m_levelData->m_timeLimit : 0) - GetGameTime(); }

bool LevelInfo::IsStepBarShowed() const {
  const bool shown =
      m_levelData && m_levelData->m_timeLimit == 0 && m_levelData->m_distLimit == 0 && m_type != 0;
  // The HUD asks every frame: the answer is logged when it changes, not on every call.
  if (m_stepBarLogged != shown) {
    m_stepBarLogged = shown;
    m_game.Log(std::string("levelinfo:IsStepBarShowed ") + (shown ? "true" : "false"));
  }
  return shown;
}

double LevelInfo::GetItemCd() const {
  const auto& cd = exl_simple_value_data.simple_value.item_cd;
  const int n = std::max(m_item_times, 1);
  const int length = static_cast<int>(cd.size());
  if (n <= length) return cd[static_cast<std::size_t>(n - 1)];
  return cd.back() + 5.0 * (n - length);
}

void LevelInfo::AddHurtCount() {
  ++m_hurtCount;
  m_game.task_manager.Reset("R_STAGE_PERFECT");
}

std::optional<std::string> LevelInfo::GetLevelFutureItemName(int levelOrder, int slot) const {
  const DropEntry* drops = m_game.level_data.GetItemGrp(levelOrder);
  if (!drops) return std::nullopt;
  auto it = drops->find(slot);
  if (it == drops->end() || it->second.empty()) return std::nullopt;
  const DropChance* best = &it->second.front();
  // Strictly higher only: on a tie the item met first keeps it.
  for (const DropChance& drop : it->second) {
    if (drop.chance > best->chance) best = &drop;
  }
  return best->item;
}

bool LevelInfo::IsRevivable() const { return m_reviveTimes < m_game.price_data.GetMaxRevive(); }

double LevelInfo::GetRevivePrice() const {
  const auto& prices = m_game.price_data.GetRevivePriceData().price;
  const int position = std::clamp(m_reviveTimes, 1, static_cast<int>(prices.size()));
  return prices[static_cast<std::size_t>(position - 1)];
}

void LevelInfo::Revive() {
  m_reviveTimes += 1;
  m_bReviving = false;
  if (ReviveDetect* detect = m_revive_detect.get()) detect->Revive();
}

void LevelInfo::ApplyLevelItem(std::string_view usage) {
  m_game.Log("levelinfo:ApplyLevelItem " + std::string(usage));
  // A fresh choice is charged at the next race begin.
  if (usage == "magnet") {
    m_bLvItem_magnet = m_bUnpaid_magnet = true;
  } else if (usage == "nos_full") {
    m_bLvItem_full_nos = m_bUnpaid_full_nos = true;
  } else if (usage == "repair") {
    m_bLvItem_repair = m_bUnpaid_repair = true;
  }
}

void LevelInfo::ResetLevelItem() {
  m_bLvItem_magnet = m_bLvItem_full_nos = m_bLvItem_repair = false;
  m_bUnpaid_magnet = m_bUnpaid_full_nos = m_bUnpaid_repair = false;
}

void LevelInfo::ConsumeLevelItem() {
  struct Choice {
    std::string_view usage;
    bool& flag;
    bool& unpaid;
  };
  const Choice choices[] = {
      {"magnet", m_bLvItem_magnet, m_bUnpaid_magnet},
      {"nos_full", m_bLvItem_full_nos, m_bUnpaid_full_nos},
      {"repair", m_bLvItem_repair, m_bUnpaid_repair},
  };
  for (const Choice& c : choices) {
    // A flag left from an earlier race (a repair no fatal damage used) was paid for then.
    if (!c.flag || !c.unpaid) continue;
    c.unpaid = false;
    const ExlItemRow* item = m_game.item_data.GetItemByUsage(c.usage);
    if (!item) {
      m_game.Log("levelinfo:ConsumeLevelItem: no item of usage " + std::string(c.usage) + "; not applied");
      c.flag = false;
      continue;
    }
    // Only an item the player owns is spent and applied.
    if (m_game.record_item.GetCount(item->name) < 1) {
      m_game.Log("levelinfo:ConsumeLevelItem: no " + std::string(item->name) + " owned; not applied");
      c.flag = false;
      continue;
    }
    m_game.record_item.AddItemCount(item->name, -1);
  }
}

int LevelInfo::AddAICar(platform::EntityId unit) {
  auto* car = dynamic_cast<TrafficCar*>(m_game.platform.world.ScriptOf(unit));
  if (!car) {
    m_game.Log("levelinfo:AddAICar: the unit has no traffic car script; not registered");
    return 0;
  }
  m_aiNum += 1;
  m_aiCarList[m_aiNum] = unit;
  car->index = m_aiNum;
  return m_aiNum;
}

std::vector<int> LevelInfo::AiCarIndexes() const {
  std::vector<int> indexes;
  indexes.reserve(m_aiCarList.size());
  for (const auto& entry : m_aiCarList) indexes.push_back(entry.first);
  return indexes;
}

void LevelInfo::RemoveAICar(int index) { m_aiCarList.erase(index); }

TrafficCar* LevelInfo::GetAICar(int index) const {
  auto it = m_aiCarList.find(index);
  if (it == m_aiCarList.end()) return nullptr;
  return dynamic_cast<TrafficCar*>(m_game.platform.world.ScriptOf(it->second));
}

void LevelInfo::RemoveAllAICar() {
  // Each car unregisters itself while the walk runs: walk the registry as it was when it began.
  for (int index : AiCarIndexes()) {
    if (TrafficCar* car = GetAICar(index)) {
      car->RemoveSelf();
    }
    // A car that is gone (or did not unregister itself) leaves the registry too.
    m_aiCarList.erase(index);
  }
}

void LevelInfo::ResetCurAICarSpeed(double speed) {
  m_relativeSpeed = speed;
  // A car's speed reset may remove cars: walk a snapshot.
  for (int index : AiCarIndexes()) {
    if (TrafficCar* car = GetAICar(index)) car->ResetSpeed(speed);
  }
}

}  // namespace tarvik
