/*
 * Shows the result of a won race and plays it in by two chains of animation callbacks. Fill writes
 * the figures and starts both: the task panel brings in the gold panel and that the item panel,
 * while PlayStar and StarLanded hand on from star to star as m_playstarani tells. Fill also runs
 * on a size change, so it first cuts the old chains with Unhook. The two exits to the garage close
 * the page and stop the race before they open anything.
 */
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
#include "screens/garage/faces/garage.h"
#include "screens/race/control_steps.h"
#include "screens/race/page_links.h"

namespace tarvik {

using race_ui::Show;

namespace {

const ControlEvent kEvents[] = {
    Bind<&WinPage::EventWinContinue>("btn_win_continue"),
    Bind<&WinPage::EventShowVip>("winlose_btn_vip"),
    Bind<&WinPage::EventScoreDetail>("btn_score_detail_win"),
    Bind<&WinPage::EventWinRestart>("btn_win_restart"),
};

// Each star lands by a clip of its own.
const platform::LayoutName kUses[] = {
    {"win_star_1", WinPage::kStarClips[0]}, {"win_star_2", WinPage::kStarClips[1]}, {"win_star_3", WinPage::kStarClips[2]}};

constexpr PageSpec kSpec{
    .page = WinPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&WinPage::EventWinContinue>()};

}  // namespace

WinPage::WinPage(Game& game) : Page(game, kSpec) {}

int WinPage::EventActive(platform::UiControl& /*object*/) {
  // Notice, music stop and win sound stand here and not in Fill, so a size change does not repeat
  // them.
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

void WinPage::Unhook() {
  // These are the controls that get an end callback; the item panel and the hit effects end their
  // chains and have none.
  for (Control* c : {m_panelTask.get(), m_panelGold.get(), m_stars[0], m_stars[1], m_stars[2]}) {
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
      // A hit effect still playing from an earlier fill would otherwise show before its star has
      // landed again.
      m_hits[i]->StopAnimation();
      m_hits[i]->SetVisible(false);
    }
    Show(m_stars[i], false);
  }
  // 2 to 4.
  Show(m_panelGold, false);
  // Both panels stay hidden until PanelIn shows them, the gold one when the task panel's clip has
  // ended.
  Show(m_panelItem, false);
  if (m_panelTask) m_panelTask->PlayAnimation("ani_come_in", false, true);
  if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER0);
  if (m_panelTask) {
    m_panelTask->SetAnimationEndCallback(this, [this](Control& c, std::string_view) {
      // The hook goes before the next panel starts, so a later clip on this control does not set
      // the chain off again.
      c.RemoveAnimationEndCallback(this);
      PanelIn(m_panelGold);
    });
  }
  // 5.
  const LevelEntry& record = m_game.record_level.GetRecordByName(li.m_name);
  const std::array<bool, kTasks> stored{record.task1, record.task2, record.task3};
  for (int i = 0; i < kTasks; ++i) {
    // Two sources are used: the row and its small star follow this race, the landing star follows
    // the stored record. A task met in an earlier race but not in this one has an open-coloured
    // row, yet its flag for the landing star is set.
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
  // The button needs the finished upgrade step and no VIP level, the note needs a VIP level, so
  // the two never show together.
  Show(m_btnVip, m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_UPGRADE") && !vip);
  Show(m_vipNote, vip);
}

void WinPage::FillGold() {
  const LevelInfo& li = m_game.levelinfo;
  const PlayerCar* car = li.GetPlayerClass();
  if (m_levelReward) m_levelReward->SetText(NumberText(li.m_levelGold));
  // Without a player car the collected coins read 0.
  if (m_levelCollect) m_levelCollect->SetText(NumberText(car ? car->GetCoinCount() : 0));
  if (m_totalReward) m_totalReward->SetText(NumberText(li.m_levelGoldTotal));
  if (m_exp) m_exp->SetText(NumberText(li.m_levelExp));
  const int vip = m_game.currency.m_vip;
  Show(m_vipMult, vip > 0);
  Show(m_vipNote, vip > 0);
  // Without VIP the rates and the level image are not written, and FillItems counts with a
  // multiplier of 1.
  if (vip <= 0) return;
  const VipData& table = m_game.vip_data;
  if (m_vipMult) m_vipMult->SetText("X " + NumberText(table.GetVipValue(vip, VIP_LEVEL_MONEY_REWARD_RATE)));
  if (m_vipItemMult) m_vipItemMult->SetText("X " + NumberText(table.GetVipValue(vip, VIP_DROP_ITEM_COUNT_TIME)));
  if (m_vipLevel) m_vipLevel->SetImage("vipn" + NumberText(vip));
}

void WinPage::FillItems() {
  const LevelInfo& li = m_game.levelinfo;
  const int vip = m_game.currency.m_vip;
  // The multiplier only changes the text: a count of 2 with a rate of 2 reads as 4, and the reward
  // entry stays 2.
  const double multiplier = vip > 0 ? m_game.vip_data.GetVipValue(vip, VIP_DROP_ITEM_COUNT_TIME) : 1;
  for (int i = 0; i < kItems; ++i) {
    // One reward fills slot 0 and hides the other frames; rewards past kItems are not shown.
    const bool won = static_cast<std::size_t>(i) < li.m_levelItemReward.size();
    Show(m_itemFrames[i], won);
    if (!won) continue;
    const LevelItemReward& item = li.m_levelItemReward[static_cast<std::size_t>(i)];
    if (m_itemIcons[i]) {
      if (const ExlItemRow* row = m_game.item_data.GetItemRow(item.itemName)) {
        m_itemIcons[i]->SetImage(row->icon);
      } else {
        // Without a catalogue row the icon keeps its image, and the count is still written.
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
  // Only the gold panel has a successor. Without this test the item panel would hook itself and
  // come in again after each clip.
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
  // The star number is captured by value, because the callback runs after this call has returned.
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
    // Flags that are not set are passed over: with {true, false, true} star 0 hands on to star 2.
    if (m_playstarani[static_cast<std::size_t>(next)]) {
      PlayStar(next);
      return;
    }
  }
  // Reached only when no further star is to play, so this advert request waits for the last
  // landing.
  if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER);
}

void WinPage::ToGarage() {
  // This only leaves the race; the callers set up the garage and open it afterwards.
  m_game.ui.Close(kPage);
  m_game.levelinfo.Stop();
}

int WinPage::EventWinContinue(std::string_view, int, int) {
  ToGarage();
  m_game.audio.PlaySound("ui_confirm", false);
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) {
    // Mode and state are set before the window opens; without a garage script the page opens all
    // the same.
    garage->SetMode(1);
    garage->SetState(Garage::GARAGE_WIN_CONTINUE);
  }
  OpenPageByName(m_game, "car_shop", false);
  m_game.audio.PlayMusic("main");
  return 1;
}

int WinPage::EventShowVip(std::string_view, int, int) {
  ToGarage();
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetMode(1);
  OpenPageByName(m_game, "car_shop", false);
  // Opened after the garage window, so that the dialog lies over it.
  OpenPageByName(m_game, "vipbox", true);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int WinPage::EventScoreDetail(std::string_view, int, int) {
  m_game.ui.OpenDialog("score_list");
  return 1;
}

int WinPage::EventWinRestart(std::string_view, int, int) { return 1; }

}  // namespace tarvik
