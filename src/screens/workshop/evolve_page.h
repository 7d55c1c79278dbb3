#pragma once
// `evolve`, the evolution dialog "evolve": the current car's stats now and after its next rank,
// its three part levels against the level the rank ends at (each with a way to the upgrade
// dialog), the kits and the price; the evolution raises every part by two levels for the rank's
// kits and its gold or crystal price, and ends with the car show when the dialog closes.

#include <string>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

namespace platform {
class Showroom;
}
struct CarRecord;

class EvolvePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "evolve";
  static constexpr std::string_view GRAPH_TUTORIAL_EVOLVE = "graph/tutorial_evolve.xml";
  static constexpr int kStats = 6;  // speed, acceleration, nitro, control, strength, point
  static constexpr int kTopRank = 4;
  // Developer keys: the current car's levels set to 23, 14 or 7, and 100 of each kit.
  static constexpr int kKeyLevels23 = 83;
  static constexpr int kKeyLevels14 = 65;
  static constexpr int kKeyLevels7 = 66;
  static constexpr int kKeyKits = 32;

  explicit EvolvePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override { UpdateInfo(); }

  // Refreshes the whole dialog from the current car; the upgrade dialog calls it after every
  // upgrade, also while this dialog is closed.
  void UpdateInfo();
  // After an evolution (or a developer key): the daily task, the save, the showroom, the panels.
  void OnEvolve(CarRecord& record);

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Evolve(std::string_view msg, int p0, int p1);
  int Event_UpEngine(std::string_view msg, int p0, int p1);
  int Event_UpUnderpan(std::string_view msg, int p0, int p1);
  int Event_UpNos(std::string_view msg, int p0, int p1);

  std::string m_carname;         // the current car, taken at each opening
  int m_evolveitemcount = 0;     // kits the current rank's evolution takes
  std::string_view m_evolvetype;  // the daily task counter of the last evolution
  bool m_bsucc = false;          // an evolution succeeded: the car show is due at the close
  platform::Showroom* m_garage = nullptr;

 protected:
  int OnKey(int key) override;

 private:
  using Control = platform::UiControl;

  CarRecord* Record() const;
  void Warn(std::string_view text);
  int OpenUpgrade(int part);
  // The developer keys' levels: all three parts at `level`, no experience, no payment.
  void SetLevels(int level);

  PageControl m_picture{*this, "win_carpic1"};
  PageControl m_name{*this, "st_name_evolve"};
  PageControl m_rankOrigin{*this, "st_rank_origin"};
  PageControl m_arrow{*this, "win_arrow"};
  PageControl m_rankNew{*this, "st_rank_new"};
  PageControls<kStats> m_curValues{*this, "st_evolve_curvalue"};
  PageControls<kStats> m_nextValues{*this, "st_evolve_nextvalue"};
  PageControl m_lvEngine{*this, "st_lv_engine_evolve"};
  PageControl m_lvBody{*this, "st_lv_body_evolve"};
  PageControl m_lvNos{*this, "st_lv_nos_evolve"};
  PageControl m_btnEngine{*this, "btn_upengine"};
  PageControl m_btnBody{*this, "btn_upunderpan"};
  PageControl m_btnNos{*this, "btn_upnos"};
  PageControl m_kitPanel{*this, "win_evolveitem"};
  PageControl m_kitIcon{*this, "evolveitemicon"};
  PageControl m_kits{*this, "st_evolveitem"};
  PageControl m_currency{*this, "win_gold_icon"};
  PageControl m_price{*this, "st_price_evolve"};
  PageControl m_btnEvolve{*this, "btn_evolve"};
  PageControl m_warning{*this, "lable_warning_info", {"ani_blink"}};
};

}  // namespace tarvik
