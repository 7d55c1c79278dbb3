// The level start dialog through taps: its texts against the level row, level and race items
// taken, bought and short at the VIP price, the fuel paid or short, the back key and a size change
// during the payment, the start sequence to the loading page and the race, and its twin use_item.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/records/record_item.h"
#include "core/tutorial.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "map_fixture.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/map/faces/levelstart.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

// Item rows: the level items, then the HUD's race items, in the catalogue's order.
constexpr int kMagnet = 1, kNitro = 2, kRepair = 3, kMissile = 4;

// The helpers go through the real map and list, so a test starts from the state a player would
// reach. A failed ASSERT inside Choose or Start ends that helper and not the calling test, which
// runs on with the failure recorded.
class LevelStartDialog : public MapPages {
 public:
  // The level start of a career level, reached by taps on the map and the list.
  void Choose(int chapter, int index) {
    // Both records are set before OpenMap, because the map and the list read them as they fill.
    // The step opens the chapter, and the mode flag opens its levels whatever their star
    // thresholds, so a test can choose level 4 or 6 without winning stars first.
    game().record_account.m_unlock_level_step = chapter;
    game().record_account.UnlockMode(chapter) = true;
    OpenMap();
    ASSERT_TRUE(Tap("lv_map", "btn_map" + std::to_string(chapter)));
    ASSERT_TRUE(TapRow("lv_maplist", "list_level", index));
    ASSERT_TRUE(IsOpen("lv_content"));
  }
  platform::UiControl* Item(int id) { return Row("lv_content", "list_lv_item", id); }
  bool TapItem(int id) { return TapRow("lv_content", "list_lv_item", id); }
  // It returns a reference, so a missing part needs something to refer to: the failure is recorded
  // and a new blank control is returned. The test then fails with a message instead of crashing on
  // a null pointer.
  platform::UiControl& ItemPart(int id, std::string_view part) {
    platform::UiControl* row = Item(id);
    platform::UiControl* found = row ? row->Find(part) : nullptr;
    if (found) return *found;
    ADD_FAILURE() << "no " << part << " in item row " << id;
    return platform().ui.NewControl(platform().ui.NextId(), "missing");
  }
  std::string ItemText(int id, std::string_view part) { return ItemPart(id, part).Text(); }
  bool ItemShown(int id, std::string_view part) { return ItemPart(id, part).IsVisible(); }
  // AddItemCount takes a difference, so the current count is subtracted first: with 5 owned and 0
  // wanted, it adds -5.
  void SetCount(std::string_view item, int count) {
    game().record_item.AddItemCount(item, count - game().record_item.GetCount(item));
  }
  LevelStart& Dialog() { return Script<LevelStart>("lv_content"); }
  // The start takes two steps: continue moves the dialog on to its items, then the start button
  // tries to pay the fuel. Whether the payment went through is left to the caller to check.
  void Start() {
    ASSERT_TRUE(Tap("lv_content", "btn_lv_continue"));
    ASSERT_TRUE(Tap("lv_content", "btn_start_level"));
  }
  LevelInfo& info() { return game().levelinfo; }
};

TEST_F(LevelStartDialog, ShowsTheCareerLevelsRow) {
  Choose(1, 4);
  const LevelRow& row = *info().m_levelData;
  EXPECT_EQ(Text("lv_content", "st_level_name"), "1_4");
  // The cast drops the decimals; std::to_string on a double would write six of them and not match
  // the label.
  EXPECT_EQ(Text("lv_content", "st_vitality_level"), std::to_string(static_cast<int>(row.m_vitality)));
  EXPECT_EQ(Text("lv_content", "lvInfo_task_title_1"), "R_NOS_TIME");
  EXPECT_EQ(Text("lv_content", "lvInfo_task_value_1"), "3s");
  EXPECT_EQ(Text("lv_content", "lvInfo_task_title_2"), "R_HIT_OVER_COUNT");
  EXPECT_EQ(Text("lv_content", "lvInfo_task_value_2"), "4");
  EXPECT_EQ(Text("lv_content", "lvInfo_task_value_3"), "10");
  EXPECT_TRUE(Shown("lv_content", "content_main_1"));
  EXPECT_FALSE(Shown("lv_content", "content_main_2"));
  EXPECT_FALSE(Shown("lv_content", "label_content_time_left"));
  EXPECT_FALSE(Shown("lv_content", "ani_hand_start_level"));
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE(slot);
    // An empty optional means the level has no item for that slot, and the slot must then be
    // hidden. Text and icon are compared with the data, so the loop follows a change of the
    // catalogue.
    const std::optional<std::string> drop = info().GetLevelFutureItemName(row.levelOrder, slot);
    EXPECT_EQ(Shown("lv_content", "lvInfo_item_" + std::to_string(slot)), drop.has_value());
    if (drop) {
      EXPECT_EQ(Image("lv_content", "lvInfo_item_icon_" + std::to_string(slot)), game().item_data.GetItemRow(*drop)->icon);
    }
  }
  // This fixed check keeps the loop from passing if the level had items in all eight slots; at
  // least one hidden slot is really seen.
  EXPECT_FALSE(Shown("lv_content", "lvInfo_item_8"));
  // Stars won so far, from the level record.
  Stars("1_4", 2);
  // The stars were written while the dialog was open, so it is closed and chosen again to make it
  // read the record.
  ASSERT_TRUE(Tap("lv_content", "btn_close_levelstart"));
  ASSERT_TRUE(TapRow("lv_maplist", "list_level", 4));
  EXPECT_TRUE(Shown("lv_content", "lvInfo_star_2"));
  EXPECT_FALSE(Shown("lv_content", "lvInfo_star_3"));
}

TEST_F(LevelStartDialog, ATimedRaceShowsItsLimitAndAHiddenTaskNoGoal) {
  Choose(1, 1);
  EXPECT_TRUE(Shown("lv_content", "label_content_time_left"));
  EXPECT_EQ(Text("lv_content", "dt_content_time_left"), "60\"");
  EXPECT_EQ(Text("lv_content", "lvInfo_task_value_1"), "2KM");
  ASSERT_TRUE(Tap("lv_content", "btn_close_levelstart"));
  ASSERT_TRUE(TapRow("lv_maplist", "list_level", 6));
  EXPECT_EQ(Text("lv_content", "lvInfo_task_title_3"), "R_STAGE_PERFECT");
  // The third task has no value to show, so its field is hidden while its title stays. Reusing the
  // dialog after level 1 also shows that the time label is hidden again.
  EXPECT_FALSE(Shown("lv_content", "lvInfo_task_value_3"));
  EXPECT_TRUE(Shown("lv_content", "lvInfo_task_value_1"));
  EXPECT_FALSE(Shown("lv_content", "label_content_time_left"));
}

TEST_F(LevelStartDialog, ItemRowsInCatalogueOrderAtTheVipPrice) {
  struct Case {
    int vip;
    const char* prices[5];
  };
  // The expected prices fit 5% off per VIP level, cut to a whole number: 1000 becomes 950 at level
  // 1 and 750 at level 5, while 5 becomes 4.75, shown as 4, and then 3.75, shown as 3.
  const Case cases[] = {{0, {"2", "1000", "3", "3", "5"}}, {1, {"1", "950", "2", "2", "4"}}, {5, {"1", "750", "2", "2", "3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vip);
    game().currency.m_vip = c.vip;
    // The pages are closed from the top down so that Choose can tap through from the map again and
    // the rows fill with the new VIP level.
    Close("lv_content");
    Close("lv_maplist");
    Close("lv_map");
    Choose(1, 2);
    ASSERT_EQ(On("lv_content", "list_lv_item").ChildCount(), 5);
    const char* names[] = {"item_magnet_use", "item_nos_use", "item_repair_use", "item_missile", "item_crush"};
    for (int id = 1; id <= 5; ++id) {
      EXPECT_EQ(ItemText(id, "lvitem_dt_name"), names[id - 1]);
      EXPECT_EQ(ItemText(id, "lvitem_dt_price"), c.prices[id - 1]);
      EXPECT_EQ(ItemText(id, "lvitem_dt_count"), "5");
    }
  }
  // Nitro is paid from the cash balance and the magnet from crystals, so their price icons differ.
  EXPECT_EQ(ItemPart(kNitro, "lvitem_icon_price_type").Image(), "hbdot2");
  EXPECT_EQ(ItemPart(kMagnet, "lvitem_icon_price_type").Image(), "hbdot3");
  // Owned level items say "from the bag" and hide the price; race items always show it.
  EXPECT_EQ(ItemText(kMagnet, "dt_lvcontent_btn_text"), "w_storage_11");
  EXPECT_FALSE(ItemShown(kMagnet, "lvitem_icon_price_type"));
  EXPECT_EQ(ItemText(kMissile, "dt_lvcontent_btn_text"), "w_energy_06");
  EXPECT_TRUE(ItemShown(kMissile, "lvitem_icon_price_type"));
  EXPECT_EQ(ItemPart(kMissile, "lvitem_btn_use").Image(), "hbc3");
}

TEST_F(LevelStartDialog, ALevelItemNotOwnedIsBoughtOnceAndSpentAtTheStart) {
  // The count is set to zero before the dialog opens, so the row fills with the buy text and its
  // price.
  SetCount("item_repair_use", 0);
  game().currency.m_crystal = 10;
  game().tutorial.SetTutorialDone("TUTORIAL_STEP_TILT");  // the race runs without its tutorial
  Choose(1, 2);
  EXPECT_EQ(ItemText(kRepair, "dt_lvcontent_btn_text"), "w_energy_06");
  ASSERT_TRUE(TapItem(kRepair));
  // The repair costs 3 crystals without VIP: 10 - 3 = 7.
  EXPECT_EQ(game().currency.m_crystal, 7);
  // Buying puts one in the bag and marks it as taken for the race; it leaves the bag when the race
  // starts. Both the count and the flag must therefore hold here.
  EXPECT_EQ(game().record_item.GetCount("item_repair_use"), 1);
  EXPECT_TRUE(info().m_bLvItem_repair);
  EXPECT_TRUE(ItemShown(kRepair, "lvitem_icon_used"));
  EXPECT_FALSE(ItemShown(kRepair, "lvitem_btn_use"));
  EXPECT_EQ(ItemText(kRepair, "lvitem_dt_count"), "0");  // the row's count stays until it reopens
  EXPECT_EQ(Notices("buy_item"), 1u);
  ASSERT_TRUE(TapItem(kRepair));  // taken already: free, nothing more
  EXPECT_EQ(game().currency.m_crystal, 7);
  EXPECT_EQ(game().record_item.GetCount("item_repair_use"), 1);
  // Two magnets owned: taken free, spent when the race starts.
  SetCount("item_magnet_use", 2);
  ASSERT_TRUE(TapItem(kMagnet));
  EXPECT_EQ(game().currency.m_crystal, 7);
  EXPECT_EQ(game().record_item.GetCount("item_magnet_use"), 2);
  Start();
  // These frames cover the fuel clip, the loading page and the start of the race. The phase is
  // asserted first, because the items are not spent before then.
  Frames(200);
  ASSERT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
  // One of the two magnets goes, and the repair bought above goes too, leaving 1 and 0.
  EXPECT_EQ(game().record_item.GetCount("item_magnet_use"), 1);
  EXPECT_EQ(game().record_item.GetCount("item_repair_use"), 0);
}

TEST_F(LevelStartDialog, RaceItemsAreBoughtEachTapAndAShortBalanceOpensTheStoreTab) {
  // The balances allow exactly one purchase: a missile at 3 leaves 1 of the 4 crystals, too few
  // for a second, and 500 cash is below the nitro's 1000.
  game().currency.m_crystal = 4;
  game().currency.m_cash = 500;
  SetCount("item_nos_use", 0);
  Choose(1, 2);
  ASSERT_TRUE(TapItem(kMissile));
  EXPECT_EQ(game().currency.m_crystal, 1);
  // A race item's row shows the new count at once, 5 to 6, unlike a level item's row, which waits
  // until the dialog reopens.
  EXPECT_EQ(ItemText(kMissile, "lvitem_dt_count"), "6");
  ASSERT_TRUE(TapItem(kMissile));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(StoreTab(), Shop::kCrystalTab);
  EXPECT_EQ(game().record_item.GetCount("item_missile"), 6);
  Close("iap_shop");
  ASSERT_TRUE(TapItem(kNitro));
  // The recorded tabs are the whole history in order, so this also shows that each short purchase
  // set the store's tab once.
  EXPECT_THAT(shop->m_tabs, ElementsAre(Shop::kCrystalTab, Shop::kGoldTab));
  // A purchase that fails must not mark the item as taken, or the race would start with a nitro
  // nobody paid for.
  EXPECT_FALSE(info().m_bLvItem_full_nos);
  EXPECT_EQ(game().currency.m_cash, 500);
  Close("iap_shop");
  // Closing drops the taken level items; the bought ones stay in the bag.
  game().currency.m_cash = 5000;
  ASSERT_TRUE(TapItem(kNitro));
  EXPECT_TRUE(info().m_bLvItem_full_nos);
  ASSERT_TRUE(Tap("lv_content", "btn_close_levelstart"));
  EXPECT_TRUE(Shown("lv_map", "gamebar"));
  ASSERT_TRUE(TapRow("lv_maplist", "list_level", 2));
  // The taken flag lives in the level info, outside the dialog, so closing has to clear it. The
  // count of 1 below shows that the nitro bought was kept.
  EXPECT_FALSE(info().m_bLvItem_full_nos);
  EXPECT_FALSE(ItemShown(kNitro, "lvitem_icon_used"));
  EXPECT_EQ(ItemText(kNitro, "lvitem_dt_count"), "1");
}

TEST_F(LevelStartDialog, TheFuelIsPaidOnceAndTheRaceLoadsWhenTheBarsAnimationEnds) {
  Choose(1, 4);
  // The extra 2 units let the payment succeed and leave a known rest, so a second charge anywhere
  // in the sequence would change the balance.
  const double cost = info().m_levelData->m_vitality;
  game().currency.m_vitality = cost + 2;
  Start();
  EXPECT_EQ(game().currency.m_vitality, 2);
  EXPECT_EQ(info().m_paidVitality, cost);
  // m_active is true while the start can still be pressed and turns false once the fuel is paid;
  // the presses below rely on it.
  EXPECT_FALSE(Dialog().m_active);
  EXPECT_TRUE(Shown("lv_content", "tili_dh"));
  EXPECT_EQ(Text("lv_content", "st_vit_public"), "-" + std::to_string(static_cast<int>(cost)));
  EXPECT_FALSE(Enabled("lv_content", "btn_start_level"));
  // During the payment nothing leaves the dialog or arms the start again.
  EXPECT_FALSE(Tap("lv_content", "btn_start_level"));
  // PressButton runs the handler although the button is disabled, so this tests the handler's own
  // guard and not the input state. The back key, the close button and the new screen size must
  // likewise leave the payment alone.
  game().ui.PressButton("lv_content", "btn_start_level");
  Back();
  game().ui.PressButton("lv_content", "btn_close_levelstart");
  platform().ui.SetScreen(1024, 768);
  EXPECT_TRUE(IsOpen("lv_content"));
  EXPECT_EQ(BarPage(), "lv_content");  // the bar stays on the dialog
  EXPECT_FALSE(Dialog().m_active);
  EXPECT_EQ(game().currency.m_vitality, 2);
  Frames(36);  // the bar's fuel clip runs a second
  EXPECT_FALSE(IsOpen("lv_content"));
  EXPECT_FALSE(IsOpen("lv_maplist"));
  EXPECT_FALSE(IsOpen("lv_map"));
  // The record takes the chapter and the level of 1_4 as two numbers, 1 and 4.
  EXPECT_EQ(game().record_level.m_savetype, 1);
  EXPECT_EQ(game().record_level.m_savetypeindex, 4);
  EXPECT_EQ(Notices("1_4"), 1u);
  EXPECT_NE(info().GetPhase(), LevelInfo::Phase::Idle);
  Frames(200);
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
  // The balance is read again in the race, since neither loading nor starting may charge the fuel
  // a second time.
  EXPECT_EQ(game().currency.m_vitality, 2);
}

TEST_F(LevelStartDialog, FuelEqualToTheCostStartsAndLeavesNone) {
  Choose(1, 2);
  // This is the boundary of the fuel check: a balance equal to the cost is enough, so the
  // comparison must not ask for more than the cost.
  game().currency.m_vitality = info().m_levelData->m_vitality;
  Start();
  EXPECT_EQ(game().currency.m_vitality, 0);
  Frames(36);  // the bar's fuel clip runs a second
  EXPECT_TRUE(IsOpen("loading"));
}

TEST_F(LevelStartDialog, ShortFuelOpensTheFuelDialogFreeThenForSale) {
  Choose(1, 2);
  // One unit is below the cost, so nothing is taken and the dialog stays armed.
  game().currency.m_vitality = 1;
  Start();
  EXPECT_TRUE(IsOpen("tili_box"));
  EXPECT_THAT(fuel->m_types, ElementsAre("free"));
  EXPECT_EQ(Notices("fuel_none"), 0u);
  EXPECT_TRUE(Dialog().m_active);
  EXPECT_EQ(game().currency.m_vitality, 1);
  Close("tili_box");
  // With the noon flag set, the same short balance asks for the "buy" type and sends the fuel_none
  // notice, which the free type does not.
  game().currency.m_vipbuyvitflag.noon = true;
  ASSERT_TRUE(Tap("lv_content", "btn_start_level"));
  EXPECT_THAT(fuel->m_types, ElementsAre("free", "buy"));
  EXPECT_EQ(Notices("fuel_none"), 1u);
  Close("tili_box");
  // Fuel added meanwhile: the armed start pays it.
  game().currency.m_vitality = 20;
  // No second tap on continue is needed, because the failed tries left m_active true.
  ASSERT_TRUE(Tap("lv_content", "btn_start_level"));
  EXPECT_FALSE(Dialog().m_active);
  EXPECT_EQ(game().currency.m_vitality, 20 - info().m_levelData->m_vitality);
}

TEST_F(LevelStartDialog, BackKeyModesPressContinueAndStart) {
  Choose(1, 2);
  game().currency.m_vitality = 20;
  // Each mode gives the back key another meaning: esc_start1 acts as continue and plays the item
  // animation, esc_start2 acts as start and pays. Neither closes the dialog as the plain back key
  // does.
  Dialog().SetEscFunc("esc_start1");
  Back();
  EXPECT_EQ(On("lv_content", "lv_content_frame").CurrentAnimation(), "ani_lvitem");
  EXPECT_TRUE(IsOpen("lv_content"));
  Dialog().SetEscFunc("esc_start2");
  Back();
  EXPECT_FALSE(Dialog().m_active);
  EXPECT_EQ(game().currency.m_vitality, 20 - info().m_levelData->m_vitality);
}

TEST_F(LevelStartDialog, TheTwinUseItemStaysArmedWhenTheFuelIsShort) {
  // The level is set directly because this dialog is opened without the map and the list, and its
  // texts come from the level info.
  info().SetLevel(1, 3);
  game().currency.m_vitality = 0;
  OpenDialog("use_item");
  EXPECT_EQ(Text("use_item", "lvitem_dt_vitality_count"), std::to_string(static_cast<int>(info().m_levelData->m_vitality)));
  EXPECT_EQ(Text("use_item", "st_level_name"), "1_3");
  ASSERT_TRUE(Tap("use_item", "btn_start_level"));
  EXPECT_TRUE(IsOpen("tili_box"));
  EXPECT_TRUE(fuel->m_types.empty());  // opened as it was last set
  EXPECT_EQ(Notices("fuel_none"), 0u);
  Close("tili_box");
  game().currency.m_vitality = 10;
  // This page has no continue step here: its start button pays at once, and a short try before it
  // must not have disarmed it.
  ASSERT_TRUE(Tap("use_item", "btn_start_level"));
  EXPECT_EQ(game().currency.m_vitality, 10 - info().m_levelData->m_vitality);
  EXPECT_EQ(info().m_paidVitality, info().m_levelData->m_vitality);
  Frames(36);  // the bar's fuel clip runs a second
  EXPECT_FALSE(IsOpen("use_item"));
  EXPECT_TRUE(IsOpen("loading"));
}

}  // namespace
}  // namespace tarvik::testing
