#pragma once
// `garage`, the page "car_shop": one of the ten cars in the showroom with its stats, part levels
// and one of three panels (owned, trial, locked with its price), browsing, turning the car by
// dragging, the rank preview, the ways on (continue) and back by mode, the back-key modes of the
// tutorials, and the post-race offers and tutorial start of each activation (garage_offers.cpp).

#include <array>
#include <span>
#include <string_view>

#include "screens/garage/faces/garage.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

struct CarRecord;

class GaragePage final : public Page<Garage>, public EscModes {
 public:
  static constexpr std::string_view kPage = "car_shop";
  static constexpr int kStats = 5;   // speed, nitro, acceleration, strength, control
  static constexpr int kParts = 3;   // engine, body, nitro
  static constexpr int kRanks = 4;
  // Part levels at which the upgrade-ready test always fails.
  static constexpr int kTopPartLevel = 32;

  explicit GaragePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double elapsed) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;

  // Operations other pages call.
  void SetMode(int mode) override;
  void SetCarByIndex(int index) override;
  void SetCarIndex(int index) override;
  void SetState(int state) override { m_state = state; }
  void SetSpecificCar(int index) override { m_specific_car = index; }
  void UpdateInfo() override;
  void UpdateFuli() override;
  void EnableBar(bool flag) override;
  void EnableBackBtn(bool flag) override;
  void SetEscFunc(std::string_view mode) override { EscModes::SetEscFunc(mode); }
  void ResetEscFunc() override { EscModes::ResetEscFunc(); }

  // The tutorial start and the post-race offer of each activation (garage_offers.cpp).
  void TutorialInit();
  void PopUp();
  int PosCarPack() override;

  // The upgrade-ready test of a part (1 engine, 2 body, 3 nitro) of a car record; recomputes
  // `m_GeneralExp`.
  bool IsUpgradeReady(const CarRecord& record, int part);
  bool IsUpgaraddEngine(const CarRecord& record) { return IsUpgradeReady(record, 1); }
  bool IsUpgaraddBody(const CarRecord& record) { return IsUpgradeReady(record, 2); }
  bool IsUpgaraddNos(const CarRecord& record) { return IsUpgradeReady(record, 3); }

  // Handlers.
  int Event_Return(std::string_view msg, int p0, int p1) override;
  int Event_Left(std::string_view msg, int p0, int p1);
  int Event_Right(std::string_view msg, int p0, int p1);
  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Unlock(std::string_view msg, int p0, int p1);
  int Event_Item(std::string_view msg, int p0, int p1);
  int Event_Paint(std::string_view msg, int p0, int p1) override;
  int Event_Evolve(std::string_view msg, int p0, int p1);
  int Event_UpgradeEngine(std::string_view msg, int p0, int p1);
  int Event_UpgradeChassis(std::string_view msg, int p0, int p1);
  int Event_UpgradeNos(std::string_view msg, int p0, int p1);
  int Event_Upgrade(std::string_view msg, int p0, int p1);
  int Event_Preview(std::string_view msg, int p0, int p1);
  int Event_PreviewC(std::string_view msg, int p0, int p1);
  int Event_PreviewB(std::string_view msg, int p0, int p1);
  int Event_PreviewA(std::string_view msg, int p0, int p1);
  int Event_PreviewS(std::string_view msg, int p0, int p1);
  int Event_Open_ad_sns(std::string_view msg, int p0, int p1);
  int Event_Fuli(std::string_view msg, int p0, int p1);

  // Whether the car at `index` is owned; false for an index no car has.
  bool IsOwned(int index);
  // The shown car is the trial car of a career visit.
  bool IsTrialShown() const;
  // The paint pane stands shown in the garage.
  bool PaintShown() const;

  int m_state = GARAGE_NONE;  // set by the result pages, consumed by PopUp
  int m_specific_car = 0;     // the car whose pack the next won race offers; 0 for none
  int m_car_count = 0;
  bool m_bActive = false;
  bool m_bInTutorial = false;
  int m_count = 0;  // activations since start
  bool m_IsPreview = false;
  bool m_bSetCapture = false;
  double m_lastX = 0;
  double m_lastY = 0;
  double m_width = 0;
  double m_height = 0;
  double m_GeneralExp = 0;
  std::array<double, kStats> m_ratio{};
  platform::UiControl* m_bar = nullptr;
  platform::UiControl* m_paint = nullptr;

 protected:
  void OnInit(platform::UiControl& page) override;
  // Key 27: the tutorials' back-key modes, else the back action.
  int OnBack() override;
  // The developer's car show key.
  int OnKey(int key) override;

 private:
  using Control = platform::UiControl;

  // The model rule: the car's show model, body object and height, and its painting at rank 4.
  void LoadModel(int index);
  // The body object of a rank 1 to 4 (position `rank` of the catalogue's `obj_num` list).
  void ShowRankBody(int rank);
  // The rank preview's top rank: the first painting on the painted body object.
  void ShowFirstPainting();
  void ShowPanels(std::string_view car, const CarRecord& record);
  void ShowStats(std::string_view car, const CarRecord& record, int rank);
  // The owned-car panels again after the rank preview.
  void EndPreview();
  // The bag's experience of the items of one kind (1 to 4).
  double BagExp(int kind) const;
  void UpgradeHint();
  void OfferCarPack(int pack);
  // Browsing by `step` (+1 right, -1 left), wrapping round.
  void Browse(int step);
  int OpenUpgrade(int part);

  int m_touch = -1;  // the captured touch
  // The page's controls, found at EventInit.
  PageControl m_carUtil{*this, "pane_car_util"};
  PageControl m_unlockPane{*this, "pane_unlock"};
  PageControl m_btnUnlock{*this, "btn_unlock_car"};
  PageControl m_evolvePane{*this, "pane_evolve"};
  PageControl m_btnEvolve{*this, "btn_car_evolve"};
  PageControl m_upgradePane{*this, "pane_upgrade"};
  PageControls<kParts> m_partLevel{*this, kPartLevelNames};
  PageControl m_carLock{*this, "win_car_lock", {"ani_carlock"}};
  PageControl m_trialText{*this, "st_trial_driving"};
  PageControl m_unlockText{*this, "st_unlock_text"};
  PageControl m_priceDot{*this, "st_price_dot"};
  PageControl m_price{*this, "st_price_car"};
  PageControl m_vipLevel{*this, "st_vip_lv"};
  PageControl m_vipPrice{*this, "win_curvip_price"};
  PageControl m_carName{*this, "car_name"};
  PageControl m_carPower{*this, "car_power"};
  PageControl m_carClass{*this, "car_class"};
  PageControl m_ratePoint{*this, "st_rate_point"};
  PageControls<kStats> m_values{*this, "car_value"};
  PageControls<kStats> m_bars{*this, "mask_", {}, {"ani_line"}};
  PageControl m_evolveFlag{*this, "ani_evove_flag", {"ani_flag"}};
  PageControls<kParts> m_upgradeMarks{*this, "ani_needupgrade", {}, {"ani_adddot"}};
  PageControl m_specialTitle{*this, "title_special"};
  PageControl m_special{*this, "car_special_1"};
  PageControl m_btnLeft{*this, "btn_switch_left"};
  PageControl m_btnRight{*this, "btn_switch_right"};
  PageControl m_btnContinue{*this, "btn_continue_garage"};
  PageControl m_btnPaint{*this, "btn_paint_garage"};
  PageControls<kRanks> m_rankButtons{*this, "btn_preview_"};
  PageControl m_previewWin{*this, "preview_win"};
  PageControl m_infoBox{*this, "carinfbox"};
  PageControl m_continueFrame{*this, "win_continue_pain"};
  PageControl m_btnFree{*this, "btn_free_garage"};
  PageControl m_btnFuli{*this, "btn_fuli"};
  PageControl m_handBuyCar{*this, "ani_hand_buy_car", {"ani_hand"}};
  PageControl m_handUpgradeEngine{*this, "ani_hand_upgrade_engine", {"ani_hand"}};
  PageControl m_handContinue{*this, "ani_hand_garage_continue", {"ani_hand"}};
  PageControl m_handBack{*this, "ani_hand_garage_back", {"ani_hand"}};

  static constexpr std::array<std::string_view, kParts> kPartLevelNames{"st_lv_engine", "st_lv_chassis", "st_lv_nos"};
};

}  // namespace tarvik
