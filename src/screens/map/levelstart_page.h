#pragma once
// The level start dialogs. `levelstart` ("lv_content") is the last step before a career race: it
// shows the level (name, stars, tasks and goals, time limit, the items it may drop), lets the
// player take level items and buy race items at the VIP price, takes the race's fuel with the
// top bar's animation and, when that ends, starts loading the race. `use_item` is its twin with
// the fuel step only.

#include <string_view>
#include <vector>

#include "screens/map/faces/levelstart.h"
#include "screens/map/race_start_parts.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

struct ExlItemRow;

// What both start dialogs do: the level's texts, the top bar, the fuel payment and the start
// sequence.
class StartDialog : public Page<LevelStart> {
 public:
  static constexpr int kTasks = 3;
  static constexpr int kDropSlots = 8;

  void EnableBar(bool enable) override;
  void SetEscFunc(std::string_view mode) override { m_esc.SetEscFunc(mode); }
  void ResetEscFunc() override { m_esc.ResetEscFunc(); }

  // The fuel is being paid: from the payment to the start of loading.
  bool IsPaying() const { return m_pay.IsPaying(); }

 protected:
  StartDialog(Game& game, const PageSpec& spec) : Page(game, spec) {}

  void OnInit(platform::UiControl& page) override;
  // The level's texts: fuel cost, name, stars, tasks, drop preview; the top bar moved here.
  void ShowLevel(const PageControl& fuelLabel, std::string_view animation, bool scoreGoal);
  // Pays the fuel when the player has it and hooks the start sequence to the bar's animation;
  // false when the fuel is short (nothing paid).
  bool PayFuel(bool disableInput);
  // The start sequence: the level remembered, the map pages closed, saved, loading started.
  void StartSequence();
  // Loading has started (the level start sends its notice).
  virtual void OnLoadingStarted() {}
  // Closes the dialog and gives the top bar back to the map.
  void CloseDialog();
  // Whether the dialog's own handlers should take a click (its page is open).
  bool IsOpenPage() const;

  EscModes m_esc;
  FuelPayment m_pay{m_game};

 private:
  PageControl m_levelName{*this, "st_level_name"};
  PageControls<kTasks> m_stars{*this, "lvInfo_star_"};
  PageControls<kTasks> m_taskTitles{*this, "lvInfo_task_title_"};
  PageControls<kTasks> m_taskValues{*this, "lvInfo_task_value_"};
  PageControls<kDropSlots> m_drops{*this, "lvInfo_item_"};
  PageControls<kDropSlots> m_dropIcons{*this, "lvInfo_item_icon_"};
};

class LevelStartPage final : public StartDialog {
 public:
  explicit LevelStartPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Start(std::string_view msg, int p0, int p1);
  int Event_chooseItem(std::string_view msg, int p0, int p1);

 private:
  void OnInit(platform::UiControl& page) override;
  int OnBack() override;
  void OnLoadingStarted() override;
  void Open();

  PageControl m_fuel{*this, "st_vitality_level"};
  PageControl m_frame{*this, "lv_content_frame", {"ani_lvitem"}};
  PageControls<kTasks> m_mainTags{*this, "content_main_"};
  PageControl m_timeLabel{*this, "label_content_time_left"};
  PageControl m_timeText{*this, "dt_content_time_left"};
  PageControl m_hand1{*this, "ani_hand_start_level"};
  PageControl m_hand2{*this, "ani_hand_start_level_2"};
  LevelItemRows m_items{*this,
                        m_game,
                        "levelstart",
                        "list_lv_item",
                        "lv_item",
                        {"lvitem_dt_name", "lvitem_icon", "lvitem_dt_count", "lvitem_dt_info", "lvitem_dt_price",
                         "lvitem_icon_price_type", "dt_lvcontent_btn_text", "lvitem_btn_use", "lvitem_icon_used",
                         "w_shop_05_1"}};
};

class UseItemPage final : public StartDialog {
 public:
  static constexpr std::string_view kPage = "use_item";
  explicit UseItemPage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Start(std::string_view msg, int p0, int p1);

 private:
  PageControl m_fuel{*this, "lvitem_dt_vitality_count"};
};

}  // namespace tarvik
