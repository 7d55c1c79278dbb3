/*
 * Keeps the static tables that tie page names to script kinds and gives read access to them.
 * ScriptRegistry walks these tables once, in its constructor: it registers a plain script for each
 * kind and notes which pages a collection must hold. The tables are compile-time constants, so the
 * spans and pointers given out stay valid for the whole run.
 */
#include "ui/page_registry.h"

#include <algorithm>

namespace tarvik {

namespace {

// The collection string in a row is also the key under which ScriptRegistry groups its required
// pages, so it has to match the name that is loaded.
constexpr std::string_view M = kMainCollection;
constexpr std::string_view G = kMoreGameCollection;
using enum PageOpen;

// page, page script, how it is opened, collection
constexpr PageEntry kPages[] = {
    {"ad_sns", "sns_video", Dialog, M},
    {"adgame", "admoregame", Dialog, G},
    {"Battle", "hud", Window, M},
    {"blackscreen", "blackscreen", WindowItself, M},
    {"buycar_confirm", "buycar_confirm", Dialog, M},
    {"car_shop", "garage", Window, M},
    {"carbag", "carbag", Dialog, M},
    {"chedui_box", "clanpage", Dialog, M},
    {"evolve", "evolve", Dialog, M},
    {"facebook_login", "facebooklogin", Dialog, M},
    {"gamemodel", "gamelobby", Window, M},
    {"gameover_endless", "gameover_endless", Window, M},
    {"giftpack", "giftpack", Dialog, M},
    {"google_plus", "googleplus", Dialog, M},
    {"iap_doublecry", "iap_doublecry", Dialog, M},
    {"iap_shop", "shop", Dialog, M},
    {"iapone", "iapone", Dialog, M},
    {"icloud", "icloud", Dialog, M},
    {"item", "itempage", Dialog, M},
    {"item_select", "itemselect", Dialog, M},
    {"item_upgrade", "upgrade", Dialog, M},
    {"itembagfive", "itembagfive", Dialog, M},
    {"itembagfour", "itembagfour", Dialog, M},
    {"link_ready", "", Window, M},
    {"loading", "loading", Window, M},
    {"luckpage", "luckpage", Dialog, M},
    {"lv_content", "levelstart", Dialog, M},
    {"lv_map", "stagemap", Window, M},
    {"lv_maplist", "levelpage", Window, M},
    {"main_task_info", "", Window, M},
    {"mainpage", "startgame", Window, M},
    {"make", "make", Dialog, M},
    {"ok_box", "ok_box", WindowOrDialog, M},
    {"option", "option", Dialog, M},
    {"pause", "pause", Window, M},
    {"penqi", "", Never, M},
    {"public_bar", "", Never, M},
    {"rank_page", "rankpage", Window, M},
    {"rankover", "rankover", Dialog, M},
    {"revive", "revive", Window, M},
    {"reward", "rewardpage", Dialog, M},
    {"rewardhint", "rewardhint", Dialog, M},
    {"score_list", "score_list", Dialog, M},
    {"sendsj", "rateforcrystal", Dialog, M},
    {"sns_rank", "leaderboard", Dialog, M},
    {"tili_box", "vitalitypage", Dialog, M},
    {"tqbox", "logo", Window, M},
    {"treasure", "treasure", DialogOrWindow, M},
    {"trial_ok_box", "trial_ok_box", Window, M},
    {"tutorial_text", "tutorial_text", Dialog, M},
    {"unlock_level", "unlock_level", Dialog, M},
    {"vipbox", "vippage", Dialog, M},
    {"vqlogo", "vqlogo", Window, M},
    {"white_screen", "whitescreen", WindowItself, M},
    {"winlose_lose", "lose", Window, M},
    {"winlose_win", "win", Window, M},
};

// Page scripts whose pages no caller names: the banner and the older exit dialog (second
// collection), the daily check, quit, rating and record pages and the level start variant.
constexpr std::string_view kExtraPages[] = {"adbanner", "moregame",   "dailycheck", "quitgame",
                                            "rate",     "recordpage", "use_item"};

// Controls and page scripts share one set of kind names in ScriptRegistry, where a later
// registration replaces an earlier one. A name added here that is also a page script would turn
// that page's kind into a control.
constexpr std::string_view kControls[] = {
    "button",    "steerbutton",  "checkbox",  "radiobutton",     "mradiobutton",  "groupbox",
    "listboxh",  "listboxv",     "listbutton", "scrollbarv",     "slider",        "static",
    "localizedstring", "typesetstatic", "treecontrol", "treeitem", "gamebar",     "paintpage",
    "hudcontrol", "about",       "helplist",  "paintconfirm",
};

}  // namespace

std::span<const PageEntry> PageRegistry() { return kPages; }

// Matches the page name exactly, case included, and not the script name: "car_shop" finds the row
// whose script is "garage", while "garage" gives null. The scan runs from the first row, so it
// does not depend on the rows being sorted.
const PageEntry* FindPageEntry(std::string_view page) {
  auto it = std::find_if(std::begin(kPages), std::end(kPages), [page](const PageEntry& e) { return e.page == page; });
  // Points at the row in the table itself, not at a copy.
  return it == std::end(kPages) ? nullptr : &*it;
}

// These are script kinds, not page names, so FindPageEntry is no way to look them up.
std::span<const std::string_view> ExtraPageScripts() { return kExtraPages; }
std::span<const std::string_view> ControlScriptKinds() { return kControls; }

}  // namespace tarvik
