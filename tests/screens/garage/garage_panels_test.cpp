// What the garage shows of a car: the owned, trial and locked panels with their prices at each
// VIP level, the stats, bars, part levels, grade and rank, the ability, the upgrade-ready marks
// and the evolve flag, the rank preview, and the car turned by dragging.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/record_item.h"
#include "data/item_data.h"
#include "garage_fixture.h"
#include "headless/av/recorders.h"
#include "ui/controls/buttons.h"

namespace tarvik {
namespace {

using testing::GarageTest;

// Shows `car` by tapping the browse button until it comes.
void BrowseTo(GarageTest& g, std::string_view car) {
  // Ten taps are the limit, so a car that never comes up ends in the failed assertion below
  // instead of an endless loop. That assertion leaves only this helper, and the calling test goes
  // on.
  for (int i = 0; i < 10 && g.garage().m_car_index != g.Index(car); ++i) g.Tap("btn_switch_right");
  ASSERT_EQ(g.garage().m_car_index, g.Index(car));
}

// One locked car seen at one VIP level, with what the unlock panel must then show. The cases
// expect symbol 1 where the VIP price group is shown and 2 where the assembly price is.
struct LockedCase {
  std::string car;
  int vip;
  std::string price;
  std::string dot;         // the currency image
  std::string offer;       // "st_unlock_text"
  bool vipGroup;           // "win_curvip_price" shown
  int symbol;
};

// GoogleTest finds this overload by argument lookup and names the failing case with it, for
// example "gtr at VIP 2", instead of dumping the bytes of the struct.
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.car << " at VIP " << c.vip; }

class LockedPanel : public GarageTest, public ::testing::WithParamInterface<LockedCase> {};

// The scirocco cases show the discount: 1000 at VIP 0 becomes 950 at VIP 1, which is 5% less. The
// two assembly cases expect the VIP group hidden.
TEST_P(LockedPanel, ShowsThePriceThatTheUnlockButtonCharges) {
  const LockedCase& c = GetParam();
  // Set before the garage opens, so that the panel is filled with this level's price.
  currency().m_vip = c.vip;
  OpenGarage(0);
  BrowseTo(*this, c.car);
  EXPECT_TRUE(Shown("pane_unlock"));
  EXPECT_TRUE(Shown("win_car_lock"));
  EXPECT_EQ(Shop("win_car_lock").CurrentAnimation(), "ani_carlock");
  EXPECT_FALSE(Shown("pane_evolve"));
  EXPECT_FALSE(Shown("pane_upgrade"));
  EXPECT_FALSE(Shown("st_trial_driving"));
  EXPECT_EQ(Shop("st_price_car").Text(), c.price);
  EXPECT_EQ(Shop("st_price_dot").Symbol(), c.dot);
  EXPECT_EQ(Shop("st_unlock_text").Text(), c.offer);
  EXPECT_EQ(Shown("win_curvip_price"), c.vipGroup);
  // Checked in every case, also where the group around the VIP price is hidden: koenigsegg at VIP
  // 4 still expects "vipn4".
  EXPECT_EQ(Shop("st_vip_lv").Symbol(), "vipn" + std::to_string(c.vip));
  EXPECT_EQ(garage().m_symbol, c.symbol);
  EXPECT_EQ(Violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, LockedPanel,
    ::testing::Values(LockedCase{"scirocco", 0, "1000", "gold_dot", "w_energy_06", true, 1},
                      LockedCase{"scirocco", 1, "950", "gold_dot", "w_energy_06", true, 1},
                      LockedCase{"gtr", 2, "45000", "gold_dot", "w_energy_06", true, 1},
                      LockedCase{"r8", 0, "50", "sj_dot", "w_energy_06", true, 1},
                      LockedCase{"lamborghini", 3, "595", "sj_dot", "w_energy_06", true, 1},
                      LockedCase{"pagani", 5, "1500", "sj_dot", "w_energy_06", true, 1},
                      // The assembly price is charged in full, so it is shown in full.
                      LockedCase{"bmw_m6", 0, "100000", "gold_dot", "hec", false, 2},
                      LockedCase{"koenigsegg", 4, "300000", "gold_dot", "hec", false, 2}),
    [](const ::testing::TestParamInfo<LockedCase>& p) { return p.param.car + "_vip" + std::to_string(p.param.vip); });

using OwnedPanel = GarageTest;

// Sets no tutorial step itself, so it relies on the one the fixture leaves. The next test lowers
// the step to get the opposite result.
TEST_F(OwnedPanel, ShowsEvolveAndUpgradeOnceTheUpgradeStepIsDone) {
  Own("scirocco");
  OpenGarage(0);
  BrowseTo(*this, "scirocco");
  EXPECT_TRUE(Shown("pane_evolve"));
  EXPECT_TRUE(Shown("pane_upgrade"));
  EXPECT_FALSE(Shown("pane_unlock"));
  EXPECT_FALSE(Shown("win_car_lock"));
  EXPECT_FALSE(Shown("st_trial_driving"));
  EXPECT_TRUE(Shop("btn_car_evolve").IsInputEnabled());
  // An owned car that is shown becomes the current car.
  EXPECT_EQ(cars().GetCarIndex(), Index("scirocco"));
}

// The two controls react differently: the upgrade pane disappears, while the evolve pane stays and
// only its button stops taking input. The step is written before opening because the panels are
// read right after browsing.
TEST_F(OwnedPanel, BeforeTheUpgradeStepTheUpgradePanelIsHiddenAndEvolveIsGreyed) {
  game().record_account.m_tutorial_step = 4;  // the upgrade step is the current one
  Own("scirocco");
  OpenGarage(0);
  BrowseTo(*this, "scirocco");
  EXPECT_TRUE(Shown("pane_evolve"));
  EXPECT_FALSE(Shown("pane_upgrade"));
  EXPECT_FALSE(Shop("btn_car_evolve").IsInputEnabled());
}

// Here the car's rank alone greys the button, as the tutorial step is left as the fixture set it.
TEST_F(OwnedPanel, EvolveIsGreyedForARankFourCar) {
  Own("pagani");  // starts at rank 4
  OpenGarage(0);
  BrowseTo(*this, "pagani");
  EXPECT_FALSE(Shop("btn_car_evolve").IsInputEnabled());
}

using TrialPanel = GarageTest;

// Mode 1 is the career visit. There is no browsing here: the garage has to open on the trial car
// by itself, although scirocco was made current just before. Unlike an owned car, a trial car that
// is shown must not become the current one.
TEST_F(TrialPanel, ACareerVisitShowsTheTrialCarWithoutBuyUpgradeOrEvolve) {
  cars().SetTrialCarByName("porsche911");
  cars().SetCarIndex(Index("scirocco"));
  OpenGarage(1);
  EXPECT_EQ(garage().m_car_index, Index("porsche911"));
  EXPECT_EQ(cars().GetCarIndex(), Index("scirocco"));  // the current car is not changed
  EXPECT_TRUE(Shown("st_trial_driving"));
  EXPECT_FALSE(Shown("pane_unlock"));
  EXPECT_FALSE(Shown("pane_evolve"));
  EXPECT_FALSE(Shown("pane_upgrade"));
  EXPECT_FALSE(Shown("win_car_lock"));
}

// The same trial car in mode 0 has to be browsed to and is treated like any car not owned, with
// the unlock pane and its price.
TEST_F(TrialPanel, AVisitOutsideTheCareerShowsTheTrialCarLocked) {
  cars().SetTrialCarByName("porsche911");
  OpenGarage(0);
  BrowseTo(*this, "porsche911");
  EXPECT_FALSE(Shown("st_trial_driving"));
  EXPECT_TRUE(Shown("pane_unlock"));
  EXPECT_EQ(Shop("st_price_car").Text(), "100");
}

using CarInfo = GarageTest;

TEST_F(CarInfo, ShowsTheStatsBarsGradeRankAndLevelsOfTheCar) {
  Own("scirocco");
  OpenGarage(0);
  BrowseTo(*this, "scirocco");
  // At level 1: speed 260, nitro 75, acceleration 5.6, strength 380, control 150; grade 995.
  const std::vector<std::string> values{"260", "75", "5.6", "380", "150"};
  // The controls count from 1 and the vector from 0, so values[0] is compared with "car_value1"
  // and values[4] with "car_value5".
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shop("car_value" + std::to_string(i + 1)).Text(), values[i]) << i;
  // A bar is an animation held at the stat's share of its range. Speed starts from zero: 260 of
  // 460 gives about 0.565.
  EXPECT_NEAR(Shop("mask_1").AnimationTime(), 260.0 / 460, 1e-9);
  // Acceleration runs the other way, since fewer seconds are better: 6 is an empty bar and 0.5 a
  // full one. For 5.6 that is -0.4 / -5.5, about 0.073.
  EXPECT_NEAR(Shop("mask_3").AnimationTime(), (5.6 - 6) / (0.5 - 6), 1e-9);
  EXPECT_EQ(Shop("mask_1").CurrentAnimation(), "ani_line");
  EXPECT_EQ(Shop("car_power").Text(), "995");
  // The number in the symbol is not the rank: the next test expects "lvtext1" for a car at rank 4.
  EXPECT_EQ(Shop("car_class").Symbol(), "lvtext4");
  EXPECT_EQ(Shop("st_rate_point").Text(), "0%");
  EXPECT_EQ(Shop("car_name").Text(), "car_name_01");
  EXPECT_TRUE(Shop("car_name").IsTextKey());
  EXPECT_EQ(Shop("st_lv_engine").Text(), "lv.1");
  EXPECT_FALSE(Shown("title_special"));  // scirocco has no ability
}

TEST_F(CarInfo, APartAtItsTopLevelShowsTheTopMarkAndACarWithAnAbilityShowsIt) {
  Own("gtr");
  // The record is dereferenced unchecked, so the car is owned first. The level is then written
  // straight into it before the garage opens and reads it.
  CarRecord& gtr = *game().record_car.GetRecordByName("gtr");
  gtr.lv_engine = 32;
  OpenGarage(0);
  BrowseTo(*this, "gtr");
  // At the top level the label swaps its text for an image, so the text must be empty as well. The
  // chassis, whose level the test leaves alone, still shows its number.
  EXPECT_EQ(Shop("st_lv_engine").Text(), "");
  EXPECT_EQ(Shop("st_lv_engine").Symbol(), "w_upgrade_07");
  EXPECT_EQ(Shop("st_lv_chassis").Text(), "lv.7");
  EXPECT_TRUE(Shown("title_special"));
  EXPECT_EQ(Shop("car_special_1").Symbol(), "car_special_hardBody");
  EXPECT_EQ(Shop("car_class").Symbol(), "lvtext1");  // engine level 32: rank 4
}

// Starts each test with no items of types 1 to 4, so that a mark can come only from what the test
// adds. Scirocco is owned and current, which lets the tests open the garage on it without
// browsing.
class Marks : public GarageTest {
 protected:
  void SetUp() override {
    for (const ExlItemRow& row : exl_item_data) {
      // The count is read first because exactly that many are taken away again; rows with none are
      // skipped.
      const int n = game().item_data.GetItemCount(row.name);
      if (row.type >= 1 && row.type <= 4 && n > 0) game().item_data.SubItemCount(row.name, n);
    }
    Own("scirocco");
    cars().SetCarIndex(Index("scirocco"));
  }
  // Part 1 is the engine, 2 the body and 3 the nitro.
  bool Mark(int part) { return Shown("ani_needupgrade" + std::to_string(part)); }
};

TEST_F(Marks, APartIsReadyWhenTheBagCoversWhatItsNextLevelStillNeeds) {
  // Engine 1 to 2 needs 150: one tier-1 engine part covers it; the nitro (80) is not covered.
  game().item_data.AddItemCount("eg_eg_1", 1);
  OpenGarage(0);
  EXPECT_TRUE(Mark(1));
  EXPECT_EQ(Shop("ani_needupgrade1").CurrentAnimation(), "ani_adddot");
  // An engine part counts for the engine alone. If it counted everywhere, the nitro would be
  // marked too, as it needs only 80.
  EXPECT_FALSE(Mark(2));
  EXPECT_FALSE(Mark(3));
}

TEST_F(Marks, UniversalPartsCountForEveryPartAndGatheredExperienceIsCounted) {
  game().item_data.AddItemCount("oil_1", 1);  // 120
  game().record_car.GetRecordByName("scirocco")->exp_engine = 40;  // needs 110 more
  OpenGarage(0);
  // The 120 is held against each part separately and is not shared out: the engine (150 - 40 =
  // 110) and the nitro (80) are both marked, though together they would need 190.
  EXPECT_TRUE(Mark(1));
  EXPECT_FALSE(Mark(2));  // the body needs 150
  EXPECT_TRUE(Mark(3));   // nitro needs 80
  EXPECT_EQ(garage().m_GeneralExp, 120);
}

// The bag is filled with 50 of each item so that a shortage cannot be the reason for a missing
// mark; the level 5 of all three parts is.
TEST_F(Marks, ALevelThatWaitsForAnEvolutionShowsNoMarkHoweverFullTheBag) {
  CarRecord& r = *game().record_car.GetRecordByName("scirocco");
  r.lv_engine = r.lv_body = r.lv_nos = 5;
  game().item_data.AddItemCount("eg_eg_4", 50);
  game().item_data.AddItemCount("oil_4", 50);
  OpenGarage(0);
  EXPECT_FALSE(Mark(1));
  EXPECT_FALSE(Mark(2));
  EXPECT_FALSE(Mark(3));
  // 5/5/5 stands at an evolve level: the evolve flag shows.
  EXPECT_TRUE(Shown("ani_evove_flag"));
  EXPECT_EQ(Shop("ani_evove_flag").CurrentAnimation(), "ani_flag");
}

using RankPreview = GarageTest;

TEST_F(RankPreview, ShowsTheRanksFromTheCarsFirstAndBackEndsOnlyThePreview) {
  Own("porsche911");  // starts at rank 2
  OpenGarage(0);
  BrowseTo(*this, "porsche911");
  Tap("btn_preview");
  EXPECT_TRUE(garage().m_IsPreview);
  EXPECT_TRUE(Shown("preview_win"));
  // Controls that would change the car or leave for another one are hidden while the preview runs.
  for (const char* hidden : {"pane_evolve", "pane_upgrade", "btn_paint_garage", "btn_switch_left", "btn_switch_right",
                             "carinfbox", "win_continue_pain"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  // The car starts at rank 2, so the button for rank 1, already behind it, is not offered.
  EXPECT_FALSE(Shown("btn_preview_1"));
  EXPECT_TRUE(Shown("btn_preview_2"));
  EXPECT_TRUE(Shown("btn_preview_4"));
  auto& showroom = platform().showroom;
  Tap("btn_preview_3");
  EXPECT_EQ(showroom.Body(), 1);  // position 3 of {0, 0, 1, 2}
  Tap("btn_preview_4");
  // Position 4 does not follow the list, which ends in 2: it takes body 4 with a painting, as the
  // rank-four car in the showroom test below does. The record's paint is 0, yet the first painting
  // is shown.
  EXPECT_EQ(showroom.Body(), 4);
  EXPECT_EQ(showroom.Image(), "obj/911/911_s_tz01.jpg");
  // The preview changes only the model.
  EXPECT_EQ(game().record_car.GetRecordByName("porsche911")->paint, 0);
  // The first back press is used up by the preview. The page stays open and must restore both the
  // hidden controls and the model of the car's real rank.
  Key(27);
  EXPECT_TRUE(IsOpen("car_shop"));
  EXPECT_FALSE(garage().m_IsPreview);
  EXPECT_FALSE(Shown("preview_win"));
  EXPECT_TRUE(Shown("pane_evolve"));
  EXPECT_TRUE(Shown("btn_switch_left"));
  EXPECT_EQ(showroom.Body(), 0);  // rank 2: position 2 of {0, 0, 1, 2}
}

using Showroom = GarageTest;

// Paint 2 in the record selects the image ending in "tz02". It is set before the garage opens, so
// the first display of the car already uses it.
TEST_F(Showroom, ShowsTheCarsModelColourAndPaintingAtRankFour) {
  Own("koenigsegg");
  CarRecord& k = *game().record_car.GetRecordByName("koenigsegg");
  k.paint = 2;
  OpenGarage(0);
  BrowseTo(*this, "koenigsegg");
  auto& showroom = platform().showroom;
  EXPECT_EQ(showroom.Model(), cars().GetCarRow("koenigsegg")->file_show);
  EXPECT_EQ(showroom.Body(), 4);
  EXPECT_EQ(showroom.Image(), "obj/koenigsegg/koenigsegg_tz02.jpg");
  EXPECT_DOUBLE_EQ(showroom.Height(), 0.12);
  // Stops the test if no colour was set, since the next check dereferences it. The expected red is
  // 19 / 255 = 0.0745, times 1.5, about 0.112.
  ASSERT_TRUE(showroom.Color().has_value());
  // Colour 1 {19, 145, 190} at brightness 1.5.
  EXPECT_NEAR((*showroom.Color())[0], 19.0 / 255 * 1.5, 1e-9);
  EXPECT_TRUE(showroom.Visible());
}

TEST_F(Showroom, ADragTurnsAndTiltsTheCarByItsShareOfThePage) {
  OpenGarage(0);
  auto& ui = platform().ui;
  auto& showroom = platform().showroom;
  // Distances are taken from the page's size, so the expected shares hold at any resolution.
  const platform::Vec2 size = game().ui.GetPage("car_shop")->ScreenSize();
  // Over the showroom, where no control is.
  const double x = size.x * 0.6;
  const double y = size.y * 0.5;
  ui.TouchBegin(3, x, y);
  // A quarter of the width to the left gives a turn of +0.25, and a tenth of the height towards y
  // = 0 gives a tilt of +0.1.
  ui.TouchMove(3, x - size.x / 4, y - size.y / 10);
  // Finger 4 goes down while finger 3 still drags, then crosses 0.6 of the width and half the
  // height. Counted in, it would throw both totals far off.
  ui.TouchBegin(4, x, y);  // a second finger is ignored
  ui.TouchMove(4, 0, 0);
  // Lifts at the point of the last move, so the release adds nothing to the totals and only ends
  // the capture.
  ui.TouchEnd(3, x - size.x / 4, y - size.y / 10);
  EXPECT_NEAR(showroom.TurnTotal(), 0.25, 1e-9);
  EXPECT_NEAR(showroom.PitchTotal(), 0.1, 1e-9);
  EXPECT_FALSE(garage().m_bSetCapture);
}

TEST_F(Showroom, ThePaintPaneHidesTheCarActionsAndBackLeavesThePaneToItsOwnClose) {
  Own("scirocco");
  OpenGarage(0);
  BrowseTo(*this, "scirocco");
  Tap("btn_paint_garage");
  EXPECT_TRUE(Shown("paint_page"));
  // The car actions follow the paint pane in the frame update and not in the tap, so a frame has
  // to run before the check, both here and after the pane is hidden again.
  Frame();
  EXPECT_FALSE(Shown("pane_car_util"));
  Key(27);  // the pane is shown: back does nothing here
  EXPECT_TRUE(IsOpen("car_shop"));
  // Hides the pane directly in place of its own close, because the back key has just been shown to
  // leave it open.
  game().ui.GetPage("car_shop")->Find("paint_page")->SetVisible(false);
  Frame();
  EXPECT_TRUE(Shown("pane_car_util"));
}

}  // namespace
}  // namespace tarvik
