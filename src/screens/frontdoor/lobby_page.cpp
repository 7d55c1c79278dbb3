/*
 * Runs the lobby while it is open: activation brings the shared top bar into the page, keeps the
 * page's size, puts the current car in the showroom and refreshes the reward marker. Drags then
 * turn that car by fractions of the kept size, and the frame update shows or hides the
 * double-crystal offer. The button handlers open other pages, some over the lobby and some after
 * closing it. What the next page needs, such as a garage mode or a reward tab, is written into a
 * page script or the level info before that page opens.
 */
#include "screens/frontdoor/lobby_page.h"

#include "common/script_utils.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "game/game.h"
#include "platform/showroom.h"
#include "race/levelinfo.h"
#include "screens/frontdoor/game_bar_control.h"
#include "screens/garage/faces/garage.h"
#include "screens/race/page_links.h"
#include "screens/rewards/faces/reward.h"
#include "screens/rewards/faces/reward_hint.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&GameLobby::Event_Shop>("btn_shop"),
    Bind<&GameLobby::Event_Item>("btn_item"),
    Bind<&GameLobby::Event_Team>("btn_team"),
    Bind<&GameLobby::Event_Reward>("btn_reward"),
    Bind<&GameLobby::Event_Treasure>("btn_treasure"),
    Bind<&GameLobby::Event_Vip>("btn_vip"),
    Bind<&GameLobby::Event_Garage>("btn_garage"),
    Bind<&GameLobby::Event_Stage>("btn_stage"),
    Bind<&GameLobby::Event_Endless>("btn_endless"),
    Bind<&GameLobby::Event_OpenGiftPack>("btn_giftpack"),
    Bind<&GameLobby::Event_OpenDoubleCry>("btn_opendoublecry"),
    Bind<&GameLobby::Event_Leaderborad>("btn_leaderboard"),
    Bind<&GameLobby::Event_Pk>("btn_pk"),
    Bind<&GameLobby::Event_Wanted>("btn_wanted"),
};

// Reached through the facade.
const platform::LayoutName kUses[] = {{"ani_hand_endless", "ani_hand"}};

// The top bar's back button: the bar is another page's control that the lobby holds while open.
const ControlEvent kForeign[] = {Bind<&GameLobby::Event_Return>("btn_return_bar")};

constexpr PageSpec kSpec{.page = Lobby::kPage, .events = kEvents, .foreign = kForeign, .uses = kUses};

// Back-key modes: each presses one of the lobby's buttons and keeps the mode.
constexpr EscModes::Mode kEscModes[] = {
    {.name = "esc_reward", .page = Lobby::kPage, .control = "btn_reward"},
    {.name = "esc_endless", .page = Lobby::kPage, .control = "btn_endless"},
};

}  // namespace

GameLobby::GameLobby(Game& game) : Page(game, kSpec) {}

// The back button is looked up inside the bar, because the bar still belongs to another page at
// this point. Without a bar both pointers stay null, and the code that uses them tests for that.
void GameLobby::OnInit(platform::UiControl&) {
  m_bar = FindGameBar(m_game);
  m_btn_return_bar = m_bar ? FindIn(*m_bar, "btn_return_bar") : nullptr;
}

// Runs at each opening, so it first undoes what an earlier visit may have left: the back-key mode
// and the reward hand.
int GameLobby::EventActive(platform::UiControl& object) {
  Ui& ui = m_game.ui;
  // 1. No car team page in the game-services edition.
  if (m_game.channel.m_bGooglePlus && m_btn_team) {
    if (auto* button = dynamic_cast<SymbolButton*>(m_btn_team->Script())) button->EnableButton(false);
  }
  // 2.
  m_esc.ResetEscFunc();
  m_ani_hand_reward.Show(false);
  // 3.
  object.SetSymbol("");
  if (m_bar) AdoptGameBar(object, *m_bar);
  // Kept for the drag handlers, which divide finger movement by it.
  const platform::Vec2 size = object.ScreenSize();
  m_width = size.x;
  m_height = size.y;
  // 4, 5.
  ShowCar();
  UpdataRewardFlag();
  // 6. The endless mode opens once the item tutorial is done; before, it stays as laid out.
  ui.SetCurPage(kPage);
  // This call and the next name a control without its page, so they come after SetCurPage;
  // UpdataRewardFlag may just have opened another page.
  if (m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_ITEM")) ui.EnableButton("btn_endless", true);
  ui.ShowButton("ani_hand_endless", false);
  // 7. The next frame shows it again while an offer window is open.
  m_btn_opendoublecry.Show(false);
  return 1;
}

// Dresses the showroom in steps: model, then body with its height offset, then an optional
// painting and tint. Without a current car it logs and leaves the model as it was, with the
// showroom already switched on.
void GameLobby::ShowCar() {
  platform::Showroom& showroom = m_game.platform.showroom;
  showroom.Show(true);
  const CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(cars.GetCarIndex());
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) {
    m_game.Log("gamemodel: no current car to show");
    return;
  }
  const int body = static_cast<int>(cars.GetCarDataByName(*name, "objNum").value_or(0));
  const double height = cars.GetHeightOffset(*name).value_or(0);
  const CarRecord* record = m_game.record_car.GetRecordByName(*name);
  // A car without a record counts as paint 0, which selects the plain body below.
  const int paint = record ? record->paint : 0;
  showroom.SetCarModel(row->file_show);
  const ExlCarColorRow* colours = cars.GetCarColor(*name);
  // Only a painting the car has (1 to 3) is laid on; any other number shows the plain body.
  if (cars.GetCarRank(*name) == 4 && paint >= 1 && paint <= 3 && colours) {
    // A painted car takes its body number from paint_num instead of objNum. Paintings are numbered
    // from 1 but stored from 0, so paint 2 reads painting[1].
    showroom.SetCarBody(row->paint_num, height);
    showroom.SetBodyImage(row->paint_num, colours->painting[static_cast<std::size_t>(paint - 1)].img);
  } else {
    showroom.SetCarBody(body, height);
  }
  if (record && record->color) {
    // The fourth value scales the other three: 0.8, 0.4, 0.2 with 0.5 gives 0.4, 0.2, 0.1.
    const auto& c = *record->color;
    showroom.SetBodyColor(c[0] * c[3], c[1] * c[3], c[2] * c[3]);
  }
}

// Only stores the tab, so when the page is to open at it, this has to run before the opening.
void GameLobby::SetRewardTab(int tab) {
  if (RewardCentre* reward = m_game.ui.Script<RewardCentre>("reward")) reward->m_state = tab;
}

void GameLobby::OpenRewardHint() {
  if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) hint->SetType(RewardHint::RewardHintKind);
  OpenPageByName(m_game, "rewardhint", true);
}

// Shows the marker when a task, an achievement or the sign-in has something waiting. The sign-in
// goes first, but opens the reward centre by itself just once per run; after that a waiting
// sign-in alone keeps the marker on and sets no tab. With both a task and an achievement waiting,
// the task tab wins.
void GameLobby::UpdataRewardFlag() {
  const bool task = m_game.record_task.CheckReward();
  const bool achv = m_game.record_achv.CheckAchc();
  const bool login = m_game.record_login.CheckLoginFlag();
  if (!task && !achv && !login) {
    m_reward_flag.Show(false);
    return;
  }
  m_reward_flag.Show(true);
  const int draw = m_game.utils.RandomInt(1, 100);
  // The hint is kept as designed behind a flag that nothing sets.
  const bool hint = draw > kHintDraw && m_object && m_game.platform.ui.TopPage() == m_object &&
                    m_game.record_account.m_bTagRewardGuide;
  if (login && m_bFirst) {
    // Cleared before the page opens, so a later refresh cannot open it again.
    m_bFirst = false;
    SetRewardTab(RewardCentre::STATE_SIGNIN);
    OpenPageByName(m_game, "reward", true);
    return;
  }
  if (task || achv) {
    SetRewardTab(task ? RewardCentre::STATE_TASK : RewardCentre::STATE_ACHV);
    if (hint) OpenRewardHint();
  }
}

// Follows the offer each frame: a non-zero index shows the button, zero hides it. The early return
// leaves the button as activation set it, hidden.
void GameLobby::Update(double) {
  if (m_game.platform.ui.IsEditor() || m_game.channel.m_bTqLogo || !m_btn_opendoublecry) return;
  if (m_game.price_data.m_doublecystalIndex != 0) {
    m_btn_opendoublecry->SetVisible(true);
    // The text is written only when it differs from the last one written, not on every frame.
    if (m_st_RemainTime && m_shownRemainTime != m_game.DoubleCrystalRemainTime) {
      m_shownRemainTime = m_game.DoubleCrystalRemainTime;
      m_st_RemainTime->SetText(m_shownRemainTime);
    }
  } else {
    m_btn_opendoublecry->SetVisible(false);
  }
}

// A tutorial mode that handles the key keeps the lobby open; otherwise the key acts as the bar's
// back button.
int GameLobby::OnBack() {
  if (!m_esc.RunEscFunc(m_game.ui, kEscModes)) Event_Return("BN_CLICK", 0, 0);
  return 1;
}

// One finger owns the drag: while it is down, further touches are ignored, and its id is kept so
// that their moves and ends can be told apart.
int GameLobby::EventTouchBegin(int touch, double x, double y) {
  if (m_bSetCapture || !m_object) return 1;
  m_bSetCapture = true;
  m_touch = touch;
  m_object->CaptureTouch(touch);
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int GameLobby::EventTouchMove(int touch, double x, double y) {
  if (!m_bSetCapture || touch != m_touch) return 1;
  // A page of no size turns nothing.
  if (m_width > 0 && m_height > 0) {
    // The step is a share of the page, so the turn does not depend on resolution: from x 600 to
    // 500 on a width of 1000 gives 0.1, and the opposite drag gives -0.1.
    m_game.platform.showroom.Turn((m_lastX - x) / m_width);
    m_game.platform.showroom.Pitch((m_lastY - y) / m_height);
  }
  // Each move is measured from the one before, so the start point has to advance here or earlier
  // movement would be counted again.
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int GameLobby::EventTouchEnd(int touch, double, double) {
  if (!m_bSetCapture || touch != m_touch) return 1;
  m_bSetCapture = false;
  if (m_object) m_object->ReleaseTouch(touch);
  return 1;
}

void GameLobby::Confirm() { m_game.audio.PlaySound("ui_confirm", false); }

int GameLobby::Event_Return(std::string_view, int p0, int) {
  // The bar's back button belongs to the page that holds the bar; that page's handler answers it.
  if (m_btn_return_bar && m_bar && m_bar->Page() != m_object) {
    // Only a click whose p0 is the bar button's own id is left to the other page; other calls go
    // on to close the lobby.
    if (const auto* button = dynamic_cast<const SymbolButton*>(m_btn_return_bar->Script());
        button && p0 == button->m_ID) {
      return 0;
    }
  }
  ClosePage();
  // The showroom is switched off on the way to the start screen; OpenGarage leaves it on.
  m_game.platform.showroom.Show(false);
  m_game.ui.OpenWindow("mainpage");
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int GameLobby::Event_Shop(std::string_view, int, int) {
  Confirm();
  OpenPageByName(m_game, "iap_shop", true);
  return 1;
}

int GameLobby::Event_Item(std::string_view, int, int) {
  Confirm();
  OpenPageByName(m_game, "item", true);
  return 1;
}

int GameLobby::Event_Team(std::string_view, int, int) {
  Confirm();
  m_game.ui.OpenDialog("chedui_box");
  return 1;
}

// Sets no tab itself: UpdataRewardFlag has already stored one if a task or achievement was
// waiting.
int GameLobby::Event_Reward(std::string_view, int, int) {
  Confirm();
  OpenPageByName(m_game, "reward", true);
  return 1;
}

int GameLobby::Event_Treasure(std::string_view, int, int) {
  Confirm();
  OpenPageByName(m_game, "treasure", true);
  return 1;
}

int GameLobby::Event_Vip(std::string_view, int, int) {
  Confirm();
  OpenPageByName(m_game, "vipbox", true);
  m_game.EventNotice("ui_enter_vip");
  return 1;
}

// The mode is set before the garage opens. The last argument of OpenPageByName is false here
// because the lobby has been closed; handlers that leave the lobby open pass true.
void GameLobby::OpenGarage(int mode) {
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetMode(mode);
  ClosePage();
  OpenPageByName(m_game, "car_shop", false);
}

int GameLobby::Event_Garage(std::string_view, int, int) {
  Confirm();
  OpenGarage(0);
  m_game.EventNotice("ui_enter_garage");
  return 1;
}

int GameLobby::Event_Stage(std::string_view, int, int) {
  Confirm();
  OpenGarage(1);
  return 1;
}

// Goes to the rank page rather than the garage, yet still sets garage mode 2. The level and the
// cleared restart flag are also in place before the rank page opens.
int GameLobby::Event_Endless(std::string_view, int, int) {
  Confirm();
  ClosePage();
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetMode(2);
  LevelInfo& li = m_game.levelinfo;
  li.SetLevel(0, 1);
  li.m_bRestart = false;
  OpenPageByName(m_game, "rank_page", false);
  return 1;
}

// Unlike the shop and garage buttons, this one and the double-crystal button play no confirm
// sound.
int GameLobby::Event_OpenGiftPack(std::string_view, int, int) {
  OpenPageByName(m_game, "giftpack", true);
  m_game.EventNotice("ui_enter_pack");
  return 1;
}

int GameLobby::Event_OpenDoubleCry(std::string_view, int, int) {
  OpenPageByName(m_game, "iap_doublecry", true);
  m_game.EventNotice("ui_enter_pack");
  return 1;
}

int GameLobby::Event_Leaderborad(std::string_view, int, int) { return 1; }
int GameLobby::Event_Pk(std::string_view, int, int) { return 1; }
int GameLobby::Event_Wanted(std::string_view, int, int) { return 1; }

}  // namespace tarvik
