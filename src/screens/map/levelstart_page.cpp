/*
 * Two dialogs share one base that shows the chosen level, takes its fuel and starts the race. The
 * level must already be chosen in the level info, which they read at opening and again at the
 * start. A start press goes through PayFuel, which disarms the button and hands StartSequence to
 * the payment as its follow-up; that step closes the map pages, saves and begins loading. If
 * loading fails, the fuel is returned and the map reopened. The derived pages add their own button
 * handling, and the level start page also has the item choice, the tutorial's back-key modes and
 * the choice of fuel offer.
 */
#include "screens/map/levelstart_page.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "core/vip_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

// The goal part of a task's progress text: what follows the "/" (empty without one).
std::string GoalPart(const std::string& text) {
  // "3/10" gives "10"; a text without a slash gives an empty string, not the whole text.
  const std::size_t slash = text.find('/');
  return slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

// ---- levelstart ----

const ControlEvent kLevelStartEvents[] = {
    Bind<&LevelStartPage::Event_Close>("btn_close_levelstart"),
    Bind<&LevelStartPage::Event_Close>("btn_close_itemselect_1"),
    Bind<&LevelStartPage::Event_Continue>("btn_lv_continue"),
    Bind<&LevelStartPage::Event_Start>("btn_start_level"),
    Bind<&LevelStartPage::Event_chooseItem>("lv_item"),
};
// The top bar's back button, while the bar is on the dialog.
const ControlEvent kLevelStartForeign[] = {Bind<&LevelStartPage::Event_Close>("btn_return_bar")};
const platform::LayoutName kLevelStartUses[] = {{"", "ani_lvcontent"}};

constexpr PageSpec kLevelStartSpec{.page = LevelStart::kPage,
                                   .events = kLevelStartEvents,
                                   .foreign = kLevelStartForeign,
                                   .uses = kLevelStartUses,
                                   .back = BackTo<&LevelStartPage::Event_Close>()};

// Each mode names the button the back key stands for, one for each of the dialog's two steps:
// continue, then start.
const EscModes::Mode kLevelStartEsc[] = {
    {"esc_start1", LevelStart::kPage, "btn_lv_continue"},
    {"esc_start2", LevelStart::kPage, "btn_start_level"},
};

// ---- use_item ----

const ControlEvent kUseItemEvents[] = {
    Bind<&UseItemPage::Event_Close>("btn_close_levelstart"),
    Bind<&UseItemPage::Event_Start>("btn_start_level"),
};
// The bar's button lies outside the dialogs and both bind it, which is why Event_Close first asks
// whether its own page is open.
const ControlEvent kUseItemForeign[] = {Bind<&UseItemPage::Event_Close>("btn_return_bar")};
const platform::LayoutName kUseItemUses[] = {{"", "ani_gk"}};

// No back-key modes: the back key always closes (not while the fuel is being paid).
constexpr PageSpec kUseItemSpec{.page = UseItemPage::kPage,
                                .events = kUseItemEvents,
                                .foreign = kUseItemForeign,
                                .uses = kUseItemUses,
                                .back = BackTo<&UseItemPage::Event_Close>()};

}  // namespace

// ---- both dialogs ----

void StartDialog::OnInit(platform::UiControl& /*page*/) { m_pay.FindBar(); }

void StartDialog::EnableBar(bool enable) {
  if (m_pay.Bar()) m_pay.Bar()->EnableInput(enable, true);
}

bool StartDialog::IsOpenPage() const { return m_game.ui.IsOpen(PageName()); }

// Fills the parts both dialogs have in common. Without a chosen level it returns before touching
// the bar or any label. scoreGoal decides whether score tasks show the goal straight from the
// level row or go through the task manager's text.
void StartDialog::ShowLevel(const PageControl& fuelLabel, std::string_view animation, bool scoreGoal) {
  LevelInfo& info = m_game.levelinfo;
  const LevelRow* row = info.m_levelData.get();
  if (!row) {
    m_game.Log(std::string(PageName()) + ": no level chosen; nothing shown");
    return;
  }
  fuelLabel.SetText(NumberText(row->m_vitality));
  // The top bar moves onto this dialog; CloseDialog has the map take it back.
  m_pay.TakeBar(m_object);
  if (m_object) m_object->PlayAnimation(animation, false, true);
  m_levelName.SetText(info.m_name);
  const LevelEntry& entry = m_game.record_level.GetRecordByName(info.m_name);
  const bool done[kTasks] = {entry.task1, entry.task2, entry.task3};
  TaskManager& tasks = m_game.task_manager;
  for (int i = 1; i <= kTasks; ++i) {
    // Tasks are numbered 1 to kTasks in the level data, while the control arrays start at 0.
    const auto k = static_cast<std::size_t>(i - 1);
    Show(m_stars[k], done[k]);
    const std::string_view task = row->GetTask(i);
    if (m_taskTitles[k]) m_taskTitles[k]->SetTextKey(task);
    platform::UiControl* value = m_taskValues[k];
    if (!value) continue;
    const std::optional<int> kind = tasks.GetTaskValueType(task);
    // A yes-or-no task has no number to show. An unknown kind is an empty optional, equals neither
    // constant and so falls through to the progress text.
    if (kind == DATA_TYPE_BOOL) {
      value->SetVisible(false);
      continue;
    }
    // Needed because the dialog is reused: the label may still be hidden from a level whose task
    // was a yes-or-no one.
    value->SetVisible(true);
    if (scoreGoal && kind == DATA_TYPE_SCORE) {
      // Rounded down, so a goal of 1500.7 reads 1500.
      value->SetText(NumberText(std::floor(row->GetTaskGoal(i))));
      continue;
    }
    const std::optional<TaskText> text = tasks.GetLevelTaskValueToString(i, false);
    value->SetText(text ? GoalPart(text->text) : std::string());
  }
  for (int i = 1; i <= kDropSlots; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // A slot is shown only if it names an item that the item table knows; otherwise it is hidden,
    // which also clears the drop of a level shown before.
    const std::optional<std::string> item = info.GetLevelFutureItemName(row->levelOrder, i);
    const ExlItemRow* itemRow = item ? m_game.item_data.GetItemRow(*item) : nullptr;
    if (itemRow && m_dropIcons[k]) m_dropIcons[k]->SetImage(itemRow->icon);
    Show(m_drops[k], itemRow != nullptr);
  }
}

// Returns false when the fuel is short, and then m_active is still true: with a cost of 5, a stock
// of 4 stops here, while 5 is enough. The race is not started by the return value but by the
// callback given to Pay.
bool StartDialog::PayFuel(bool disableInput) {
  const double cost = m_game.levelinfo.m_levelData ? m_game.levelinfo.m_levelData->m_vitality : 0;
  if (m_game.currency.m_vitality < cost) return false;
  // Disarmed before the payment begins, so a second press meanwhile ends at the m_active test in
  // Event_Start.
  m_active = false;
  return m_pay.Pay(cost, PageName(), disableInput, [this] { StartSequence(); });
}

void StartDialog::StartSequence() {
  LevelInfo& info = m_game.levelinfo;
  RecordLevel& levels = m_game.record_level;
  // The level and its chapter go into the level record ahead of the save below, so they are part
  // of it.
  levels.m_savetypeindex = info.GetLevelIndex();
  levels.m_savetype = info.GetType();
  m_pay.Done();
  Ui& ui = m_game.ui;
  // PageName differs between the two dialogs, so one loop serves both. Pages that are not open are
  // skipped, as the dialog can be up without the map or the list.
  for (std::string_view page : {PageName(), StageMap::kPage, LevelPage::kPage}) {
    if (ui.IsOpen(page)) ui.Close(page);
  }
  m_game.Save();
  if (!info.StartLoading()) {
    // The race cannot load: the fuel comes back and the player is on the map again, not on an
    // empty screen.
    m_game.Log(std::string(PageName()) + ": the race did not load; the fuel is given back");
    m_pay.GiveBack();
    OpenPageByName(m_game, StageMap::kPage, false);
    return;
  }
  // Reached only when loading has begun; the level start page sends its start notice from this
  // hook, so a failed load sends none.
  OnLoadingStarted();
}

// The way out without a race: the map gets the top bar back if its script is there. StartSequence
// does not come through here, since it closes the map too.
void StartDialog::CloseDialog() {
  ClosePage();
  if (auto* map = m_game.ui.Script<StageMap>(StageMap::kPage)) map->AddGamebar();
}

// ---- levelstart ----

LevelStartPage::LevelStartPage(Game& game) : StartDialog(game, kLevelStartSpec) {}

void LevelStartPage::OnInit(platform::UiControl& page) {
  StartDialog::OnInit(page);
  m_items.Init();
}

// Open does the common refill; the time label is set here alone, so a size change leaves it as it
// was.
int LevelStartPage::EventActive(platform::UiControl& /*object*/) {
  Open();
  const LevelInfo& info = m_game.levelinfo;
  if (info.IsTimeLimitedRace()) {
    m_timeLabel.Show(true);
    m_timeText.SetText(NumberText(info.m_levelData->m_timeLimit) + "\"");
  } else {
    m_timeLabel.Show(false);
  }
  return 1;
}

void LevelStartPage::EventSizeChanged() {
  // Mended: while the fuel is being paid the dialog stays as it is, so that the start cannot be
  // armed a second time.
  if (IsPaying()) return;
  Open();
}

// Puts the dialog back into its opening state: armed, normal back key, hands hidden. A tutorial
// mode must therefore be set after this has run, or it is lost.
void LevelStartPage::Open() {
  m_active = true;
  m_esc.ResetEscFunc();
  ShowLevel(m_fuel, "ani_lvcontent", true);
  m_hand1.Show(false);
  m_hand2.Show(false);
  const int main = m_game.levelinfo.m_mainTaskNum;
  // Only the tag of the main task is shown: with main task 2 the second tag appears and the others
  // are hidden.
  for (int i = 1; i <= kTasks; ++i) Show(m_mainTags[static_cast<std::size_t>(i - 1)], i == main);
  m_items.Fill();
  m_game.ui.SetCurPage(LevelStart::kPage);
  m_game.ui.EnablePage(true, false);
}

int LevelStartPage::Event_chooseItem(std::string_view, int p0, int) {
  m_items.Choose(p0);
  return 1;
}

void LevelStartPage::OnLoadingStarted() { m_game.EventNotice(m_game.levelinfo.m_name, "startLevel"); }

int LevelStartPage::Event_Continue(std::string_view, int, int) {
  // Only plays the frame's animation; no fuel is taken until Event_Start.
  m_frame.Play("ani_lvitem", false, false);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int LevelStartPage::Event_Start(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  m_game.audio.PlaySound("ui_confirm", false);
  // A press while disarmed is used up without effect beyond the sound.
  if (!m_active) return 1;
  if (PayFuel(true)) return 1;
  Ui& ui = m_game.ui;
  const bool freeClaimed = m_game.currency.m_vipbuyvitflag.noon;
  if (freeClaimed) m_game.EventNotice("fuel_none");
  // The offer is set before the fuel dialog opens. It is "free" until the noon flag is set and
  // "buy" from then on, when the "fuel_none" notice goes out too.
  if (auto* fuel = ui.Script<VitalityPage>(VitalityPage::kPage)) fuel->SetType(freeClaimed ? "buy" : "free");
  OpenPageByName(m_game, VitalityPage::kPage, true);
  return 1;
}

int LevelStartPage::Event_Close(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  // Mended: while the fuel is being paid the dialog cannot be left; the race starts from it.
  if (IsPaying()) return 1;
  CloseDialog();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int LevelStartPage::OnBack() {
  // The payment test comes before the tutorial modes, so that neither a mode nor closing can act
  // while the fuel is being paid.
  if (IsPaying()) return 1;
  if (m_esc.RunEscFunc(m_game.ui, kLevelStartEsc)) return 1;
  return StartDialog::OnBack();
}

// ---- use_item ----

UseItemPage::UseItemPage(Game& game) : StartDialog(game, kUseItemSpec) {}

// Arms the button at each opening; PayFuel clears the flag, and without this line a reopened
// dialog would ignore the start button.
int UseItemPage::EventActive(platform::UiControl& /*object*/) {
  m_active = true;
  ShowLevel(m_fuel, "ani_gk", false);
  return 1;
}

int UseItemPage::Event_Start(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  // Mended: armed as the level start is, so a start with too little fuel can be tried again
  // once fuel was added.
  if (!m_active) return 1;
  // Too little fuel opens the fuel dialog directly, without choosing an offer as the level start
  // page does.
  if (!PayFuel(false)) OpenPageByName(m_game, VitalityPage::kPage, true);
  return 1;
}

int UseItemPage::Event_Close(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  // While paying, the press counts as handled but the dialog stays, because StartSequence will
  // still close it.
  if (IsPaying()) return 1;
  CloseDialog();
  return 1;
}

}  // namespace tarvik
