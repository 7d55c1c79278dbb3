/*
 * Carries out the steps of the tutorials on the pages. The port tables map the inputs a graph can
 * fire to methods, and each class's kEvents hands its table to the node base. Button, hand and
 * EnablePage calls act on the ui's current page, so a step makes its page current, disables it,
 * frees one control and sets the back-key mode to match; a later step or Over takes this back. The
 * nodes keep little state, so the steps rely on the graph firing them in order. UiDetect supplies
 * the waiting between steps through its output.
 */
#include "screens/tutorials/tutorial_nodes.h"

#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "game/game.h"
#include "screens/frontdoor/faces/lobby.h"
#include "screens/frontdoor/faces/message_boxes.h"
#include "screens/garage/faces/garage.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/levelstart.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/faces/hud.h"
#include "screens/workshop/faces/upgrade.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kHand = "ani_hand";
// Page names, given both to SetCurPage and to the script lookups.
constexpr std::string_view kGarage = "car_shop";
constexpr std::string_view kLobby = "gamemodel";
constexpr std::string_view kUpgradeDialog = "item_upgrade";

// The caption dialog "tutorial_text" with that text, closed by a tap.
void OpenCaption(Game& game, std::string_view text) {
  // The text is set before the dialog opens. A page without a logic object still opens, but gets
  // no text from here.
  if (auto* caption = game.ui.Script<TutorialText>(TutorialText::kPage)) {
    caption->SetText(text);
    caption->SetClickable(true);
  }
  game.ui.OpenDialog(TutorialText::kPage);
}

// A hand pointer on the current page, shown and playing its loop.
void ShowHand(Game& game, std::string_view hand) { game.ui.PlayAnimation(hand, kHand, true); }

// Null when the page has no logic object. It is fetched anew in each step and not kept, so callers
// test it each time.
Garage* GaragePageOf(Game& game) { return game.ui.Script<Garage>(kGarage); }

// Only the publisher edition (without the ZIRE build) offers its promoted pack after a tutorial.
bool OffersPublisherPack(const Channel& channel) { return channel.m_bTqLogo && !channel.m_bZIRE; }

// ---------------------------------------------------------------- ports

const InputPort kManagerInputs[] = {
    In<&TutorialManager::Move_left>("Move_left", "Move_left"),
    In<&TutorialManager::Move_right>("Move_right", "Move_right"),
    In<&TutorialManager::Move_up>("Move_up", "Move_up"),
    In<&TutorialManager::Tilt_left>("Tilt_left", "Tilt_left"),
    In<&TutorialManager::Tilt_right>("Tilt_right", "Tilt_right"),
    In<&TutorialManager::HideIcon>("HideIcon", "HideIcon"),
    In<&TutorialManager::FocusLeft>("FocusLeft", "FocusLeft"),
    In<&TutorialManager::FocusRight>("FocusRight", "FocusRight"),
    In<&TutorialManager::FocusUp>("FocusUp", "FocusUp"),
    In<&TutorialManager::LockUp>("LockUp", "LockUp"),
    In<&TutorialManager::ControlAllOn>("ControlAllOn", "ControlAllOn"),
    In<&TutorialManager::ControlAllOff>("ControlAllOff", "ControlAllOff"),
    In<&TutorialManager::FocusMissile>("FocusMissile", "FocusMissile"),
    In<&TutorialManager::FocusRampage>("FocusRampage", "FocusRampage"),
    In<&TutorialManager::SetTutorialDone>("SetTutorialDone", "SetTutorialDone", PortKind::String),
};

const InputPort kBuyCarInputs[] = {
    In<&TutorialBuyCar::Start>("Start", "Start"),
    In<&TutorialBuyCar::FocusOnBuy>("FocusOnBuy", "FocusOnBuy"),
    In<&TutorialBuyCar::FocusContinue>("FocusContinue", "FocusContinue"),
    In<&TutorialBuyCar::RecoverContinue>("RecoverContinue", "RecoverContinue"),
    In<&TutorialBuyCar::FocusType>("FocusType", "FocusType"),
    In<&TutorialBuyCar::FocusIndex>("FocusIndex", "FocusIndex"),
    In<&TutorialBuyCar::FocusStart>("FocusStart", "FocusStart"),
    In<&TutorialBuyCar::FocusStart2>("FocusStart2", "FocusStart2"),
    In<&TutorialBuyCar::Over>("Over", "Over"),
    In<&TutorialBuyCar::RemoveGraph>("RemoveGraph", "RemoveGraph"),
    In<&TutorialBuyCar::PopCarBag>("PopCarBag", "PopCarBag"),
};

// The first string is the port name a graph uses, the second the method's name; here they can
// differ: "EnterUpGrade" runs Event_Listen_btn_upgrade_engine, "Close" runs
// Event_Listen_btn_close.
const InputPort kUpgradeInputs[] = {
    In<&TutorialUpgrade::Start>("Start", "Start"),
    In<&TutorialUpgrade::Focus1>("Focus1", "Focus1"),
    In<&TutorialUpgrade::Event_Listen_btn_upgrade_engine>("EnterUpGrade", "Event_Listen_btn_upgrade_engine"),
    In<&TutorialUpgrade::Focus2>("Focus2", "Focus2"),
    In<&TutorialUpgrade::Evnet_Listen_btn_autoselectitem>("AutoSelectItem", "Evnet_Listen_btn_autoselectitem"),
    In<&TutorialUpgrade::Focus3>("Focus3", "Focus3"),
    In<&TutorialUpgrade::Evnet_Listen_btn_upgrade>("Upgrade", "Evnet_Listen_btn_upgrade"),
    In<&TutorialUpgrade::Event_Listen_btn_close>("Close", "Event_Listen_btn_close"),
    In<&TutorialUpgrade::RemoveGraph>("RemoveGraph", "RemoveGraph"),
};

const InputPort kEndlessInputs[] = {
    In<&TutorialEndless::OpenOkBox>("OpenOkBox", "OpenOkBox"),
    In<&TutorialEndless::ShowBackHand>("ShowBackHand", "ShowBackHand"),
    In<&TutorialEndless::ShowEndlessHand>("ShowEndlessHand", "ShowEndlessHand"),
    In<&TutorialEndless::Over>("Over", "Over"),
};

const InputPort kEvolveInputs[] = {
    In<&TutorialEvolve::Start>("Start", "Start"),
    In<&TutorialEvolve::Over>("Over", "Over"),
    In<&TutorialEvolve::RemoveGraph>("RemoveGraph", "RemoveGraph"),
};

const InputPort kRewardInputs[] = {
    In<&TutorialReward::ShowTutorial_text>("ShowTutorial_text", "ShowTutorial_text"),
    In<&TutorialReward::ShowBtnReward>("ShowBtnReward", "ShowBtnReward"),
    In<&TutorialReward::Over>("Over", "Over"),
    In<&TutorialReward::RemoveGraph>("RemoveGraph", "RemoveGraph"),
};

// The String ports pass their value to the method as the control, page or graph file to wait for;
// "Over" takes none.
const InputPort kUiDetectInputs[] = {
    In<&UiDetect::WaitClick>("WaitClick", "WaitClick", PortKind::String),
    In<&UiDetect::WaitOpen>("WaitOpen", "WaitOpen", PortKind::String),
    In<&UiDetect::WaitClose>("WaitClose", "WaitClose", PortKind::String),
    In<&UiDetect::WaitGraphOver>("WaitGraphOver", "WaitGraphOver", PortKind::String),
    In<&UiDetect::Event_Over>("Over", "Event_Over"),
};
// The name must stay the same as in the Fire calls of Clicked and Update.
const OutputPort kUiDetectOutputs[] = {{"Out", PortKind::Any}};

}  // namespace

// These stand below the tables because objects in one file are initialised in the order of their
// definitions. The second list holds the outputs, which only UiDetect has.
const NodeEvents TutorialManager::kEvents{kManagerInputs, {}, {}};
const NodeEvents TutorialBuyCar::kEvents{kBuyCarInputs, {}, {}};
const NodeEvents TutorialUpgrade::kEvents{kUpgradeInputs, {}, {}};
const NodeEvents TutorialEndless::kEvents{kEndlessInputs, {}, {}};
const NodeEvents TutorialEvolve::kEvents{kEvolveInputs, {}, {}};
const NodeEvents TutorialReward::kEvents{kRewardInputs, {}, {}};
const NodeEvents UiDetect::kEvents{kUiDetectInputs, kUiDetectOutputs, {}};

// ---------------------------------------------------------------- tutorial_manager

void TutorialManager::OnInit() {
  // Starts the captions over when the node is initialised: 1 selects the first one.
  m_leftIndex = 1;
  m_rightIndex = 1;
  m_game.ui.SetCurPage("Battle");
}

Hud* TutorialManager::HudPage() { return m_game.ui.Script<Hud>("Battle"); }

// The first call shows caption move_1 and the second move_3, as the counter goes from 1 to 2 to 3;
// from the third on the arrow still shows but the caption is left alone.
void TutorialManager::Move_left() {
  Hud* hud = HudPage();
  // Returning before the count means that a call without a HUD uses up no caption.
  if (!hud) return;
  hud->ShowTutorialLeft();
  if (m_leftIndex == 1) hud->ShowTutorialText("tutorial_text_move_1");
  if (m_leftIndex == 2) hud->ShowTutorialText("tutorial_text_move_3");
  ++m_leftIndex;
}

void TutorialManager::Move_right() {
  if (Hud* hud = HudPage()) {
    hud->ShowTutorialText("tutorial_text_move_2");
    hud->ShowTutorialRight();
  }
}

void TutorialManager::Move_up() {
  if (Hud* hud = HudPage()) {
    hud->ShowTutorialText("tutorial_text_move_4");
    hud->ShowTutorialUp();
  }
}

// Shows tilt_1, then tilt_2, then no new caption. Because Move_left counts on the same index, one
// Move_left beforehand makes the first Tilt_left show tilt_2.
void TutorialManager::Tilt_left() {
  Hud* hud = HudPage();
  if (!hud) return;
  if (m_leftIndex == 1) hud->ShowTutorialText("tutorial_text_tilt_1");
  if (m_leftIndex == 2) hud->ShowTutorialText("tutorial_text_tilt_2");
  ++m_leftIndex;
  hud->ShowTutorialTiltLeft();
}

// Has a counter of its own: the first call shows tilt_4, the second tilt_3, later ones no new
// caption.
void TutorialManager::Tilt_right() {
  Hud* hud = HudPage();
  if (!hud) return;
  if (m_rightIndex == 1) hud->ShowTutorialText("tutorial_text_tilt_4");
  if (m_rightIndex == 2) hud->ShowTutorialText("tutorial_text_tilt_3");
  ++m_rightIndex;
  hud->ShowTutorialTiltRight();
}

// This and the forwards down to ControlAllOff do nothing while the HUD has no logic object.
void TutorialManager::HideIcon() {
  if (Hud* hud = HudPage()) hud->HideAllTutorial();
}
void TutorialManager::FocusLeft() {
  if (Hud* hud = HudPage()) hud->FocusControlLeft();
}
void TutorialManager::FocusRight() {
  if (Hud* hud = HudPage()) hud->FocusControlRight();
}
void TutorialManager::FocusUp() {
  if (Hud* hud = HudPage()) hud->FocusControlUp();
}
void TutorialManager::LockUp() {
  if (Hud* hud = HudPage()) hud->LockUp();
}
void TutorialManager::ControlAllOn() {
  if (Hud* hud = HudPage()) hud->ControlAllOn();
}
void TutorialManager::ControlAllOff() {
  if (Hud* hud = HudPage()) hud->ControlAllOff();
}

// Button 1 is the missile and any other value the rampage; the callers pass 1 and 2. The control,
// the hand, the back-key mode and the caption are all chosen by that one test, so they stay
// matched.
void TutorialManager::FocusItem(int button) {
  const bool missile = button == 1;
  const std::string_view control = missile ? "btn_item1_hud" : "btn_item2_hud";
  Ui& ui = m_game.ui;
  // Made current again because another step may have switched pages since OnInit, and the button
  // calls below act on the current page.
  ui.SetCurPage("Battle");
  ui.ShowButton(control, true);
  ui.EnableButton(control, true);
  ui.PlayAnimation(control, kHand, true);
  ui.ShowButton(missile ? "ani_hand_missile" : "ani_hand_rampage", true);
  if (Hud* hud = HudPage()) {
    hud->SetEscFunc(missile ? "esc_btn_missile" : "esc_btn_rampage");
    hud->ShowTutorialText(missile ? "tutorial_text_item_1" : "tutorial_text_item_2");
  }
}

void TutorialManager::SetTutorialDone(std::string_view step) {
  m_game.tutorial.SetTutorialDone(step);
  // Asked after the mark above, so the answer already reflects it. While the move step still
  // answers true, nothing is saved here.
  if (!m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) m_game.Save();
}

// ---------------------------------------------------------------- tutorial_buy_car

void TutorialBuyCar::OnInit() {
  // The publisher edition runs its own twin of the graph; RemoveGraph removes the one that runs.
  if (OffersPublisherPack(m_game.channel)) file = "graph/tutorial_buy_car_cn.xml";
}

// The garage is made current after the caption opens, so that EnablePage greys the garage and not
// whichever page was current before.
void TutorialBuyCar::Start() {
  Ui& ui = m_game.ui;
  OpenCaption(m_game, "tutorial_buy_car");
  ui.SetCurPage(kGarage);
  Garage* garage = GaragePageOf(m_game);
  if (garage) garage->SetCarByIndex(1);
  ui.EnablePage(false, false);
  // Mend: the top bar was disabled on its home page "public_bar", which it has left for the
  // garage, so the bar itself stayed live; it is disabled where it now sits.
  if (garage) garage->EnableBar(false);
}

// Sets no page itself: it counts on the garage still being current from Start. The freed button,
// the hand and the back-key mode must name the same action.
void TutorialBuyCar::FocusOnBuy() {
  m_game.ui.EnableButton("btn_unlock_car", true);
  ShowHand(m_game, "ani_hand_buy_car");
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_buy_car");
}

// Moves the focus within the garage. Enabling and then disabling the whole page drops the buy
// button freed by FocusOnBuy, so that "btn_continue_garage" is the one left free.
void TutorialBuyCar::FocusContinue() {
  Ui& ui = m_game.ui;
  ui.EnablePage(true, false);
  ui.ShowButton("ani_hand_buy_car", false);
  ShowHand(m_game, "ani_hand_garage_continue");
  ui.EnablePage(false, false);
  // Must follow EnablePage(false), or the page-wide call would take the button away again.
  ui.EnableButton("btn_continue_garage", true);
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_continue");
}

// Unlike FocusContinue, this leaves the garage enabled as a whole and puts the back key in
// "esc_back", the mode other tutorials also return to when they finish.
void TutorialBuyCar::RecoverContinue() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kGarage);
  ui.EnablePage(true, false);
  ui.ShowButton("ani_hand_buy_car", false);
  ui.EnableButton("btn_continue_garage", true);
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_back");
}

// Hands over from the garage to the chapter map. The calls before SetCurPage clean up the page
// being left, so the garage has to be current on entry; moving them below the switch would apply
// them to the map.
void TutorialBuyCar::FocusType() {
  Ui& ui = m_game.ui;
  if (Garage* garage = GaragePageOf(m_game)) garage->ResetEscFunc();
  ui.EnablePage(true, false);
  ui.ShowButton("ani_hand_garage_continue", false);
  ui.SetCurPage(StageMap::kPage);
  ui.EnablePage(false, false);
  ui.EnableButton("btn_map1", true);
  ShowHand(m_game, "ani_hand_type");
  // Whatever the player chose before, the tutorial leads to chapter 1, level 2.
  m_game.record_level.m_savetype = 1;
  m_game.record_level.m_savetypeindex = 2;
  if (auto* map = ui.Script<StageMap>(StageMap::kPage)) map->SetEscFunc("esc_type_1");
}

// The same handover, from the map to the level list. No button is freed by name here: the list's
// own logic is told through ShowTutorialHand(true), which FocusStart takes back with false.
void TutorialBuyCar::FocusIndex() {
  Ui& ui = m_game.ui;
  if (auto* map = ui.Script<StageMap>(StageMap::kPage)) map->ResetEscFunc();
  ui.EnablePage(true, false);
  ui.ShowButton("ani_hand_type", false);
  ui.SetCurPage(LevelPage::kPage);
  ui.EnablePage(false, false);
  ShowHand(m_game, "ani_hand_index");
  if (auto* list = ui.Script<LevelPage>(LevelPage::kPage)) {
    list->ShowTutorialHand(true);
    list->SetEscFunc("esc_index");
  }
}

void TutorialBuyCar::FocusStart() {
  Ui& ui = m_game.ui;
  auto* list = ui.Script<LevelPage>(LevelPage::kPage);
  if (list) list->ResetEscFunc();
  // Names the list before cleaning it up, as the level start may be the current page by now.
  ui.SetCurPage(LevelPage::kPage);
  ui.ShowButton("ani_hand_index", false);
  ui.EnablePage(true, false);
  if (list) list->ShowTutorialHand(false);
  ui.SetCurPage(LevelStart::kPage);
  ui.EnablePage(false, false);
  ui.ShowButton("ani_hand_start_level", true);
  ui.EnableButton("btn_lv_continue", true);
  ShowHand(m_game, "ani_hand_start_level");
  if (auto* start = ui.Script<LevelStart>(LevelStart::kPage)) start->SetEscFunc("esc_start1");
}

// Second stage on the same page. The calls before SetCurPage count on the level start being
// current, as FocusStart left it; the enable and disable pair then drops "btn_lv_continue" so that
// "btn_start_level" is free instead.
void TutorialBuyCar::FocusStart2() {
  Ui& ui = m_game.ui;
  if (auto* start = ui.Script<LevelStart>(LevelStart::kPage)) start->SetEscFunc("esc_start2");
  ui.ShowButton("ani_hand_start_level", false);
  ui.EnablePage(true, false);
  ui.SetCurPage(LevelStart::kPage);
  ui.EnablePage(false, false);
  ui.ShowButton("ani_hand_start_level_2", true);
  ui.EnableButton("btn_start_level", true);
  ShowHand(m_game, "ani_hand_start_level_2");
}

// Acts on the current page, which FocusStart2 made the level start.
void TutorialBuyCar::Over() { m_game.ui.ShowButton("ani_hand_start_level_2", false); }

void TutorialBuyCar::RemoveGraph() { m_game.platform.entities.RemoveGraph(file); }

void TutorialBuyCar::PopCarBag() {
  // Set before the dialog opens, so that the index is already there when the page comes up.
  m_game.price_data.Set_CarBag_Index(1);
  m_game.ui.OpenDialog("carbag");
  m_game.EventNotice("ui_pack_out", "car1");
}

// ---------------------------------------------------------------- tutorial_upgrade

void TutorialUpgrade::DisableAll() {
  // The callers make the upgrade dialog current first. The next button is freed afterwards, since
  // this also turns off the one just used.
  Ui& ui = m_game.ui;
  for (std::string_view button : {"btn_auto_select", "btn_upgrade", "btn_close_upgrade"}) ui.EnableButton(button, false);
  for (std::string_view hand : {"ani_hand_upgrade_item", "ani_hand_upgrade_button", "ani_hand_upgrade_close"}) {
    ui.ShowButton(hand, false);
  }
}

void TutorialUpgrade::Start() {
  Ui& ui = m_game.ui;
  OpenCaption(m_game, "tutorial_upgrade_click_engine");
  ui.SetCurPage(kGarage);
  ui.EnablePage(false, false);
  // Tested twice because the garage may have no logic object, or one whose pane pointer is null.
  if (Garage* garage = GaragePageOf(m_game); garage && garage->m_pane_upgrade) garage->m_pane_upgrade->SetVisible(true);
}

// Counts on the garage being current from Start, which greyed the page and so left this button as
// the one to free.
void TutorialUpgrade::Focus1() {
  m_game.ui.EnableButton("btn_upgrade_engine", true);
  ShowHand(m_game, "ani_hand_upgrade_engine");
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_upgrade");
}

void TutorialUpgrade::Event_Listen_btn_upgrade_engine() {
  Ui& ui = m_game.ui;
  ui.ShowButton("ani_hand_upgrade_engine", false);
  OpenCaption(m_game, "tutorial_upgrade_item");
  ui.SetCurPage(kUpgradeDialog);
  // With the item buttons off as well, auto select is the one way on, and Focus2 frees it.
  for (std::string_view button : {"btn_item1", "btn_item2", "btn_item3", "btn_item4"}) ui.EnableButton(button, false);
  DisableAll();
}

// Two pages change mode: the garage drops the "esc_upgrade" set by Focus1, and the dialog, now in
// front, takes over the back key for auto select.
void TutorialUpgrade::Focus2() {
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_back");
  m_game.ui.EnableButton("btn_auto_select", true);
  ShowHand(m_game, "ani_hand_upgrade_item");
  if (auto* upgrade = m_game.ui.Script<Upgrade>(kUpgradeDialog)) upgrade->SetEscFunc("esc_auto_item");
}

void TutorialUpgrade::Evnet_Listen_btn_autoselectitem() {
  m_game.ui.ShowButton("ani_hand_upgrade_item", false);
  OpenCaption(m_game, "tutorial_upgrade_upgrade");
  // Set after the caption opens, so that DisableAll works on the upgrade dialog.
  m_game.ui.SetCurPage(kUpgradeDialog);
  DisableAll();
}

void TutorialUpgrade::Focus3() {
  m_game.ui.EnableButton("btn_upgrade", true);
  ShowHand(m_game, "ani_hand_upgrade_button");
  // This is the dialog's own "esc_upgrade" mode; Focus1 sets one of the same name on the garage.
  if (auto* upgrade = m_game.ui.Script<Upgrade>(kUpgradeDialog)) upgrade->SetEscFunc("esc_upgrade");
}

// Does the work of a listen step and a focus step in one: no caption comes between, so the close
// button is offered at once.
void TutorialUpgrade::Evnet_Listen_btn_upgrade() {
  Ui& ui = m_game.ui;
  ui.ShowButton("ani_hand_upgrade_button", false);
  ui.SetCurPage(kUpgradeDialog);
  DisableAll();
  // Has to come after DisableAll, which turns this button off too.
  ui.EnableButton("btn_close_upgrade", true);
  ShowHand(m_game, "ani_hand_upgrade_close");
  if (auto* upgrade = ui.Script<Upgrade>(kUpgradeDialog)) upgrade->SetEscFunc("esc_quit");
  // Stored with the next save of any other operation.
  m_game.tutorial.SetTutorialDone("TUTORIAL_STEP_UPGRADE");
  if (Garage* garage = GaragePageOf(m_game); garage && garage->m_pane_upgrade) garage->m_pane_upgrade->SetVisible(true);
}

// Gives back both pages the tutorial restricted: the garage, greyed in Start, and then the dialog,
// which stays the current page.
void TutorialUpgrade::Event_Listen_btn_close() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kGarage);
  // Hidden again with the garage surely current; the call in Event_Listen_btn_upgrade_engine acts
  // on whichever page is current at that moment.
  ui.ShowButton("ani_hand_upgrade_engine", false);
  ui.EnablePage(true, false);
  ui.SetCurPage(kUpgradeDialog);
  ui.EnablePage(true, false);
  if (OffersPublisherPack(m_game.channel)) {
    if (Garage* garage = GaragePageOf(m_game)) garage->PosCarPack();
  }
}

void TutorialUpgrade::RemoveGraph() { m_game.platform.entities.RemoveGraph(file); }

// ---------------------------------------------------------------- tutorial_endless

void TutorialEndless::OpenOkBox() {
  // The box is opened and filled while it is current, then the garage is made current and greyed,
  // so the box itself stays usable. The back-key mode for confirming is set on the garage, not on
  // the box.
  Ui& ui = m_game.ui;
  ui.OpenWindow(OkBox::kPage);
  ui.SetCurPage(OkBox::kPage);
  if (auto* box = ui.Script<OkBox>(OkBox::kPage)) box->SetText("tutorial_text_endless");
  // False plays it once, unlike the looping hands.
  ui.PlayAnimation("ani_ok_box", "ani_stu", false);
  ui.SetCurPage(kGarage);
  ui.EnablePage(false, false);
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_ok");
}

void TutorialEndless::ShowBackHand() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kGarage);
  ShowHand(m_game, "ani_hand_garage_back");
  ui.EnablePage(false, false);
  if (Garage* garage = GaragePageOf(m_game)) {
    // Freed through the garage's logic and not by EnableButton, and after EnablePage(false) so
    // that the page-wide call does not undo it.
    garage->EnableBackBtn(true);
    garage->SetEscFunc("esc_tutorial_back");
  }
}

// Cleans up the garage first, while it is current, then greys the lobby and frees its endless
// button. With the two halves swapped, the lobby would be enabled again and the garage left
// greyed.
void TutorialEndless::ShowEndlessHand() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kGarage);
  if (Garage* garage = GaragePageOf(m_game)) garage->SetEscFunc("esc_back");
  ui.ShowButton("ani_hand_garage_back", false);
  ui.EnablePage(true, false);
  ui.SetCurPage(kLobby);
  if (auto* lobby = ui.Script<Lobby>(kLobby)) lobby->SetEscFunc("esc_endless");
  ui.EnablePage(false, false);
  ui.EnableButton("btn_endless", true);
  ShowHand(m_game, "ani_hand_endless");
}

void TutorialEndless::Over() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kLobby);
  if (auto* lobby = ui.Script<Lobby>(kLobby)) lobby->SetEscFunc("esc_back");
  ui.EnablePage(true, false);
  ui.ShowButton("ani_hand_endless", false);
  ui.SetCurPage(kGarage);
  // ShowEndlessHand hides it too; repeating it clears the hand even when that step did not run.
  // The garage is the current page afterwards.
  ui.ShowButton("ani_hand_garage_back", false);
  if (OffersPublisherPack(m_game.channel)) {
    if (Garage* garage = GaragePageOf(m_game)) garage->PosCarPack();
  }
}

// ---------------------------------------------------------------- tutorial_evolve, tutorial_reward

void TutorialEvolve::Start() {
  // Neither this nor Over sets a page: both act on the one current at the time. The same page must
  // be current in both, or the one greyed here stays greyed.
  OpenCaption(m_game, "tutorial_evolve");
  m_game.ui.EnablePage(false, false);
}

void TutorialEvolve::Over() { m_game.ui.EnablePage(true, false); }

void TutorialEvolve::RemoveGraph() { m_game.platform.entities.RemoveGraph(file); }

void TutorialReward::ShowTutorial_text() {
  OpenCaption(m_game, "tutorial_reward");
  m_game.ui.SetCurPage(kLobby);
  m_game.ui.EnablePage(false, false);
}

// Relies on ShowTutorial_text having greyed the lobby, and frees the reward button out of it.
void TutorialReward::ShowBtnReward() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kLobby);
  ShowHand(m_game, "ani_hand_reward");
  ui.EnableButton("btn_reward", true);
  if (auto* lobby = ui.Script<Lobby>(kLobby)) lobby->SetEscFunc("esc_reward");
}

// Undoes both earlier steps: back-key mode, hand and greyed page. Without the last call the lobby
// would stay disabled.
void TutorialReward::Over() {
  Ui& ui = m_game.ui;
  if (auto* lobby = ui.Script<Lobby>(kLobby)) lobby->SetEscFunc("esc_back");
  ui.SetCurPage(kLobby);
  ui.ShowButton("ani_hand_reward", false);
  ui.EnablePage(true, false);
}

void TutorialReward::RemoveGraph() { m_game.platform.entities.RemoveGraph(file); }

// ---------------------------------------------------------------- ui_detect

void UiDetect::WaitClick(std::string_view control) {
  // A node holds one wait at a time, so any new wait replaces the one before. The name is copied
  // into a string, so the caller's view need not outlive the call.
  m_wait = Wait::Click;
  m_name = control;
  if (!m_watching) {
    // The cast is needed because shared_from_this gives a pointer to a base type; the node must be
    // owned by a shared_ptr. The flag keeps later waits from registering it again.
    m_game.ui.WatchClicks(std::static_pointer_cast<UiDetect>(shared_from_this()));
    m_watching = true;
  }
}

void UiDetect::Clicked(std::string_view control) {
  // The node stays registered after its wait is over, so clicks also arrive when it has ended,
  // waits for something else or waits for another control.
  if (IsEnded() || m_wait != Wait::Click || control != m_name) return;
  // Cleared before firing, because what "Out" leads to can set the next wait on this same node. If
  // that is a WaitOpen, clearing afterwards would turn Open back into None and the tutorial would
  // stop there.
  m_wait = Wait::None;
  Fire("Out");
}

// Tests a state, not the moment of opening: if the page is already open, the next Update fires.
void UiDetect::WaitOpen(std::string_view page) {
  m_wait = Wait::Open;
  m_name = page;
}

// A page not yet opened counts as closed, so wait for its opening first, or this is met at the
// next Update.
void UiDetect::WaitClose(std::string_view page) {
  m_wait = Wait::Close;
  m_name = page;
}

// Likewise a graph that has not started yet counts as over.
void UiDetect::WaitGraphOver(std::string_view file) {
  m_wait = Wait::GraphOver;
  m_name = file;
}

// Polls the waits that have no callback. Clicks are left to Clicked, and a met condition fires
// once, since the wait is then cleared.
void UiDetect::Update(double) {
  bool met = false;
  switch (m_wait) {
    case Wait::None:
    case Wait::Click: return;
    case Wait::Open: met = m_game.ui.IsOpen(m_name); break;
    case Wait::Close: met = !m_game.ui.IsOpen(m_name); break;
    case Wait::GraphOver: met = !m_game.platform.entities.IsGraphRunning(m_name); break;
  }
  if (!met) return;
  // Before Fire for the same reason as in Clicked.
  m_wait = Wait::None;
  Fire("Out");
}

}  // namespace tarvik
