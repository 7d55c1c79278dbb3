// The treasure page and the draw result page, played by taps: the four draws paid, short and free,
// the free state and its countdowns over simulated time and days, the result page's steps and
// "again", and what a draw leaves in the bag and the save.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_login.h"
#include "data/item_data.h"
#include "screens/store/faces/shop.h"
#include "screens/treasure/luckpage_page.h"
#include "screens/treasure/treasure_page.h"
#include "support/page_test.h"

namespace tarvik {
namespace {

// Plays draws against a real game state and checks the money, the bag, the notices, the sounds and
// both pages after each step. A test sets cooldowns and balance, opens the treasure page, taps a
// draw and reads the result from the result page's script, which the bag must match. A recording
// store stands in for the real one, so a draw that cannot be paid is seen as a tab number.
// Cooldowns move only through simulated frames, while restarts move the clock and reload the save.
constexpr double kDay = 24 * 3600;

// The store dialog as the draws reach it: the tabs it was told to open on.
class RecordingShop final : public Shop {
 public:
  // The list keeps every request in order, so comparing it whole also shows that the store was
  // asked only once.
  void ChangeType(int index) override { tabs.push_back(index); }
  std::vector<int> tabs;
};

class TreasurePageTest : public testing::PageTest {
 protected:
  // Runs once per test, so a test that restarts the game must call RecordShop itself afterwards.
  void SetUp() override { RecordShop(); }

  // Makes a fresh recorder with an empty list. It has to be registered before a draw can lead to
  // the store.
  void RecordShop() {
    shop = std::make_shared<RecordingShop>();
    game().ui.RegisterScript("iap_shop", shop);
  }
  Currency& currency() { return game().currency; }
  LuckPage& luck() { return Script<LuckPage>("luckpage"); }
  // Both free singles cooling down, so that every single is paid.
  void CoolDown() {
    // Any time left makes a single cost its price; these values also outlast the few frames that
    // the draw tests step.
    currency().m_treasure_gold_cd = 300;
    currency().m_treasure_crystal_cd = 3000;
  }
  void OpenTreasure() {
    OpenDialog("treasure");
    Frame();
  }
  // Counts every time the cue was played so far, not since the last call, so expected numbers grow
  // through a test.
  int Played(std::string_view cue) {
    const std::string file = "audio/ui/" + std::string(cue) + ".ogg";
    int n = 0;
    for (const auto& s : platform().sound.Played()) n += s.file == file;
    return n;
  }
  std::string Symbol(std::string_view page, std::string_view control) { return On(page, control).Symbol(); }
  int Saves() { return platform().records->SaveCount(); }
  // The count of every catalogue item in the bag.
  std::map<std::string, int> Bag() {
    // Items the player does not own are entered with 0, so two bags can be compared key by key.
    std::map<std::string, int> bag;
    for (const ExlItemRow& row : game().item_data.data) bag[std::string(row.name)] = game().item_data.GetItemCount(row.name);
    return bag;
  }
  // The results of the last draw, each once, as the bag should have gained them.
  std::map<std::string, int> LastResults() {
    // A single and a ten keep their results in different fields, and m_count tells which one is
    // current. An item drawn twice in a ten counts 2.
    std::map<std::string, int> results;
    const LuckPage& l = luck();
    if (l.m_count == 1) {
      ++results[std::string(l.data_oneitem)];
    } else {
      for (std::string_view item : l.data_tenitem) ++results[std::string(item)];
    }
    return results;
  }
  // Unchanged items are left out, so the outcome can equal LastResults directly: 3 before and 5
  // now gives 2. A lost item would show as a negative number and fail that comparison.
  std::map<std::string, int> Gained(const std::map<std::string, int>& before) {
    std::map<std::string, int> gained;
    for (const auto& [item, n] : Bag()) {
      const auto it = before.find(item);
      const int diff = n - (it == before.end() ? 0 : it->second);
      if (diff != 0) gained[item] = diff;
    }
    return gained;
  }
  // Steps seconds of play in frames of a minute (the cooldowns count in the global update).
  void Play(double seconds) {
    // Play(590) is nine frames of 60 and one of 50; a whole number of minutes leaves no rest
    // frame.
    for (; seconds >= 60; seconds -= 60) Frame(60);
    if (seconds > 0) Frame(seconds);
  }

  std::shared_ptr<RecordingShop> shop;
};

// ---- the four draws

struct DrawCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* button;
  bool gold;
  int count;
  double price;
  const char* notice;
};

// A ten costs ten times the single, with no reduction.
const DrawCase kDraws[] = {
    {"GoldSingle", "btn_normal1", true, 1, 1000, "treasure_coin_1"},
    {"GoldTen", "btn_normal10", true, 10, 10000, "treasure_coin_10"},
    {"CrystalSingle", "btn_luxury1", false, 1, 20, "treasure_cry_1"},
    {"CrystalTen", "btn_luxury10", false, 10, 200, "treasure_cry_10"},
};

class TreasureDrawPageTest : public TreasurePageTest, public ::testing::WithParamInterface<DrawCase> {
 protected:
  // Returns a reference, so the same call sets the balance before a draw and reads it afterwards,
  // in gold or crystals as the case says.
  double& Balance() { return GetParam().gold ? currency().m_cash : currency().m_crystal; }
};

TEST_P(TreasureDrawPageTest, APaidDrawPaysItsFixedPriceAndPutsEachResultIntoTheBagAndSaves) {
  const DrawCase& c = GetParam();
  CoolDown();
  currency().m_vip = 3;  // no VIP factor on draws
  // The 5 left over shows that exactly the price was taken: 1005 - 1000 for a gold single.
  Balance() = c.price + 5;
  OpenTreasure();
  // Taken after the page is open, so that saves or items from opening it are not credited to the
  // draw.
  const int saves = Saves();
  const auto bag = Bag();
  ASSERT_TRUE(Tap("treasure", c.button));
  ASSERT_TRUE(IsOpen("luckpage"));
  EXPECT_EQ(Balance(), 5);
  // One of each result, nothing else.
  int results = 0;
  // The counts are added up rather than the map's entries, because a ten with repeated items has
  // fewer than ten entries.
  for (const auto& [item, n] : LastResults()) results += n;
  EXPECT_EQ(results, c.count);
  EXPECT_EQ(Gained(bag), LastResults());
  EXPECT_EQ(Notices(c.notice), 1u);
  EXPECT_EQ(Played("ui_treasure"), 1);
  EXPECT_EQ(Played("ui_getitem"), 1);
  // Only asks for at least one more save; how many the draw makes is left open.
  EXPECT_GT(Saves(), saves);
  EXPECT_EQ(Text("luckpage", "luck_currency_price"), NumberText(c.price));
  EXPECT_EQ(Image("luckpage", "luck_currency_type"), c.gold ? "gold_dot" : "sj_dot");
  EXPECT_EQ(Image("luckpage", "win_oneorten_again"), c.count == 1 ? "w_treasure_11" : "w_treasure_10");
  EXPECT_TRUE(shop->tabs.empty());
}

TEST_P(TreasureDrawPageTest, AShortBalanceOpensTheStoreOnItsTabAndDrawsNothing) {
  const DrawCase& c = GetParam();
  CoolDown();
  // The whole part of the balance is compared: a fraction short is short.
  Balance() = c.price - 0.5;
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", c.button));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_FALSE(IsOpen("luckpage"));
  // One request only, on the tab of the currency that ran short.
  EXPECT_EQ(shop->tabs, std::vector<int>{c.gold ? Shop::kGoldTab : Shop::kCrystalTab});
  EXPECT_EQ(Balance(), c.price - 0.5);
  EXPECT_EQ(Notices(c.notice), 0u);
  // The cue sounds for a refused paid draw too, so it does not tell that anything was drawn.
  EXPECT_EQ(Played("ui_treasure"), 1);
}

TEST_P(TreasureDrawPageTest, TheResultPageShowsTheDrawAndAgainPaysForTheSameDraw) {
  const DrawCase& c = GetParam();
  CoolDown();
  // Pays for the first draw and one "again", so the second "again" is certain to be short.
  Balance() = 2 * c.price;
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", c.button));
  const bool ten = c.count == 10;
  EXPECT_EQ(Shown("luckpage", "item_box"), !ten);
  EXPECT_EQ(Shown("luckpage", "ten_itembox"), ten);
  EXPECT_EQ(On("luckpage", "luckani").CurrentAnimation(), "ani_yq");
  for (const char* hit : {"luck_hit_phy_1", "luck_hit_phy_2", "luck_hit_phy_3"}) {
    EXPECT_EQ(On("luckpage", hit).CurrentAnimation(), "ani_effect") << hit;
    EXPECT_TRUE(Shown("luckpage", hit)) << hit;
  }
  // Checks one result slot. The name must be held as a text key equal to the item's own name, and
  // the icon must come from its catalogue row.
  const auto expect_item = [&](std::string_view icon, std::string_view name, std::string_view count,
                               std::string_view item) {
    // Comes before the catalogue lookup, which needs a real item name. A failed assertion here
    // leaves only this lambda, and the test goes on with the next slot.
    ASSERT_FALSE(item.empty());
    EXPECT_EQ(Image("luckpage", icon), game().item_data.GetItemRow(item)->icon);
    EXPECT_EQ(Text("luckpage", name), item);
    EXPECT_TRUE(On("luckpage", name).IsTextKey());
    EXPECT_EQ(Text("luckpage", count), "1");
  };
  if (ten) {
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      // Slots count from 1 and results from 0. Icon names have an underscore before the number,
      // the other two do not: "item_icon_4", "item_name4", "luck_item_count4".
      expect_item("item_icon_" + n, "item_name" + n, "luck_item_count" + n, luck().data_tenitem[static_cast<std::size_t>(i - 1)]);
    }
  } else {
    expect_item("luck_item_icon", "item_name", "luck_item_count", luck().data_oneitem);
  }

  ASSERT_TRUE(Tap("luckpage", "btn_again"));
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Notices(c.notice), 2u);
  EXPECT_EQ(Played("ui_confirm"), 1);
  // One for the first draw and one for the repeat.
  EXPECT_EQ(Played("ui_getitem"), 2);

  // Short on "again": the store opens over the result, which stays as it was.
  const std::string shown = ten ? Text("luckpage", "item_name4") : Text("luckpage", "item_name");
  // Copies taken before the refused tap, so both the stored results and the text on the page can
  // be compared with what stood there. For a ten the fourth slot is the sample.
  const auto one = luck().data_oneitem;
  const auto tens = luck().data_tenitem;
  ASSERT_TRUE(Tap("luckpage", "btn_again"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_TRUE(IsOpen("luckpage"));
  EXPECT_EQ(shop->tabs, std::vector<int>{c.gold ? Shop::kGoldTab : Shop::kCrystalTab});
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Notices(c.notice), 2u);
  EXPECT_EQ(luck().data_oneitem, one);
  EXPECT_EQ(luck().data_tenitem, tens);
  EXPECT_EQ(ten ? Text("luckpage", "item_name4") : Text("luckpage", "item_name"), shown);
}

// Price and currency are read again after the change, because showing the result anew must keep
// those of the draw that was made.
TEST_P(TreasureDrawPageTest, ASizeChangeShowsTheResultAgainWithTheDrawsOwnCurrency) {
  const DrawCase& c = GetParam();
  CoolDown();
  Balance() = c.price;
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", c.button));
  platform().ui.SetScreen(1920, 1080);
  // The first came with the draw; the second shows that the result page really ran its display
  // again.
  EXPECT_EQ(Played("ui_getitem"), 2);
  EXPECT_EQ(Text("luckpage", "luck_currency_price"), NumberText(c.price));
  EXPECT_EQ(Image("luckpage", "luck_currency_type"), c.gold ? "gold_dot" : "sj_dot");
}

// Uses the name field, giving suffixes such as GoldSingle instead of plain indexes.
INSTANTIATE_TEST_SUITE_P(Draws, TreasureDrawPageTest, ::testing::ValuesIn(kDraws),
                         [](const ::testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.name); });

// ---- the treasure page

TEST_F(TreasurePageTest, OpensWithItsPricesItsAnimationAndTheTopBar) {
  // Without cooldowns the two singles would be free and show a symbol instead of their price.
  CoolDown();
  // The assembly dialog opens it as a window, the lobby as a dialog.
  OpenWindow("treasure");
  EXPECT_EQ(Text("treasure", "st_price_normal1"), "1000");
  EXPECT_EQ(Text("treasure", "st_price_normal10"), "10000");
  EXPECT_EQ(Text("treasure", "st_price_luxury1"), "20");
  EXPECT_EQ(Text("treasure", "st_price_luxury10"), "200");
  EXPECT_EQ(platform().ui.GetPage("treasure")->CurrentAnimation(), "ani_db");
  EXPECT_TRUE(Shown("treasure", "gamebar"));
  EXPECT_TRUE(Enabled("treasure", "btn_return_bar"));
}

TEST_F(TreasurePageTest, TheBackKeyAndTheBarsBackButtonCloseItAndOpenTheLobby) {
  OpenTreasure();
  Back();
  EXPECT_FALSE(IsOpen("treasure"));
  EXPECT_TRUE(IsOpen("gamemodel"));
  EXPECT_EQ(Played("ui_close"), 1);

  // Opened a second time, now after the lobby has come up, so the count of the close sound goes on
  // from 1 to 2.
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", "btn_return_bar"));
  EXPECT_FALSE(IsOpen("treasure"));
  EXPECT_EQ(Played("ui_close"), 2);
}

TEST_F(TreasurePageTest, TheBarsBackButtonOnAnotherPageIsThatPagesToAnswer) {
  OpenTreasure();
  Back();
  // Another page takes the bar in (the lobby does when it shows it).
  platform::UiControl* bar = platform().ui.GetPage("treasure")->Find("gamebar");
  if (bar) platform().ui.GetPage("gamemodel")->AddChild(*bar);
  // Without the bar on the lobby the tap below would reach nothing, and the test would pass
  // without proving anything.
  ASSERT_NE(platform().ui.GetPage("gamemodel")->Find("gamebar"), nullptr);
  ASSERT_TRUE(IsOpen("gamemodel"));
  // The tap's result is ignored on purpose: what counts is that the treasure page does not react.
  // The one close sound is from the back key above.
  Tap("gamemodel", "btn_return_bar");
  EXPECT_EQ(Played("ui_close"), 1);
  EXPECT_TRUE(IsOpen("gamemodel"));
}

TEST_F(TreasurePageTest, AFreeGoldSingleEveryTenMinutesFiveTimesADay) {
  // Keeps the crystal single from being free at the start, so the free state under test is that of
  // gold.
  currency().m_treasure_crystal_cd = 3000;
  OpenTreasure();
  // The number taken runs from 0 to 4, and each pass needs the cooldown of the one before to have
  // ended.
  for (int taken = 0; taken < TreasurePage::kFreeGoldPerDay; ++taken) {
    SCOPED_TRACE(taken);
    // Free: the price gives way to the free symbol, the count shows what was taken today.
    EXPECT_EQ(Symbol("treasure", "st_price_normal1"), "w_treasure_06");
    EXPECT_EQ(Text("treasure", "st_price_normal1"), "");
    EXPECT_TRUE(Shown("treasure", "sy_free_title3"));
    EXPECT_FALSE(Shown("treasure", "sy_free_title1"));
    EXPECT_EQ(Text("treasure", "st_time_normal3"), std::to_string(taken) + "/5");

    ASSERT_TRUE(Tap("treasure", "btn_normal1"));
    ASSERT_TRUE(IsOpen("luckpage"));
    // The starting 2000 stays whole through all the free singles, which the paid draw further down
    // relies on.
    EXPECT_EQ(currency().m_cash, 2000);
    EXPECT_EQ(currency().m_gold_free, taken + 1);
    EXPECT_EQ(currency().m_treasure_gold_cd, 600);
    EXPECT_EQ(Played("ui_treasure"), 0) << "a free single plays nothing more";
    ASSERT_TRUE(Tap("luckpage", "btn_sure"));
    // After the fifth there is no further free single to wait for, so the countdown checks below
    // do not apply.
    if (taken + 1 == TreasurePage::kFreeGoldPerDay) break;

    // Cooling down: the price, and the time left as minutes and seconds.
    Frame(1);
    EXPECT_EQ(Text("treasure", "st_price_normal1"), "1000");
    EXPECT_EQ(Symbol("treasure", "st_price_normal1"), "");
    EXPECT_TRUE(Shown("treasure", "sy_free_title1"));
    EXPECT_FALSE(Shown("treasure", "sy_free_title3"));
    EXPECT_EQ(Text("treasure", "sy_free_title1"), "09:59");
    // Of the 600 seconds one has passed; 590 more leave 9, and the last 9 end the cooldown exactly
    // as the next pass begins.
    Play(590);
    EXPECT_EQ(Text("treasure", "sy_free_title1"), "00:09");
    Play(9);
  }
  // The sixth is not offered: the price, and five of five, until a newer day's start.
  Play(600);
  // The wait has used up the fifth cooldown, so only the daily limit can keep the single at its
  // price here.
  EXPECT_EQ(Text("treasure", "st_price_normal1"), "1000");
  EXPECT_FALSE(Shown("treasure", "sy_free_title1"));
  EXPECT_TRUE(Shown("treasure", "sy_free_title3"));
  EXPECT_EQ(Text("treasure", "st_time_normal3"), "5/5");
  ASSERT_TRUE(Tap("treasure", "btn_normal1"));
  // 2000 - 1000: the sixth draw of the day is paid.
  EXPECT_EQ(currency().m_cash, 1000);
  ASSERT_TRUE(Tap("luckpage", "btn_sure"));

  // An hour later is still the same day, so the count must come back from the save as five.
  SaveAndRestart(3600);
  RecordShop();
  OpenTreasure();
  EXPECT_EQ(Text("treasure", "st_time_normal3"), "5/5");
  EXPECT_EQ(Text("treasure", "st_price_normal1"), "1000");

  // Now the date has changed. The count starts again at 0, and with no cooldown left the single is
  // free at once.
  SaveAndRestart(kDay);
  RecordShop();
  OpenTreasure();
  EXPECT_EQ(currency().m_gold_free, 0);
  EXPECT_EQ(Text("treasure", "st_time_normal3"), "0/5");
  EXPECT_EQ(Symbol("treasure", "st_price_normal1"), "w_treasure_06");
}

TEST_F(TreasurePageTest, AFreeCrystalSingleEverySixHoursCountedOnlyWhileTheGameRuns) {
  currency().m_treasure_gold_cd = 300;
  // With no crystals at all, the draw can only go through if it is free.
  currency().m_crystal = 0;
  OpenTreasure();
  EXPECT_EQ(Symbol("treasure", "st_price_luxury1"), "w_treasure_06");
  EXPECT_FALSE(Shown("treasure", "st_time_normal2"));
  ASSERT_TRUE(Tap("treasure", "btn_luxury1"));
  ASSERT_TRUE(IsOpen("luckpage"));
  EXPECT_EQ(currency().m_crystal, 0);
  EXPECT_EQ(currency().m_treasure_crystal_cd, 6 * 3600);
  ASSERT_TRUE(Tap("luckpage", "btn_sure"));

  // One second later: 05, 59 and 59.
  Frame(1);
  EXPECT_TRUE(Shown("treasure", "st_time_normal2"));
  EXPECT_EQ(Symbol("treasure", "st_time_normal2"), "w_treasure_08");
  EXPECT_EQ(Text("treasure", "sy_free_title2"), "05:59:59");
  EXPECT_EQ(Text("treasure", "st_price_luxury1"), "20");
  // 21599 seconds were left; 4 h 59 min is 17940, which leaves 3659, or 01:00:59.
  Play(4 * 3600 + 59 * 60);
  EXPECT_EQ(Text("treasure", "sy_free_title2"), "01:00:59");

  // Away for a day: the cooldown waits, and a new day does not clear it.
  SaveAndRestart(kDay);
  RecordShop();
  const double left = currency().m_treasure_crystal_cd;
  // The day away must not be subtracted. The tolerance allows for up to a second of play around
  // the restart.
  EXPECT_NEAR(left, 3659, 1);
  OpenTreasure();
  EXPECT_EQ(Text("treasure", "st_price_luxury1"), "20");
  // Plays exactly what is left rather than 3659, so the cooldown ends whatever the tolerance hid.
  Play(left);
  EXPECT_EQ(Symbol("treasure", "st_price_luxury1"), "w_treasure_06");
  EXPECT_FALSE(Shown("treasure", "st_time_normal2"));
}

// The gold cooldown is left at its start, so the first single is free. That draw starts the
// cooldown, and "again" must then charge 1000 and leave the free count at 1.
TEST_F(TreasurePageTest, AgainAfterAFreeSinglePays) {
  currency().m_treasure_crystal_cd = 3000;
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", "btn_normal1"));
  EXPECT_EQ(currency().m_cash, 2000);
  ASSERT_TRUE(Tap("luckpage", "btn_again"));
  EXPECT_EQ(currency().m_cash, 1000);
  EXPECT_EQ(Text("luckpage", "luck_currency_price"), "1000");
  EXPECT_EQ(currency().m_gold_free, 1);
  // One step back closes only the result page; the treasure page beneath stays open.
  Back();
  EXPECT_FALSE(IsOpen("luckpage"));
  EXPECT_TRUE(IsOpen("treasure"));
}

TEST_F(TreasurePageTest, WhatADrawGaveAndItsBagMarksSurviveARestart) {
  CoolDown();
  // Exactly the price of one crystal ten, so a balance of 0 after the restart shows that the
  // payment was saved along with the items.
  currency().m_crystal = 200;
  OpenTreasure();
  ASSERT_TRUE(Tap("treasure", "btn_luxury10"));
  // Both snapshots are taken after the draw, since they are what the next run must find.
  const auto bag = Bag();
  const auto marks = game().record_login.m_crystaltenflag;
  // Quit without another save: the draw saved itself.
  ASSERT_EQ(Violations(), 0);
  // Used instead of SaveAndRestart, which would save first and so hide a draw that had not saved
  // itself.
  world.Restart();
  // Strict pages are switched on again between the restart and the start-up, so that the start-up
  // runs under them.
  platform().ui.SetAcceptAllPages(false);
  world.BootSaving();
  EXPECT_EQ(Bag(), bag);
  EXPECT_EQ(game().record_login.m_crystaltenflag, marks);
  EXPECT_EQ(currency().m_crystal, 0);
}

}  // namespace
}  // namespace tarvik
