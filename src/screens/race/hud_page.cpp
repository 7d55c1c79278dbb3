// The HUD's opening, its frame, its input (swipes, keys, buttons, back-key modes) and its race
// items with their cooldown.

#include "screens/race/hud_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_config.h"
#include "core/records/record_item.h"
#include "core/tutorial.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/task_manager.h"
#include "screens/race/control_steps.h"
#include "ui/text_buffer.h"
#include "ui/controls/buttons.h"

namespace tarvik {

using race_ui::PlaceAt;
using race_ui::SelectPaused;
using race_ui::Show;

namespace {

// These must equal the codes HudControl sends, because Event_Control hands its first number to
// Move unchanged. Keys and back-key modes use the same codes.
constexpr int CTRL_LEFT = 1;
constexpr int CTRL_RIGHT = 2;
constexpr int CTRL_UP = 3;
constexpr int CTRL_DOWN = 4;

constexpr std::string_view kTutorialMove = "TUTORIAL_STEP_MOVE";
constexpr std::string_view kTutorialItem = "TUTORIAL_STEP_ITEM";

const ControlEvent kEvents[] = {
    Bind<&HudPage::Event_Pause>("btn_pause"),       Bind<&HudPage::Event_Camera>("btn_camera_hud"),
    Bind<&HudPage::Event_Control>("pane_control"),  Bind<&HudPage::Event_Item1>("btn_item1_hud"),
    Bind<&HudPage::Event_Item2>("btn_item2_hud"),   Bind<&HudPage::Event_Item3>("btn_item3_hud"),
};

// Clips the HUD plays beyond those of its kept controls.
const platform::LayoutName kUses[] = {
    {"btn_item1_hud", "ani_hand"}, {"btn_item2_hud", "ani_hand"}, {"", "ani_hideall"}, {"", "ani_showall"}};

constexpr PageSpec kSpec{.page = HudPage::kPage, .events = kEvents, .uses = kUses};

}  // namespace

HudPage::HudPage(Game& game) : Page(game, kSpec) {}

void HudPage::Open() { m_game.ui.OpenWindow(kPage); }

void HudPage::Close() {
  if (m_game.ui.IsOpen(kPage)) m_game.ui.Close(kPage);
}

void HudPage::EventDeactive(platform::UiControl& /*object*/) {
  // However the page closes, a warning banner whose animation can no longer end still lets the
  // timeline go on.
  if (m_bWarningPending) WarningOver();
}

// Null when there is no player or its class is not a Car; callers test the result before they use
// it.
Car* HudPage::PlayerCar() const { return dynamic_cast<Car*>(m_game.levelinfo.GetPlayerClass()); }

// Sets the page up from the current state of the race. This also happens in the middle of a race,
// because pausing closes the page, so values that must survive a pause, such as the coin count or
// a running cooldown, are not simply reset.
int HudPage::EventActive(platform::UiControl& /*object*/) {
  LevelInfo& li = m_game.levelinfo;
  const bool endless = li.m_type == 0;
  // Emptied caches make the next RefreshTasks and ShowItemCounts write their texts again instead
  // of relying on what an earlier opening displayed.
  m_shownTasks = {};
  m_shownItemCounts = {};
  FindItemRecords();

  // 1, 2.
  Show(m_textnum, endless);
  // Pop-ups still queued from an earlier opening are dropped, not played late.
  m_ani_table.clear();
  Show(m_aniScore, false);
  m_bHiddenByRecord = false;
  // The coin flash: its symbol effect runs no loop until a coin restarts it.
  if (m_ani_start_hud) m_ani_start_hud->StopAnimation();

  // 3.
  if (m_btnPause) {
    if (auto* button = dynamic_cast<SymbolButton*>(m_btnPause->Script())) {
      // The race cannot be paused with this button while the move tutorial step runs.
      button->EnableButton(!m_game.tutorial.IsTutorialStep(kTutorialMove));
    }
  }
  // 4.
  if (m_game.currency.m_vip == 0 && li.m_name != "1_1" && li.m_name != "1_2" && li.m_name != "1_3") {
    m_game.SystemRequest(SE_SHOW_BANNER);
  }
  // 5.
  Show(m_labelTutorial, false);
  Show(m_missileList, false);
  if (m_panelHealth) m_panelHealth->PlayAnimation("ani_line", false, true);
  if (m_object) m_object->SetSymbol("");

  // 6, 7.
  Car* car = PlayerCar();
  // The nitro bar is a paused clip: a rate of 0.4 stops it at 40 percent. Update only moves the
  // time, so the clip has to be selected here.
  SelectPaused(m_barNos, "ani_maskline", true, car ? car->GetNosRate() : 0);
  if (car) {
    if (m_stDistance) m_stDistance->SetText(car->GetMileage());
    // Only a race without coins so far starts the counter at 0. After a pause the counter keeps
    // its value and does not climb from 0 again.
    if (car->GetCoinCount() == 0) m_coin_origin = m_coin_temp = 0;
  } else {
    m_coin_origin = m_coin_temp = 0;
  }

  // 8.
  ResetNotices();
  Show(m_taskInfo, !endless);
  if (!endless) RefreshTasks();
  SetUpBar();

  // 9.
  m_esc.ResetEscFunc();
  HideHands();
  // Until the item tutorial is done the first two item buttons stay hidden; FocusItem shows them
  // one by one during it.
  const bool itemsOpen = m_game.tutorial.IsTutorialDone(kTutorialItem);
  Show(m_itemButtons[0], itemsOpen);
  Show(m_itemButtons[1], itemsOpen);

  // 10.
  if (!li.m_helicopter) m_LaneMove = 1;
  Show(m_hudMileage, false);

  // 11. A cooldown that runs goes on, counted again from 0; its buttons stay locked.
  m_cdTimer = 0;
  for (platform::UiControl* box : m_cdBoxes) {
    // 1 is the end of the clip, the look of a finished cooldown. If one is running, the next
    // StepCooldown moves the boxes back to its share.
    SelectPaused(box, "ani_cd", true, 1.0);
    if (box) box->EnableInput(true, false);
  }

  // 12.
  for (int i = 0; i < 3; ++i) Show(m_mainMarks[i], i + 1 == li.m_mainTaskNum);
  // RefreshTasks above may already have shown this label; it stays hidden until Update runs
  // RefreshTasks again.
  Show(m_carInfo, false);

  // 13.
  m_bOpenLabelTimeLeft = li.IsTimeLimitedRace();
  // Exactly one of the two timers shows: the countdown in a time-limited race, otherwise the level
  // timer.
  Show(m_labelTimeLeft, m_bOpenLabelTimeLeft);
  Show(m_labelLevelTimer, !m_bOpenLabelTimeLeft);
  if (m_bOpenLabelTimeLeft) {
    if (m_labelTimeLeft) m_labelTimeLeft->PlayAnimation("ani_time_left_start", false, true);
    ShowTimeLeft();
  }
  // The start clip above has replaced a running warning, so a reopening with under 10 seconds left
  // plays the warning and its sound again.
  m_timeClose = false;
  return 1;
}

// Hides notices that an earlier opening left on screen. The chain titles do not change with the
// count, so they are set here and not in ShowChain.
void HudPage::ResetNotices() {
  Show(m_panelAchv, false);
  Show(m_panelHitChain, false);
  Show(m_panelTakeoverChain, false);
  if (m_takeoverChainTitle) m_takeoverChainTitle->SetTextKey("R_OVERTAKE_CHAIN");
  if (m_hitChainTitle) m_hitChainTitle->SetTextKey("R_HIT_OVER_COUNT");
  Show(m_taskTimer, false);
  Show(m_taskTimer2, false);
  Show(m_panelItemEffect, false);
}

// Item counts need no car and come before the car check. Without a car the rest of the frame is
// skipped, so a running cooldown stands still as well.
void HudPage::Update(double duration) {
  if (m_game.platform.ui.IsEditor()) return;
  LevelInfo& li = m_game.levelinfo;
  // 1.
  ShowItemCounts();
  // 2.
  Car* car = PlayerCar();
  if (!car) return;
  // 3.
  PlaceAt(m_barNos, car->GetNosRate());
  // This clip runs from full health to none: a health rate of 0.75 places it at 0.25.
  PlaceAt(m_panelHealth, 1 - car->GetHealthRate());
  // 4, 5.
  if (m_stDistance) m_stDistance->SetText(car->GetMileage());
  if (m_stTime) m_stTime->SetText(m_game.ui.TimeToString(li.GetGameTime()));
  // 6, 7.
  ShowCoins(duration, car->GetCoinCount());
  ShowSpeed(car->GetUISpeed());
  // 8.
  if (li.m_type != 0) RefreshTasks();
  // 9. Every frame of a tilt; the detector of a tutorial graph waits for it.
  const int tilt = m_game.platform.world.TiltDirection(li.m_player);
  // Positive is a tilt to the left, negative to the right, and 0 reports nothing.
  if (tilt > 0) {
    DetectorOutput("TiltLeft");
  } else if (tilt < 0) {
    DetectorOutput("TiltRight");
  }
  // 10.
  StepCooldown(duration);
  // 11.
  if (li.m_type == 0) NextScorePopup();
  // 12.
  if (m_bOpenLabelTimeLeft) {
    ShowTimeLeft();
    // m_timeClose lets this happen once per opening. Otherwise the looping clip and the sound
    // would start over in each frame below 10 seconds.
    if (!m_timeClose && li.GetTimeLeft() < 10) {
      m_timeClose = true;
      if (m_labelTimeLeft) m_labelTimeLeft->PlayAnimation("ani_time_left_warning", true, true);
      m_game.audio.PlaySound("event_time_near", false);
    }
  }
}

void HudPage::FindItemRecords() {
  // Looked up at an opening and when the bag gains an entry, not by name every frame.
  for (std::size_t i = 0; i < m_itemRecords.size(); ++i) m_itemRecords[i] = m_game.record_item.FindRecord(m_item_names[i]);
  // ShowItemCounts compares against this number to learn when the kept record pointers must be
  // looked up again.
  m_itemEntries = m_game.record_item.m_items.size();
}

void HudPage::ShowItemCounts() {
  // Entries are only ever appended: an item without one can have gained one only when their
  // number changed.
  if (m_game.record_item.m_items.size() != m_itemEntries) FindItemRecords();
  TextBuffer<24> text;
  for (int i = 0; i < kSlots; ++i) {
    if (!m_itemCounts[i]) continue;
    const ItemRecord* record = m_itemRecords[static_cast<std::size_t>(i)];
    const int count = record ? record->count : 0;
    std::optional<int>& shown = m_shownItemCounts[static_cast<std::size_t>(i)];
    // An empty cache equals no count, so after an opening even a count of 0 is written once. Later
    // frames write only changes.
    if (shown == count) continue;
    m_itemCounts[i]->SetText(text.Join("x", count));
    shown = count;
  }
}

void HudPage::ShowTimeLeft() {
  // The countdown stops at 0: a race past its limit shows no negative time.
  if (m_dtTimeLeft) m_dtTimeLeft->SetText(m_game.ui.TimeToString(std::max(0.0, m_game.levelinfo.GetTimeLeft())));
}

void HudPage::ShowCoins(double duration, int coins) {
  // m_coin_temp is the figure on screen and m_coin_origin the count the climb began from. From 100
  // to 110 coins the display gains 10 / kCoinClimbSeconds per second, then both settle at 110.
  // Coins picked up during a climb make it faster, because the origin stays at 100 until the end.
  const double c = coins;
  if (c > m_coin_origin) {
    m_coin_temp += (c - m_coin_origin) / kCoinClimbSeconds * duration;
    if (m_coin_temp >= c) m_coin_temp = m_coin_origin = c;
  }
  // As many places as the count has digits; counts beyond the last place show its nines.
  int n = static_cast<int>(std::clamp(std::floor(m_coin_temp), 0.0, kMaxCoinsShown));
  // Starts at 1 so that a count of 0 still shows one digit.
  int digits = 1;
  for (int rest = n / 10; rest > 0; rest /= 10) ++digits;
  // Place 1 holds the highest digit in use, the last used place the units.
  int divisor = 1;
  // For 305 there are 3 digits and the divisor becomes 100, so the places show 3, 0 and 5.
  // kMaxCoinsShown must not have more digits than kCoinPlaces, or the lowest digits would have no
  // place.
  for (int i = 1; i < digits; ++i) divisor *= 10;
  TextBuffer<16> image;
  for (int place = 0; place < kCoinPlaces; ++place) {
    platform::UiControl* c_place = m_coinPlaces[place];
    if (!c_place) continue;
    if (place >= digits) {
      if (place > 0) c_place->SetVisible(false);
      continue;
    }
    c_place->SetVisible(true);
    c_place->SetImage(image.Join("numg", (n / divisor) % 10));
    divisor /= 10;
  }
}

void HudPage::ShowSpeed(double kmh) {
  // The clamp keeps the number within four digits, and a negative speed shows as 0.
  const int v = static_cast<int>(std::clamp(std::floor(kmh), 0.0, 9999.0));
  const int k = v / 1000;
  const int h = (v / 100) % 10;
  const int t = (v / 10) % 10;
  const int u = v % 10;
  TextBuffer<16> image;
  // Thousands appear only for the speeds that need them; then the hundreds show even when 0.
  const bool showK = k > 0;
  // Leading zeros are hidden and inner ones kept: 87 shows two digits, while 205 keeps its 0
  // because the hundreds show.
  const bool showH = h > 0 || showK;
  const bool showT = t > 0 || showH;
  // Units come first here, the reverse of the coin places, where the first place holds the highest
  // digit.
  const std::array<std::pair<int, bool>, kSpeedPlaces> places{{{u, true}, {t, showT}, {h, showH}, {k, showK}}};
  for (int i = 0; i < kSpeedPlaces; ++i) {
    platform::UiControl* digit = m_speedDigits[i];
    if (!digit) continue;
    digit->SetImage(image.Join("kmno", places[i].first));
    digit->SetVisible(places[i].second);
  }
}

void HudPage::RefreshTasks() {
  LevelInfo& li = m_game.levelinfo;
  // The task names come from the level's row; without one the task controls stay as they are.
  if (!li.m_levelData) return;
  const LevelRow& row = *li.m_levelData;
  const std::array<const std::string*, 3> names{&row.m_task1, &row.m_task2, &row.m_task3};
  const std::array<bool, 3> finished{m_game.task_manager.m_taskFinished_1, m_game.task_manager.m_taskFinished_2,
                                     m_game.task_manager.m_taskFinished_3};
  for (int i = 0; i < 3; ++i) {
    Show(m_taskStars[i], finished[i]);
    if (m_taskTitles[i]) m_taskTitles[i]->SetTextKey(*names[i]);
    if (!m_taskCounts[i]) continue;
    // Written only when the figure it shows or the race's row changes.
    const std::optional<double> figure = m_game.task_manager.LevelTaskShownFigure(i + 1);
    ShownTask& shown = m_shownTasks[static_cast<std::size_t>(i)];
    // The row's address is compared too, so a new level with the same figure still gets its text.
    // A task without a figure never matches and is written at each call.
    if (figure && shown.row == &row && shown.figure == figure) continue;
    if (auto value = m_game.task_manager.GetLevelTaskValueToString(i + 1, false)) {
      // The value is either a text key to look up or a finished text; mixing them up would show
      // the raw key.
      if (value->bKey) {
        m_taskCounts[i]->SetTextKey(value->text);
      } else {
        m_taskCounts[i]->SetText(value->text);
      }
    }
    shown = figure ? ShownTask{&row, figure} : ShownTask{};
  }
  Show(m_carInfo, true);
  PlaceCarInfo();
}

void HudPage::PlaceCarInfo() {
  const LevelInfo& li = m_game.levelinfo;
  if (!m_carInfo || !li.m_player) return;
  const std::optional<platform::ScreenPoint> at =
      m_game.platform.camera.WorldToScreen(m_game.platform.world.Position(li.m_player));
  // A car the camera cannot see leaves the label where it stood.
  if (!at) return;
  // Screen fractions from the bottom left; the label's place counts from the page's centre.
  const platform::UiManager& ui = m_game.platform.ui;
  // A car in the middle of the screen is at 0.5 and gives offset 0. At x = 0.75 with a layout 1000
  // wide the label goes 250 to the right of the centre.
  m_carInfo->SetLayoutPos({ui.LayoutWidth() * (at->x - 0.5), ui.LayoutHeight() * (at->y - 0.5)});
}

void HudPage::NextScorePopup() {
  if (!m_aniScore || m_ani_table.empty()) return;
  // An empty clip name means that nothing has played yet. Otherwise the next entry waits until the
  // current clip is over.
  if (!m_aniScore->CurrentAnimation().empty() && !m_aniScore->IsAnimationOver()) return;
  // This refers into the queue, so its score and name must be used before pop_front removes the
  // entry.
  const ScorePopup& next = m_ani_table.front();
  m_aniScore->SetVisible(true);
  TextBuffer<40> text;
  m_aniScore->SetText(text.Join(" +", next.score));
  if (m_aniScoreTitle) m_aniScoreTitle->SetTextKey(next.name);
  m_ani_table.pop_front();
  m_aniScore->PlayAnimation("ani_score", false, true);
}

// Input.

void HudPage::DetectorOutput(std::string_view output) {
  // Does nothing in a race without a detector. Move returns before this call when a direction is
  // locked, so a tutorial step waiting for a move advances only on one that was allowed.
  if (ControlDetect* detect = m_game.levelinfo.m_control_detect.get()) detect->ActivateOutput(output);
}

// Swipes, keys and the back-key modes all end here, so the locks and the reversed steering hold
// for each of them.
void HudPage::Move(int code) {
  Car* car = PlayerCar();
  if (!car) return;
  platform::World& world = m_game.platform.world;
  const platform::EntityId player = m_game.levelinfo.m_player;
  switch (code) {
    case CTRL_LEFT:
      if (m_bLockMoveLeft) return;
      // The sign carries the reversal: with m_LaneMove at -1 a left swipe passes -1, which is what
      // a right swipe normally passes. The detector is still told the gesture, not the direction
      // of the car.
      world.ChangeLane(player, m_LaneMove);
      DetectorOutput("MoveLeft");
      break;
    case CTRL_RIGHT:
      if (m_bLockMoveRight) return;
      world.ChangeLane(player, -m_LaneMove);
      DetectorOutput("MoveRight");
      break;
    case CTRL_UP:
      if (m_bLockUp) return;
      car->OnNos(true);
      DetectorOutput("MoveUp");
      break;
    case CTRL_DOWN:
      if (m_bLockDown) return;
      car->OnNos(false);
      DetectorOutput("MoveDown");
      break;
    default:
      break;
  }
}

void HudPage::Event_Nos() {
  if (Car* car = PlayerCar()) car->OnNos(true);
}

int HudPage::Event_Control(std::string_view, int p0, int) {
  Move(p0);
  return 1;
}

int HudPage::Event_Item1(std::string_view, int, int) {
  UseItem(1);
  return 1;
}
int HudPage::Event_Item2(std::string_view, int, int) {
  UseItem(2);
  return 1;
}
int HudPage::Event_Item3(std::string_view, int, int) {
  UseItem(3);
  return 1;
}

// Expects a slot from 1 to 3. The order matters: cooldown, stock, effect, and only then is one
// item taken from the bag.
void HudPage::UseItem(int slot) {
  Car* car = PlayerCar();
  if (!car) return;
  // The cooldown locks buttons 1 and 2; a simulated click (back-key mode) obeys it as a tap does.
  if (m_bInCd && slot <= 2) return;
  const std::string_view key = m_item_names[slot - 1];
  if (m_game.item_data.GetItemCount(key) <= 0) {
    // The offer holds the race, so it opens only while the race runs: a race waiting for a
    // revive or already over is never paused and resumed by it.
    if (!m_game.levelinfo.IsRaceGoing()) return;
    m_game.openfive();
    m_game.levelinfo.Pause();
    return;
  }
  // The car may refuse the effect; the item is then kept and no cooldown starts.
  const bool used = slot == 1 ? car->OnMissile() : slot == 2 ? car->OnRampage(kRampageSeconds) : car->OnBulletTime();
  if (!used) return;
  m_game.item_data.UseItem(key, -1);
  m_game.audio.PlaySound("ui_useitem", false);
  if (slot <= 2) m_game.EventNotice("use_item", key);
  // Item 3 starts the cooldown as well, although it is not held back by one itself.
  StartCooldown();
}

void HudPage::StartCooldown() {
  // The timer is left alone: it is back at 0 after a finished cooldown, and item 3 used while one
  // is running does not lengthen it.
  m_bInCd = true;
  for (int i = 0; i < 2; ++i) {
    if (m_itemButtons[i]) m_itemButtons[i]->EnableInput(false, true);
  }
}

void HudPage::StepCooldown(double duration) {
  if (!m_bInCd) return;
  LevelInfo& li = m_game.levelinfo;
  const double cd = li.GetItemCd();
  // The time is tested before this frame's duration is added, so the buttons open one frame after
  // the limit is passed and the boxes are drawn full before that.
  if (m_cdTimer > cd) {
    m_cdTimer = 0;
    m_bInCd = false;
    ++li.m_item_times;
    for (int i = 0; i < 2; ++i) {
      if (m_itemButtons[i]) m_itemButtons[i]->EnableInput(true, true);
      PlaceAt(m_cdBoxes[i], 1);
    }
    return;
  }
  // A cooldown of 0 would divide by zero; it counts as complete and ends in a following frame,
  // once the timer is above 0.
  for (platform::UiControl* box : m_cdBoxes) PlaceAt(box, cd > 0 ? m_cdTimer / cd : 1);
  m_cdTimer += duration;
}

void HudPage::PausePressed() {
  if (!PlayerCar()) return;
  // The page is closed, not hidden. EventDeactive then ends a pending warning banner, and the next
  // opening sets the HUD up afresh.
  Close();
  m_game.levelinfo.Pause();
  m_game.ui.OpenWindow("pause");
  m_game.audio.PlaySound("ui_confirm2", false);
}

int HudPage::Event_Pause(std::string_view, int, int) {
  PausePressed();
  return 1;
}

int HudPage::Event_Camera(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_zoom", false);
  // With the helicopter active the button only makes its sound; the stored camera choice stays
  // unchanged.
  if (m_game.levelinfo.m_helicopter) return 1;
  m_game.record_config.ChangeCamera();
  m_game.platform.camera.Activate(m_game.record_config.GetCurCamera(), 1);
  return 1;
}

int HudPage::OnKey(int key) {
  // Two key codes lead to each direction. They go through Move and so obey the same locks as
  // swipes.
  switch (key) {
    case 65:
    case 37:
      Move(CTRL_LEFT);
      return 1;
    case 68:
    case 39:
      Move(CTRL_RIGHT);
      return 1;
    case 87:
    case 38:
      Move(CTRL_UP);
      return 1;
    case 83:
    case 40:
      Move(CTRL_DOWN);
      return 1;
    default:
      DeveloperKey(key);
      return 1;
  }
}

int HudPage::OnBack() {
  // The mode is set by ShowHand and FocusItem. During such a tutorial step the back key performs
  // the taught action instead of pausing.
  const std::string& mode = m_esc.m_escFunc;
  if (mode == "esc_left") {
    Move(CTRL_LEFT);
  } else if (mode == "esc_right") {
    Move(CTRL_RIGHT);
  } else if (mode == "esc_up") {
    Move(CTRL_UP);
  } else if (mode == "esc_tilt_left") {
    // A tilt has no counterpart in Move, so only the detector hears of it; the car itself does not
    // steer.
    DetectorOutput("TiltLeft");
  } else if (mode == "esc_tilt_right") {
    DetectorOutput("TiltRight");
  } else if (mode == "esc_btn_rampage") {
    m_game.ui.PressButton(kPage, "btn_item2_hud");
  } else if (mode == "esc_btn_missile") {
    m_game.ui.PressButton(kPage, "btn_item1_hud");
  } else {
    PausePressed();
  }
  return 1;
}

void HudPage::DeveloperKey(int key) {
  static constexpr std::array<int, 8> kDeveloperKeys{49, 50, 51, 52, 84, 187, 86, 118};
  // With the option off, or for a key not in the list, the key is only logged. A new case below
  // also needs its code in kDeveloperKeys, or it is never reached.
  if (!m_game.options.developer_keys || std::find(kDeveloperKeys.begin(), kDeveloperKeys.end(), key) == kDeveloperKeys.end()) {
    m_game.Log("key:", key);
    return;
  }
  switch (key) {
    case 49:
    case 50:
    case 51:
      // The three codes follow one another, so key 50 gives index 1 and adds 10 of the second
      // item.
      m_game.item_data.AddItemCount(m_item_names[key - 49], 10);
      break;
    case 52:
      m_game.levelinfo.StartHelicopter();
      m_game.platform.camera.Activate("GameCamera_Side", 3);
      m_game.platform.camera.Activate("GameCamera_Reverse", 3);
      // Flips with each press, unlike ReverseControl, which sets a fixed sign.
      m_LaneMove = -m_LaneMove;
      break;
    case 84:
      m_game.Log("test win");
      m_game.levelinfo.TestWin();
      break;
    case 187:
      m_game.task_manager.TestAddStar();
      break;
    case 86:
      m_bHiddenByRecord = !m_bHiddenByRecord;
      if (m_object) m_object->PlayAnimation(m_bHiddenByRecord ? "ani_hideall" : "ani_showall", true, true);
      break;
    case 118:
      // Calls the car directly, so neither the stock nor the cooldown of item 1 is checked or
      // changed.
      if (Car* car = PlayerCar()) car->OnMissile();
      break;
    default:
      break;
  }
}

}  // namespace tarvik
