#pragma once
// `upgrade`, the part upgrade dialog "item_upgrade": feeds part items from the bag to the engine,
// body or nitro of the current car for gold, previews the level the selection reaches, counts the
// shown level up after an upgrade, and at the cap of the car's rank leads to the evolution dialog.
// The items are chosen in the picker "item_select" or by the automatic selection.

#include <array>
#include <string>
#include <string_view>

#include "screens/workshop/faces/upgrade.h"
#include "screens/workshop/upgrade_rules.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

struct CarRecord;

class UpgradePage final : public Page<Upgrade>, public EscModes {
 public:
  static constexpr std::string_view kPage = "item_upgrade";
  static constexpr int MAX_SELECT = workshop::MAX_SELECT;
  static constexpr std::string_view kModeUp = "up";
  static constexpr std::string_view kModeEvolve = "evolve";

  explicit UpgradePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override { UpdateInfo(); }

  void SetType(int group) override;
  void SetEscFunc(std::string_view mode) override { EscModes::SetEscFunc(mode); }

  // The refresh: stats, levels, the need and the price of the selection, the preview, the bars
  // (or the count-up while the shown level is below the level reached), the slots.
  void UpdateInfo();
  // The experience of the filled slots.
  double GetSelectExp() const { return workshop::SelectedExp(m_items); }
  bool IsNoItem() const { return workshop::AllEmpty(m_items); }
  // The level the selection takes the part to from the shown level.
  int UpdateNexeleve() const;
  // Fills the slots for the need of the next level; the four-item pack offer when nothing fits.
  void AutoSelect();

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Upgrade(std::string_view msg, int p0, int p1);
  int Event_AutoSelect(std::string_view msg, int p0, int p1);
  int Event_Item(std::string_view msg, int p0, int p1);
  int Event_ItemSelect(std::string_view msg, int p0, int p1);

  std::string_view m_type_name;
  std::string m_name;        // the current car, taken at each opening
  workshop::Slots m_items{};  // the four slots: item key ("" empty) and its count
  int m_lvCurrent = 0;        // the level shown
  int m_lvUpgrade = 0;        // the level reached; above the shown one while counting up
  double m_exp_need = 0;
  double m_gold_need = 0;
  std::string_view m_uporevolve = kModeUp;

 protected:
  void OnInit(platform::UiControl& page) override;
  int OnBack() override;

 private:
  using Control = platform::UiControl;

  // The car record of the car being upgraded; nothing (with a log line) without one.
  CarRecord* Record() const;
  // The slot buttons' ids 1 to 4.
  void SetSlotIds();
  // Applies `fed` experience to the part of the record (notices, point), returning the level
  // reached.
  int LevelUp(CarRecord& record, double fed);
  void ShowStats();
  void ShowSlots();
  void SetBars(double ratio);
  // One step of the count-up: the blue bar fills, "ani_cg" plays.
  void CountUp();
  void ExpAnimOver();
  void ExpAnim();
  void StopCountUp();

  bool m_bFilling = false;  // the blue bar fills towards the next shown level

  PageControl m_carName{*this, "st_name_upgrade"};
  PageControl m_title{*this, "st_title_upgrade"};
  PageControl m_icon{*this, "st_icon_upgrade"};
  PageControls<3> m_statNames{*this, "st_up"};
  PageControls<3> m_statOrigin{*this, "st_up", "_origin"};
  PageControls<3> m_statNew{*this, "st_up", "_new"};
  PageControls<4> m_upFlags{*this, "win_upflag"};
  PageControl m_value{*this, "st_value_upgrade"};
  PageControl m_lvOrigin{*this, "st_lv_origin"};
  PageControl m_lvTarget{*this, "st_lv_upgrade"};
  PageControl m_needExp{*this, "win_needexp"};
  PageControl m_expText{*this, "st_exp_upgrade"};
  PageControl m_totalExp{*this, "st_totalexp"};
  PageControl m_blue{*this, "mask_blue", {"ani_exp"}};
  PageControl m_green{*this, "mask_green", {"ani_exp"}};
  PageControl m_priceHolder{*this, "hs_upgradeprice"};
  PageControl m_price{*this, "st_price_upgrade"};
  PageControl m_itemsPane{*this, "pane_upgrade_items", {"ani_none", "ani_item_place"}};
  PageControls<MAX_SELECT> m_slotButtons{*this, "btn_item"};
  PageControls<MAX_SELECT> m_slotIcons{*this, "st_upgrade_icon"};
  PageControls<MAX_SELECT> m_slotAdds{*this, "st_upgrade_add"};
  PageControls<MAX_SELECT> m_slotCounts{*this, "st_upgrade_count"};
  PageControl m_max{*this, "st_max_upgrade"};
  PageControl m_lvIsMax{*this, "win_lvismax"};
  PageControl m_btnUpgrade{*this, "btn_upgrade"};
  PageControl m_caption{*this, "btn_sb_upgrade"};
  PageControl m_upAni{*this, "win_up_ani", {"ani_cg"}};
  PageControl m_star{*this, "win_star_ani", {"ani_star"}};
  PageControl m_handClose{*this, "ani_hand_upgrade_close", {"ani_hand"}};
  PageControl m_handItem{*this, "ani_hand_upgrade_item", {"ani_hand"}};
  PageControl m_handButton{*this, "ani_hand_upgrade_button", {"ani_hand"}};
};

}  // namespace tarvik
