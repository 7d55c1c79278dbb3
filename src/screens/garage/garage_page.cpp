/*
 * Shows one car at a time and keeps the page centred on its number, m_car_index. Activation,
 * browsing and calls from other pages set that number; LoadModel then puts the car into the
 * showroom and UpdateInfo refills the panels from its record and the catalogue. Presses arrive by
 * control name through the two event tables. The showroom is taken in EventActive, so code that
 * can run earlier checks m_garage for null. The paint pane and the rank preview are layers over
 * the page, and the back action ends them before it leaves.
 */
#include "screens/garage/garage_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/tutorial.h"
#include "core/vip_data.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "platform/showroom.h"
#include "race/levelinfo.h"
#include "screens/garage/car_purchase.h"
#include "screens/garage/garage_links.h"
#include "screens/workshop/faces/upgrade.h"
#include "ui/script_registry.h"
#include "ui/controls/radio_buttons.h"

namespace tarvik {

namespace {

using Control = platform::UiControl;
using garage_ui::EnableButtonOf;

// btn_preview_1 to btn_preview_4 lead to ranks 1 to 4, lowest first. Event_Preview picks its
// buttons by the same numbers, so names and handlers must stay in step.
const ControlEvent kEvents[] = {
    Bind<&GaragePage::Event_Left>("btn_switch_left"),
    Bind<&GaragePage::Event_Right>("btn_switch_right"),
    Bind<&GaragePage::Event_Continue>("btn_continue_garage"),
    Bind<&GaragePage::Event_Unlock>("btn_unlock_car"),
    Bind<&GaragePage::Event_Item>("btn_item_garage"),
    Bind<&GaragePage::Event_Paint>("btn_paint_garage"),
    Bind<&GaragePage::Event_Evolve>("btn_car_evolve"),
    Bind<&GaragePage::Event_UpgradeEngine>("btn_upgrade_engine"),
    Bind<&GaragePage::Event_UpgradeChassis>("btn_upgrade_chassis"),
    Bind<&GaragePage::Event_UpgradeNos>("btn_upgrade_nos"),
    Bind<&GaragePage::Event_Preview>("btn_preview"),
    Bind<&GaragePage::Event_PreviewC>("btn_preview_1"),
    Bind<&GaragePage::Event_PreviewB>("btn_preview_2"),
    Bind<&GaragePage::Event_PreviewA>("btn_preview_3"),
    Bind<&GaragePage::Event_PreviewS>("btn_preview_4"),
    Bind<&GaragePage::Event_Open_ad_sns>("btn_free_garage"),
    Bind<&GaragePage::Event_Fuli>("btn_fuli"),
};

// The adopted top bar's back button, and the upgrade dialog's button.
const ControlEvent kForeign[] = {
    Bind<&GaragePage::Event_Return>("btn_return_bar"),
    Bind<&GaragePage::Event_Upgrade>("btn_upgrade"),
};

constexpr PageSpec kSpec{.page = GaragePage::kPage, .events = kEvents, .foreign = kForeign};

// Key 27 under the tutorials' back-key modes.
constexpr EscModes::Mode kEscModes[] = {
    {.name = "esc_buy_car", .page = "car_shop", .control = "btn_unlock_car", .reset = true},
    {.name = "esc_continue", .page = "car_shop", .control = "btn_continue_garage", .reset = true},
    {.name = "esc_upgrade", .page = "car_shop", .control = "btn_upgrade_engine", .reset = true},
    {.name = "esc_reward", .page = "gamemodel", .control = "btn_reward", .reset = true},
    {.name = "esc_tutorial_back", .page = "car_shop", .control = "btn_return_bar", .reset = true},
    {.name = "esc_ok", .page = "ok_box", .control = "btn_ok", .reset = false},
};
// The one mode in the table with reset false. OnBack compares the current mode with this text and
// ends it itself, so it must equal the table's name.
constexpr std::string_view kEscOk = "esc_ok";

// The stats in the order of their numbers and bars: speed, nitro, acceleration, strength, control.
constexpr std::array<std::string_view, GaragePage::kStats> kStatLabels{"speed", "nos", "accl", "str", "ctrl"};
// Part numbers start at 1, so part p is at position p - 1. The names are the keys for
// GetUpgradeExp, and their order must match PartLevel and PartExp.
constexpr std::array<std::string_view, GaragePage::kParts> kPartNames{"engine", "body", "nos"};

// Until this step is done the upgrade pane stays hidden and the evolve button disabled, even for
// an owned car.
constexpr std::string_view kUpgradeStep = "TUTORIAL_STEP_UPGRADE";
constexpr int kDeveloperCarShowKey = 83;

// This helper and the ones below accept null, so a control that was not found is skipped and
// callers need no check.
void Show(Control* c, bool visible) {
  if (c) c->SetVisible(visible);
}
// Shows the control before playing, so a mark hidden for the previous car comes back with this one
// call.
void Loop(Control* c, std::string_view clip) {
  if (!c) return;
  c->SetVisible(true);
  c->PlayAnimation(clip, true, false);
}
void Text(Control* c, std::string_view text) {
  if (c) c->SetText(text);
}
void TextKey(Control* c, std::string_view key) {
  if (c) c->SetTextKey(key);
}
void Symbol(Control* c, std::string_view symbol) {
  if (c) c->SetSymbol(symbol);
}
// Everything except 1 and 2 counts as nitro, here and in PartExp, so callers must keep the part
// within 1 to 3.
int PartLevel(const CarRecord& r, int part) { return part == 1 ? r.lv_engine : part == 2 ? r.lv_body : r.lv_nos; }
double PartExp(const CarRecord& r, int part) { return part == 1 ? r.exp_engine : part == 2 ? r.exp_body : r.exp_nos; }

}  // namespace

GaragePage::GaragePage(Game& game) : Page(game, kSpec) {}

// The continue button follows the mode here as it does in SetMode, so a mode chosen before the
// page was set up still takes effect.
void GaragePage::OnInit(Control& /*page*/) {
  m_pane_upgrade = m_upgradePane;
  // Borrowed controls of pages that are never opened.
  m_bar = m_game.ui.FindControl("public_bar", "gamebar");
  m_paint = m_game.ui.FindControl("penqi", "paint_page");
  Show(m_btnContinue, m_mode != 0);
  ResetEscFunc();
}

// The order matters: the showroom is taken before LoadModel needs it, the car is chosen before it
// is loaded, and UpdateInfo follows the load because it colours the body in the showroom. The
// tutorial and the offers come last, on a finished page.
int GaragePage::EventActive(Control& object) {
  // 1.
  UpdateFuli();
  Show(m_btnFree, m_game.channel.m_bSnsFbTw);
  // 2.
  ++m_count;
  Show(m_previewWin, false);
  m_IsPreview = false;
  // 3. The first visit to the garage ends the first-race step.
  if (m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) m_game.tutorial.SetTutorialDone("TUTORIAL_STEP_MOVE");
  // 4.
  object.SetSymbol("");
  // The bar is borrowed, so it is moved under this page at each activation. Its input is switched
  // on again because other pages can switch it off through EnableBar.
  if (m_bar) m_bar->SetParent(object);
  EnableBar(true);
  // The size is kept to turn drag distances into fractions of the screen in EventTouchMove.
  const platform::Vec2 size = object.ScreenSize();
  m_width = size.x;
  m_height = size.y;
  // 5.
  m_garage = &m_game.platform.showroom;
  m_bActive = true;
  m_garage->Show(true);
  // 6.
  CarData& cars = m_game.car_data;
  m_car_count = cars.GetCarCount();
  m_car_index = cars.GetCarIndex();
  // Only an owned car is remembered, so that Event_Return has a car to go back to after locked or
  // lent ones were looked at.
  if (IsOwned(m_car_index)) m_lastcarindex = m_car_index;
  // 7.
  Show(m_unlockPane, false);
  // 8. A career visit shows the trial car that is lent and not owned.
  if (m_mode == 1 && cars.m_trailCarIndex > 0 && !IsOwned(cars.m_trailCarIndex)) m_car_index = cars.m_trailCarIndex;
  // 9, 10.
  LoadModel(m_car_index);
  Show(m_handUpgradeEngine, false);
  Show(m_handBuyCar, false);
  Show(m_handContinue, false);
  // 11.
  UpdateInfo();
  TutorialInit();
  PopUp();
  return 1;
}

void GaragePage::EventDeactive(Control&) {
  // From here until the next activation Event_Continue ignores an owned car that is not the trial
  // car.
  m_bActive = false;
  if (m_garage) m_garage->Show(false);
}

void GaragePage::Update(double) {
  if (m_game.platform.ui.IsEditor()) return;
  // Tested on each update instead of on an event, because the paint pane can be closed both by its
  // own button and by the back key.
  Show(m_carUtil, !PaintShown());
}

bool GaragePage::PaintShown() const {
  // The pane is borrowed: it counts while it stands in the garage and is visible.
  return m_paint && m_object && m_paint->Page() == m_object && m_paint->IsVisible();
}

bool GaragePage::IsOwned(int index) {
  const std::optional<std::string_view> name = m_game.car_data.GetCarName(index);
  return name && m_game.record_car.IsUnlockCar(*name);
}

// Says nothing about ownership. ShowPanels therefore tests the record's unlock flag first, and a
// trial car that is already owned gets the owned panels.
bool GaragePage::IsTrialShown() const { return m_mode == 1 && m_car_index == m_game.car_data.m_trailCarIndex; }

// --- operations other pages call ---

void GaragePage::SetMode(int mode) {
  // Mode 1 is the career visit and leads on to the level map, mode 2 leads to the rank page in
  // both directions, and mode 0 has no way on, hence no continue button.
  m_mode = mode;
  Show(m_btnContinue, mode != 0);
}

// Shows the car completely, model and panels. It becomes the game's current car only if it is
// owned, so looking at a locked car leaves the current one alone. An index without a car changes
// nothing.
void GaragePage::SetCarByIndex(int index) {
  const std::optional<std::string_view> name = m_game.car_data.GetCarName(index);
  if (!name) {
    m_game.Log("garage:SetCarByIndex: no car ", index);
    return;
  }
  m_car_index = index;
  if (m_game.record_car.IsUnlockCar(*name)) m_game.car_data.SetCarIndex(index);
  LoadModel(index);
  UpdateInfo();
}

// The lighter form of SetCarByIndex: only the panels follow, while the showroom model and the
// game's current car stay as they are.
void GaragePage::SetCarIndex(int index) {
  if (!m_game.car_data.GetCarName(index)) {
    m_game.Log("garage:SetCarIndex: no car ", index);
    return;
  }
  m_car_index = index;
  UpdateInfo();
}

void GaragePage::UpdateFuli() { Show(m_btnFuli, m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli); }

void GaragePage::EnableBar(bool flag) {
  if (m_bar) m_bar->EnableInput(flag, true);
}

void GaragePage::EnableBackBtn(bool flag) {
  if (m_bar) EnableButtonOf(m_bar->Find("btn_return_bar"), flag);
}

// --- the showroom ---

void GaragePage::LoadModel(int index) {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(index);
  // A row is looked up only when the index has a name, so once row is not null the name can be
  // dereferenced too.
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) return;
  // Other pages can choose a car before the garage was ever activated. The index is stored all the
  // same, and EventActive loads a model once the showroom is there.
  if (!m_garage) {
    m_game.Log("garage: no showroom yet; the model of ", *name, " is not loaded");
    return;
  }
  m_garage->SetCarModel(row->file_show);
  const double height = cars.GetHeightOffset(*name).value_or(0);
  const CarRecord* record = m_game.record_car.GetRecordByName(*name);
  const int paint = record ? record->paint : 0;
  // Paintings count from 1 in the record and from 0 in the catalogue, so paint 2 takes
  // painting[1]. A car without a rank, below rank 4, or with paint 0 falls through to the plain
  // body below.
  if (cars.GetCarRank(*name) == 4 && paint >= 1 && paint <= 3) {
    m_garage->SetCarBody(row->paint_num, height);
    if (const ExlCarColorRow* colours = cars.GetCarColor(*name)) {
      m_garage->SetBodyImage(row->paint_num, colours->painting[static_cast<std::size_t>(paint - 1)].img);
    }
    return;
  }
  m_garage->SetCarBody(static_cast<int>(cars.GetCarDataByName(*name, "objNum").value_or(0)), height);
}

// Changes only what the showroom displays, not the record. Rank 3 takes obj_num[2]; a rank outside
// 1 to 4 is ignored, which keeps the index inside the list.
void GaragePage::ShowRankBody(int rank) {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(m_car_index);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row || !m_garage || rank < 1 || rank > kRanks) return;
  m_garage->SetCarBody(row->obj_num[static_cast<std::size_t>(rank - 1)], cars.GetHeightOffset(*name).value_or(0));
}

// Uses painting[0] whatever painting the record holds. Without a colour row the painted body is
// set but gets no image.
void GaragePage::ShowFirstPainting() {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(m_car_index);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row || !m_garage) return;
  m_garage->SetCarBody(row->paint_num, cars.GetHeightOffset(*name).value_or(0));
  if (const ExlCarColorRow* colours = cars.GetCarColor(*name)) m_garage->SetBodyImage(row->paint_num, colours->painting[0].img);
}

// --- the panels ---

void GaragePage::UpdateInfo() {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(m_car_index);
  CarRecord* record = name ? m_game.record_car.GetRecordByName(*name) : nullptr;
  // Cars that are not owned can have a record as well; its unlock flag tells them apart. Without a
  // record the panels keep what they showed before.
  if (!record) return;
  const int rank = cars.GetCarRank(*name).value_or(1);
  // 1.
  if (record->color && m_garage) {
    // The fourth component scales the other three: 0.8, 0.4, 0.2 with 0.5 gives 0.4, 0.2, 0.1.
    const auto& c = *record->color;
    m_garage->SetBodyColor(c[0] * c[3], c[1] * c[3], c[2] * c[3]);
  }
  // 2.
  ShowPanels(*name, *record);
  // 3.
  if (cars.IsEvolvable(*name)) {
    Loop(m_evolveFlag, "ani_flag");
  } else {
    Show(m_evolveFlag, false);
  }
  // 4.
  for (int part = 1; part <= kParts; ++part) {
    Control* mark = m_upgradeMarks[static_cast<std::size_t>(part - 1)];
    if (IsUpgradeReady(*record, part)) {
      Loop(mark, "ani_adddot");
    } else {
      Show(mark, false);
    }
  }
  // 5.
  EnableButtonOf(m_btnEvolve, rank != 4 && m_game.tutorial.IsTutorialDone(kUpgradeStep));
  // 6 to 10.
  ShowStats(*name, *record, rank);
}

// Tries owned, then trial, then locked. Each branch sets the same five controls (lock, unlock
// pane, trial text, evolve pane, upgrade pane), so nothing of the previous car's panels is left
// standing; a new branch has to do the same.
void GaragePage::ShowPanels(std::string_view car, const CarRecord& record) {
  const bool upgrade_open = m_game.tutorial.IsTutorialDone(kUpgradeStep);
  if (record.unlock) {
    Show(m_carLock, false);
    Show(m_unlockPane, false);
    Show(m_trialText, false);
    Show(m_evolvePane, true);
    Show(m_pane_upgrade, upgrade_open);
    return;
  }
  if (IsTrialShown()) {
    Show(m_carLock, false);
    Show(m_unlockPane, false);
    Show(m_evolvePane, false);
    Show(m_pane_upgrade, false);
    Show(m_trialText, true);
    return;
  }
  Show(m_trialText, false);
  Loop(m_carLock, "ani_carlock");
  Symbol(m_vipLevel, "vipn" + NumberText(m_game.currency.m_vip));
  const double assemble = m_game.price_data.GetCarData(car, "assemble").value_or(0);
  if (assemble > 0) {
    TextKey(m_unlockText, "hec");
    // Event_Unlock decides by m_symbol alone whether to open the make page or to buy, so it has to
    // be set together with the price shown.
    m_symbol = kSymbolAssemble;
    Show(m_vipPrice, false);
    // Mend: the panel showed the assembly price with the VIP discount, which assembly never
    // gives; it shows what the make button charges, in cash (the currency image of the car
    // shown before was left standing).
    Text(m_price, NumberText(assemble));
    Symbol(m_priceDot, "gold_dot");
  } else {
    Show(m_vipPrice, true);
    TextKey(m_unlockText, "w_energy_06");
    m_symbol = kSymbolBuy;
    // Cash goes before crystal. Cash 5000 shows gold_dot and the shop price of 5000; cash 0 with
    // crystal 300 shows sj_dot and the shop price of 300. A car without a price row counts as 0
    // for both.
    const ExlCarPriceRow* pair = m_game.price_data.GetCarPrice(car);
    const double cash = pair ? pair->cash : 0;
    const double crystal = pair ? pair->crystal : 0;
    Symbol(m_priceDot, cash > 0 ? "gold_dot" : "sj_dot");
    Text(m_price, NumberText(m_game.vip_data.ShopPrice(cash > 0 ? cash : crystal)));
  }
  Show(m_unlockPane, true);
  Show(m_evolvePane, false);
  Show(m_pane_upgrade, false);
}

// Position i means the same stat in kStatLabels, m_values, m_bars and m_ratio, so reordering one
// means reordering all four.
void GaragePage::ShowStats(std::string_view car, const CarRecord& record, int rank) {
  CarData& cars = m_game.car_data;
  const ExlCarRow* row = cars.GetCarRow(car);
  if (!row) return;
  // 6, 7.
  for (std::size_t i = 0; i < kStats; ++i) {
    const double value = cars.GetCarDataByName(car, kStatLabels[i]).value_or(0);
    // Acceleration keeps one decimal, 3.46 becoming 3.5, while the others are cut down to whole
    // numbers, 212.7 becoming 212.
    if (kStatLabels[i] == "accl") {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", value);
      Text(m_values[i], text);
    } else {
      Text(m_values[i], NumberText(std::floor(value)));
    }
    // The ratio is used below as a time in the bar's clip, so it is held between 0 and 1: 1.2
    // becomes 1, and a stat without a ratio gives 0.
    m_ratio[i] = std::clamp(CarData::GetBarRatio(kStatLabels[i], value).value_or(0), 0.0, 1.0);
    if (Control* bar = m_bars[i]) {
      // The clip serves as a gauge: it is started, paused at once and moved to the ratio, so the
      // bar stands still at its value.
      bar->PlayAnimation("ani_line", false, false);
      bar->PauseAnimation();
      bar->SetAnimationTime(m_ratio[i]);
    }
  }
  // 8.
  TextKey(m_carName, row->nametxt);
  Text(m_carPower, NumberText(cars.GetCarGrade(car).value_or(0)));
  // The symbols count against the ranks: rank 4 uses lvtext1 and rank 1 uses lvtext4.
  Symbol(m_carClass, "lvtext" + NumberText(5 - rank));
  // A fraction shown as a whole percentage, rounded down: 0.875 becomes 87%.
  const double point = cars.GetCarDataByName(car, "point").value_or(0);
  Text(m_ratePoint, NumberText(std::floor(point * 100)) + "%");
  // 9.
  for (int part = 1; part <= kParts; ++part) {
    Control* text = m_partLevel[static_cast<std::size_t>(part - 1)];
    const int level = PartLevel(record, part);
    // One control carries either the level text or the symbol for the car's top level, so each
    // branch empties the other kind first.
    if (level < row->maxLv) {
      Symbol(text, "");
      Text(text, "lv." + NumberText(level));
    } else {
      Text(text, "");
      Symbol(text, "w_upgrade_07");
    }
  }
  // 10.
  if (!row->special.empty()) {
    Show(m_specialTitle, true);
    Symbol(m_special, "car_special_" + std::string(row->special));
  } else {
    Show(m_specialTitle, false);
  }
}

// Multiplies each item's experience by the number held: three items of 50 and two of 200 give 550.
// A kind without items gives 0.
double GaragePage::BagExp(int kind) const {
  double exp = 0;
  const auto it = m_game.item_data.index_table.find(kind);
  if (it == m_game.item_data.index_table.end()) return 0;
  for (const ExlItemRow* item : it->second) {
    const int count = m_game.item_data.GetItemCount(item->name);
    if (count > 0) exp += item->exp * count;
  }
  return exp;
}

bool GaragePage::IsUpgradeReady(const CarRecord& record, int part) {
  constexpr int kUniversalParts = 4;
  // Stored before the early returns, so m_GeneralExp is up to date even when the part is already
  // at the top level.
  m_GeneralExp = BagExp(kUniversalParts);
  const int level = PartLevel(record, part);
  if (level >= kTopPartLevel) return false;
  const std::optional<double> table = m_game.car_data.GetUpgradeExp(kPartNames[static_cast<std::size_t>(part - 1)], level + 1);
  if (!table) return false;
  // Parts 1 to 3 double as the item kinds for BagExp. If the next level's table value is 500 and
  // the part has 120, 380 is needed; 300 from its own items and 100 universal make 400, so it is
  // ready. A need of 0 or less counts as not ready.
  const double need = *table - PartExp(record, part);
  return need > 0 && need <= BagExp(part) + m_GeneralExp;
}

// --- browsing, back and continue ---

void GaragePage::Browse(int step) {
  // Car numbers start at 1. With ten cars, left from 1 gives 0 and becomes 10, right from 10 gives
  // 11 and becomes 1.
  int index = m_car_index + step;
  if (index < 1) index = m_car_count;
  if (index > m_car_count) index = 1;
  SetCarByIndex(index);
  if (IsOwned(index)) m_lastcarindex = index;
  m_game.audio.PlaySound("ui_changecar", false);
}

int GaragePage::Event_Left(std::string_view, int, int) {
  Browse(-1);
  return 1;
}

int GaragePage::Event_Right(std::string_view, int, int) {
  Browse(+1);
  return 1;
}

// Peels off one layer per press: the preview ends first, an open paint pane keeps the page open,
// and only then does the page close. It returns 0 when the page stays.
int GaragePage::Event_Return(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  if (m_IsPreview) {
    EndPreview();
    return 0;
  }
  if (PaintShown()) return 0;
  m_game.ui.Close(kPage);
  if (m_mode == 2) {
    // Has to come after the close, because EventDeactive hides the showroom.
    if (m_garage) m_garage->Show(true);
    garage_ui::Open(m_game, "rank_page", false);
  } else {
    garage_ui::Open(m_game, "gamemodel", false);
  }
  // Mend: before any owned car was shown the last owned car is none (0), and showing it looked
  // up a car that does not exist; the current car is shown instead.
  SetCarByIndex(m_lastcarindex > 0 ? m_lastcarindex : m_game.car_data.GetCarIndex());
  return 1;
}

int GaragePage::Event_Continue(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  CarData& cars = m_game.car_data;
  // Compared by number only, whatever the mode, so an owned car that is also the trial car
  // continues as a trial.
  const bool trial = m_car_index == cars.m_trailCarIndex;
  // A car neither owned nor lent cannot be driven, so the purchase question opens and the page
  // stays.
  if (!IsOwned(m_car_index) && !trial) {
    garage_ui::Open(m_game, "buycar_confirm", true);
    return 1;
  }
  if (!m_bActive && !trial) return 1;
  // Written on every continue that goes through, so an owned car also clears the mark left by an
  // earlier trial.
  cars.m_bInTrail = trial;
  m_game.ui.Close(kPage);
  if (m_mode == 1) {
    LevelInfo& li = m_game.levelinfo;
    // The restart request is used up here; left set, each later continue would reopen the map, the
    // list and the level content together.
    if (li.m_bRestart) {
      li.m_bRestart = false;
      garage_ui::Open(m_game, "lv_map", false);
      garage_ui::Open(m_game, "lv_maplist", false);
      garage_ui::Open(m_game, "lv_content", true);
    } else {
      garage_ui::Open(m_game, "lv_map", false);
    }
  } else if (m_mode == 2) {
    garage_ui::Open(m_game, "rank_page", false);
  }
  return 1;
}

// --- the panels' buttons ---

int GaragePage::Event_Unlock(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_unlock", false);
  if (m_symbol == kSymbolAssemble) {
    garage_ui::Open(m_game, "make", true);
  } else {
    BuyShownCar(m_game, *this);
  }
  return 1;
}

int GaragePage::Event_Item(std::string_view, int, int) {
  garage_ui::Open(m_game, "item", true);
  return 1;
}

int GaragePage::Event_Paint(std::string_view, int, int) {
  if (!m_paint) return 1;
  // The same button opens and closes the pane.
  if (PaintShown()) {
    // The pane's own close button does what its close action does.
    m_game.ui.PressButton(kPage, "btn_close_paint");
    return 1;
  }
  // PaintShown counts the pane only while it stands under this page, so it is adopted before it is
  // shown and activated.
  if (m_object) m_paint->SetParent(*m_object);
  m_paint->SetVisible(true);
  // Being shown is the pane's activation: it sets itself up from the shown car's record.
  if (platform::UiScript* pane = m_paint->Script()) pane->EventActive(*m_paint);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int GaragePage::Event_Evolve(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  garage_ui::Open(m_game, "evolve", true);
  return 1;
}

// The part is handed over before the dialog opens, so that it comes up for the right one.
int GaragePage::OpenUpgrade(int part) {
  if (Upgrade* upgrade = m_game.ui.Script<Upgrade>("item_upgrade")) upgrade->SetType(part);
  garage_ui::Open(m_game, "item_upgrade", true);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int GaragePage::Event_UpgradeEngine(std::string_view, int, int) { return OpenUpgrade(Upgrade::kEngine); }
int GaragePage::Event_UpgradeChassis(std::string_view, int, int) { return OpenUpgrade(Upgrade::kBody); }
int GaragePage::Event_UpgradeNos(std::string_view, int, int) { return OpenUpgrade(Upgrade::kNos); }

// The press comes from the upgrade dialog. The panels behind it are refilled from the record, then
// the game is saved.
int GaragePage::Event_Upgrade(std::string_view, int, int) {
  UpdateInfo();
  m_game.Save();
  return 1;
}

int GaragePage::Event_Open_ad_sns(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  garage_ui::Open(m_game, "ad_sns", true);
  return 1;
}

int GaragePage::Event_Fuli(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  garage_ui::Open(m_game, "iapone", true);
  return 1;
}

// --- the rank preview ---

int GaragePage::Event_Preview(std::string_view, int, int) {
  // EndPreview brings these controls back one by one, so a control added here must be added there
  // too.
  for (Control* c : {m_pane_upgrade, m_evolvePane.get(), m_specialTitle.get(), m_btnPaint.get(), m_btnLeft.get(),
                     m_btnRight.get(), m_infoBox.get(), m_carClass.get(), m_continueFrame.get()}) {
    Show(c, false);
  }
  Show(m_previewWin, true);
  // Set before the catalogue lookup, so the back action can leave the preview even when no row is
  // found.
  m_IsPreview = true;
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(m_car_index);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) return 1;
  const int rank = cars.GetCarRank(*name).value_or(1);
  // The rank at the car's initial level is the lowest on offer: if that is 2, button 1 is hidden
  // and 2 to 4 are shown. The button of the car's present rank is checked.
  const int first = cars.GetCarRank(*name, row->init_level).value_or(1);
  for (int i = 1; i <= kRanks; ++i) {
    Control* button = m_rankButtons[static_cast<std::size_t>(i - 1)];
    Show(button, i >= first);
    if (i == rank && button) {
      if (auto* radio = dynamic_cast<RadioBase*>(button->Script())) radio->SetCheck(true);
    }
  }
  return 1;
}

int GaragePage::Event_PreviewC(std::string_view, int, int) {
  ShowRankBody(1);
  return 1;
}
int GaragePage::Event_PreviewB(std::string_view, int, int) {
  ShowRankBody(2);
  return 1;
}
int GaragePage::Event_PreviewA(std::string_view, int, int) {
  ShowRankBody(3);
  return 1;
}
int GaragePage::Event_PreviewS(std::string_view, int, int) {
  ShowFirstPainting();
  return 1;
}

// Restores the controls but keeps their conditions: the upgrade pane still waits for its tutorial
// step, and the special title needs a car that has one. Afterwards the showroom gets the car's
// real body in place of the previewed one.
void GaragePage::EndPreview() {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(m_car_index);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  Show(m_pane_upgrade, m_game.tutorial.IsTutorialDone(kUpgradeStep));
  Show(m_evolvePane, true);
  Show(m_specialTitle, row && !row->special.empty());
  for (Control* c : {m_btnPaint.get(), m_btnLeft.get(), m_btnRight.get(), m_infoBox.get(), m_carClass.get(),
                     m_continueFrame.get()}) {
    Show(c, true);
  }
  Show(m_previewWin, false);
  m_IsPreview = false;
  if (!name) return;
  const CarRecord* record = m_game.record_car.GetRecordByName(*name);
  const int rank = cars.GetCarRank(*name).value_or(1);
  // Only a painted rank 4 car needs LoadModel, which puts its own painting back; for the others
  // the body of their rank is enough.
  if (rank == kRanks && record && record->paint > 0) {
    LoadModel(m_car_index);
  } else {
    ShowRankBody(rank);
  }
}

// --- touches and keys ---

int GaragePage::EventTouchBegin(int touch, double x, double y) {
  // The first finger owns the drag until it is lifted. A second one is answered but does not
  // replace m_touch or the last position.
  if (m_bSetCapture) return 1;
  if (m_object) m_object->CaptureTouch(touch);
  m_bSetCapture = true;
  m_touch = touch;
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int GaragePage::EventTouchMove(int touch, double x, double y) {
  if (!m_bSetCapture || touch != m_touch) return 0;
  // Distances become fractions of the screen: from x 600 to 500 on a width of 1000 turns by 0.1.
  // The size is 0 until the first activation, and the test avoids dividing by it.
  if (m_garage && m_width > 0 && m_height > 0) {
    m_garage->Turn((m_lastX - x) / m_width);
    m_garage->Pitch((m_lastY - y) / m_height);
  }
  // Moved along with each event, so the next turn covers only the new distance.
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int GaragePage::EventTouchEnd(int touch, double, double) {
  if (!m_bSetCapture || touch != m_touch) return 0;
  if (m_object) m_object->ReleaseTouch(touch);
  m_bSetCapture = false;
  m_touch = -1;
  return 1;
}

// The key goes to the paint pane first, then to a tutorial's back-key mode, and only then to the
// ordinary back action. A paint pane without a script lets the key pass on to the other two.
int GaragePage::OnBack() {
  Ui& ui = m_game.ui;
  // The shown paint pane hears the back key (it closes, or closes its confirmation).
  if (PaintShown()) {
    if (platform::UiScript* pane = m_paint->Script()) return pane->EventKeyUp(kBackKey);
  }
  // Mend: "esc_ok" pressed the box's button on and on after the box had closed; the mode ends
  // with its box.
  if (m_escFunc == kEscOk && !ui.IsOpen("ok_box")) ResetEscFunc();
  if (RunEscFunc(ui, kEscModes)) {
    // The press just made may have closed the box, so the mode is checked again and does not
    // outlive it.
    if (m_escFunc == kEscOk && !ui.IsOpen("ok_box")) ResetEscFunc();
    return 1;
  }
  return Event_Return("BN_CLICK", 0, 0);
}

// Answers 1 for every key, whether it acted or not.
int GaragePage::OnKey(int key) {
  // Mend: the car show key is a developer shortcut and acts only with developer keys on.
  if (key == kDeveloperCarShowKey && m_game.options.developer_keys) garage_ui::StartCarShow(m_game);
  return 1;
}

}  // namespace tarvik
