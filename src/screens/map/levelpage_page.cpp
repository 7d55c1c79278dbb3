#include "screens/map/levelpage_page.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_chapter_reward_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/task_data.h"
#include "screens/map/faces/levelstart.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/page_links.h"
#include "ui/controls/buttons.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kFocus = "ani_gkfocus";

const ControlEvent kEvents[] = {
    Bind<&LevelPage::Event_SelectLevel>("li_level"),
    Bind<&LevelPage::Event_Reward>("btn_reward_star"),
    Bind<&LevelPage::Event_Close>("btn_close_levelpage"),
};

const platform::LayoutName kLayoutNames[] = {
    {"list_level", ""},       {"li_level", kFocus},      {"st_level_score", ""},   {"dt_unlock_need", ""},
    {"panel_unlock_need", ""}, {"panel_curstars", ""},   {"li_star1", ""},         {"li_star2", ""},
    {"li_star3", ""},         {"st_level_desc", ""},     {"st_score_goal", ""},    {"win_leveltype", ""},
    {"rewardpage", ""},       {"s_item_icon", ""},       {"st_count_re", ""},      {"st_count_re_x", ""},
    {"st_curtotal_star", ""}, {"btn_reward_star", ""},   {"btn_close_levelpage", ""}, {"ani_hand_index", ""},
};

// The back key in the tutorial's mode picks level 2, exactly as a tap on its row.
const EscModes::Mode kEscModes[] = {{"esc_index", "", "", 2}};

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

ListButton* RowButton(platform::UiControl* row) { return row ? dynamic_cast<ListButton*>(row->Script()) : nullptr; }

}  // namespace

std::span<const ControlEvent> LevelPage::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> LevelPage::LayoutNames() const { return kLayoutNames; }

void LevelPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_list = ui.FindControl(object, "list_level");
  m_title = ui.FindControl(object, "win_leveltype");
  m_hand = ui.FindControl(object, "ani_hand_index");
  m_rewardPane = ui.FindControl(object, "rewardpage");
  m_rewardIcon = ui.FindControl(object, "s_item_icon");
  m_rewardName = ui.FindControl(object, "st_count_re");
  m_rewardCount = ui.FindControl(object, "st_count_re_x");
  m_rewardStars = ui.FindControl(object, "st_curtotal_star");
  m_rewardButton = ui.FindControl(object, "btn_reward_star");
  platform::UiControl* row = ui.FindControl(object, "li_level");
  if (!row || !m_list) return;
  for (int i = 0; i < kRows; ++i) {
    platform::UiControl* item = i == 0 ? row : row->Clone();
    m_items[static_cast<std::size_t>(i)] = item;
  }
}

int LevelPage::EventActive(platform::UiControl& /*object*/) {
  UpdateInfo();
  Show(m_hand, false);
  return 1;
}

void LevelPage::EventSizeChanged() { UpdateInfo(); }

void LevelPage::UpdateInfo() {
  const int chapter = m_stage;
  LevelData& data = m_game.level_data;
  RecordLevel& levels = m_game.record_level;
  const int count = std::min(data.GetLevelCount(chapter), kRows);
  const int total = data.GetCurStars();
  if (m_list) m_list->ClearChildren();

  // The chapter's stars as the map counted them at its last recount.
  int chapterStars = 0;
  if (auto* map = m_game.ui.Script<StageMapFace>(StageMapFace::kPage); map && chapter >= 1 && chapter <= StageMapFace::kChapters) {
    chapterStars = map->m_curstar[static_cast<std::size_t>(chapter - 1)];
  }
  FillReward(chapter, chapterStars, count);
  if (m_title) {
    if (std::optional<std::string_view> title = data.GetCareerTitle(chapter)) m_title->SetTextKey(*title);
  }

  const bool bought = chapter >= 1 && chapter <= StageMapFace::kChapters && m_game.record_account.UnlockMode(chapter);
  bool focused = false;
  for (int i = 1; i <= count; ++i) {
    platform::UiControl* row = m_items[static_cast<std::size_t>(i - 1)];
    const LevelRow* level = data.FindLevelData(chapter, i);
    if (!row || !level) continue;
    if (platform::UiControl* c = row->Find("st_level_score")) c->SetText(NumberText(i));
    if (row->PlayAnimation(kFocus, true, true)) row->PauseAnimation();
    if (platform::UiControl* c = row->Find("dt_unlock_need")) c->SetText(NumberText(level->m_unlockCount));
    const bool open = level->m_unlockCount <= total || bought;
    Show(row->Find("panel_unlock_need"), !open);
    Show(row->Find("panel_curstars"), open);
    if (ListButton* button = RowButton(row)) {
      // Told at every fill: the template takes its own id when it loads.
      if (m_list) button->SetListBox(*m_list);
      button->SetID(i);
      button->EnableButton(open);
    }
    const LevelEntry& entry = levels.GetRecordByName(level->m_name);
    Show(row->Find("li_star1"), entry.task1);
    Show(row->Find("li_star2"), entry.task2);
    Show(row->Find("li_star3"), entry.task3);
    // The first level without a star is the one to play next.
    if (!focused && entry.Stars() == 0) {
      focused = true;
      row->ResumeAnimation();
    }
    Show(row->Find("st_level_desc"), false);
    if (platform::UiControl* goal = row->Find("st_score_goal")) {
      if (level->m_timeLimit > 0) {
        goal->SetTextKey("w_levelname_01");
      } else {
        const int slot = TaskDataSlot(level->GetTask(1));
        goal->SetTextKey(slot >= 0 ? task_data[static_cast<std::size_t>(slot)].title : std::string_view{});
      }
    }
    if (m_list) m_list->AddChild(*row);
  }
  if (m_list) {
    if (auto* list = dynamic_cast<ScrollList*>(m_list->Script())) list->CalcLayout();
  }
}

void LevelPage::FillReward(int chapter, int chapterStars, int levels) {
  const ExlChapterRewardRow* reward = GetChapterReward(chapter);
  if (!reward) {
    Show(m_rewardPane, false);
    return;
  }
  bool shown = !m_game.record_level.IsChapterRewardTaken(chapter);
  const std::string times = " x" + NumberText(reward->count);
  if (const ExlItemRow* item = FindItemRow(reward->item)) {
    if (m_rewardIcon) m_rewardIcon->SetImage(item->icon);
    const ExlCarRow* car = item->synth.empty() ? nullptr : FindCarRow(item->synth);
    if (m_rewardName) m_rewardName->SetTextKey(car ? car->nametxt : item->name);
    if (m_rewardCount) m_rewardCount->SetText(times);
  } else if (const ExlCarRow* car = FindCarRow(reward->item)) {
    if (m_rewardIcon) m_rewardIcon->SetImage(car->icon);
    if (m_rewardName) m_rewardName->SetTextKey(car->nametxt);
    if (m_rewardCount) m_rewardCount->SetText(times);
    // A car the player owns is no reward any more.
    if (m_game.record_car.IsUnlockCar(car->name)) shown = false;
  } else {
    if (m_rewardIcon) m_rewardIcon->SetImage("sj_dot");
    if (m_rewardName) m_rewardName->SetText(times);
    if (m_rewardCount) m_rewardCount->SetText("");
  }
  Show(m_rewardPane, shown);
  if (m_rewardStars) m_rewardStars->SetText(NumberText(chapterStars) + "/" + NumberText(levels * 3));
  if (m_rewardButton) {
    if (auto* button = dynamic_cast<SymbolButton*>(m_rewardButton->Script())) button->EnableButton(chapterStars >= levels * 3);
  }
}

void LevelPage::ShowTutorialHand(bool show) {
  if (!show) return;
  if (ListButton* button = RowButton(m_items[1])) button->EnableButton(true);
}

int LevelPage::EventKeyUp(int key) {
  if (key == 27 && !RunEscFunc(m_game.ui, kEscModes, [this](int p0) { Event_SelectLevel("BN_CLICK", p0, 0); })) {
    Event_Close("BN_CLICK", 0, 0);
  }
  return 1;
}

int LevelPage::Event_SelectLevel(std::string_view, int p0, int) {
  LevelInfo& info = m_game.levelinfo;
  if (!info.SetIndex(p0)) {
    m_game.Log("levelpage: no level " + NumberText(p0) + " in chapter " + NumberText(info.GetType()));
    return 1;
  }
  OpenPageLater(m_game, LevelStartFace::kPage, true);
  if (ControlDetect* detect = info.m_control_detect.get()) detect->ActivateOutput("SelectIndex");
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int LevelPage::Event_Reward(std::string_view, int, int) {
  const int chapter = m_stage;
  const ExlChapterRewardRow* reward = GetChapterReward(chapter);
  if (!reward) {
    m_game.Log("levelpage: no reward for chapter " + NumberText(chapter));
    return 1;
  }
  RecordLevel& levels = m_game.record_level;
  // Mended: a reward already taken is not paid again (a second tap before the list refilled, or
  // a simulated click on the hidden button).
  if (levels.IsChapterRewardTaken(chapter)) {
    m_game.Log("levelpage: the reward of chapter " + NumberText(chapter) + " was taken already");
    return 1;
  }
  levels.SetChapterRewardTaken(chapter);
  if (reward->type == "item") {
    m_game.record_item.AddItemCount(reward->item, static_cast<int>(reward->count));
  } else if (reward->type == "crystal") {
    m_game.currency.AddCrystal(reward->count);
  } else if (reward->type == "car") {
    m_game.record_car.UnlockCar(reward->item);
  }
  UpdateInfo();
  m_game.Save();
  m_game.EventNotice("get_chapter_reward", static_cast<double>(chapter));
  return 1;
}

int LevelPage::Event_Close(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
