// The end of a race: score, cash, team experience, notices, records, item rewards, the result
// page, the daily task and the save (`levelinfo:GameOver` and its steps).

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "core/records/record_task.h"
#include "core/tutorial.h"
#include "core/vip_data.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/endless_reward_draw.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/garage/faces/garage.h"
#include "screens/ranked/faces/gameover_endless.h"

namespace tarvik {

namespace {

constexpr int kDropSlots = 5;

// Items an endless score earns: the position of the first threshold above floor(score / 1800).
int EndlessRewardCount(double score) {
  const double level = std::floor(score / 1800);
  for (std::size_t i = 0; i < reward_item_lv_endless.size(); ++i) {
    if (reward_item_lv_endless[i] > level) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(reward_item_lv_endless.size());
}

bool IsCareer(const LevelRow& row) { return row.m_type != 0; }

}  // namespace

bool LevelInfo::IsWin() const {
  const PlayerCar* car = GetPlayerClass();
  return m_game.task_manager.IsTaskFinished(m_mainTaskNum) && !(car && car->IsFail());
}

void LevelInfo::ResetResults() {
  m_levelGold = 0;
  m_levelItemReward.clear();
  m_bNewRecord = false;
}

std::string LevelInfo::LevelText(const LevelRow& row) {
  return NumberText(row.m_type) + "_" + NumberText(row.m_index);
}

double LevelInfo::CashFactor() const {
  return m_game.vip_data.GetVipValue(m_game.currency.m_vip, VIP_LEVEL_MONEY_REWARD_RATE);
}

int LevelInfo::ItemMultiplier() const {
  if (m_game.currency.m_vip < 1) return 1;
  return static_cast<int>(m_game.vip_data.GetVipValue(m_game.currency.m_vip, VIP_DROP_ITEM_COUNT_TIME));
}

void LevelInfo::GameOver() {
  // Once per race; also a call from inside a running GameOver (a page it opens) does nothing.
  if (m_bGameOver || m_bClosing) return;
  // Held for the whole close, whatever a page or a step does to the race state's references. The
  // player car is looked up afresh by each step through its unit, so a car gone meanwhile is
  // never reached.
  const std::shared_ptr<LevelRow> row = m_levelData;
  if (!row) {
    m_game.Log("levelinfo:GameOver: no level chosen; nothing closed");
    return;
  }
  m_bClosing = true;

  if (PlayerCar* car = GetPlayerClass()) car->StopChainCounter();
  m_game.Log("levelinfo:GameOver");
  CalcuScore(*row);
  Record(*row);
  GiveItemReward(*row);
  ShowOverWindow(*row);
  m_game.record_task.ChangeStep(IsCareer(*row) ? "task_2" : "task_1");
  // The save runs once the frame is done, not inside the frame that closes the race.
  if (m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_MOVE")) m_game.SaveAfterFrame();
  m_bGameOver = true;
  m_bClosing = false;

  if (m_game.car_data.m_bInTrail) {
    if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetSpecificCar(m_game.car_data.m_trailCarIndex);
  }
}

void LevelInfo::CalcuScore(const LevelRow& row) {
  TaskManager& tasks = m_game.task_manager;
  m_levelScore = std::floor(tasks.GetTotalScore(true));
  tasks.CheckLevelTask(row);
  m_game.Log("time:" + NumberText(GetGameTime()));
  m_game.Log("mileage:" + NumberText(tasks.GetTaskValue("R_MILEAGE").value_or(0)));
  m_totalScore = m_levelScore;
  m_achvList = tasks.GetOrdedList();

  const PlayerCar* car = GetPlayerClass();
  const bool win = IsWin();
  if (!IsCareer(row)) {
    const double km = std::floor((car ? car->GetMileageNum() : 0) / 1000);
    const int plays = m_game.record_level.GetRecordByName(row.m_name).playcount;
    m_game.EventNotice("endless_mile",
                       NumberText(km) + "_" + NumberText(plays) + "_" + NumberText(m_game.car_data.GetCarIndex()));
    CalcuRewardGold_Endless();
  } else if (win) {
    CalcuRewardGold_Career(row);
  }
  if (!win) {
    const char* notice = car && car->m_bCrash ? "failed_die" : car && car->m_bArrest ? "failed_arrest" : "failed_mission";
    m_game.EventNotice(notice, LevelText(row));
  }
}

void LevelInfo::CalcuRewardGold_Career(const LevelRow& row) {
  const TaskManager& tasks = m_game.task_manager;
  const PlayerCar* car = GetPlayerClass();
  const double coins = car ? car->GetCoinCount() : 0;
  double gold = 0;
  if (tasks.IsTaskFinished(1)) gold = coins + row.m_reward_baseGold;
  if (tasks.IsTaskFinished(2)) gold += row.m_reward_Gold;
  if (tasks.IsTaskFinished(3)) gold += row.m_reward_Gold;
  m_levelGold = gold;
  m_levelGoldVip = m_game.currency.m_vip >= 1 ? std::floor(gold * CashFactor()) : gold;
  // The collected coins count twice: inside the level gold and again here.
  m_levelGoldTotal = m_levelGoldVip + coins;
  m_levelExp = row.m_reward_teamExp;
  m_game.record_car.AddCarTeamExp(m_levelExp);
  m_game.currency.AddCash(m_levelGoldTotal);
}

void LevelInfo::CalcuRewardGold_Endless() {
  const PlayerCar* car = GetPlayerClass();
  const double gold = std::floor(m_totalScore / 20);
  m_levelGoldVip = m_game.currency.m_vip >= 1 ? std::floor(gold * CashFactor()) : gold;
  m_game.currency.AddCash(m_levelGoldVip);
  m_game.currency.AddCash(car ? car->GetCoinCount() : 0);
}

void LevelInfo::Record(const LevelRow& row) {
  const TaskManager& tasks = m_game.task_manager;
  RecordAchv& achv = m_game.record_achv;
  LevelEntry& entry = m_game.record_level.GetRecordByName(row.m_name);
  const PlayerCar* car = GetPlayerClass();
  const bool win = IsWin();

  if (IsCareer(row)) {
    // A loss stores no star, also for tasks that were met.
    if (win) {
      bool* stored[3] = {&entry.task1, &entry.task2, &entry.task3};
      for (int i = 1; i <= 3; ++i) {
        if (!tasks.IsTaskFinished(i)) continue;
        if (!*stored[i - 1]) achv.AddCount("A_STARS", 1);
        *stored[i - 1] = true;
      }
    }
    const std::string stars = NumberText(entry.Stars());
    m_game.EventNotice("race_over",
                       LevelText(row) + "_" + stars + "_" + NumberText(m_game.car_data.GetCarIndex()));
    if (entry.playcount == 1) m_game.EventNotice("first_race_over", LevelText(row) + "_" + stars);
  }

  achv.AddCount("A_MILEAGE", std::floor((car ? car->GetMileageNum() : 0) / 1000));
  const std::optional<double> perfect = tasks.GetTaskValue("R_STAGE_PERFECT");
  if (perfect && *perfect != 0) achv.AddCount("A_PERFECT_COUNT", 1);

  if (!IsCareer(row) && m_totalScore > entry.score) {
    m_bNewRecord = true;
    entry.score = m_totalScore;
  }

  // The fuel paid for this race is taken now, refunded or not.
  const double paid = m_paidVitality;
  m_paidVitality = 0;
  if (!IsCareer(row)) return;
  if (win && row.m_type == 1 && row.m_index == 2 && m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_TILT")) {
    m_game.tutorial.SetTutorialDone("TUTORIAL_STEP_TILT");
  }
  const std::string& edition = m_game.channel.m_channel;
  if (!win && edition != "ios" && edition != "wp8") {
    // Only what this race actually paid comes back (a tutorial start paid nothing).
    const double refund = std::floor(std::min(row.m_vitality, paid));
    if (refund > 0) {
      m_game.currency.AddVitality(refund);
    } else {
      m_game.Log("levelinfo: no fuel paid for this race; nothing refunded");
    }
  }
}

void LevelInfo::GiveItemReward(const LevelRow& row) {
  if (IsCareer(row)) {
    GenerateItemReward_career(row);
  } else {
    GenerateItemReward_endless();
  }
}

void LevelInfo::GenerateItemReward_endless() {
  std::map<std::string, int, std::less<>> items;
  const int n = EndlessRewardCount(m_totalScore);
  if (!m_endlessRewardDraw) {
    m_game.Log("levelinfo: no endless reward draw; no endless items");
  } else {
    for (int k = 1; k <= n; ++k) {
      if (std::optional<std::string> item = m_endlessRewardDraw->GetRewardItem(k)) items[*item] += 1;
    }
  }
  const int multiplier = ItemMultiplier();
  for (const auto& [name, count] : items) m_game.record_item.AddItemCount(name, count * multiplier);
  if (GameoverEndless* page = m_game.ui.Script<GameoverEndless>("gameover_endless")) page->m_itemList = std::move(items);
}

void LevelInfo::GenerateItemReward_career(const LevelRow& row) {
  const PlayerCar* car = GetPlayerClass();
  if (car && car->IsFail()) {
    m_game.Log("player fail!!");
    return;
  }
  const DropEntry* drops = m_game.level_data.GetItemGrp(row.levelOrder);
  if (!drops) {
    m_game.Log("levelinfo: no drop slots for level order " + NumberText(row.levelOrder));
    return;
  }
  for (int slot = 1; slot <= kDropSlots; ++slot) {
    auto it = drops->find(slot);
    if (it == drops->end()) continue;
    const double u = m_game.platform.random.Uniform();
    double sum = 0;
    for (const DropChance& drop : it->second) {
      sum += drop.chance;
      if (sum > u) {
        m_levelItemReward.push_back({.itemName = drop.item, .count = 1});
        break;
      }
    }
  }
  const int multiplier = ItemMultiplier();
  for (const LevelItemReward& reward : m_levelItemReward) {
    m_game.item_data.AddItemCount(reward.itemName, reward.count * multiplier);
  }
}

void LevelInfo::ShowOverWindow(const LevelRow& row) {
  if (!IsCareer(row)) {
    // Over the HUD, which stays open until the endless result page closes it.
    m_game.ui.OpenWindow("gameover_endless");
    return;
  }
  m_game.ui.Close("Battle");
  if (IsWin()) {
    m_game.ui.OpenWindow("winlose_win");
    return;
  }
  m_game.ui.OpenWindow("winlose_lose");
  if (PlayerCar* car = GetPlayerClass()) car->StopUnit();
}

}  // namespace tarvik
