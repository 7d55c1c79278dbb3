#pragma once
// Every page the game opens or reaches by name: the script the layout binds to it, how callers
// open it, and the collection that holds it.

#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

inline constexpr std::string_view kMainCollection = "ui/tarvik.zui";
// Loaded only in editions with the studio's own adverts.
inline constexpr std::string_view kMoreGameCollection = "ui/moregame/moregame.zui";

enum class PageOpen {
  Window,
  Dialog,
  WindowItself,    // the page opens and closes itself
  WindowOrDialog,  // "ok_box": a window for the endless tutorial, a dialog for the ranking page
  DialogOrWindow,  // "treasure": a dialog from the lobby, a window from the assembly page
  Never,           // holds a control that other pages move into themselves
};

struct PageEntry {
  std::string_view page;
  std::string_view script;  // "" for a page without logic
  PageOpen open;
  std::string_view collection;
};

// The page names, in name order.
std::span<const PageEntry> PageRegistry();
const PageEntry* FindPageEntry(std::string_view page);

// Script kinds of the collections beyond those of the named pages: pages that no caller names
// and the control scripts.
std::span<const std::string_view> ExtraPageScripts();
std::span<const std::string_view> ControlScriptKinds();

}  // namespace tarvik
