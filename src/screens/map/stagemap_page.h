#pragma once
// `stagemap`, the chapter map "lv_map": the five chapters with their stars, locks and thresholds.
// A chapter opens by stars when the map is filled; the chapter right after the open ones stays
// tappable and leads to the unlock dialog.

#include <array>
#include <span>
#include <string_view>

#include "screens/map/faces/stagemap.h"

namespace tarvik {

class Game;

class StageMap final : public StageMapFace {
 public:
  explicit StageMap(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  void ResetModes() override;
  void AddGamebar() override;
  void EnableBar(bool enable) override;

  int Event_Map(std::string_view msg, int p0, int p1);
  int Event_Return(std::string_view msg, int p0, int p1);

  platform::UiControl* m_bar = nullptr;  // the top bar "gamebar" of "public_bar"

 private:
  struct Chapter {
    platform::UiControl* button = nullptr;  // "btn_map<c>"
    platform::UiControl* title = nullptr;   // "st_title_map<c>"
    platform::UiControl* stars = nullptr;   // "st_star_map<c>"
    platform::UiControl* starLabel = nullptr;
    platform::UiControl* unlockLabel = nullptr;
    platform::UiControl* unlockCount = nullptr;
    platform::UiControl* lock = nullptr;
  };

  // The map filled; with `takeBar` the top bar is moved onto it.
  void Fill(bool takeBar);
  // Back to the garage.
  void Return();

  Game& m_game;
  std::array<Chapter, kChapters> m_chapters{};
  platform::UiControl* m_total = nullptr;  // "dt_star_total"
  platform::UiControl* m_hand = nullptr;   // "ani_hand_type"
};

}  // namespace tarvik
