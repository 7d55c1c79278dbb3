// The part upgrade dialog through its buttons: upgrades of each part from several levels with
// the automatic and a chosen selection, the preview, the price, the count-up, the cap of the
// car's rank and the way to evolution, the back-key modes, and the mends of the slots.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "core/price_data.h"
#include "core/records/record_task.h"
#include "workshop_fixture.h"

namespace tarvik::testing {
namespace {

using Items = std::vector<std::pair<std::string_view, int>>;

// Puts the pairs into the slots in list order and leaves the remaining slots value-initialised, as
// the dialog's slots are expected to be when nothing stands in them. The list must not be longer
// than Slots.
workshop::Slots SlotsOf(const Items& items) {
  workshop::Slots slots{};
  for (std::size_t i = 0; i < items.size(); ++i) slots[i] = {items[i].first, items[i].second};
  return slots;
}

// Writes every slot, the empty ones too, so that a leftover item or count in a later slot fails
// the comparison. As text, both sides of a failed EXPECT_EQ can be read in the log.
std::string Describe(const workshop::Slots& slots) {
  std::string out;
  for (const workshop::Slot& s : slots) out += std::string(s.item) + "x" + std::to_string(s.count) + " ";
  return out;
}

// One row of the table below: the state before the press, what the automatic selection must choose
// from it, and the state after the upgrade.
struct AutoCase {
  std::string name;
  int part;
  int level;         // all three parts stand here
  double exp;        // gathered by the upgraded part
  Items bag;
  Items picked;      // what the automatic selection puts in the slots
  // Both shown on the dialog and taken from the cash. It follows from all the experience fed,
  // including what goes beyond the need.
  double price;
  int levelAfter;
  // What is left towards the next level once the needs of the gained levels are taken off.
  double expAfter;
  // Only the items listed here are checked after the upgrade.
  Items bagAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AutoCase. A failure then names the case instead of dumping the bytes of the struct.
void PrintTo(const AutoCase& c, std::ostream* os) { *os << c.name; }

class AutoUpgrade : public WorkshopTest, public ::testing::WithParamInterface<AutoCase> {};

// Runs one row through the buttons: set the part and the bag, open the dialog, let it choose,
// check choice and price, press, then check cash, level, experience, bag, notices and score.
TEST_P(AutoUpgrade, TheAutomaticSelectionFeedsThePartForItsPrice) {
  const AutoCase& c = GetParam();
  CarRecord& car = Drive("scirocco", c.level, c.level, c.level);
  // Drive sets only the levels, so the gathered experience of the upgraded part is put in
  // afterwards.
  workshop::SetPart(car, c.part, c.level, c.exp);
  for (const auto& [item, count] : c.bag) SetItems(item, count);
  // More than the dearest row costs (8100), so no row ends in the store instead of an upgrade.
  currency().m_cash = 100000;
  // A copy taken before the press: car refers to the live record, whose score the upgrade raises.
  const double point = *car.point;
  OpenUpgrade(c.part);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf(c.picked)));
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), NumberText(c.price));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(currency().m_cash, 100000 - c.price);
  // The record holds the final level right after the press, with no frame played; only the display
  // counts up later.
  EXPECT_EQ(workshop::PartLevel(car, c.part), c.levelAfter);
  EXPECT_DOUBLE_EQ(workshop::PartExp(car, c.part), c.expAfter);
  // Inside the fixture Items(...) is the inherited method that reads the bag, and it hides the
  // alias of the same name used for the table's lists.
  for (const auto& [item, count] : c.bagAfter) EXPECT_EQ(Items(item), count) << item;
  // One notice and one step of the score bonus per level gained.
  const int gained = c.levelAfter - c.level;
  EXPECT_EQ(Notices("upgrade"), static_cast<std::size_t>(gained));
  EXPECT_NEAR(*car.point, point + gained * game().car_data.GetCarRow("scirocco")->point_dif, 1e-12);
  // The slots are empty again.
  EXPECT_TRUE(Upgrade().IsNoItem());
}

// The rows imply 150 experience for eg_eg_1, 750 for eg_eg_2 and 9000 for eg_eg_4. In the second
// row 1400 - 400 leaves a need of 1000: one eg_eg_2 leaves 250, which takes two eg_eg_1. So 1050
// is fed for 105, and 50 remains after the level. In the third row nine eg_eg_4 give 81000, just
// enough, and the tenth stays in the bag. The row names become test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Workshop, AutoUpgrade,
    ::testing::Values(
        AutoCase{"engine_1_the_need_exactly", 1, 1, 0, {{"eg_eg_1", 5}}, {{"eg_eg_1", 1}}, 15, 2, 0, {{"eg_eg_1", 4}}},
        // The design's example: need 1000 with one eg_eg_2 and five eg_eg_1.
        AutoCase{"engine_3_best_first_then_the_fewest",
                 1,
                 3,
                 400,
                 {{"eg_eg_2", 1}, {"eg_eg_1", 5}},
                 {{"eg_eg_2", 1}, {"eg_eg_1", 2}},
                 105,
                 4,
                 50,
                 {{"eg_eg_2", 0}, {"eg_eg_1", 3}}},
        AutoCase{"engine_14_many_of_the_best",
                 1,
                 14,
                 0,
                 {{"eg_eg_4", 10}},
                 {{"eg_eg_4", 9}},
                 8100,
                 15,
                 0,
                 {{"eg_eg_4", 1}}},
        AutoCase{"body_3_own_kind_before_universal",
                 2,
                 3,
                 0,
                 {{"body_ssp_2", 1}, {"body_ssp_1", 3}, {"oil_1", 2}},
                 {{"body_ssp_2", 1}, {"body_ssp_1", 3}, {"oil_1", 2}},
                 144,
                 4,
                 40,
                 {{"body_ssp_2", 0}, {"body_ssp_1", 0}, {"oil_1", 0}}},
        AutoCase{"body_1_universal_only", 2, 1, 0, {{"oil_2", 1}}, {{"oil_2", 1}}, 60, 2, 450, {{"oil_2", 0}}},
        AutoCase{"nos_8_all_of_a_kind_when_short",
                 3,
                 8,
                 0,
                 {{"nos_kit_4", 1}, {"nos_kit_3", 3}},
                 {{"nos_kit_4", 1}, {"nos_kit_3", 3}},
                 900,
                 9,
                 400,
                 {{"nos_kit_4", 0}, {"nos_kit_3", 0}}}),
    [](const ::testing::TestParamInfo<AutoCase>& p) { return p.param.name; });

using UpgradeTest = WorkshopTest;

// With nothing chosen the dialog still compares the present level with the next one, so the new
// values here are those of level 2.
TEST_F(UpgradeTest, ShowsThePartsStatsNowAndOneLevelUp) {
  Drive("scirocco", 1, 1, 1);
  OpenUpgrade(Upgrade::kEngine);
  EXPECT_EQ(On("item_upgrade", "st_title_upgrade").Text(), "carup1");
  EXPECT_EQ(On("item_upgrade", "st_icon_upgrade").Symbol(), "hpupcar1");
  EXPECT_EQ(Text("item_upgrade", "st_name_upgrade"), "car_name_01");
  EXPECT_EQ(Text("item_upgrade", "st_up1"), "car_topspeed");
  EXPECT_EQ(Text("item_upgrade", "st_up1_origin"), "260.0");
  EXPECT_EQ(Text("item_upgrade", "st_up1_new"), "262.8");
  EXPECT_EQ(Text("item_upgrade", "st_up2"), "car_acc");
  EXPECT_EQ(Text("item_upgrade", "st_up2_origin"), "5.6");
  EXPECT_EQ(Text("item_upgrade", "st_up2_new"), "5.5");
  EXPECT_EQ(Text("item_upgrade", "st_up3"), "car_point");
  EXPECT_EQ(Text("item_upgrade", "st_up3_origin"), "0%");
  EXPECT_EQ(Text("item_upgrade", "st_value_upgrade"), "lv.1");
  EXPECT_EQ(Text("item_upgrade", "st_lv_origin"), "1");
  EXPECT_EQ(Text("item_upgrade", "st_lv_upgrade"), "2");
  // The experience still needed for the next level, which is 150 for an engine at level 1 with
  // none gathered.
  EXPECT_EQ(Text("item_upgrade", "st_exp_upgrade"), "150");
  // The minimum price of 10 does not apply to an empty selection.
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), "0");
  // An empty slot shows its add sign in place of an item icon.
  EXPECT_TRUE(Shown("item_upgrade", "st_upgrade_add1"));
  EXPECT_FALSE(Shown("item_upgrade", "st_upgrade_icon1"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_close_upgrade"));
  // The nitro part: whole numbers, and its gold line hidden.
  OpenUpgrade(Upgrade::kNos);
  EXPECT_EQ(Text("item_upgrade", "st_up1"), "car_nos");
  EXPECT_EQ(Text("item_upgrade", "st_up1_origin"), "75");
  EXPECT_EQ(Text("item_upgrade", "st_up1_new"), "76");
  EXPECT_TRUE(Shown("item_upgrade", "st_up2"));
  EXPECT_FALSE(Shown("item_upgrade", "st_up3"));
  EXPECT_FALSE(Shown("item_upgrade", "st_up3_origin"));
  EXPECT_EQ(Text("item_upgrade", "st_exp_upgrade"), "80");
}

TEST_F(UpgradeTest, OneBigItemClimbsToTheCapLosesTheRestAndCountsUpToTheWayToEvolution) {
  // The design's example: engine at 1 (need 150) fed one eg_eg_4 (9000).
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_4", 1);
  currency().m_cash = 1000;
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // The climb from 1 to 5 takes 150 + 580 + 1400 + 2800 = 4930 of the 9000. Level 5 is the cap of
  // the car's rank, so the other 4070 raise nothing.
  EXPECT_EQ(Text("item_upgrade", "st_lv_upgrade"), "5");
  EXPECT_FALSE(Shown("item_upgrade", "win_needexp"));
  // The price counts the whole 9000 fed, although part of it is lost at the cap.
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), "900");
  EXPECT_EQ(Text("item_upgrade", "st_totalexp"), "9000");
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 5);
  // The surplus is dropped at the cap instead of being kept as gathered experience.
  EXPECT_EQ(car.exp_engine, 0);
  EXPECT_EQ(currency().m_cash, 100);
  // One notice for each level gained, in climbing order, each made of the car, the part's number
  // and the level reached.
  EXPECT_EQ(NoticeParams("upgrade"),
            (std::vector<std::string>{"scirocco_1_2", "scirocco_1_3", "scirocco_1_4", "scirocco_1_5"}));
  // The dialog counts up one level at a time, then shows the cap.
  EXPECT_EQ(Text("item_upgrade", "st_value_upgrade"), "lv.1");
  EXPECT_TRUE(Shown("item_upgrade", "win_up_ani"));
  // Collects each new text once, starting from the one shown before the first frame, so a skipped
  // or repeated level would show in the list.
  std::vector<std::string> shown{Text("item_upgrade", "st_value_upgrade")};
  // The limit of 600 frames makes a count-up that never arrives fail the comparison below instead
  // of hanging the test.
  for (int i = 0; i < 600 && Upgrade().m_lvCurrent != Upgrade().m_lvUpgrade; ++i) {
    Frame();
    if (shown.back() != Text("item_upgrade", "st_value_upgrade")) shown.push_back(Text("item_upgrade", "st_value_upgrade"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"lv.1", "lv.2", "lv.3", "lv.4", "lv.5"}));
  // Reaching the last level is not yet the end of the animation; the look of the cap is checked
  // after it has finished.
  FinishCountUp();
  EXPECT_TRUE(Shown("item_upgrade", "st_max_upgrade"));
  EXPECT_FALSE(Shown("item_upgrade", "pane_upgrade_items"));
  EXPECT_EQ(On("item_upgrade", "btn_sb_upgrade").Symbol(), "w_upgrade_09");
  EXPECT_EQ(On("item_upgrade", "win_lvismax").Symbol(), "w_upgrade_07");
  // At the cap the upgrade button leads to the evolution dialog and charges nothing.
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_FALSE(IsOpen("item_upgrade"));
  EXPECT_TRUE(IsOpen("evolve"));
  EXPECT_EQ(currency().m_cash, 100);
}

TEST_F(UpgradeTest, AnUpgradeCountsTheDailyTaskSavesAfterTheFrameAndRefreshesTheGarage) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_1", 1);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  const int steps = game().record_task.m_slots[2].step;
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 2);
  // The garage under the dialog shows the new level at once, without being opened again.
  EXPECT_EQ(Text("car_shop", "st_lv_engine"), "lv.2");
  // The press only asks for a save. The frame that follows writes the records and clears the
  // request, so the order of these checks matters.
  EXPECT_TRUE(game().IsSaveAsked());
  Frame();
  EXPECT_FALSE(game().IsSaveAsked());
  const Table* stored = world.store().Stored("record_car");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(Logged("save file end."));
  // The third daily slot counts upgrades when that is the day's task.
  if (game().record_task.m_slots[2].currentType == "TASK_UPGRADE") {
    EXPECT_EQ(game().record_task.m_slots[2].step, steps + 1);
  }
}

TEST_F(UpgradeTest, AnEmptySelectionCostsNothingAndUpgradesNothing) {
  CarRecord& car = Drive("scirocco", 3, 3, 3);
  currency().m_cash = 500;
  OpenUpgrade(Upgrade::kBody);
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), "0");
  // The button can be tapped with empty slots; it is the handler that then does nothing, not even
  // ask for a save.
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(currency().m_cash, 500);
  EXPECT_EQ(car.lv_body, 3);
  EXPECT_EQ(Notices("upgrade"), 0u);
  EXPECT_FALSE(game().IsSaveAsked());
}

TEST_F(UpgradeTest, ShortOfCashOpensTheStoreAndChangesNothing) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_3", 1);
  currency().m_cash = 299;  // 3000 experience costs 300
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(currency().m_cash, 299);
  // The bag and the selection both survive the refusal, so the same upgrade can be pressed again
  // once there is cash.
  EXPECT_EQ(Items("eg_eg_3"), 1);
  EXPECT_EQ(car.lv_engine, 1);
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_3", 1}})));
}

TEST_F(UpgradeTest, ThePriceIsATenthOfTheExperienceAndAtLeastTen) {
  Drive("scirocco", 5, 5, 1);  // nitro 1 needs 80
  SetItems("nos_kit_1", 1);       // 75 experience: 10 at least
  OpenUpgrade(Upgrade::kNos);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  EXPECT_EQ(Upgrade().m_items[0].count, 1);
  EXPECT_EQ(Upgrade().m_items[1].item, "");
  // A tenth of 75 would be 7.5, which is raised to the minimum.
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), "10");
  EXPECT_TRUE(Shown("item_upgrade", "win_needexp"));  // 75 of 80
  // The price rule by itself: 150 gives a plain tenth, 90 would give 9 and is raised to 10, and
  // 9000 gives 900.
  EXPECT_EQ(workshop::UpgradePrice(150), 15);
  EXPECT_EQ(workshop::UpgradePrice(90), 10);
  EXPECT_EQ(workshop::UpgradePrice(9000), 900);
}

TEST_F(UpgradeTest, AtTheLastLevelTheUpgradeButtonIsGreyedAndNothingIsPaid) {
  CarRecord& car = Drive("scirocco", 32, 32, 32);
  SetItems("eg_eg_4", 3);
  currency().m_cash = 10000;
  OpenUpgrade(Upgrade::kEngine);
  EXPECT_TRUE(Shown("item_upgrade", "st_max_upgrade"));
  // Unlike the cap of a rank, where the button leads to evolution, the last level leaves nothing
  // to go to, so the button is disabled and a tap on it fails.
  EXPECT_FALSE(Enabled("item_upgrade", "btn_upgrade"));
  EXPECT_FALSE(Tap("item_upgrade", "btn_upgrade"));
  // A simulated click (the tutorial's key) reaches the handler, which pays nothing at the cap.
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // PressButton goes to the handler without the check for a disabled control, so the handler has
  // to refuse by itself.
  game().ui.PressButton("item_upgrade", "btn_upgrade");
  EXPECT_EQ(currency().m_cash, 10000);
  EXPECT_EQ(Items("eg_eg_4"), 3);
  EXPECT_EQ(car.lv_engine, 32);
  EXPECT_FALSE(IsOpen("evolve"));
}

TEST_F(UpgradeTest, ChosenItemsThroughThePickerAreFedInRowOrder) {
  CarRecord& car = Drive("scirocco", 2, 2, 2);  // engine needs 580
  SetItems("eg_eg_1", 3);
  SetItems("oil_1", 2);
  currency().m_cash = 1000;
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_item1"));
  ASSERT_TRUE(IsOpen("item_select"));
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Row(0, "li_name_select").Text(), "eg_eg_1");
  EXPECT_EQ(Row(1, "li_name_select").Text(), "oil_1");
  // The total before each press is 0, 150 and 300, below the need of 580, so all three are
  // accepted.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapRow(0, "btn_add_select"));
  ASSERT_TRUE(TapRow(1, "btn_add_select"));  // 570 of 580
  // The need is tested before the step, not after it: 570 is still short, so one more oil_1 is
  // allowed and takes the total past 580.
  ASSERT_TRUE(TapRow(1, "btn_add_select"));  // 690
  EXPECT_EQ(Text("item_select", "st_exp_select"), "690/580");
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  EXPECT_FALSE(IsOpen("item_select"));
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_1", 3}, {"oil_1", 2}})));
  EXPECT_EQ(Text("item_upgrade", "st_upgrade_count1"), "3");
  EXPECT_EQ(On("item_upgrade", "st_upgrade_icon2").Symbol(), "icon_oil_1");
  // A tenth of the 690 chosen.
  EXPECT_EQ(Text("item_upgrade", "st_price_upgrade"), "69");
  // A filled slot tapped empties it; picked again through the picker.
  ASSERT_TRUE(Tap("item_upgrade", "btn_item2"));
  // This tap only clears the slot and opens no picker; the next tap, on the slot now empty, opens
  // it.
  EXPECT_TRUE(Upgrade().m_items[1].Empty());
  ASSERT_TRUE(Tap("item_upgrade", "btn_item2"));
  ASSERT_TRUE(IsOpen("item_select"));
  EXPECT_EQ(Row(0, "st_count_select").Text(), "3/3");  // the slots chosen so far
  // The cleared slot took the oil_1 out of the choice, so its row starts from none and needs both
  // steps again.
  ASSERT_TRUE(TapRow(1, "btn_add_select"));
  ASSERT_TRUE(TapRow(1, "btn_add_select"));
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 3);
  // 690 fed less the 580 needed.
  EXPECT_EQ(car.exp_engine, 110);
  EXPECT_EQ(currency().m_cash, 931);
  EXPECT_EQ(Items("eg_eg_1"), 0);
  EXPECT_EQ(Items("oil_1"), 0);
}

TEST_F(UpgradeTest, ThePickersCloseButtonLeavesTheSlotsAsTheyWere) {
  Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_1", 2);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // Slot 1 is filled and a tap would empty it, so the picker is opened from the empty slot 2.
  ASSERT_TRUE(Tap("item_upgrade", "btn_item2"));
  ASSERT_TRUE(TapRow(0, "btn_add_select"));
  ASSERT_TRUE(Tap("item_select", "btn_close_itemselect"));
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_1", 1}})));
}

TEST_F(UpgradeTest, TheSlotsStartEmptyAtEveryOpening) {
  Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_1", 2);
  SetItems("body_ssp_1", 2);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_close_upgrade"));
  // Reopened for the same part: the keys went with the close.
  OpenUpgrade(Upgrade::kEngine);
  EXPECT_TRUE(Upgrade().IsNoItem());
  EXPECT_TRUE(Shown("item_upgrade", "st_upgrade_add1"));
  // Another part: keys and counts go.
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // Called directly on the open dialog while slot 1 is filled, so the clearing comes from the
  // change of part and not from a close.
  Upgrade().SetType(Upgrade::kBody);
  EXPECT_EQ(Upgrade().m_items[0].count, 0);
}

TEST_F(UpgradeTest, NothingOwnedOffersTheFourItemPackOfTheCarsRank) {
  // Levels 1, 7, 14 and 23 stand for ranks 1 to 4. Ranks 1 and 2 share pack 2; ranks 3 and 4 have
  // the pack of their own number.
  for (const auto& [level, pack] : std::vector<std::pair<int, int>>{{1, 2}, {7, 2}, {14, 3}, {23, 4}}) {
    Drive("scirocco", level, level, level);
    OpenUpgrade(Upgrade::kBody);
    // With an empty bag the automatic selection has nothing to choose and opens the pack offer
    // instead.
    ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
    EXPECT_TRUE(IsOpen("itembagfour")) << level;
    EXPECT_EQ(game().price_data.m_item_gag_data_index, pack) << level;
    Close("itembagfour");
    Close("item_upgrade");
  }
}

TEST_F(UpgradeTest, TheBackKeyFollowsTheTutorialsModes) {
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_1", 1);
  OpenUpgrade(Upgrade::kEngine);
  // The mode decides what the back key does: here it acts as the automatic selection, then as the
  // upgrade button, then as the close button.
  Upgrade().SetEscFunc("esc_auto_item");
  Back();
  EXPECT_EQ(Upgrade().m_items[0].item, "eg_eg_1");
  Upgrade().SetEscFunc("esc_upgrade");
  Back();
  EXPECT_EQ(car.lv_engine, 2);
  Upgrade().SetEscFunc("esc_quit");
  Back();
  EXPECT_FALSE(IsOpen("item_upgrade"));
  // The mode stays after the tutorial; closing is what the plain back key does too.
  EXPECT_EQ(Upgrade().m_escFunc, "esc_quit");
  OpenUpgrade(Upgrade::kEngine);
  // A mode the dialog does not know falls back to closing it.
  Upgrade().SetEscFunc("esc_something_else");
  Back();
  EXPECT_FALSE(IsOpen("item_upgrade"));
}

// --- the mends ---

TEST_F(UpgradeTest, TheAutomaticSelectionReplacesEverySlotSoNoItemStandsTwice) {
  // The design's own order of events: a chosen eg_eg_1 and eg_eg_2 in slots 1 and 2, then the
  // automatic selection puts the eg_eg_2 into slot 1. Slot 2 kept its eg_eg_2, which was then fed
  // twice (1500 experience for one item) and the bag went below 0.
  CarRecord& car = Drive("scirocco", 2, 2, 2);  // engine needs 580
  SetItems("eg_eg_1", 1);
  SetItems("eg_eg_2", 1);
  currency().m_cash = 1000;
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_item1"));
  ASSERT_TRUE(TapRow(0, "btn_add_select"));  // eg_eg_1
  ASSERT_TRUE(TapRow(1, "btn_add_select"));  // eg_eg_2
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_1", 1}, {"eg_eg_2", 1}})));
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // eg_eg_2 alone gives 750 and covers the 580, so the eg_eg_1 chosen by hand has to leave the
  // slots as well.
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_2", 1}})));
  EXPECT_TRUE(Shown("item_upgrade", "st_upgrade_add2"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 3);
  EXPECT_EQ(car.exp_engine, 170);  // 750 fed, 580 needed
  EXPECT_EQ(Items("eg_eg_2"), 0);
  EXPECT_EQ(Items("eg_eg_1"), 1);
  // 75 for the 750 fed, so the item is charged once as well as fed once.
  EXPECT_EQ(currency().m_cash, 925);
}

TEST_F(UpgradeTest, TheCountsAreCheckedAgainAtThePress) {
  // Two eg_eg_1 chosen, then one leaves the bag before the press: one is fed and charged.
  CarRecord& car = Drive("scirocco", 2, 2, 2);
  SetItems("eg_eg_1", 2);
  currency().m_cash = 1000;
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // Both are chosen because 300 is still short of 580.
  ASSERT_EQ(Upgrade().m_items[0].count, 2);
  // Takes the item from the bag behind the dialog's back, so slot 1 still says 2 when the button
  // is pressed.
  game().item_data.SubItemCount("eg_eg_1", 1);
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 2);
  EXPECT_EQ(car.exp_engine, 150);
  // The price is worked out from the corrected count: 15 for one item, not 30 for two.
  EXPECT_EQ(currency().m_cash, 985);
  EXPECT_EQ(Items("eg_eg_1"), 0);
  // With the whole bag gone nothing is paid or fed.
  SetItems("eg_eg_1", 1);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  SetItems("eg_eg_1", 0);
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.exp_engine, 150);
  EXPECT_EQ(currency().m_cash, 985);
  EXPECT_EQ(Items("eg_eg_1"), 0);
}

TEST_F(UpgradeTest, ThePickerNeverChoosesMoreThanTheBagHolds) {
  Drive("scirocco", 2, 2, 2);
  SetItems("eg_eg_1", 2);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  ASSERT_EQ(Upgrade().m_items[0].count, 2);
  game().item_data.SubItemCount("eg_eg_1", 1);
  ASSERT_TRUE(Tap("item_upgrade", "btn_item2"));
  // The picker starts from the slots' counts but cuts them to what is owned now, so the 2 in slot
  // 1 becomes 1. Confirming then writes the lower count back to the slot.
  EXPECT_EQ(Row(0, "st_count_select").Text(), "1/1");
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  EXPECT_EQ(Describe(Upgrade().m_items), Describe(SlotsOf({{"eg_eg_1", 1}})));
}

TEST_F(UpgradeTest, ARemainderEqualToTheNextNeedGainsThatLevelInThePreviewAsInTheUpgrade) {
  // Engine at 1 with 130 gathered needs 20; an oil_2 (600) gives those 20 and exactly the 580 of
  // level 3. The preview counted level 2 only, while the upgrade gained 3.
  CarRecord& car = Drive("scirocco", 1, 1, 1);
  car.exp_engine = 130;
  SetItems("oil_2", 1);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  // After the first 20 the remaining 580 equals the next need, so the preview has to count a level
  // when the rest is equal to the need, not only when it is greater.
  EXPECT_EQ(Text("item_upgrade", "st_lv_upgrade"), "3");
  EXPECT_FALSE(Shown("item_upgrade", "win_needexp"));
  ASSERT_TRUE(Tap("item_upgrade", "btn_upgrade"));
  EXPECT_EQ(car.lv_engine, 3);
  EXPECT_EQ(car.exp_engine, 0);
}

// A part's level and gathered experience, the experience fed to it, and where it must stand
// afterwards.
struct Climb {
  int level;
  double exp;
  double fed;
  int levelAfter;
  double expAfter;
};

// Covers one short of a need (149), the exact need, and gathered experience counted in (100 + 50).
// 730 is 150 + 580 and 29000 is 12000 + 17000, so both climb two levels with no rest. At a cap, 5
// or 32, the level stays and the experience comes back as 0, however much is fed.
TEST_F(UpgradeTest, FedExperienceClimbsLevelByLevelAndStopsAtTheRanksCap) {
  // Engine table: 150 to level 2, 580 to 3, 1400 to 4, 2800 to 5; 12000 to 8, 17000 to 9.
  for (const Climb& c : {Climb{1, 0, 149, 1, 149}, Climb{1, 0, 150, 2, 0}, Climb{1, 100, 50, 2, 0},
                         Climb{1, 0, 730, 3, 0}, Climb{4, 0, 1e9, 5, 0}, Climb{5, 0, 1000, 5, 0},
                         Climb{7, 0, 29000, 9, 0}, Climb{32, 0, 5000, 32, 0}}) {
    // Called without driving a car or opening a dialog: the level and the experience go in as
    // plain numbers and the result comes back in the returned value.
    const workshop::Levelling to = workshop::ApplyExperience(game().car_data, "scirocco", "engine", c.level, c.exp, c.fed);
    EXPECT_EQ(to.level, c.levelAfter) << c.level << " fed " << c.fed;
    EXPECT_DOUBLE_EQ(to.exp, c.expAfter) << c.level << " fed " << c.fed;
    // The count of levels gained must agree with the level reached, and is 0 at a cap.
    EXPECT_EQ(to.gained, c.levelAfter - c.level);
  }
}

}  // namespace
}  // namespace tarvik::testing
