// The item bag "item" through taps: the kinds of each tab, choosing with taps and by holding the
// buttons, and selling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_data.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using testing::StoreTest;

constexpr std::string_view kBag = "item";

class ItemBag : public StoreTest {
 protected:
  ItemBag() {
    // Start from a known bag: only what each test gives.
    for (const ExlItemRow& row : game().item_data.data) {
      game().item_data.SubItemCount(row.name, game().item_data.GetItemCount(row.name));
    }
  }
  void Give(std::string_view item, int count) { game().item_data.AddItemCount(item, count); }
  int Owned(std::string_view item) { return game().item_data.GetItemCount(item); }
  std::vector<std::string> Rows() {
    std::vector<std::string> names;
    for (platform::UiControl* c : ShownAll(kBag, "li_name_item")) names.push_back(c->Text());
    return names;
  }
  void Open() { OpenDialog(kBag); }
};

TEST_F(ItemBag, EachTabListsTheOwnedItemsOfItsKinds) {
  Give("oil_1", 2);
  Give("eg_eg_2", 1);
  Give("nos_kit_4", 3);
  Give("money_2", 3);
  Give("frg_koeni", 1);
  Give("evo_kit_s", 4);
  Give("item_crush", 5);
  Open();
  // Parts: engine, body, nitro, then universal parts; nothing for a kind with none owned.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"eg_eg_2", "nos_kit_4", "oil_1"}));
  EXPECT_EQ(TextAt(kBag, "li_value_item", 2), "3");
  EXPECT_EQ(TextAt(kBag, "st_price_item", 2), "230");
  EXPECT_EQ(HeldText(kBag, "st_count_item", 2), "0/3");
  EXPECT_EQ(TextAt(kBag, "li_item_info", 2), "nos_kit_4_info");
  EXPECT_EQ(At(kBag, "li_icon_item", 2)->Image(), "icon_nos_kit_4");
  EXPECT_FALSE(ShownAt(kBag, "btn_addcount"));
  ASSERT_TRUE(TapAt(kBag, "btn_resource"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"money_2", "frg_koeni", "evo_kit_s"}));
  ASSERT_TRUE(TapAt(kBag, "btn_usable"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"item_crush"}));
  // The tab stays for the next opening.
  Back();
  EXPECT_FALSE(IsOpen(kBag));
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"item_crush"}));
}

TEST_F(ItemBag, ATabWithNothingOwnedShowsAnEmptyList) {
  Open();
  EXPECT_TRUE(Rows().empty());
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  EXPECT_FALSE(game().IsSaveAsked());
}

TEST_F(ItemBag, SellingAllOfARowPaysItRemovesTheRowAndSaves) {
  Give("oil_2", 3);
  Give("oil_3", 1);
  Open();
  const double cash = currency().m_cash;
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  EXPECT_EQ(TextAt(kBag, "win_sellstate"), "w_storage_sell_confirm");
  EXPECT_EQ(Count(kBag, "btn_addcount"), 2u);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapAt(kBag, "btn_addcount", 1));  // the fourth is refused
  EXPECT_EQ(TextAt(kBag, "st_count_item", 1), "3/3");
  EXPECT_EQ(TextAt(kBag, "st_totalprice"), "90");
  EXPECT_TRUE(ShownAt(kBag, "win_sellflag"));
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  EXPECT_EQ(currency().m_cash, cash + 90);
  EXPECT_EQ(Owned("oil_2"), 0);
  EXPECT_EQ(Rows(), std::vector<std::string>{"oil_3"});
  EXPECT_EQ(TextAt(kBag, "win_sellstate"), "w_storage_12");
  EXPECT_FALSE(ShownAt(kBag, "st_totalprice"));
  EXPECT_TRUE(game().IsSaveAsked());
  Frame();
  EXPECT_FALSE(game().IsSaveAsked());
}

TEST_F(ItemBag, AChoiceNotSoldIsDroppedByATabChange) {
  Give("eg_eg_1", 5);
  Open();
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  ASSERT_TRUE(TapAt(kBag, "btn_addcount"));
  ASSERT_TRUE(TapAt(kBag, "btn_addcount"));
  ASSERT_TRUE(TapAt(kBag, "btn_subcount"));
  ASSERT_TRUE(TapAt(kBag, "btn_addcount"));
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "2/5");
  ASSERT_TRUE(TapAt(kBag, "btn_usable"));
  ASSERT_TRUE(TapAt(kBag, "btn_collect"));
  EXPECT_EQ(HeldText(kBag, "st_count_item"), "0/5");
  EXPECT_EQ(Owned("eg_eg_1"), 5);
  // Back to browsing: the next press of sell chooses again.
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  EXPECT_TRUE(ShownAt(kBag, "btn_addcount"));
}

TEST_F(ItemBag, HoldingAButtonRepeatsItAfterHalfASecond) {
  Give("body_ssp_1", 12);
  Open();
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  platform::UiControl* add = At(kBag, "btn_addcount");
  const platform::Vec2 p = add->ScreenPos();
  platform().ui.TouchBegin(7, p.x, p.y);
  Frames(15);  // 0.5 s
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "0/12");
  Frames(9);  // then one each 0.05 s gathered, every third frame
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "3/12");
  Frames(60);  // never past the row's count
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "12/12");
  platform().ui.TouchEnd(7, p.x, p.y);
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "12/12");
  // Holding minus takes them back the same way; the release is one more click.
  platform::UiControl* sub = At(kBag, "btn_subcount");
  const platform::Vec2 q = sub->ScreenPos();
  platform().ui.TouchBegin(8, q.x, q.y);
  Frames(18);
  platform().ui.TouchEnd(8, q.x, q.y);
  EXPECT_EQ(TextAt(kBag, "st_count_item"), "10/12");
  EXPECT_EQ(TextAt(kBag, "st_totalprice"), "100");
}

// Mend: the sale takes the count chosen, never more than the bag holds at the press.
TEST_F(ItemBag, ASaleNeverTakesMoreThanTheBagHolds) {
  Give("item_missile", 5);
  Open();
  ASSERT_TRUE(TapAt(kBag, "btn_usable"));
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapAt(kBag, "btn_addcount"));
  EXPECT_EQ(TextAt(kBag, "st_totalprice"), "3000");
  // Four of them leave the bag while the page is open.
  game().item_data.SubItemCount("item_missile", 4);
  const double cash = currency().m_cash;
  ASSERT_TRUE(TapAt(kBag, "btn_sell"));
  EXPECT_EQ(Owned("item_missile"), 0);
  EXPECT_EQ(currency().m_cash, cash + 1000);
  EXPECT_TRUE(Logged("item: item_missile chosen 3, held 1; sold 1"));
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace tarvik
