// The paint pane in the garage through its slots, sliders and buttons: the price of each slot at
// each rank at VIP 0 and 3 (and the VIP paint price at 2 and 5), what a buy stores, the preview
// and its undoing, the ways to close it, the mend of the colour slider after a painting, and the
// confirmation dialog that pays once.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/number_text.h"
#include "headless/av/recorders.h"
#include "screens/garage/garage_page.h"
#include "screens/workshop/paint_confirm.h"
#include "screens/workshop/paint_pane.h"
#include "workshop_fixture.h"

namespace tarvik::testing {
namespace {

using Colour = std::array<double, 4>;

Colour SlotColour(Game& game, int slot) {
  const ExlCarColor& c = game.car_data.GetCarColor("scirocco")->colors[static_cast<std::size_t>(slot - 1)];
  return {c.R / 255, c.G / 255, c.B / 255, c.factor.value_or(1)};
}

class PaintTest : public WorkshopTest {
 protected:
  // The garage with the pane shown, as its paint button shows it.
  void OpenPaint() {
    if (!IsOpen("car_shop")) OpenGarage();
    ASSERT_TRUE(Tap("car_shop", "btn_paint_garage"));
    ASSERT_TRUE(PaneShown());
  }
  GaragePage& Garage() { return Script<GaragePage>("car_shop"); }
  bool PaneShown() { return IsOpen("car_shop") && Garage().PaintShown(); }
  PaintPane& Pane() { return *dynamic_cast<PaintPane*>(Garage().m_paint->Script()); }
  std::string Price() { return Text("car_shop", "st_price_paint1"); }
  std::string Currency() { return On("car_shop", "currency_type_icon1").Symbol(); }
  // A touch on a slider at a share of its width from its left edge.
  void Slide(std::string_view slider, double share) {
    platform::UiControl& s = On("car_shop", slider);
    const platform::Vec2 centre = s.ScreenPos();
    const double x = centre.x - s.ScreenSize().x / 2 + share * s.ScreenSize().x;
    platform().ui.TouchBegin(1, x, centre.y);
    platform().ui.TouchEnd(1, x, centre.y);
  }
  // The closing animation played out: the pane leaves the garage.
  void Settle() { Seconds(1); }
  std::array<double, 3> ShowroomColour() { return platform().showroom.Color().value_or(std::array<double, 3>{}); }
};

struct PriceCase {
  std::string name;
  int level;          // all parts: rank 1 at 1, 2 at 7, 3 at 14, 4 at 23
  int slot;
  bool bought;        // the slot's painting is bought already
  int vip;
  std::string price;  // shown and paid
  std::string currency;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PaintPrices : public PaintTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PaintPrices, EachSlotShowsAndChargesItsPriceAndTheBuyStoresIt) {
  const PriceCase& c = GetParam();
  CarRecord& car = Drive("scirocco", c.level, c.level, c.level);
  car.paint3 = c.bought;
  currency().m_vip = c.vip;
  currency().m_cash = 20000;
  currency().m_crystal = 100;
  OpenPaint();
  ASSERT_TRUE(Tap("car_shop", "btn_color" + std::to_string(c.slot)));
  EXPECT_EQ(Price(), c.price);
  EXPECT_EQ(Currency(), c.currency);
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  const double paid = std::stod(c.price);
  if (c.currency == "gold_dot") {
    EXPECT_EQ(currency().m_cash, 20000 - paid);
    EXPECT_EQ(currency().m_crystal, 100);
  } else {
    EXPECT_EQ(currency().m_crystal, 100 - paid);
    EXPECT_EQ(currency().m_cash, 20000);
  }
  const bool painting = c.level >= 23 && c.slot > 3;
  if (painting) {
    EXPECT_EQ(car.paint, c.slot - 3);
    EXPECT_TRUE(c.slot == 4 ? car.paint1 : c.slot == 5 ? car.paint2 : car.paint3);
  } else {
    EXPECT_EQ(car.paint, 0);
    EXPECT_EQ(car.color, SlotColour(game(), c.slot));
  }
  EXPECT_EQ(NoticeParams("color"), std::vector<std::string>{"scirocco"});
  EXPECT_TRUE(game().IsSaveAsked());
  Settle();
  EXPECT_FALSE(PaneShown());
  EXPECT_TRUE(Shown("car_shop", "pane_car_util"));
}

INSTANTIATE_TEST_SUITE_P(
    Workshop, PaintPrices,
    ::testing::Values(PriceCase{"rank_1_colour_vip_0", 1, 2, false, 0, "1000", "gold_dot"},
                      PriceCase{"rank_1_colour_vip_3", 1, 2, false, 3, "600", "gold_dot"},
                      PriceCase{"rank_2_colour_vip_0", 7, 5, false, 0, "2000", "gold_dot"},
                      PriceCase{"rank_2_colour_vip_3", 7, 5, false, 3, "1200", "gold_dot"},
                      PriceCase{"rank_3_colour_vip_0", 14, 6, false, 0, "5000", "gold_dot"},
                      PriceCase{"rank_3_colour_vip_2", 14, 6, false, 2, "4000", "gold_dot"},
                      PriceCase{"rank_3_colour_vip_3", 14, 6, false, 3, "3000", "gold_dot"},
                      PriceCase{"rank_4_colour_vip_0", 23, 1, false, 0, "10000", "gold_dot"},
                      PriceCase{"rank_4_colour_vip_3", 23, 3, false, 3, "6000", "gold_dot"},
                      PriceCase{"rank_4_colour_vip_5", 23, 3, false, 5, "0", "gold_dot"},
                      PriceCase{"rank_4_painting_vip_0", 23, 5, false, 0, "50", "sj_dot"},
                      PriceCase{"rank_4_painting_vip_3", 23, 5, false, 3, "30", "sj_dot"},
                      PriceCase{"rank_4_painting_bought_vip_0", 23, 6, true, 0, "0", "sj_dot"},
                      PriceCase{"rank_4_painting_bought_vip_3", 23, 6, true, 3, "0", "sj_dot"}),
    [](const ::testing::TestParamInfo<PriceCase>& p) { return p.param.name; });

TEST_F(PaintTest, AtRankFourTheLastThreeSlotsAreThePaintingsWithTheirLocks) {
  CarRecord& car = Drive("scirocco", 23, 23, 23);
  car.paint2 = true;
  OpenPaint();
  EXPECT_EQ(Image("car_shop", "st_color1"), "penqibai");
  EXPECT_EQ(Image("car_shop", "st_color4"), "paint1");
  EXPECT_EQ(Image("car_shop", "st_color6"), "paint3");
  EXPECT_EQ(On("car_shop", "st_color4").GetTint(), (platform::Tint{}));
  EXPECT_TRUE(Shown("car_shop", "win_unlock_paint1"));
  EXPECT_FALSE(Shown("car_shop", "win_unlock_paint2"));
  EXPECT_TRUE(Shown("car_shop", "win_unlock_paint3"));
  // A painting slot puts the painting on the painted body.
  ASSERT_TRUE(Tap("car_shop", "btn_color6"));
  EXPECT_EQ(platform().showroom.Body(), game().car_data.GetCarRow("scirocco")->paint_num);
  EXPECT_EQ(platform().showroom.Image(), "obj/scirocco/scirocco_tz03.jpg");
  // Below rank 4 all six are colours, tinted with them, and no lock shows.
  ASSERT_TRUE(Tap("car_shop", "btn_close_paint"));
  Settle();
  Drive("scirocco", 1, 1, 1);
  OpenPaint();
  const Colour third = SlotColour(game(), 3);
  EXPECT_EQ(On("car_shop", "st_color6").GetTint().r, SlotColour(game(), 6)[0]);
  EXPECT_EQ(On("car_shop", "st_color3").GetTint(), (platform::Tint{third[0], third[1], third[2], 1}));
  EXPECT_FALSE(Shown("car_shop", "win_unlock_paint1"));
}

TEST_F(PaintTest, APreviewIsUndoneWhenThePaneClosesWithoutABuy) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  const Colour stored = *car.color;
  OpenGarage();
  ASSERT_TRUE(Tap("car_shop", "btn_switch_right"));  // the garage shows r8, which is locked
  OpenPaint();
  EXPECT_FALSE(Shown("car_shop", "btn_select_color"));
  ASSERT_TRUE(Tap("car_shop", "btn_color4"));
  const ExlCarColor& blue = game().car_data.GetCarColor("r8")->colors[3];
  EXPECT_NEAR(ShowroomColour()[0], blue.R / 255 * *blue.factor, 1e-12);
  // A simulated click on the hidden buy button buys nothing for a car not owned.
  currency().m_cash = 5000;
  game().ui.PressButton("car_shop", "btn_select_color");
  EXPECT_EQ(currency().m_cash, 5000);
  EXPECT_EQ(Notices("color"), 0u);
  ASSERT_TRUE(Tap("car_shop", "btn_close_paint"));
  EXPECT_TRUE(PaneShown());  // during the closing animation
  Settle();
  EXPECT_FALSE(PaneShown());
  const Colour r8 = *Record("r8").color;
  EXPECT_NEAR(ShowroomColour()[0], r8[0] * r8[3], 1e-12);
  EXPECT_EQ(car.color, stored);
}

TEST_F(PaintTest, BuyingRightAfterOpeningCostsNothingAndStoresTheRecordsOwnLook) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  car.color = Colour{0.5, 0.25, 0.125, 1.2};
  currency().m_cash = 3000;
  OpenPaint();
  EXPECT_EQ(Price(), "0");
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  EXPECT_EQ(currency().m_cash, 3000);
  EXPECT_EQ(car.color, (Colour{0.5, 0.25, 0.125, 1.2}));
  EXPECT_EQ(Notices("color"), 1u);
  EXPECT_TRUE(game().IsSaveAsked());
}

TEST_F(PaintTest, SlidersSetTheChannelsFromAMinimumAndTheBrightnessKeepsThePrice) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  currency().m_cash = 3000;
  OpenPaint();
  ASSERT_TRUE(Tap("car_shop", "btn_color6"));  // white, factor 1
  Slide("slider_color1", 0);                   // red at its minimum
  Slide("slider_color2", 0.5);
  Slide("slider_color3", 1);
  EXPECT_EQ(Price(), "1000");
  Slide("slider_color4", 1);  // the brightest
  EXPECT_EQ(Price(), "1000");
  const auto shown = ShowroomColour();
  EXPECT_NEAR(shown[0], 0.05 * 1.5, 1e-12);
  EXPECT_NEAR(shown[1], std::floor(0.5 * 255) / 255 * 1.5, 1e-12);
  EXPECT_NEAR(shown[2], 1.5, 1e-12);
  Slide("slider_color4", 0);
  EXPECT_NEAR(ShowroomColour()[2], 0.5, 1e-12);
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  EXPECT_EQ(currency().m_cash, 2000);
  ASSERT_TRUE(car.color);
  EXPECT_NEAR((*car.color)[0], 0.05, 1e-12);
  EXPECT_NEAR((*car.color)[3], 0.5, 1e-12);
}

TEST_F(PaintTest, AColourMovedAfterAPaintingIsChargedAndStoredAsAColour) {
  // The design's case: rank 4, a plain colour stored; painting 2 chosen (50 crystals), then a
  // colour slider moved: the price became the colour's 10000 gold, and the buy stored painting 2
  // as bought and applied, paid for in gold.
  CarRecord& car = Drive("scirocco", 23, 23, 23);
  currency().m_cash = 20000;
  currency().m_crystal = 100;
  OpenPaint();
  ASSERT_TRUE(Tap("car_shop", "btn_color5"));
  EXPECT_EQ(Price(), "50");
  EXPECT_EQ(Currency(), "sj_dot");
  Slide("slider_color1", 0.25);
  EXPECT_EQ(Price(), "10000");
  EXPECT_EQ(Currency(), "gold_dot");
  // The preview shows the colour on the body of the car's rank.
  EXPECT_EQ(platform().showroom.Body(), static_cast<int>(*game().car_data.GetCarDataByName("scirocco", "objNum")));
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  EXPECT_EQ(currency().m_cash, 10000);
  EXPECT_EQ(currency().m_crystal, 100);
  EXPECT_EQ(car.paint, 0);
  EXPECT_FALSE(car.paint2);
  ASSERT_TRUE(car.color);
  EXPECT_NEAR((*car.color)[0], std::floor(0.25 * 255) / 255, 1e-12);
}

TEST_F(PaintTest, AColourMovedOverAStoredPaintingIsAColourToo) {
  CarRecord& car = Drive("scirocco", 23, 23, 23);
  car.paint = 1;
  car.paint1 = true;
  currency().m_cash = 20000;
  OpenPaint();
  Slide("slider_color2", 0.5);
  EXPECT_EQ(Price(), "10000");
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  EXPECT_EQ(car.paint, 0);
  EXPECT_TRUE(car.paint1);  // still bought
  EXPECT_EQ(currency().m_cash, 10000);
}

TEST_F(PaintTest, ShortOfTheBalanceTheStoreOpensAndThePreviewStays) {
  CarRecord& car = Drive("scirocco", 23, 23, 23);
  currency().m_crystal = 49;
  OpenPaint();
  ASSERT_TRUE(Tap("car_shop", "btn_color4"));
  ASSERT_TRUE(Tap("car_shop", "btn_select_color"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(currency().m_crystal, 49);
  EXPECT_FALSE(car.paint1);
  EXPECT_EQ(car.paint, 0);
  EXPECT_TRUE(PaneShown());
  EXPECT_EQ(platform().showroom.Image(), "obj/scirocco/scirocco_tz01.jpg");
}

TEST_F(PaintTest, ThePaintButtonTheTopBarsReturnAndTheBackKeyCloseThePane) {
  Drive("scirocco", 1, 1, 1);
  OpenPaint();
  Frame();
  EXPECT_FALSE(Shown("car_shop", "pane_car_util"));  // the garage hides its car actions
  // The garage's paint button asks the pane to close; pressed again while it closes, nothing.
  game().ui.PressButton("car_shop", "btn_paint_garage");
  EXPECT_TRUE(Pane().m_bClosing);
  game().ui.PressButton("car_shop", "btn_paint_garage");
  Settle();
  EXPECT_FALSE(PaneShown());
  // The top bar's return button closes the pane and stays in the garage.
  OpenPaint();
  ASSERT_TRUE(Tap("car_shop", "btn_return_bar"));
  Settle();
  EXPECT_FALSE(PaneShown());
  EXPECT_TRUE(IsOpen("car_shop"));
  // The back key too.
  OpenPaint();
  Back();
  Settle();
  EXPECT_FALSE(PaneShown());
  EXPECT_TRUE(IsOpen("car_shop"));
  // With the pane away the return button leaves the garage and the pane stays closed.
  ASSERT_TRUE(Tap("car_shop", "btn_return_bar"));
  EXPECT_FALSE(IsOpen("car_shop"));
  EXPECT_TRUE(Pane().m_bClosing);
}

TEST_F(PaintTest, TheConfirmationPaysOnceAndStoresTheColour) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  currency().m_crystal = 100;
  OpenPaint();
  auto& confirm = *dynamic_cast<PaintConfirm*>(On("car_shop", "paint_confirm").Script());
  confirm.SetPaintInfo(4, 20, &Garage());
  confirm.Open();
  EXPECT_EQ(Text("car_shop", "enter_1"), "20");
  EXPECT_EQ(On("car_shop", "pane_confirm_paint").CurrentAnimation(), "ani_pok");
  ASSERT_TRUE(Tap("car_shop", "btn_confirm_paint"));
  EXPECT_EQ(currency().m_crystal, 80);
  EXPECT_EQ(car.color, SlotColour(game(), 4));
  EXPECT_EQ(car.paint, 0);
  EXPECT_FALSE(Shown("car_shop", "paint_confirm"));
  // Mend: a second press and the purchase completion paid again; a set-up is paid once.
  game().ui.FindControl("car_shop", "btn_confirm_paint")->Notify("BN_CLICK", 0, 0);
  confirm.OnFinishIap();
  EXPECT_EQ(currency().m_crystal, 80);
  // Short of crystals it waits, and the completion pays then, once.
  currency().m_crystal = 5;
  confirm.SetPaintInfo(2, 20, nullptr);
  confirm.Open();
  ASSERT_TRUE(Tap("car_shop", "btn_confirm_paint"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  Close("iap_shop");
  EXPECT_EQ(currency().m_crystal, 5);
  currency().m_crystal = 25;
  confirm.OnFinishIap();
  confirm.OnFinishIap();
  EXPECT_EQ(currency().m_crystal, 5);
  EXPECT_EQ(car.color, SlotColour(game(), 2));
}

TEST_F(PaintTest, TheConfirmationsCloseHandsTheClickToTheGaragesReturn) {
  Drive("scirocco", 1, 1, 1);
  OpenPaint();
  auto& confirm = *dynamic_cast<PaintConfirm*>(On("car_shop", "paint_confirm").Script());
  confirm.SetPaintInfo(1, 20, nullptr);
  confirm.Open();
  // The back key closes the confirmation first, and the pane stays.
  Back();
  EXPECT_FALSE(Shown("car_shop", "paint_confirm"));
  EXPECT_TRUE(PaneShown());
  EXPECT_FALSE(Pane().m_bClosing);
  confirm.Open();
  platform::UiControl& close = *On("car_shop", "paint_confirm").Find("btn_close_paint");
  platform().ui.Tap(close);
  EXPECT_FALSE(Shown("car_shop", "paint_confirm"));
  EXPECT_TRUE(IsOpen("car_shop"));  // the garage's return does nothing while the pane is shown
  EXPECT_TRUE(PaneShown());
}

}  // namespace
}  // namespace tarvik::testing
