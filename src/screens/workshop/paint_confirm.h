#pragma once
// `paintconfirm`, the paint confirmation "paint_confirm" laid over the paint pane: it asks the
// player to pay a colour of the car's colour list in crystals. Nothing in the game opens it; a
// caller sets it up with SetPaintInfo and shows it with Open. The confirm button pays once and
// stores that colour in the current car's record; the close button and the back key close it and
// hand the click to the garage's return handler.

#include <string_view>

#include "ui/page.h"
#include "ui/page_script.h"

namespace tarvik {

class Garage;

class PaintConfirm final : public ControlScript, protected PageBase {
 public:
  static constexpr std::string_view kControl = "paint_confirm";

  explicit PaintConfirm(Game& game);

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override { return Events(); }
  std::span<const platform::LayoutName> LayoutNames() const override { return Names(); }

  // The colour (1 to 6 of the car's colour list), its crystal price and the garage; the price is
  // written into "enter_1". Arms one payment.
  void SetPaintInfo(int index, double price, Garage* garage);
  // Shows the dialog (its activation).
  void Open();
  // The store's completion of a crystal purchase made from here: the payment that waits, once.
  void OnFinishIap();

  int Event_Confirm(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_index = 0;
  double m_price = 0;
  Garage* m_garage = nullptr;
  bool m_bPending = false;  // set up and not paid yet

 private:
  // Pays and stores the colour; false when nothing was paid.
  bool Pay();
  void Hide();

  PageControl m_enter{*this, "enter_1"};
  PageControl m_pane{*this, "pane_confirm_paint", {"ani_pok"}};
};

}  // namespace tarvik
