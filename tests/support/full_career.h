/*
 * Fills the records of a Game in place, partly by writing fields and partly by calls that create
 * or add entries. The level entries are created before the loop that fills them, and values vary
 * between levels and task slots, so swapped entries can be told apart. Nothing is saved here.
 */
#pragma once
// A player at the end of a long career: every record holds entries and values of each kind it
// keeps, so that saving and loading it exercises the whole of every record.

#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "core/records/record_login.h"
#include "core/records/record_rank.h"
#include "core/records/record_task.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"

namespace tarvik::testing {

inline void PlayFullCareer(Game& g) {
  g.record_account.m_tutorial_step = 8;
  g.record_account.m_unlock_level_step = 5;
  g.record_account.m_bUnlockMode_3 = true;
  g.record_account.m_start_count = 420;
  g.record_account.m_gameTotalTime = 987654.25;
  Currency& c = g.currency;
  c.m_cash = 12345678.5;
  c.m_crystal = 4321;
  c.m_vipexp = 5000;
  c.UpdateVip();
  c.m_times = 300;
  // The argument runs from -1 to 12: 300 calls make 21 full rounds of 14 and six more, ending at
  // 4.
  for (int i = 0; i < 300; ++i) c.AddTrade(i % 14 - 1);
  c.m_treasure_gold_cd = 123.5;
  c.m_treasure_crystal_cd = 21000;
  c.m_delivered.push_back({"tx-41", true});

  g.record_level.GetAllLevelStars();  // an entry for every career level
  int n = 0;
  for (LevelEntry& e : g.record_level.m_levels) {
    // Counting starts at 1, so entry 6 has all three tasks, 42 plays and a score of 6003, while
    // entry 1 has task1 alone.
    ++n;
    e.task1 = true;
    e.task2 = n % 2 == 0;
    e.task3 = n % 3 == 0;
    e.playcount = n * 7;
    e.score = n * 1000.5;
  }
  // Comes after the loop, which would overwrite this score if the entry is among m_levels.
  g.record_level.GetRecordByName("0_1").score = 99999;
  for (int chapter = 1; chapter <= 4; ++chapter) g.record_level.SetChapterRewardTaken(chapter);

  for (const ExlCarRow& row : exl_car_data) {
    CarRecord* car = g.record_car.GetRecordByName(row.name);
    car->unlock = true;
    car->exp_engine = 3.5;
    car->paint2 = true;
  }
  g.record_car.AddCarTeamExp(20000);

  for (const ExlItemRow& item : exl_item_data) g.record_item.AddItemCount(item.name, 17);

  for (int slot = 1; slot <= 5; ++slot) g.record_task.GetSlot(slot)->step = slot;
  g.record_task.m_lastwatchvideotime = g.platform.clock.Now();
  // 1000000.5 needs eight digits, so a writer that keeps six would lose the half.
  for (AchvEntry& a : g.record_achv.m_achv) a.curcount = 1e6 + 0.5;
  g.record_login.login_step = 6;
  for (int day = 0; day < 6; ++day) g.record_login.login_getflag[static_cast<std::size_t>(day)] = true;
  g.record_login.m_luckstep[0] = 35;
  g.record_rank.m_curracename = "season 12";
  g.record_rank.m_curracescore = 5432.5;
  // This string and the next two run in parallel, three parts each: crystal, 100 and 1 come first.
  g.record_rank.m_curRewardType = "crystal_gold_gold";
  g.record_rank.m_curRewardCount = "100_5000_2000";
  g.record_rank.m_curRewardPos = "1_10_100";
}

}  // namespace tarvik::testing
