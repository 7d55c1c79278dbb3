// The evolution dialog through its buttons: what it shows, evolutions paid in cash and in
// crystals, short of kits and of either balance, the rank-4 painting, the car show on close, the
// ways to the upgrade dialog, the tutorial's first start and the developer keys.

#include <gtest/gtest.h>

#include "common/number_text.h"
#include "headless/av/recorders.h"
#include "screens/garage/garage_links.h"
#include "workshop_fixture.h"

namespace tarvik::testing {
namespace {

// The colours are packed as red, green, blue, alpha, with the alpha in the lowest byte. Read with
// the alpha first, 0xff0000ff would be an opaque blue.
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kGreen = 0x00ff00ff;

class EvolveTest : public WorkshopTest {
 protected:
  bool CarShowRuns() { return platform().entities.IsGraphRunning(garage_ui::GRAPH_CAR_SHOW); }
  // What one level of one part adds to the car's points. The car is fixed because every case here
  // drives the same one.
  double PointDif() { return game().car_data.GetCarRow("scirocco")->point_dif; }
};

TEST_F(EvolveTest, ShowsTheStatsNowAndAfterThePartsAgainstTheRanksLevelTheKitsAndThePrice) {
  // The last of the three levels is the nitro's. At 4 it is one short of the cap of 5 at rank 1,
  // which alone is enough to hold the evolution back.
  Drive("scirocco", 5, 5, 4);
  SetItems("evo_kit_b", 7);
  OpenEvolve();
  EXPECT_EQ(On("evolve", "win_carpic1").Symbol(), "auto_1");
  EXPECT_EQ(Text("evolve", "st_name_evolve"), "car_name_01");
  // The rank pictures count downwards, 5 minus the rank: rank 1 shows lvtext4, rank 2 lvtext3, and
  // rank 4, in a later case, lvtext1.
  EXPECT_EQ(On("evolve", "st_rank_origin").Symbol(), "lvtext4");
  EXPECT_EQ(On("evolve", "st_rank_new").Symbol(), "lvtext3");
  EXPECT_EQ(Text("evolve", "st_evolve_curvalue1"), "271.2");
  EXPECT_EQ(Text("evolve", "st_evolve_curvalue2"), "5.3");
  EXPECT_EQ(Text("evolve", "st_evolve_curvalue6"), "7%");
  // After the evolution every part stands at 7.
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue1"), "276.8");
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue2"), "5.2");
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue3"), "88.0");
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue4"), "171.6");
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue5"), "464.0");
  EXPECT_EQ(Text("evolve", "st_evolve_nextvalue6"), "12%");
  // Parts at the rank's level are green with their button greyed; the nitro below it is red.
  EXPECT_EQ(Text("evolve", "st_lv_engine_evolve"), "LV.5/LV.5");
  EXPECT_EQ(On("evolve", "st_lv_engine_evolve").FontTopColor(), kGreen);
  EXPECT_EQ(Text("evolve", "st_lv_nos_evolve"), "LV.4/LV.5");
  EXPECT_EQ(On("evolve", "st_lv_nos_evolve").FontTopColor(), kRed);
  EXPECT_FALSE(Enabled("evolve", "btn_upengine"));
  EXPECT_FALSE(Enabled("evolve", "btn_upunderpan"));
  EXPECT_TRUE(Enabled("evolve", "btn_upnos"));
  EXPECT_EQ(Text("evolve", "st_evolveitem"), "7/10");
  EXPECT_EQ(On("evolve", "evolveitemicon").Symbol(), "icon_evo_kit_b");
  EXPECT_EQ(Text("evolve", "st_price_evolve"), "250");
  // The icon tells which balance the price is taken from: gold here, sj_dot where the evolution
  // costs crystals.
  EXPECT_EQ(On("evolve", "win_gold_icon").Symbol(), "gold_dot");
  // Not evolvable: the warning, nothing paid.
  currency().m_cash = 1000;
  // Cash of 1000 more than covers the price of 250, so the refusal cannot come from the balance.
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_TRUE(Shown("evolve", "lable_warning_info"));
  // The kits are short as well, 7 of 10, yet the warning is the one for the parts and not
  // w_evolution_06, which the nine-kit case gets. The parts are therefore checked before the kits.
  EXPECT_EQ(Text("evolve", "lable_warning_info"), "w_evolution_02");
  EXPECT_EQ(On("evolve", "lable_warning_info").CurrentAnimation(), "ani_blink");
  EXPECT_EQ(currency().m_cash, 1000);
  EXPECT_EQ(Items("evo_kit_b"), 7);
}

TEST_F(EvolveTest, APaidEvolutionRaisesEveryPartByTwoAndEndsWithTheCarShow) {
  // The design's case: rank 1 at 5/5/5, exactly ten kits and 250 gold.
  CarRecord& car = Drive("scirocco", 5, 5, 5);
  // Some engine experience is put in so that its reset to 0 by the evolution can be seen.
  car.exp_engine = 40;
  // Taken as a copy, because the record is held by reference and changes under the case when the
  // evolution is paid.
  const double point = *car.point;
  SetItems("evo_kit_b", 10);
  currency().m_cash = 250;
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_EQ(Items("evo_kit_b"), 0);
  EXPECT_EQ(currency().m_cash, 0);
  EXPECT_EQ(car.lv_engine, 7);
  EXPECT_EQ(car.lv_body, 7);
  EXPECT_EQ(car.lv_nos, 7);
  EXPECT_EQ(car.exp_engine, 0);
  // Three parts gain two levels each, so the points grow by 6 times the value of one level. The
  // tolerance allows for rounding in the floating-point sum.
  EXPECT_NEAR(*car.point, point + 6 * PointDif(), 1e-12);
  // The notice's parameter joins the car with the rank it has reached, not the one it left.
  EXPECT_EQ(NoticeParams("evovle"), std::vector<std::string>{"scirocco_2"});
  EXPECT_EQ(Evolve().m_evolvetype, "TASK_EVOLVE_B");
  EXPECT_EQ(platform().showroom.Body(), 1);  // the body of rank 2
  // A paid evolution closes the dialog by itself, without a tap on its close button, and the car
  // show starts from there.
  EXPECT_FALSE(IsOpen("evolve"));
  EXPECT_TRUE(CarShowRuns());
  EXPECT_TRUE(game().IsSaveAsked());
  // The garage shows the new levels.
  EXPECT_EQ(Text("car_shop", "st_lv_engine"), "lv.7");
}

// One row for each evolution paid in crystals. The name becomes part of the test's own name, so it
// must be unique and hold only letters, digits and underscores.
struct EvolutionCase {
  std::string name;
  int level;             // all three parts
  std::string_view kit;
  double crystals;       // what the rank's evolution costs
  int rankAfter;
  std::string_view task;
};

// Without this, gtest would print a failing parameter as raw bytes.
void PrintTo(const EvolutionCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CrystalEvolution : public EvolveTest, public ::testing::WithParamInterface<EvolutionCase> {};

TEST_P(CrystalEvolution, IsPaidInCrystalsAndShortOfThemOpensTheStoreKeepingTheKits) {
  const EvolutionCase& c = GetParam();
  CarRecord& car = Drive("scirocco", c.level, c.level, c.level);
  SetItems(c.kit, 10);
  // Plenty of cash, so that a price taken from the wrong balance would show: the same 100000 must
  // still be there after the evolution.
  currency().m_cash = 100000;
  // One crystal below the price, 2 for a price of 3 and 29 for 30, tests the limit from below; the
  // exact price is tried afterwards.
  currency().m_crystal = c.crystals - 1;
  OpenEvolve();
  EXPECT_EQ(On("evolve", "win_gold_icon").Symbol(), "sj_dot");
  EXPECT_EQ(Text("evolve", "st_price_evolve"), NumberText(c.crystals));
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  // The dialog stays open under the store, so after the balance is topped up the same button can
  // be tapped again. The untouched kits show that the balance is checked before they are taken.
  EXPECT_TRUE(IsOpen("evolve"));
  EXPECT_EQ(Items(c.kit), 10);
  EXPECT_EQ(car.lv_engine, c.level);
  Close("iap_shop");
  currency().m_crystal = c.crystals;
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_EQ(currency().m_crystal, 0);
  EXPECT_EQ(currency().m_cash, 100000);
  EXPECT_EQ(Items(c.kit), 0);
  EXPECT_EQ(car.lv_engine, c.level + 2);
  EXPECT_EQ(game().car_data.GetCarRank("scirocco"), c.rankAfter);
  EXPECT_EQ(Evolve().m_evolvetype, c.task);
  EXPECT_TRUE(CarShowRuns());
}

// 12 and 21 are the caps of ranks 2 and 3, the levels from which an evolution is allowed. Two more
// levels on each part give 14 and 23.
INSTANTIATE_TEST_SUITE_P(Workshop, CrystalEvolution,
                         ::testing::Values(EvolutionCase{"rank_2_for_3", 12, "evo_kit_a", 3, 3, "TASK_EVOLVE_A"},
                                           EvolutionCase{"rank_3_for_30", 21, "evo_kit_s", 30, 4, "TASK_EVOLVE_S"}),
                         [](const ::testing::TestParamInfo<EvolutionCase>& p) { return p.param.name; });

TEST_F(EvolveTest, ReachingRankFourGivesTheFirstPaintingAndShowsIt) {
  CarRecord& car = Drive("scirocco", 21, 21, 21);
  SetItems("evo_kit_s", 10);
  currency().m_crystal = 30;
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  // Two fields change: the number of the painting the car wears, and the flag that it has the
  // first one.
  EXPECT_EQ(car.paint, 1);
  EXPECT_TRUE(car.paint1);
  const ExlCarRow* row = game().car_data.GetCarRow("scirocco");
  // The body comes from the car's own row here, so the expected value is read from there and not
  // written out as a number.
  EXPECT_EQ(platform().showroom.Body(), row->paint_num);
  EXPECT_EQ(platform().showroom.Image(), "obj/scirocco/scirocco_tz01.jpg");
}

TEST_F(EvolveTest, NineKitsWarnAndChargeNothing) {
  CarRecord& car = Drive("scirocco", 5, 5, 5);
  // Only the kits are missing: the parts stand at the cap and the cash set below covers the price,
  // so the warning can have no other cause.
  SetItems("evo_kit_b", 9);
  currency().m_cash = 1000;
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_EQ(Text("evolve", "lable_warning_info"), "w_evolution_06");
  EXPECT_TRUE(Logged("Evolve item count not enough!"));
  EXPECT_EQ(currency().m_cash, 1000);
  EXPECT_EQ(Items("evo_kit_b"), 9);
  EXPECT_EQ(car.lv_engine, 5);
  EXPECT_TRUE(IsOpen("evolve"));
}

TEST_F(EvolveTest, ShortOfCashOpensTheStoresGoldTab) {
  CarRecord& car = Drive("scirocco", 5, 5, 5);
  SetItems("evo_kit_b", 10);
  // One below the price of 250. Together with the case that pays with exactly 250, this fixes the
  // limit: a balance equal to the price is enough.
  currency().m_cash = 249;
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(Items("evo_kit_b"), 10);
  EXPECT_EQ(currency().m_cash, 249);
  EXPECT_EQ(car.lv_engine, 5);
}

TEST_F(EvolveTest, AtRankFourThereIsNoNextRank) {
  // 23 is where the last evolution leaves each part, 21 plus 2, so the car stands at the start of
  // rank 4.
  Drive("scirocco", 23, 23, 23);
  // The garage greys its evolve button at rank 4; the upgrade dialog's way to evolution remains.
  OpenGarage();
  EXPECT_FALSE(Enabled("car_shop", "btn_car_evolve"));
  OpenDialog("evolve");
  EXPECT_FALSE(Enabled("evolve", "btn_evolve"));
  // All six values of the next rank are replaced by the same text, so no number is left that would
  // promise a further gain.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Text("evolve", "st_evolve_nextvalue" + std::to_string(i)), "w_evolution_07");
  for (std::string_view hidden : {"st_rank_new", "win_evolveitem", "win_gold_icon", "st_lv_engine_evolve", "win_arrow"}) {
    EXPECT_FALSE(Shown("evolve", hidden)) << hidden;
  }
  EXPECT_EQ(On("evolve", "st_rank_origin").Symbol(), "lvtext1");
}

TEST_F(EvolveTest, ClosingWithoutAnEvolutionNeverStartsTheCarShow) {
  Drive("scirocco", 5, 5, 5);
  SetItems("evo_kit_b", 20);
  currency().m_cash = 1000;
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_close_evolve"));
  EXPECT_FALSE(CarShowRuns());
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_evolve"));
  ASSERT_TRUE(CarShowRuns());
  // Long enough for the show to end by itself. The check after it makes sure that a show found
  // running at the end of the case would be a new one, not this one.
  Seconds(25);  // the show ends
  ASSERT_FALSE(CarShowRuns());
  // The evolution just made must not be remembered: opening the dialog once more and leaving it
  // with the back key may not start a second show.
  OpenEvolve();
  Back();
  EXPECT_FALSE(IsOpen("evolve"));
  EXPECT_FALSE(CarShowRuns());
}

TEST_F(EvolveTest, APartButtonOpensItsUpgradeAndTheUpgradeRefreshesTheDialog) {
  CarRecord& car = Drive("scirocco", 5, 5, 4);
  // A single kit of this kind is enough to lift the nitro from 4 to 5.
  SetItems("nos_kit_3", 1);
  OpenEvolve();
  ASSERT_TRUE(Tap("evolve", "btn_upnos"));
  ASSERT_TRUE(IsOpen("item_upgrade"));
  EXPECT_EQ(Upgrade().m_type, Upgrade::kNos);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_nos, 5);
  // The evolution dialog was never closed or opened again, so the new level can appear only if the
  // upgrade refreshed the page beneath it.
  EXPECT_EQ(Text("evolve", "st_lv_nos_evolve"), "LV.5/LV.5");
  EXPECT_EQ(On("evolve", "st_lv_nos_evolve").FontTopColor(), kGreen);
  // Counted up to the cap, the upgrade button leads back to this dialog.
  FinishCountUp();
  // The same button now does something else: with the part at the cap it upgrades nothing and
  // closes its dialog.
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_FALSE(IsOpen("item_upgrade"));
  EXPECT_EQ(game().ui.m_uiMgr->TopPage(), platform().ui.GetPage("evolve"));
}

TEST_F(EvolveTest, EachPartButtonOpensTheUpgradeOfItsPart) {
  // Level 1 is below the cap for each part. At the cap the part buttons would be greyed and the
  // taps would fail.
  Drive("scirocco", 1, 1, 1);
  for (const auto& [button, part] : std::vector<std::pair<std::string_view, int>>{
           {"btn_upengine", Upgrade::kEngine}, {"btn_upunderpan", Upgrade::kBody}, {"btn_upnos", Upgrade::kNos}}) {
    OpenEvolve();
    ASSERT_TRUE(Tap("evolve", button)) << button;
    EXPECT_TRUE(IsOpen("item_upgrade")) << button;
    EXPECT_EQ(Upgrade().m_type, part) << button;
    // Both dialogs are closed in every round, so that the next one opens the evolution dialog
    // afresh.
    ASSERT_TRUE(Tap("item_upgrade", "btn_close_upgrade"));
    ASSERT_TRUE(Tap("evolve", "btn_close_evolve"));
  }
}

TEST_F(EvolveTest, TheFirstOpeningEverStartsTheEvolutionTutorial) {
  // An empty graph takes the tutorial's path: its start is logged as usual, but it has no node
  // that could grey the page, so the tap on the close button goes through.
  platform().entities.graphs.AddFile(std::string(EvolvePage::GRAPH_TUTORIAL_EVOLVE), "<graph/>");
  game().record_account.m_bTagEvolveGuide = false;
  Drive("scirocco", 5, 5, 5);
  OpenEvolve();
  EXPECT_TRUE(game().record_account.m_bTagEvolveGuide);
  EXPECT_TRUE(Logged("graph: start graph/tutorial_evolve.xml"));
  ASSERT_TRUE(Tap("evolve", "btn_close_evolve"));
  // The line of the first start stays in the log, so only the lines added from here on are
  // searched for a second one.
  const std::size_t before = platform().log.Lines().size();
  OpenEvolve();
  for (std::size_t i = before; i < platform().log.Lines().size(); ++i) {
    EXPECT_EQ(platform().log.Lines()[i].find("tutorial_evolve"), std::string::npos);
  }
}

TEST_F(EvolveTest, TheDeveloperKeysActOnlyWithDeveloperKeysOn) {
  CarRecord& car = Drive("scirocco", 5, 5, 5);
  const double point = *car.point;
  OpenEvolve();
  // Mend: without developer keys they change nothing.
  for (int key : {83, 65, 66, 32}) Key(key);
  EXPECT_EQ(car.lv_engine, 5);
  EXPECT_EQ(Items("evo_kit_s"), 0);
  game().options.developer_keys = true;
  // Each key sets the levels as if its rank's evolution had started from the cap: 5 plus 2 gives
  // 7, 12 plus 2 gives 14 and 21 plus 2 gives 23. The levels need not stand at the cap: the second
  // key finds them at 7 and still reaches 14.
  Key(66);
  EXPECT_EQ(car.lv_engine, 7);
  Key(65);
  EXPECT_EQ(car.lv_body, 14);
  Key(83);
  EXPECT_EQ(car.lv_nos, 23);
  EXPECT_EQ(car.paint, 1);
  EXPECT_EQ(Evolve().m_evolvetype, "TASK_EVOLVE_S");
  EXPECT_EQ(*car.point, point);  // the keys pay nothing and leave the bonus
  Key(32);
  for (std::string_view kit : {"evo_kit_s", "evo_kit_a", "evo_kit_b"}) EXPECT_EQ(Items(kit), 100) << kit;
}

}  // namespace
}  // namespace tarvik::testing
