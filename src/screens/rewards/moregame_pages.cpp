/*
 * Runs three promotion pages that share one pattern: opening a page asks the phone to refresh its
 * data and then puts the promoted games' images on the controls, and a button press turns into an
 * install page for a slot or a system request. Slot numbers tie the pieces together: slot 0 is the
 * exit promotion, slots 1 to 4 belong to the banner, and MoreGamePage uses slots 1 and 2. The two
 * exit dialogs can also request the end of the program, while the banner only opens install pages.
 */
#include "screens/rewards/moregame_pages.h"

#include "core/channel.h"
#include "game/game.h"
#include "screens/rewards/reward_links.h"
#include "ui/controls/buttons.h"

namespace tarvik {

namespace {

// Used only after HasImage confirms that the image exists under this name.
constexpr std::string_view kPromotionImage = "_moregame_image_";
// The slot of the exit promotion's game.
constexpr int kPromotionSlot = 0;

// --- adgame ---

const ControlEvent kAdGameEvents[] = {
    Bind<&AdMoreGamePage::Event_GetIt>("mg_get_it"),        Bind<&AdMoreGamePage::Event_GetIt>("mg_btn_image"),
    Bind<&AdMoreGamePage::Event_More_Game>("mg_open_url"),  Bind<&AdMoreGamePage::Event_Exit_Game>("mg_exit"),
    Bind<&AdMoreGamePage::Event_Close>("mg_cancel"),        Bind<&AdMoreGamePage::Event_Close>("mg_btn_close"),
};
// The two animations EventActive chooses between; both are listed because the choice is made at
// run time.
const platform::LayoutName kAdGameUses[] = {{"", "ani_wp"}, {"", "ani_ios"}};
constexpr PageSpec kAdGameSpec{.page = AdMoreGamePage::kPage,
                               .events = kAdGameEvents,
                               .uses = kAdGameUses,
                               .back = BackTo<&AdMoreGamePage::Event_Close>()};

// --- the banner ---

constexpr std::string_view kBannerNames[AdBannerPage::kSlots][AdBannerPage::kSides] = {
    {"mg_banner_left_one", "mg_banner_right_one", "mg_banner_top_one", "mg_banner_bottom_one"},
    {"mg_banner_left_two", "mg_banner_right_two", "mg_banner_top_two", "mg_banner_bottom_two"},
    {"mg_banner_left_three", "mg_banner_right_three", "mg_banner_top_three", "mg_banner_bottom_three"},
    {"mg_banner_left_four", "mg_banner_right_four", "mg_banner_top_four", "mg_banner_bottom_four"},
};

// Builds the four bindings of one banner slot, one for each side, all to the same handler. With
// Slot = 1 the names are "mg_banner_left_two", "mg_banner_right_two", "mg_banner_top_two" and
// "mg_banner_bottom_two".
template <auto Handler, std::size_t Slot>
constexpr std::array<ControlEvent, AdBannerPage::kSides> SlotEvents() {
  return {Bind<Handler>(kBannerNames[Slot][0]), Bind<Handler>(kBannerNames[Slot][1]),
          Bind<Handler>(kBannerNames[Slot][2]), Bind<Handler>(kBannerNames[Slot][3])};
}

// The table row counts from 0 but the handlers and install slots count from 1: row 0 goes with
// Event_GetIt1, which installs slot 1. A shifted pair would show one game and install another.
const auto kBannerSlot1 = SlotEvents<&AdBannerPage::Event_GetIt1, 0>();
const auto kBannerSlot2 = SlotEvents<&AdBannerPage::Event_GetIt2, 1>();
const auto kBannerSlot3 = SlotEvents<&AdBannerPage::Event_GetIt3, 2>();
const auto kBannerSlot4 = SlotEvents<&AdBannerPage::Event_GetIt4, 3>();
// The page spec takes one flat list, so the 4 x 4 bindings are copied out by hand. The slot arrays
// have to be defined above it, since it copies their elements, and a change to kSlots or kSides
// needs this list changed as well.
const ControlEvent kBannerEvents[] = {
    kBannerSlot1[0], kBannerSlot1[1], kBannerSlot1[2], kBannerSlot1[3], kBannerSlot2[0], kBannerSlot2[1],
    kBannerSlot2[2], kBannerSlot2[3], kBannerSlot3[0], kBannerSlot3[1], kBannerSlot3[2], kBannerSlot3[3],
    kBannerSlot4[0], kBannerSlot4[1], kBannerSlot4[2], kBannerSlot4[3],
};
constexpr PageSpec kBannerSpec{.page = AdBannerPage::kPage, .events = kBannerEvents};

// --- moregame ---

const ControlEvent kMoreGameEvents[] = {
    Bind<&MoreGamePage::Event_Game1>("btn_game1"),       Bind<&MoreGamePage::Event_Game2>("btn_game2"),
    Bind<&MoreGamePage::Event_MoreGame>("btn_moregame"), Bind<&MoreGamePage::Event_Ok>("btn_ok_mg"),
    Bind<&MoreGamePage::Event_Cancel>("btn_cancel_mg"),
};
// Going back runs the cancel handler, so it closes the dialog without requesting an exit.
constexpr PageSpec kMoreGameSpec{
    .page = MoreGamePage::kPage, .events = kMoreGameEvents, .back = BackTo<&MoreGamePage::Event_Cancel>()};

}  // namespace

AdMoreGamePage::AdMoreGamePage(Game& game) : Page(game, kAdGameSpec) {}

int AdMoreGamePage::EventActive(platform::UiControl& object) {
  object.PlayAnimation(m_game.channel.m_bExitBtn ? "ani_wp" : "ani_ios", false, true);
  m_game.platform.phone.RefreshMoreGames(platform::MoreGamesData::kPromotion);
  // Without a promotion image the control is left as it is instead of being given a name that has
  // no image.
  if (m_game.platform.ui.HasImage(kPromotionImage)) m_image.SetImage(kPromotionImage);
  NoticeUnlogged(m_game, "show_moregame");
  return 1;
}

// Serves both the get button and the picture itself. The page stays open behind the install page.
int AdMoreGamePage::Event_GetIt(std::string_view, int, int) {
  m_game.platform.phone.OpenInstallPage(kPromotionSlot);
  NoticeUnlogged(m_game, "click_game1");
  return 1;
}

int AdMoreGamePage::Event_More_Game(std::string_view, int, int) {
  m_game.SystemRequest(SE_MOREGAME);
  NoticeUnlogged(m_game, "click_moregame");
  return 1;
}

int AdMoreGamePage::Event_Exit_Game(std::string_view, int, int) {
  m_game.SystemRequest(SE_EXIT);
  ClosePage();
  return 1;
}

int AdMoreGamePage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

// The symbol names are made once and reused at each opening. Slot index 0 gives
// "_moregame_icon_1_"; the trailing underscore sets these names apart from the ones
// MoreGamePage::ShowSlot builds.
AdBannerPage::AdBannerPage(Game& game) : Page(game, kBannerSpec) {
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    m_symbols[slot] = "_moregame_icon_" + std::to_string(slot + 1) + "_";
  }
}

// Looks the sixteen buttons up once, so that EventActive need not search by name. A button that is
// not found stays null in the table and has to be skipped there.
void AdBannerPage::OnInit(platform::UiControl& page) {
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    for (std::size_t side = 0; side < kSides; ++side) m_buttons[slot][side] = FindIn(page, kBannerNames[slot][side]);
  }
}

int AdBannerPage::EventActive(platform::UiControl& /*object*/) {
  m_game.platform.phone.RefreshMoreGames(platform::MoreGamesData::kBanner);
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    for (platform::UiControl* button : m_buttons[slot]) {
      if (!button) continue;
      button->SetSymbol("");
      // The icon is set through the button's script, so only buttons run by a SymbolButton receive
      // it; the cast gives null for any other script. Both arguments are the same symbol.
      if (auto* script = dynamic_cast<SymbolButton*>(button->Script())) script->SetSymbol(m_symbols[slot], m_symbols[slot]);
    }
  }
  return 1;
}

// Takes the slot counted from 1, as the phone does, not the index into m_buttons or m_symbols.
void AdBannerPage::Install(int slot) {
  m_game.platform.phone.OpenInstallPage(slot);
  NoticeUnlogged(m_game, "click_game1");
}

int AdBannerPage::Event_GetIt1(std::string_view, int, int) {
  Install(1);
  return 1;
}
int AdBannerPage::Event_GetIt2(std::string_view, int, int) {
  Install(2);
  return 1;
}
int AdBannerPage::Event_GetIt3(std::string_view, int, int) {
  Install(3);
  return 1;
}
int AdBannerPage::Event_GetIt4(std::string_view, int, int) {
  Install(4);
  return 1;
}

MoreGamePage::MoreGamePage(Game& game) : Page(game, kMoreGameSpec) {}

int MoreGamePage::EventActive(platform::UiControl& /*object*/) {
  m_game.platform.phone.RefreshMoreGames(platform::MoreGamesData::kDataFile);
  ShowSlot(1, m_icon1, m_name1);
  ShowSlot(2, m_icon2, m_name2);
  // "btn_moregame" would show under an edition flag for more games, which no edition has.
  return 1;
}

void MoreGamePage::ShowSlot(int slot, const PageControl& icon, const PageControl& name) {
  const std::string n = std::to_string(slot);
  const std::string icon_symbol = "_moregame_icon_" + n;
  const std::string name_symbol = "_moregame_name_" + n;
  const platform::UiManager& ui = m_game.platform.ui;
  // Icon and name change together or not at all, so a game's icon never appears beside another
  // game's name. For slot 2 both "_moregame_icon_2" and "_moregame_name_2" must exist.
  if (!ui.HasImage(icon_symbol) || !ui.HasImage(name_symbol)) return;
  icon.SetImage(icon_symbol);
  if (name) name->SetSymbol(name_symbol);
}

int MoreGamePage::Event_Game1(std::string_view, int, int) {
  m_game.platform.phone.OpenInstallPage(1);
  PlayButtonSound(m_game);
  return 1;
}

int MoreGamePage::Event_Game2(std::string_view, int, int) {
  m_game.platform.phone.OpenInstallPage(2);
  PlayButtonSound(m_game);
  return 1;
}

int MoreGamePage::Event_MoreGame(std::string_view, int, int) {
  PlayButtonSound(m_game);
  m_game.SystemRequest(SE_MOREGAME);
  return 1;
}

// Confirms leaving: the dialog is closed first, then the exit is requested.
int MoreGamePage::Event_Ok(std::string_view, int, int) {
  ClosePage();
  m_game.SystemRequest(SE_EXIT);
  return 1;
}

int MoreGamePage::Event_Cancel(std::string_view, int, int) {
  ClosePage();
  PlayButtonSound(m_game);
  return 1;
}

// Enter confirms the exit just as the OK button does; Event_Ok ignores its arguments, so the
// message text has no effect. The result is 1 for every key, where the banner returns 0 to pass
// keys on.
int MoreGamePage::OnKey(int key) {
  if (key == kEnterKey) Event_Ok("BN_CLICK", 0, 0);
  return 1;
}

}  // namespace tarvik
