#include "screens/race/win_page.h"

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "core/vip_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/garage/garage.h"
#include "screens/race/control_steps.h"
#include "screens/race/page_links.h"
#include "screens/race/text_buffer.h"

namespace tarvik {

using race_ui::Show;

namespace {

const ControlEvent kEvents[] = {
    Bind<&WinPage::EventWinContinue>("btn_win_continue"),
    Bind<&WinPage::EventShowVip>("winlose_btn_vip"),
    Bind<&WinPage::EventScoreDetail>("btn_score_detail_win"),
    Bind<&WinPage::EventWinRestart>("btn_win_restart"),
};

const platform::LayoutName kLayoutNames[] = {
    {"winlose_task_star_1", ""}, {"winlose_task_star_3", ""}, {"winlose_dt_task_title_1", ""},
    {"winlose_dt_task_title_3", ""}, {"winlose_dt_task_count_1", ""}, {"winlose_dt_task_count_3", ""},
    {"win_star_1", "ani_star"}, {"win_star_2", "ani_star1"}, {"win_star_3", "ani_star2"},
    {"hit_phy_1", "ani_effect"}, {"hit_phy_2", "ani_effect"}, {"hit_phy_3", "ani_effect"},
    {"winlose_lable_task", "ani_come_in"}, {"winlose_lable_gold", "ani_come_in"}, {"winlose_lable_item", "ani_come_in"},
    {"winlose_dt_level_reward", ""}, {"winlose_dt_level_collect", ""}, {"winlose_dt_total_reward", ""},
    {"winlose_dt_vip_mult", ""}, {"winlose_dt_exp", ""}, {"winlose_lable_vip_item", ""},
    {"winlose_dt_vip_item_mult", ""}, {"winlose_dt_cur_vip_level_", ""}, {"winlose_item_1", ""},
    {"winlose_item_5", ""}, {"icon_item_1", ""}, {"icon_item_5", ""}, {"winlose_item_count_1", ""},
    {"winlose_item_count_5", ""}, {"dt_win_score", ""}, {"lable_score_win", ""}, {"winlose_btn_vip", ""},
    {"btn_win_restart", ""}, {"btn_win_continue", ""}, {"btn_score_detail_win", ""},
};

}  // namespace

std::span<const ControlEvent> WinPage::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> WinPage::LayoutNames() const { return kLayoutNames; }

void WinPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  const auto find = [&](std::string_view name) { return ui.FindControl(object, name); };
  TextBuffer<40> name;
  for (int i = 0; i < kTasks; ++i) {
    m_taskStars[i] = find(name.Join("winlose_task_star_", i + 1));
    m_taskTitles[i] = find(name.Join("winlose_dt_task_title_", i + 1));
    m_taskCounts[i] = find(name.Join("winlose_dt_task_count_", i + 1));
    m_stars[i] = find(name.Join("win_star_", i + 1));
    m_hits[i] = find(name.Join("hit_phy_", i + 1));
  }
  m_panelTask = find("winlose_lable_task");
  m_panelGold = find("winlose_lable_gold");
  m_panelItem = find("winlose_lable_item");
  m_levelReward = find("winlose_dt_level_reward");
  m_levelCollect = find("winlose_dt_level_collect");
  m_totalReward = find("winlose_dt_total_reward");
  m_vipMult = find("winlose_dt_vip_mult");
  m_exp = find("winlose_dt_exp");
  m_vipNote = find("winlose_lable_vip_item");
  m_vipItemMult = find("winlose_dt_vip_item_mult");
  m_vipLevel = find("winlose_dt_cur_vip_level_");
  for (int i = 0; i < kItems; ++i) {
    m_itemFrames[i] = find(name.Join("winlose_item_", i + 1));
    m_itemIcons[i] = find(name.Join("icon_item_", i + 1));
    m_itemCounts[i] = find(name.Join("winlose_item_count_", i + 1));
  }
  m_score = find("dt_win_score");
  m_scoreLabel = find("lable_score_win");
  m_btnVip = find("winlose_btn_vip");
}

int WinPage::EventActive(platform::UiControl& /*object*/) {
  m_game.EventNotice(m_game.levelinfo.m_name, "finishLevel");
  m_game.SystemRequest(SE_HIDE_BANNER);
  m_game.platform.sound.StopMusic();
  m_game.audio.PlaySound("result_win", false);
  Fill();
  Show(m_scoreLabel, false);
  return 1;
}

// The fill again, with its animations and its first advert request.
void WinPage::EventSizeChanged() { Fill(); }

int WinPage::EventKeyUp(int key) {
  if (key == 27) EventWinContinue("BN_CLICK", 0, 0);
  return 1;
}

void WinPage::Unhook() {
  for (Control* c : {m_panelTask, m_panelGold, m_stars[0], m_stars[1], m_stars[2]}) {
    if (c) c->RemoveAnimationEndCallback(this);
  }
}

void WinPage::Fill() {
  LevelInfo& li = m_game.levelinfo;
  TaskManager& tasks = m_game.task_manager;
  // Hooks of an earlier fill go first: each chain runs once.
  Unhook();
  // 1.
  m_playstarani = {};
  for (int i = 0; i < kTasks; ++i) {
    if (m_hits[i]) {
      m_hits[i]->StopAnimation();
      m_hits[i]->SetVisible(false);
    }
    Show(m_stars[i], false);
  }
  // 2 to 4.
  Show(m_panelGold, false);
  Show(m_panelItem, false);
  if (m_panelTask) m_panelTask->PlayAnimation("ani_come_in", false, true);
  if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER0);
  if (m_panelTask) {
    m_panelTask->SetAnimationEndCallback(this, [this](Control& c, std::string_view) {
      c.RemoveAnimationEndCallback(this);
      PanelIn(m_panelGold);
    });
  }
  // 5.
  const LevelEntry& record = m_game.record_level.GetRecordByName(li.m_name);
  const std::array<bool, kTasks> stored{record.task1, record.task2, record.task3};
  for (int i = 0; i < kTasks; ++i) {
    const bool done = tasks.IsTaskFinished(i + 1);
    Show(m_taskStars[i], done);
    FillTaskRow(m_game, i + 1, done, m_taskTitles[i], m_taskCounts[i]);
    m_playstarani[i] = stored[i];
  }
  // 6 to 8.
  FillGold();
  FillItems();
  if (m_score) m_score->SetText(NumberText(li.m_totalScore));
  // 9.
  if (m_playstarani[0]) PlayStar(0);
  // 10.
  const bool vip = m_game.currency.m_vip > 0;
  Show(m_btnVip, m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_UPGRADE") && !vip);
  Show(m_vipNote, vip);
}

void WinPage::FillGold() {
  const LevelInfo& li = m_game.levelinfo;
  const PlayerCar* car = li.GetPlayerClass();
  if (m_levelReward) m_levelReward->SetText(NumberText(li.m_levelGold));
  if (m_levelCollect) m_levelCollect->SetText(NumberText(car ? car->GetCoinCount() : 0));
  if (m_totalReward) m_totalReward->SetText(NumberText(li.m_levelGoldTotal));
  if (m_exp) m_exp->SetText(NumberText(li.m_levelExp));
  const int vip = m_game.currency.m_vip;
  Show(m_vipMult, vip > 0);
  Show(m_vipNote, vip > 0);
  if (vip <= 0) return;
  const VipData& table = m_game.vip_data;
  if (m_vipMult) m_vipMult->SetText("X " + NumberText(table.GetVipValue(vip, VIP_LEVEL_MONEY_REWARD_RATE)));
  if (m_vipItemMult) m_vipItemMult->SetText("X " + NumberText(table.GetVipValue(vip, VIP_DROP_ITEM_COUNT_TIME)));
  if (m_vipLevel) m_vipLevel->SetImage("vipn" + NumberText(vip));
}

void WinPage::FillItems() {
  const LevelInfo& li = m_game.levelinfo;
  const int vip = m_game.currency.m_vip;
  const double multiplier = vip > 0 ? m_game.vip_data.GetVipValue(vip, VIP_DROP_ITEM_COUNT_TIME) : 1;
  for (int i = 0; i < kItems; ++i) {
    const bool won = static_cast<std::size_t>(i) < li.m_levelItemReward.size();
    Show(m_itemFrames[i], won);
    if (!won) continue;
    const LevelItemReward& item = li.m_levelItemReward[static_cast<std::size_t>(i)];
    if (m_itemIcons[i]) {
      if (const ExlItemRow* row = m_game.item_data.GetItemRow(item.itemName)) {
        m_itemIcons[i]->SetImage(row->icon);
      } else {
        m_game.Log("win: no catalogue row for ", item.itemName);
      }
    }
    if (m_itemCounts[i]) m_itemCounts[i]->SetText("X" + NumberText(item.count * multiplier));
  }
}

void WinPage::PanelIn(Control* panel) {
  if (!panel) return;
  panel->SetVisible(true);
  panel->PlayAnimation("ani_come_in", false, true);
  if (panel != m_panelGold) return;
  panel->SetAnimationEndCallback(this, [this](Control& c, std::string_view) {
    c.RemoveAnimationEndCallback(this);
    PanelIn(m_panelItem);
  });
}

void WinPage::PlayStar(int star) {
  Control* c = m_stars[static_cast<std::size_t>(star)];
  if (!c) return;
  c->SetVisible(true);
  c->PlayAnimation(kStarClips[static_cast<std::size_t>(star)], false, true);
  c->SetAnimationEndCallback(this, [this, star](Control& landed, std::string_view) {
    landed.RemoveAnimationEndCallback(this);
    StarLanded(star);
  });
}

void WinPage::StarLanded(int star) {
  if (Control* hit = m_hits[static_cast<std::size_t>(star)]) {
    hit->SetVisible(true);
    hit->PlayAnimation(kHitClip, false, true);
  }
  for (int next = star + 1; next < kTasks; ++next) {
    if (m_playstarani[static_cast<std::size_t>(next)]) {
      PlayStar(next);
      return;
    }
  }
  if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER);
}

void WinPage::ToGarage() {
  m_game.ui.Close(kPage);
  m_game.levelinfo.Stop();
}

int WinPage::EventWinContinue(std::string_view, int, int) {
  ToGarage();
  m_game.audio.PlaySound("ui_confirm", false);
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) {
    garage->SetMode(1);
    garage->SetState(Garage::GARAGE_WIN_CONTINUE);
  }
  OpenPageLater(m_game, "car_shop", false);
  m_game.audio.PlayMusic("main");
  return 1;
}

int WinPage::EventShowVip(std::string_view, int, int) {
  ToGarage();
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetMode(1);
  OpenPageLater(m_game, "car_shop", false);
  OpenPageLater(m_game, "vipbox", true);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int WinPage::EventScoreDetail(std::string_view, int, int) {
  m_game.ui.OpenDialog("score_list");
  return 1;
}

int WinPage::EventWinRestart(std::string_view, int, int) { return 1; }

}  // namespace tarvik
