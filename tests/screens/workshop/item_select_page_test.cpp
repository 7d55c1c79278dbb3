// The upgrade item picker through its buttons: its rows, the limits of plus and minus, the four
// kinds, holding a button to repeat it, and what the confirm button hands to the upgrade dialog.

#include <gtest/gtest.h>

#include "workshop_fixture.h"

namespace tarvik::testing {
namespace {

class ItemSelectTest : public WorkshopTest {
 protected:
  // The picker opened from the first slot of the engine's upgrade dialog.
  void OpenPicker(int part = Upgrade::kEngine) {
    OpenUpgrade(part);
    ASSERT_TRUE(Tap("item_upgrade", "btn_item1"));
    ASSERT_TRUE(IsOpen("item_select"));
  }
};

TEST_F(ItemSelectTest, RowsOfThePartsOwnKindComeBeforeUniversalOnesAndUnownedItemsHaveNone) {
  Drive("scirocco", 1, 1, 1);
  SetItems("oil_3", 1);
  SetItems("body_ssp_1", 4);
  SetItems("eg_eg_2", 2);  // another part's kind
  OpenPicker(Upgrade::kBody);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Row(0, "li_name_select").Text(), "body_ssp_1");
  EXPECT_EQ(Row(0, "li_icon_select").Symbol(), "icon_ssp_1");
  EXPECT_EQ(Row(0, "li_count_select").Text(), "4");
  EXPECT_EQ(Row(0, "li_price_select").Text(), "10");
  EXPECT_EQ(Row(0, "li_desc_select").Text(), "body_ssp_1_info");
  EXPECT_EQ(Row(0, "st_count_select").Text(), "0/4");
  EXPECT_EQ(Row(1, "li_name_select").Text(), "oil_3");
  EXPECT_EQ(Text("item_select", "st_exp_select"), "0/150");
}

TEST_F(ItemSelectTest, PlusStopsOnceTheNeedIsReachedAndAtTheOwnedCountMinusAtZero) {
  // The design's case: need 150 with three oil_1 (120 each).
  Drive("scirocco", 1, 1, 1);
  SetItems("oil_1", 3);
  OpenPicker();
  ASSERT_TRUE(TapRow(0, "btn_add_select"));
  EXPECT_EQ(Text("item_select", "st_exp_select"), "120/150");
  ASSERT_TRUE(TapRow(0, "btn_add_select"));
  EXPECT_EQ(Text("item_select", "st_exp_select"), "240/150");
  ASSERT_TRUE(TapRow(0, "btn_add_select"));
  EXPECT_TRUE(Logged("exp full"));
  EXPECT_EQ(Row(0, "st_count_select").Text(), "2/3");
  EXPECT_TRUE(Row(0, "itemselect_flag").IsVisible());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapRow(0, "btn_sub_select"));
  EXPECT_EQ(Row(0, "st_count_select").Text(), "0/3");
  EXPECT_FALSE(Row(0, "itemselect_flag").IsVisible());
  EXPECT_TRUE(Picker().m_selects.empty());
}

TEST_F(ItemSelectTest, PlusStopsAtTheOwnedCount) {
  Drive("scirocco", 11, 11, 11);  // engine needs 41000
  SetItems("eg_eg_1", 2);
  OpenPicker();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapRow(0, "btn_add_select"));
  EXPECT_EQ(Row(0, "st_count_select").Text(), "2/2");
  EXPECT_EQ(Text("item_select", "st_exp_select"), "300/41000");
}

TEST_F(ItemSelectTest, WithFourKindsChosenTheOtherRowsAreGreyedUntilOneGoesBackToNone) {
  Drive("scirocco", 11, 11, 11);
  for (std::string_view item : {"eg_eg_1", "eg_eg_2", "eg_eg_3", "eg_eg_4", "oil_1"}) SetItems(item, 1);
  OpenPicker();
  ASSERT_EQ(Rows(), 5);
  for (std::size_t row = 0; row < 4; ++row) ASSERT_TRUE(TapRow(row, "btn_add_select"));
  EXPECT_EQ(Picker().m_selects.size(), 4u);
  EXPECT_FALSE(Row(4, "btn_add_select").IsInputEnabled());
  EXPECT_FALSE(Row(4, "btn_sub_select").IsInputEnabled());
  EXPECT_TRUE(Row(0, "btn_sub_select").IsInputEnabled());
  TapRow(4, "btn_add_select");  // the list under the greyed button takes the finger
  EXPECT_EQ(Picker().m_selects.size(), 4u);
  // A simulated click on a greyed row chooses no fifth kind either.
  Picker().Event_ItemAdd("BN_CLICK", 5, 0);
  EXPECT_EQ(Picker().m_selects.size(), 4u);
  ASSERT_TRUE(TapRow(2, "btn_sub_select"));
  EXPECT_TRUE(Row(4, "btn_add_select").IsInputEnabled());
  ASSERT_TRUE(TapRow(4, "btn_add_select"));
  // The choice follows the row order, and so do the upgrade dialog's slots.
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  const workshop::Slots& slots = Upgrade().m_items;
  EXPECT_EQ(slots[0].item, "eg_eg_1");
  EXPECT_EQ(slots[1].item, "eg_eg_2");
  EXPECT_EQ(slots[2].item, "eg_eg_4");
  EXPECT_EQ(slots[3].item, "oil_1");
}

TEST_F(ItemSelectTest, HoldingPlusRepeatsItAfterHalfASecondThenEveryThirdFrame) {
  Drive("scirocco", 11, 11, 11);
  SetItems("eg_eg_1", 40);
  OpenPicker();
  platform::UiControl& plus = Row(0, "btn_add_select");
  constexpr double dt = 0.04;  // 25 frames a second: 0.5 s is reached after 13 frames
  Press(plus);
  auto chosen = [&] { return Picker().m_selects.empty() ? 0 : Picker().m_selects[0].count; };
  for (int frame = 1; frame <= 14; ++frame) Frame(dt);
  EXPECT_EQ(chosen(), 0);  // held 0.56 s: the time since the last step has not passed 0.05 s yet
  Frame(dt);
  EXPECT_EQ(chosen(), 1);  // 0.6 s
  for (int frame = 16; frame <= 21; ++frame) Frame(dt);
  EXPECT_EQ(chosen(), 3);  // one step every third frame: 0.72 s, 0.84 s
  // Let go inside the button: its own click is one step more.
  Lift(plus);
  EXPECT_EQ(chosen(), 4);
  for (int frame = 0; frame < 30; ++frame) Frame(dt);
  EXPECT_EQ(chosen(), 4);
  // Holding minus takes them back, down to none.
  platform::UiControl& minus = Row(0, "btn_sub_select");
  Press(minus);
  for (int frame = 0; frame < 40; ++frame) Frame(dt);
  EXPECT_EQ(chosen(), 0);
  Lift(minus);
}

TEST_F(ItemSelectTest, HoldingStopsOnceTheNeedIsReached) {
  Drive("scirocco", 2, 2, 2);  // engine needs 580: four eg_eg_1 reach it
  SetItems("eg_eg_1", 10);
  OpenPicker();
  platform::UiControl& plus = Row(0, "btn_add_select");
  Press(plus);
  for (int frame = 0; frame < 100; ++frame) Frame(0.04);
  Lift(plus);
  EXPECT_EQ(Picker().m_selects[0].count, 4);
  EXPECT_EQ(Text("item_select", "st_exp_select"), "600/580");
}

TEST_F(ItemSelectTest, NothingOwnedListsNothingAndConfirmingEmptiesTheSlots) {
  Drive("scirocco", 1, 1, 1);
  SetItems("eg_eg_1", 1);
  OpenUpgrade(Upgrade::kEngine);
  ASSERT_TRUE(Tap("item_upgrade", "btn_auto_select"));
  SetItems("eg_eg_1", 0);
  ASSERT_TRUE(Tap("item_upgrade", "btn_item2"));
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Text("item_select", "st_exp_select"), "0/150");
  ASSERT_TRUE(Tap("item_select", "btn_itemselect"));
  EXPECT_TRUE(Upgrade().IsNoItem());
  // The back key closes the picker as its close button does.
  ASSERT_TRUE(Tap("item_upgrade", "btn_item1"));
  Back();
  EXPECT_FALSE(IsOpen("item_select"));
  EXPECT_TRUE(IsOpen("item_upgrade"));
}

TEST_F(ItemSelectTest, RowsAreReusedAcrossOpenings) {
  Drive("scirocco", 11, 11, 11);
  for (std::string_view item : {"eg_eg_1", "eg_eg_2", "oil_1"}) SetItems(item, 1);
  OpenPicker();
  ASSERT_EQ(Rows(), 3);
  platform::UiControl* second = &Row(1, "btn_add_select");
  ASSERT_TRUE(Tap("item_select", "btn_close_itemselect"));
  SetItems("eg_eg_1", 0);
  ASSERT_TRUE(Tap("item_upgrade", "btn_item1"));
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Row(0, "li_name_select").Text(), "eg_eg_2");
  EXPECT_EQ(&Row(1, "btn_add_select"), second);  // the clone made the first time
}

}  // namespace
}  // namespace tarvik::testing
