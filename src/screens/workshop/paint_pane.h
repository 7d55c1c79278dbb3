#pragma once
// `paintpage`, the paint pane "paint_page" of the never-opened page "penqi", which the garage
// adopts and shows: six slots (the car's colours, the last three its paintings at rank 4), three
// colour sliders and a brightness slider, each previewed on the showroom car at once; the buy
// button pays the colour in cash or the painting in crystals (each at the VIP paint price) and
// stores it in the car record; closing without buying shows the stored look again. Its controls
// are found as a page's are, through the page base's handles.

#include <array>
#include <string_view>

#include "ui/page.h"
#include "ui/page_script.h"

namespace tarvik {

namespace platform {
class Showroom;
}
struct CarRecord;
struct ExlCarRow;

class PaintPane final : public ControlScript, protected PageBase {
 public:
  static constexpr std::string_view kControl = "paint_page";
  static constexpr int m_ColorCount = 6;
  static constexpr int kPaintings = 3;
  static constexpr int kColourRange = 255;
  static constexpr int kPowerRange = 1000;

  explicit PaintPane(Game& game);

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override { return Events(); }
  std::span<const platform::LayoutName> LayoutNames() const override { return Names(); }

  // The set-up from the record: slots, paintings, sliders.
  void UpdateInfo();

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Color(std::string_view msg, int p0, int p1);
  int Event_ColorSlider(std::string_view msg, int p0, int p1);
  int Event_PowerSlider(std::string_view msg, int p0, int p1);
  int Event_Paint(std::string_view msg, int p0, int p1);
  // The end of the closing animation: out of the garage, the showroom back to the record.
  void Event_AnimOver();

  // The amount shown and paid: the list price at the VIP paint price.
  double PayAmount() const;

  using Colour = std::array<double, 4>;  // red, green, blue 0 to 1 and the brightness factor

  int m_car_index = 0;
  std::array<Colour, m_ColorCount> m_colors{};
  Colour m_color{1, 1, 1, 1};
  int m_paint = 0;
  int m_paint_start = 0;
  std::array<std::string_view, kPaintings> m_images{};
  std::string_view m_paintPayType = "gold";
  double m_paintPayPrice = 0;
  CarRecord* m_record = nullptr;
  bool m_bClosing = true;

 private:
  using Control = platform::UiControl;

  // The slot buttons' ids 1 to 6, the sliders' ids 1 to 4 and their ranges.
  void SetIds();
  const ExlCarRow* Row() const;
  int Rank() const;
  void SelectColor(int slot);
  void UpdateState();
  void ApplyColor();
  void ShowPrice();
  // The rank's colour price in cash.
  void PriceAsColour();
  // The showroom wears what the record holds.
  void ShowRecord();
  // The closing animation, at whose end the pane leaves the garage.
  void StartClosing();

  platform::Showroom* m_garage = nullptr;

  PageControls<m_ColorCount> m_slots{*this, "btn_color"};
  PageControls<m_ColorCount> m_swatches{*this, "st_color"};
  PageControls<kPaintings> m_locks{*this, "win_unlock_paint"};
  PageControls<4> m_sliders{*this, "slider_color"};
  PageControl m_price{*this, "st_price_paint1"};
  PageControl m_currency{*this, "currency_type_icon1"};
  PageControl m_buy{*this, "btn_select_color"};
  PageControl m_confirm{*this, "paint_confirm"};  // the confirmation dialog laid over the pane
};

}  // namespace tarvik
