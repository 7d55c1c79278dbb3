#pragma once
// `garage`, the page "car_shop": one of the ten cars in the showroom with its stats, part levels
// and one of three panels (owned, trial, locked with its price), browsing, turning the car by
// dragging, the rank preview, the ways on (continue) and back by mode, the back-key modes of the
// tutorials, and the post-race offers and tutorial start of each activation (garage_offers.cpp).

#include <array>
#include <span>
#include <string_view>

#include "screens/garage/garage.h"
#include "ui/esc_func.h"

namespace tarvik {

struct CarRecord;

class GaragePage final : public Garage, public EscModes {
 public:
  static constexpr std::string_view kPage = "car_shop";
  static constexpr int kStats = 5;   // speed, nitro, acceleration, strength, control
  static constexpr int kParts = 3;   // engine, body, nitro
  static constexpr int kRanks = 4;
  // Part levels at which the upgrade-ready test always fails.
  static constexpr int kTopPartLevel = 32;

  explicit GaragePage(Game& game) : Garage(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double elapsed) override;
  int EventKeyUp(int key) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Operations other pages call.
  void SetMode(int mode) override;
  void SetCarByIndex(int index) override;
  void SetCarIndex(int index) override;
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
  int Event_Return(std::string_view msg, int p0, int p1);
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
  Control* m_carUtil = nullptr;
  Control* m_unlockPane = nullptr;
  Control* m_btnUnlock = nullptr;
  Control* m_evolvePane = nullptr;
  Control* m_btnEvolve = nullptr;
  std::array<Control*, kParts> m_partLevel{};
  Control* m_carLock = nullptr;
  Control* m_trialText = nullptr;
  Control* m_unlockText = nullptr;
  Control* m_priceDot = nullptr;
  Control* m_price = nullptr;
  Control* m_vipLevel = nullptr;
  Control* m_vipPrice = nullptr;
  Control* m_carName = nullptr;
  Control* m_carPower = nullptr;
  Control* m_carClass = nullptr;
  Control* m_ratePoint = nullptr;
  std::array<Control*, kStats> m_values{};
  std::array<Control*, kStats> m_bars{};
  Control* m_evolveFlag = nullptr;
  std::array<Control*, kParts> m_upgradeMarks{};
  Control* m_specialTitle = nullptr;
  Control* m_special = nullptr;
  Control* m_btnLeft = nullptr;
  Control* m_btnRight = nullptr;
  Control* m_btnContinue = nullptr;
  Control* m_btnPaint = nullptr;
  std::array<Control*, kRanks> m_rankButtons{};
  Control* m_previewWin = nullptr;
  Control* m_infoBox = nullptr;
  Control* m_continueFrame = nullptr;
  Control* m_btnFree = nullptr;
  Control* m_btnFuli = nullptr;
  Control* m_handBuyCar = nullptr;
  Control* m_handUpgradeEngine = nullptr;
  Control* m_handContinue = nullptr;
  Control* m_handBack = nullptr;
};

}  // namespace tarvik
