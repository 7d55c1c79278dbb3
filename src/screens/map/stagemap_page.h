#pragma once
// `stagemap`, the chapter map "lv_map": the five chapters with their stars, locks and thresholds.
// A chapter opens by stars when the map is filled; the chapter right after the open ones stays
// tappable and leads to the unlock dialog.

#include <string_view>

#include "screens/map/faces/stagemap.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

class StageMapPage final : public Page<StageMap> {
 public:
  explicit StageMapPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  void ResetModes() override;
  void AddGamebar() override;
  void EnableBar(bool enable) override;
  void SetEscFunc(std::string_view mode) override { m_esc.SetEscFunc(mode); }
  void ResetEscFunc() override { m_esc.ResetEscFunc(); }

  int Event_Map(std::string_view msg, int p0, int p1);
  int Event_Return(std::string_view msg, int p0, int p1);

 private:
  static constexpr std::string_view kFocus = "ani_map_focus";

  void OnInit(platform::UiControl& page) override;
  int OnBack() override;
  // The map filled; with `takeBar` the top bar is moved onto it.
  void Fill(bool takeBar);

  EscModes m_esc;
  platform::UiControl* m_bar = nullptr;  // the top bar "gamebar" of "public_bar"
  // Chapters 1 to 5 at indexes 0 to 4.
  PageControls<kChapters> m_buttons{*this, "btn_map", {}, {kFocus}};
  PageControls<kChapters> m_titles{*this, "st_title_map"};
  PageControls<kChapters> m_stars{*this, "st_star_map"};
  PageControls<kChapters> m_starLabels{*this, "label_star_lvmap_"};
  PageControls<kChapters> m_unlockLabels{*this, "label_star_unlock_"};
  PageControls<kChapters> m_unlockCounts{*this, "dt_unlock_count_"};
  PageControls<kChapters> m_locks{*this, "hplock_"};
  PageControl m_total{*this, "dt_star_total"};
  PageControl m_hand{*this, "ani_hand_type"};
};

}  // namespace tarvik
