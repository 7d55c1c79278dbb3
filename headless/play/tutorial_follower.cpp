#include "headless/play/tutorial_follower.h"

#include <string_view>

#include "game/game.h"
#include "headless/headless_platform.h"
#include "headless/play/finger.h"
#include "headless/play/play_session.h"

namespace tarvik::headless {

namespace {

// Each hand of the menu tutorials and what it points at: the command a player's tap is.
struct HandPoint {
  std::string_view page;
  std::string_view hand;
  std::string_view tap;
};
constexpr HandPoint kHands[] = {
    {"car_shop", "ani_hand_buy_car", "tap btn_unlock_car"},
    {"car_shop", "ani_hand_garage_continue", "tap btn_continue_garage"},
    {"car_shop", "ani_hand_upgrade_engine", "tap btn_upgrade_engine"},
    {"car_shop", "ani_hand_garage_back", "tap btn_return_bar"},
    {"lv_map", "ani_hand_type", "tap btn_map1"},
    {"lv_maplist", "ani_hand_index", "tap li_level 2"},  // the row of level 2
    {"lv_content", "ani_hand_start_level", "tap btn_lv_continue"},
    {"lv_content", "ani_hand_start_level_2", "tap btn_start_level"},
    {"item_upgrade", "ani_hand_upgrade_item", "tap btn_auto_select"},
    {"item_upgrade", "ani_hand_upgrade_button", "tap btn_upgrade"},
    {"item_upgrade", "ani_hand_upgrade_close", "tap btn_close_upgrade"},
    {"gamemodel", "ani_hand_endless", "tap btn_endless"},
    {"gamemodel", "ani_hand_reward", "tap btn_reward"},
};

// The menu tutorials' graphs; while one runs and shows nothing to press, the player waits for it.
constexpr std::string_view kMenuGraphs[] = {
    "graph/tutorial_buy_car.xml", "graph/tutorial_buy_car_cn.xml", "graph/tutorial_upgrade.xml",
    "graph/tutorial_endless.xml", "graph/tutorial_evolve.xml",     "graph/tutorial_reward.xml",
};

// Shown as the player sees it: the control and every control above it visible.
bool Seen(const platform::UiControl* c) {
  for (; c; c = c->Parent()) {
    if (!c->IsVisible()) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TutorialTap(PlaySession& session) {
  if (!session.IsOpen() || !session.game().IsStarted()) return std::nullopt;
  HeadlessUiManager& ui = session.platform().ui;
  const platform::UiControl* top = ui.TopPage();
  if (!top) return std::nullopt;
  // A tutorial's caption closes with a tap on it; its message box with its OK.
  if (top->Name() == "tutorial_text") return "tap button_tutorial_text";
  platform::EntitySystem& entities = session.platform().entities;
  bool menuTutorial = false;
  for (std::string_view graph : kMenuGraphs) menuTutorial = menuTutorial || entities.IsGraphRunning(graph);
  if (!menuTutorial) return std::nullopt;
  if (top->Name() == "ok_box") return "tap btn_ok";
  // Only the top page's hand can be pressed; one below it waits until the page above closes.
  for (const HandPoint& h : kHands) {
    if (h.page != top->Name()) continue;
    const platform::UiControl* hand = top->Find(h.hand);
    if (!hand || !Seen(hand)) continue;
    // A player presses what the hand points at once it takes the touch (not while the page
    // plays out the press before).
    // "tap NAME [N]": the Nth control of that name, as the finger counts them (list rows share
    // their template's name, and a tutorial frees only the row it points at).
    const std::string_view command = h.tap.substr(4);
    const std::size_t space = command.find(' ');
    const std::string_view target = command.substr(0, space);
    const int nth = space == std::string_view::npos ? 1 : std::stoi(std::string(command.substr(space + 1)));
    std::string why;
    if (Finger(ui).Find(target, nth, why)) return std::string(h.tap);
  }
  // On a page it leads, the tutorial waits for something on its way (the new car's show, a page
  // opening); any other page is the player's to deal with.
  for (const HandPoint& h : kHands) {
    if (h.page == top->Name()) return "frames 5";
  }
  return std::nullopt;
}

}  // namespace tarvik::headless
