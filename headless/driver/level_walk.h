#pragma once
// The way into a career race by a player's taps: from the chapter map being open, through the
// level list and the level start dialog to the loading page of one level. On the way it takes the
// level and race items that the race's tasks call for (a rampage for a knock-over race), buying
// them when the bag holds too few, and pays the fuel; when the fuel is short it says so and
// leaves the map open, so the caller can wait for it in the menus and walk again.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
class Game;
struct LevelRow;
namespace platform {
class UiControl;
}
}  // namespace tarvik

namespace tarvik::headless {

class HeadlessPlatform;

// An item a race's tasks call for: a level item is taken once; of a race item the bag should
// hold at least `count`.
struct ItemNeed {
  std::string_view item;
  int count = 1;
};
std::vector<ItemNeed> ItemsForTasks(const LevelRow& row);

struct LevelWalkResult {
  bool loading = false;    // the loading page of the level is open
  bool fuelShort = false;  // the fuel dialog opened: the map is open again
  bool locked = false;     // the chapter or the level is not open to the player
  std::string error;       // why the walk stopped short of the loading page
  std::vector<std::string> taken;   // level items taken
  std::vector<std::string> bought;  // items bought, one entry per item
  std::vector<std::string> short_;  // items the balance did not cover
  double fuelPaid = 0;
};

class LevelWalk {
 public:
  // Frames the start sequence may take after the fuel is paid.
  static constexpr int kMaxPaymentFrames = 300;

  LevelWalk(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}

  // From the chapter map being open to the loading page of level `index` of chapter `chapter`.
  LevelWalkResult Walk(int chapter, int index);

 private:
  platform::UiControl* On(std::string_view page, std::string_view name) const;
  // A tap at the control's centre through the real touch path; false when it is hidden, has no
  // input, or nothing took the touch.
  bool Tap(platform::UiControl* control);
  bool Tap(std::string_view page, std::string_view name) { return Tap(On(page, name)); }
  // Drags the list until the row lies inside it, as a player scrolls to a row.
  void ScrollTo(platform::UiControl& list, platform::UiControl& row);
  platform::UiControl* ListRow(std::string_view page, std::string_view list, int id) const;
  platform::UiControl* ItemRow(std::string_view item) const;
  // Takes or buys the items the level's tasks call for on the open level start dialog.
  void TakeItems(const LevelRow& row, LevelWalkResult& result);
  // Closes a store the pages opened for a short balance.
  void CloseStore();
  void BackToMap();

  HeadlessPlatform& m_platform;
  Game& m_game;
  int m_touch = 2000;  // touch ids apart from the driver's and the script's fingers
};

}  // namespace tarvik::headless
