/*
 * Builds and runs a three-tab reward screen. Task rows and achievement rows share one list that is
 * emptied and refilled on each tab change, while the sign-in days sit in a panel of their own.
 * `m_state` picks the tab, and ShowTab rebuilds what is seen from the game's records. Each claim
 * button is given its slot, achievement or day number as its id, which comes back as p0 of the
 * click. The claim handlers check that number against the record, change the record, then save and
 * refresh the page, so the record must be changed before the refresh.
 */
#include "screens/rewards/reward_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "data/daily_task_data.h"
#include "data/item_data.h"
#include "data/tables/exl_achv_data.h"
#include "data/tables/exl_task_data.h"
#include "game/game.h"
#include "screens/frontdoor/faces/lobby.h"
#include "screens/rewards/faces/reward_hint.h"
#include "screens/rewards/reward_links.h"
#include "ui/controls/list_box.h"
#include "ui/controls/radio_buttons.h"

namespace tarvik {

namespace {

// The developer key that adds 60 to the stars achievement.
constexpr int kDeveloperStarsKey = 187;

// Parts of the two row templates.
constexpr std::string_view kTaskButton = "btn_getreward";
constexpr std::string_view kTaskCurrency = "currency_type";
constexpr std::string_view kTaskName = "st_taskname";
constexpr std::string_view kTaskCondition = "st_condition";
constexpr std::string_view kTaskReward = "st_reward";
constexpr std::string_view kAchvName = "st_achvname";
constexpr std::string_view kAchvStars[RewardPage::kStars] = {"achv_star_1", "achv_star_2", "achv_star_3",
                                                             "achv_star_4", "achv_star_5"};
constexpr std::string_view kAchvCondition = "st_achvcondition";
constexpr std::string_view kAchvReward = "st_achvreward";
constexpr std::string_view kAchvButton = "btn_achvget";

// The nine day buttons share one handler; it tells them apart by p0, the id that FillSignin gives
// each button.
const ControlEvent kEvents[] = {
    Bind<&RewardPage::Event_Close>("btn_close_reward"),  Bind<&RewardPage::Event_Task>("btn_task"),
    Bind<&RewardPage::Event_Achv>("btn_achv"),           Bind<&RewardPage::Event_Signin>("btn_signin"),
    Bind<&RewardPage::Event_GetReward>(kTaskButton),     Bind<&RewardPage::Event_GetAchv>(kAchvButton),
    Bind<&RewardPage::Event_DayGet>("btn_day1"),         Bind<&RewardPage::Event_DayGet>("btn_day2"),
    Bind<&RewardPage::Event_DayGet>("btn_day3"),         Bind<&RewardPage::Event_DayGet>("btn_day4"),
    Bind<&RewardPage::Event_DayGet>("btn_day5"),         Bind<&RewardPage::Event_DayGet>("btn_day6"),
    Bind<&RewardPage::Event_DayGet>("btn_day7"),         Bind<&RewardPage::Event_DayGet>("btn_day8"),
    Bind<&RewardPage::Event_DayGet>("btn_day9"),
};

const platform::LayoutName kUses[] = {{"", "ani_cj"}};

constexpr PageSpec kSpec{
    .page = RewardPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&RewardPage::Event_Close>()};

// The item rewards of the sign-in: every kind but cash and crystals.
bool IsItemReward(std::string_view kind) { return kind != "gold" && kind != "crystal"; }

// The whole number shown for a share: rounded to two decimals first, as the completion text is.
long long Percent(int claimed, int total) {
  // A total of 0 gives 0 instead of a division by zero. The rounding can reach 100 early: 299 of
  // 300 is 99.67 and shows as 100, while 1 of 300 is 0.33 and shows as 0.
  if (total <= 0) return 0;
  const double ratio = std::round(static_cast<double>(claimed) / total * 100) / 100;
  return std::llround(ratio * 100);
}

}  // namespace

RewardPage::RewardPage(Game& game) : Page(game, kSpec) {
  // The two row buttons are not in this list; `kEvents` names them.
  for (std::string_view part : {kTaskCurrency, kTaskName, kTaskCondition, kTaskReward, kAchvName, kAchvCondition,
                                kAchvReward}) {
    AddName(part);
  }
  for (std::string_view star : kAchvStars) AddName(star);
}

void RewardPage::OnInit(platform::UiControl& /*page*/) {
  // The rows the tables need now; an achievement beyond them gets its row when first shown.
  MakeTaskRows(RecordTask::kSlots);
  MakeAchvRows(exl_achv_data.size());
  // A row stands in `m_order` at most once, so this capacity holds either tab's rows and refills
  // need not allocate.
  m_order.reserve(exl_achv_data.size() + RecordTask::kSlots);
}

// Passes the row its list and its one-based number; a row whose script is no ListButton is left as
// it is.
void RewardPage::TellList(platform::UiControl& row, int number) {
  if (auto* button = dynamic_cast<ListButton*>(row.Script())) {
    if (m_list) button->SetListBox(*m_list.get());
    button->SetID(number);
  }
}

// Only ever adds rows: a count at or below the present size changes nothing. False means there is
// no template or a clone failed; rows made before the failure stay and are reused by the next
// call.
bool RewardPage::MakeTaskRows(std::size_t count) {
  if (!m_taskTemplate) return false;
  while (m_taskRows.size() < count) {
    // The template itself serves as row 1, so a count of 3 takes the template and two clones.
    platform::UiControl* row = m_taskRows.empty() ? m_taskTemplate.get() : m_taskTemplate->Clone();
    if (!row) return false;
    // The template's parts were looked up (and a miss counted) with the template itself.
    auto part = [&](std::string_view name) { return m_taskRows.empty() ? FindIn(*row, name) : row->Find(name); };
    // All parts must be looked up before the push: `part` takes an empty `m_taskRows` as the sign
    // that this row is the template.
    TaskRow r{row, part(kTaskButton), part(kTaskCurrency), part(kTaskName), part(kTaskCondition), part(kTaskReward)};
    m_taskRows.push_back(r);
  }
  return true;
}

// Grows the achievement rows as MakeTaskRows grows the task rows, with the same meaning of false.
// Here too the push comes last, because `part` tests whether the vector is still empty.
bool RewardPage::MakeAchvRows(std::size_t count) {
  if (!m_achvTemplate) return false;
  while (m_achvRows.size() < count) {
    platform::UiControl* row = m_achvRows.empty() ? m_achvTemplate.get() : m_achvTemplate->Clone();
    if (!row) return false;
    auto part = [&](std::string_view name) { return m_achvRows.empty() ? FindIn(*row, name) : row->Find(name); };
    AchvRow r;
    r.row = row;
    r.name = part(kAchvName);
    for (std::size_t j = 0; j < kStars; ++j) r.stars[j] = part(kAchvStars[j]);
    r.condition = part(kAchvCondition);
    r.reward = part(kAchvReward);
    r.button = part(kAchvButton);
    m_achvRows.push_back(r);
  }
  return true;
}

int RewardPage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_cj", false, true);
  RefreshMarkers();
  RefreshCompletion();
  ClickTab();
  FillSignin();
  // The tab's click handler shows the tab as well, but ClickTab returns early when the tab button
  // is absent; this call fills the page in that case too.
  ShowTab();
  return 1;
}

// Runs the tab's click and the fills again after a size change; with the sign-in tab open, ShowTab
// also puts its panel back at position 0, 0.
void RewardPage::EventSizeChanged() {
  ClickTab();
  ShowTab();
  FillSignin();
}

void RewardPage::ClickTab() {
  // A state below the task tab is raised to it without a log line, unlike one beyond the sign-in
  // tab.
  if (m_state < STATE_TASK) m_state = STATE_TASK;
  // Mend: a tab the page does not have would leave no tab to show; the task tab stands in.
  if (m_state > STATE_SIGNIN) {
    m_game.Log("reward: no tab ", m_state, "; the task tab is shown");
    m_state = STATE_TASK;
  }
  const PageControl& tab = m_state == STATE_TASK ? m_tabTask : m_state == STATE_ACHV ? m_tabAchv : m_tabSignin;
  if (!tab) return;
  if (auto* radio = dynamic_cast<RadioButton*>(tab->Script())) radio->SetCheck(true);
  // The click reaches Event_Task, Event_Achv or Event_Signin, which sets the same `m_state` again,
  // shows the tab and plays the tab sound.
  tab->Notify("BN_CLICK", 0, 0);
}

void RewardPage::ChangeState(int state) {
  m_state = state;
  ShowTab();
}

// Hides every tab's parts and empties the list before showing one tab, so the result does not
// depend on which tab was open before. The row pointers kept in `m_taskRows` and `m_achvRows` are
// used again afterwards, so this relies on ClearChildren detaching the rows without destroying
// them.
void RewardPage::ShowTab() {
  if (m_list) {
    m_list->ClearChildren();
    m_list->SetVisible(false);
  }
  m_signin.Show(false);
  m_achvHeader.Show(false);
  if (m_state == STATE_TASK) {
    ShowTasks();
  } else if (m_state == STATE_ACHV) {
    ShowAchievements();
  } else if (m_state == STATE_SIGNIN && m_signin) {
    m_signin->SetVisible(true);
    m_signin->SetLayoutPos({0, 0});
  }
}

// Works for both row types because each has a `row` member. `m_order` holds zero-based indexes
// into `rows`, so it must have been filled for the same vector. The layout is calculated once,
// after the last child is in.
template <class Rows>
void RewardPage::PutRows(const Rows& rows) {
  if (!m_list) return;
  for (std::size_t index : m_order) m_list->AddChild(*rows[index].row);
  if (auto* list = dynamic_cast<ScrollList*>(m_list->Script())) list->CalcLayout();
}

void RewardPage::ShowTasks() {
  if (m_list) m_list->SetVisible(true);
  const RecordTask& tasks = m_game.record_task;
  const int count = tasks.GetTastCount();
  // Slot numbers run from 1 to `count` and index `m_taskRows` below, so the rows must exist before
  // the loops start.
  if (!MakeTaskRows(static_cast<std::size_t>(count))) return;
  // Claimable rows go to the head of the list one after the other, so the last comes first.
  m_order.clear();
  // With five slots of which 2 and 4 are claimable, this loop pushes indexes 3 and 1, and the next
  // one adds 0, 2 and 4: the list shows slots 4, 2, 1, 3, 5.
  for (int i = count; i >= 1; --i) {
    if (tasks.IsClaimable(i)) m_order.push_back(static_cast<std::size_t>(i - 1));
  }
  for (int i = 1; i <= count; ++i) {
    const std::size_t index = static_cast<std::size_t>(i - 1);
    const TaskRow& row = m_taskRows[index];
    const TaskSlot* slot = tasks.GetSlot(i);
    const auto key = tasks.GetCurrentTaskName(i);
    const ExlTaskRow* task = key ? m_game.daily_task_data.GetTaskRow(*key) : nullptr;
    if (!slot || !task) {
      m_game.Log("reward: task slot ", i, " has no task; its row is left out");
      // A claimable slot was already pushed by the first loop, so it has to be taken out again;
      // for any other slot this removes nothing.
      std::erase(m_order, index);
      continue;
    }
    const bool claimable = tasks.IsClaimable(i);
    TellList(*row.row, i);
    SetButtonId(m_game, row.button, i);
    EnableButton(m_game, row.button, claimable);
    if (task->m_reward_type == "gold" && row.currency) row.currency->SetImage("gold_dot");
    if (row.name) row.name->SetTextKey(task->m_text);
    if (row.condition) row.condition->SetText(NumberText(slot->step) + "/" + NumberText(task->m_condition));
    if (row.reward) row.reward->SetText(NumberText(task->m_reward_count));
    // Claimable rows are in the order already; pushing them here would put them in the list twice.
    if (!claimable) m_order.push_back(index);
  }
  PutRows(m_taskRows);
}

// Fills the list by the same two passes as ShowTasks: claimable entries first, from the highest
// number down, then the rest in ascending order. An entry without a table row is logged and
// dropped.
void RewardPage::ShowAchievements() {
  m_achvHeader.Show(true);
  if (m_list) m_list->SetVisible(true);
  RecordAchv& achv = m_game.record_achv;
  const int count = achv.GetAchvCount();
  if (!MakeAchvRows(static_cast<std::size_t>(count))) return;
  m_order.clear();
  for (int i = count; i >= 1; --i) {
    const AchvEntry* entry = achv.GetRecordByIndex(i);
    if (entry && achv.IsClaimable(*entry)) m_order.push_back(static_cast<std::size_t>(i - 1));
  }
  for (int i = 1; i <= count; ++i) {
    const std::size_t index = static_cast<std::size_t>(i - 1);
    const AchvRow& row = m_achvRows[index];
    const AchvEntry* entry = achv.GetRecordByIndex(i);
    const ExlAchvRow* table = entry ? FindAchvRow(entry->name) : nullptr;
    if (!entry || !table) {
      m_game.Log("reward: achievement ", i, " has no row; it is left out");
      std::erase(m_order, index);
      continue;
    }
    TellList(*row.row, i);
    if (row.name) row.name->SetTextKey(entry->name);
    // `curstep` is the one-based step now being worked on, so the stars below it are the finished
    // ones: at 3, stars 1 and 2 show. Stars beyond the table's step count are not touched and stay
    // as they were laid out.
    for (int j = 1; j <= kStars && j <= table->m_step_count; ++j) {
      if (platform::UiControl* star = row.stars[static_cast<std::size_t>(j - 1)]) star->SetVisible(j < entry->curstep);
    }
    // A finished achievement has `curstep` past its last step. With 3 steps and `curstep` 4 this
    // reads step 3, so the row goes on showing the last condition and reward.
    const int step = std::min(entry->curstep, table->m_step_count);
    if (row.condition) row.condition->SetText(NumberText(entry->curcount) + "/" + NumberText(table->Condition(step).value_or(0)));
    if (row.reward) row.reward->SetText(NumberText(table->RewardCount(step).value_or(0)));
    SetButtonId(m_game, row.button, i);
    const bool claimable = achv.IsClaimable(*entry);
    EnableButton(m_game, row.button, claimable);
    if (!claimable) m_order.push_back(index);
  }
  PutRows(m_achvRows);
}

// Fills all nine days from the login record, whichever tab is open. `login_step` is the last day
// claimed, so the only day that can be due is the one after it.
void RewardPage::FillSignin() {
  const RecordLogin& login = m_game.record_login;
  for (int i = 1; i <= kDays; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const LoginData* day = login.GetLoginData(i);
    if (!day) {
      m_game.Log("reward: sign-in day ", i, " has no reward; it is left as laid out");
      continue;
    }
    const bool item = IsItemReward(day->kind);
    if (platform::UiControl* icon = m_dayIcon[at]) {
      if (item) {
        const auto image = m_game.item_data.GetItemData(day->kind, "icon");
        // An item without an icon name keeps the picture it has.
        if (const std::string* name = image ? image->AsString() : nullptr) icon->SetImage(*name);
      } else if (day->kind == "crystal") {
        icon->SetImage("sj_dot");
      }
    }
    platform::UiControl* label = m_dayLabel[at];
    // Hiding comes first, and the claimable day is shown again below. With `login_step` 3, days 4
    // to 9 are hidden here, then day 4 reappears if CheckLoginFlag allows a claim today.
    if (label && login.login_step < i) label->SetVisible(false);
    if (platform::UiControl* amount = m_dayAmount[at]) amount->SetText(NumberText(day->count));
    const bool claimable = i == login.login_step + 1 && login.CheckLoginFlag();
    SetButtonId(m_game, m_dayButton[at], i);
    EnableButton(m_game, m_dayButton[at], claimable);
    if (claimable && label) label->SetVisible(true);
    if (login.IsDayClaimed(i) && label) label->SetTextKey("w_reward_05");
    if (platform::UiControl* light = m_dayLight[at]) {
      // Only item days get the light; cash and crystal days have it hidden on every fill.
      light->SetVisible(item);
      if (item) light->PlayAnimation("ani_guang", true, false);
    }
  }
}

// Sets the three tab markers from the records. It runs on opening and at the end of each paid
// claim, so it must come after the record has changed.
void RewardPage::RefreshMarkers() {
  m_flagTask.Show(m_game.record_task.CheckReward());
  m_flagAchv.Show(m_game.record_achv.CheckAchc());
  m_flagSignin.Show(m_game.record_login.CheckLoginFlag());
}

// The share is counted in steps, not in achievements: table rows of 3 and 5 steps total 8, and
// `m_achv_step` at 2 then shows 25%.
void RewardPage::RefreshCompletion() {
  int total = 0;
  for (const ExlAchvRow& row : exl_achv_data) total += row.m_step_count;
  m_achvStep.SetText(std::to_string(Percent(m_game.record_achv.m_achv_step, total)) + "%");
}

int RewardPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  // Claims made here change what is still due, so the lobby, if it has a script, is told to update
  // its reward flag.
  if (Lobby* lobby = m_game.ui.Script<Lobby>(Lobby::kPage)) lobby->UpdataRewardFlag();
  return 1;
}

int RewardPage::Event_Task(std::string_view, int, int) {
  ChangeState(STATE_TASK);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int RewardPage::Event_Achv(std::string_view, int, int) {
  ChangeState(STATE_ACHV);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int RewardPage::Event_Signin(std::string_view, int, int) {
  ChangeState(STATE_SIGNIN);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int RewardPage::Event_GetReward(std::string_view, int p0, int) {
  RecordTask& tasks = m_game.record_task;
  // Mend: the button's state is no proof; a slot already paid, not reached, or not shown pays
  // nothing (a second tap, a simulated click on a greyed button).
  if (!tasks.IsClaimable(p0)) {
    m_game.Log("reward: task slot ", p0, " is not due; nothing paid");
    return 1;
  }
  const auto key = tasks.GetCurrentTaskName(p0);
  const ExlTaskRow* task = key ? m_game.daily_task_data.GetTaskRow(*key) : nullptr;
  // Without a table row the claim ends before anything is paid or marked, so the slot stays
  // claimable.
  if (!task) return 1;
  // Every type other than "gold" is paid as crystals.
  if (task->m_reward_type == "gold") {
    m_game.currency.AddCash(task->m_reward_count);
  } else {
    m_game.currency.AddCrystal(task->m_reward_count);
  }
  // The flag is set after the payment and before the save, so one save holds both. Slot 2 is
  // marked under the key "task_2"; ShowTab then reads the changed record and greys the button.
  tasks.ChangeFlag("task_" + std::to_string(p0));
  m_game.Save();
  m_game.EventNotice("task_reward", p0);
  ShowTab();
  RefreshMarkers();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int RewardPage::Event_GetAchv(std::string_view, int p0, int) {
  RecordAchv& achv = m_game.record_achv;
  AchvEntry* entry = achv.GetRecordByIndex(p0);
  // Mend: only the open step of the row is paid; a finished achievement has none.
  if (!entry || !achv.IsClaimable(*entry)) {
    m_game.Log("reward: achievement ", p0, " has no open step; nothing paid");
    return 1;
  }
  m_game.audio.PlaySound("ui_deal", false);
  // The notice is built before the step advances, so it names the step being claimed: with
  // `curstep` 2 it ends in "_2".
  m_game.EventNotice("achv_reward  " + entry->name + "_" + std::to_string(entry->curstep));
  // This handler makes no currency call of its own, so whatever the step pays has to come from
  // this call.
  achv.AddcurstepByIndex(p0);
  ShowTab();
  RefreshCompletion();
  RefreshMarkers();
  m_game.Save();
  return 1;
}

int RewardPage::Event_DayGet(std::string_view, int p0, int) {
  RecordLogin& login = m_game.record_login;
  // Mend: only the next day of the sign-in, unclaimed and opened today, is paid.
  const LoginData* day = login.GetLoginData(p0);
  if (!day || p0 != login.login_step + 1 || !login.CheckLoginFlag()) {
    m_game.Log("reward: sign-in day ", p0, " is not due; nothing paid");
    return 1;
  }
  const std::string_view kind = day->kind;
  if (kind == "gold") {
    m_game.currency.AddCash(day->count);
    m_game.audio.PlaySound("ui_deal", false);
  } else if (kind == "crystal") {
    m_game.currency.AddCrystal(day->count);
    m_game.audio.PlaySound("ui_deal", false);
  } else {
    // Any kind that is neither cash nor crystals is taken as an item name and added to the item's
    // count.
    m_game.item_data.AddItemCount(kind, static_cast<int>(day->count));
    m_game.audio.PlaySound("ui_confirm", false);
    if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) {
      hint->SetType(RewardHint::LoginGetItem, kind, "x" + NumberText(day->count));
    }
    m_game.ui.OpenDialog("rewardhint");
  }
  // The flags are zero-based and the days one-based: claiming day 4 sets flag 3 and takes
  // `login_step` from 3 to 4, so a second tap on day 4 fails the check above. FillSignin needs all
  // three changes in place.
  login.login_getflag[static_cast<std::size_t>(p0 - 1)] = true;
  login.login_step += 1;
  login.m_isnewday = false;
  FillSignin();
  RefreshMarkers();
  m_game.EventNotice("check_in", p0);
  m_game.Save();
  return 1;
}

// Answers 1 for every key, used or not; the developer key acts only while the `developer_keys`
// option is on.
int RewardPage::OnKey(int key) {
  if (key == kDeveloperStarsKey && m_game.options.developer_keys) {
    m_game.record_achv.AddCount("A_STARS", 60);
    ShowTab();
  }
  return 1;
}

}  // namespace tarvik
