/*
 * The page lists one chapter, picked through SetStage before opening, and rebuilds everything it
 * shows in UpdateInfo. That refill runs at each opening, at a size change and after a reward is
 * taken, and it reads its state anew from the level data, the records and the chapter map. Thirty
 * rows are made once and reused, so a fill has to set both the shown and the hidden state of a
 * row's parts. A tapped row hands its level number to the shared level info, which the level start
 * dialog then reads; the reward button pays into the records and refills the list.
 */
#include "screens/map/levelpage_page.h"

#include <algorithm>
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
    Bind<&LevelListPage::Event_SelectLevel>("li_level"),
    Bind<&LevelListPage::Event_Reward>("btn_reward_star"),
    Bind<&LevelListPage::Event_Close>("btn_close_levelpage"),
};

// Every row plays the template's focus.
const platform::LayoutName kUses[] = {{"li_level", kFocus}};

constexpr PageSpec kSpec{.page = LevelPage::kPage,
                         .events = kEvents,
                         .uses = kUses,
                         .back = BackTo<&LevelListPage::Event_Close>()};

// The back key in the tutorial's mode picks level 2, exactly as a tap on its row.
const EscModes::Mode kEscModes[] = {{"esc_index", "", "", 2}};

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

// Gives null for a missing row as well as for a row whose script is not a ListButton, so callers
// need just one test.
ListButton* RowButton(platform::UiControl* row) { return row ? dynamic_cast<ListButton*>(row->Script()) : nullptr; }

}  // namespace

LevelListPage::LevelListPage(Game& game) : Page(game, kSpec) {}

void LevelListPage::OnInit(platform::UiControl& /*page*/) {
  // All thirty rows made when the page loads; a fill then shows the chapter's.
  m_rows.Fill(kRows, [this](const auto& row, std::size_t i) { m_items[i] = row.control; });
}

int LevelListPage::EventActive(platform::UiControl& /*object*/) {
  UpdateInfo();
  m_hand.Show(false);
  return 1;
}

// The refill leaves the tutorial hand alone; hiding it belongs to EventActive.
void LevelListPage::EventSizeChanged() { UpdateInfo(); }

void LevelListPage::UpdateInfo() {
  const int chapter = m_stage;
  LevelData& data = m_game.level_data;
  RecordLevel& levels = m_game.record_level;
  // The clamp keeps the count within the rows that exist: a chapter of 34 levels would list 30,
  // and a negative count lists none.
  const int count = std::clamp(data.GetLevelCount(chapter), 0, kRows);
  const int total = data.GetCurStars();

  // The chapter's stars as the map counted them at its last recount.
  int chapterStars = 0;
  // The range test comes before the subtraction, since chapter 0 would otherwise index the array
  // at -1. Without the map page the count stays 0.
  if (auto* map = m_game.ui.Script<StageMap>(StageMap::kPage); map && chapter >= 1 && chapter <= StageMap::kChapters) {
    chapterStars = map->m_curstar[static_cast<std::size_t>(chapter - 1)];
  }
  FillReward(chapter, chapterStars, count);
  if (std::optional<std::string_view> title = data.GetCareerTitle(chapter)) m_title.SetTextKey(*title);

  // UnlockMode is asked only for chapters 1 to 5; outside that range the chapter counts as not
  // bought.
  const bool bought = chapter >= 1 && chapter <= StageMap::kChapters && m_game.record_account.UnlockMode(chapter);
  bool focused = false;
  m_rows.Fill(static_cast<std::size_t>(count), [&](const auto& row, std::size_t r) {
    // Rows count from 0 and levels from 1, so row 0 shows level 1. The same number becomes the
    // button's id below and comes back as p0 in Event_SelectLevel.
    const int i = static_cast<int>(r) + 1;
    platform::UiControl& control = *row.control;
    const LevelRow* level = data.FindLevelData(chapter, i);
    if (!level) {
      m_game.Log("levelpage: no level " + NumberText(i) + " in chapter " + NumberText(chapter) + "; its row is left as it was");
      return;
    }
    if (row[kNumber]) row[kNumber]->SetText(NumberText(i));
    // The focus animation is started and at once paused on each filled row, which also stops a row
    // that was focused in an earlier fill. One row at most is resumed further down.
    if (control.PlayAnimation(kFocus, true, true)) control.PauseAnimation();
    if (row[kNeed]) row[kNeed]->SetText(NumberText(level->m_unlockCount));
    // A level opens through stars or through purchase: with 20 stars a level needing 18 is open
    // and one needing 25 is locked, unless the chapter was bought.
    const bool open = level->m_unlockCount <= total || bought;
    Show(row[kNeedPanel], !open);
    Show(row[kStarPanel], open);
    if (ListButton* button = RowButton(&control)) {
      // Told at every fill: the template takes its own id when it loads.
      if (m_rows.List()) button->SetListBox(*m_rows.List());
      button->SetID(i);
      button->EnableButton(open);
    }
    const LevelEntry& entry = levels.GetRecordByName(level->m_name);
    Show(row[kStar1], entry.task1);
    Show(row[kStar2], entry.task2);
    Show(row[kStar3], entry.task3);
    // The first level without a star is the one to play next.
    if (!focused && entry.Stars() == 0) {
      focused = true;
      control.ResumeAnimation();
    }
    Show(row[kDesc], false);
    if (platform::UiControl* goal = row[kGoal]) {
      // A time limit takes precedence over the first task as the row's goal text. A task without a
      // slot gives -1, which must not reach the table, so an empty key is set instead.
      if (level->m_timeLimit > 0) {
        goal->SetTextKey("w_levelname_01");
      } else {
        const int slot = TaskDataSlot(level->GetTask(1));
        goal->SetTextKey(slot >= 0 ? task_data[static_cast<std::size_t>(slot)].title : std::string_view{});
      }
    }
  });
}

// Looks the reward up as an item first and as a car second, and falls back to a dot with the bare
// count when neither table has it. The pane is hidden once the reward is taken; levels is the
// number of rows listed, from which the star goal is worked out.
void LevelListPage::FillReward(int chapter, int chapterStars, int levels) {
  const ExlChapterRewardRow* reward = GetChapterReward(chapter);
  if (!reward) {
    m_rewardPane.Show(false);
    return;
  }
  bool shown = !m_game.record_level.IsChapterRewardTaken(chapter);
  const std::string times = " x" + NumberText(reward->count);
  if (const ExlItemRow* item = FindItemRow(reward->item)) {
    m_rewardIcon.SetImage(item->icon);
    // An item that builds a car is shown under the car's name but keeps its own icon.
    const ExlCarRow* car = item->synth.empty() ? nullptr : FindCarRow(item->synth);
    m_rewardName.SetTextKey(car ? car->nametxt : item->name);
    m_rewardCount.SetText(times);
  } else if (const ExlCarRow* car = FindCarRow(reward->item)) {
    m_rewardIcon.SetImage(car->icon);
    m_rewardName.SetTextKey(car->nametxt);
    m_rewardCount.SetText(times);
    // A car the player owns is no reward any more.
    if (m_game.record_car.IsUnlockCar(car->name)) shown = false;
  } else {
    m_rewardIcon.SetImage("sj_dot");
    m_rewardName.SetText(times);
    m_rewardCount.SetText("");
  }
  m_rewardPane.Show(shown);
  m_rewardStars.SetText(NumberText(chapterStars) + "/" + NumberText(levels * 3));
  if (m_rewardButton) {
    // Three stars per level are needed: 30 levels ask for 90, so 89 leaves the button off and 90
    // turns it on.
    if (auto* button = dynamic_cast<SymbolButton*>(m_rewardButton->Script())) button->EnableButton(chapterStars >= levels * 3);
  }
}

void LevelListPage::ShowTutorialHand(bool show) {
  if (!show) return;
  // Index 1 is level 2. The next UpdateInfo sets the button by the star rule again, so this has to
  // come after the fill.
  if (ListButton* button = RowButton(m_items[1])) button->EnableButton(true);
}

int LevelListPage::OnBack() {
  // The 2 stored in the mode table arrives here as p0. A mode that was run uses up the key, so the
  // page does not close as well.
  if (m_esc.RunEscFunc(m_game.ui, kEscModes, [this](int p0) { Event_SelectLevel("BN_CLICK", p0, 0); })) return 1;
  return Page::OnBack();
}

int LevelListPage::Event_SelectLevel(std::string_view, int p0, int) {
  LevelInfo& info = m_game.levelinfo;
  // The level must be chosen before the dialog opens, because the dialog fills itself from the
  // level info. An unknown number opens nothing.
  if (!info.SetIndex(p0)) {
    m_game.Log("levelpage: no level " + NumberText(p0) + " in chapter " + NumberText(info.GetType()));
    return 1;
  }
  OpenPageByName(m_game, LevelStart::kPage, true);
  // The detector is optional; it is triggered after the dialog has been opened.
  if (ControlDetect* detect = info.m_control_detect.get()) detect->ActivateOutput("SelectIndex");
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int LevelListPage::Event_Reward(std::string_view, int, int) {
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
  // Marked as taken before anything is paid, so the refill below already hides the reward pane.
  levels.SetChapterRewardTaken(chapter);
  if (reward->type == "item") {
    m_game.record_item.AddItemCount(reward->item, static_cast<int>(reward->count));
  } else if (reward->type == "crystal") {
    m_game.currency.AddCrystal(reward->count);
  } else if (reward->type == "car") {
    m_game.record_car.UnlockCar(reward->item);
  }
  UpdateInfo();
  // The save follows both the mark and the payment, so the two are stored together.
  m_game.Save();
  m_game.EventNotice("get_chapter_reward", static_cast<double>(chapter));
  return 1;
}

int LevelListPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
