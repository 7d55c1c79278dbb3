// `tarvik play --script` through the screens that spend: a car bought in the garage, the way from
// the lobby to the start of a career race, and the store's crystals, exchange and race items. Each
// script taps as a player does, and the balances of its JSON lines move by the prices the pages
// showed before the tap.

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "play/play_fixture.h"
#include "race/levelinfo.h"

namespace tarvik::testing {
namespace {

using ::testing::HasSubstr;

// The nth control of that name (from 1, in tree order) on a page of the open game.
platform::UiControl* Control(PlayRun& run, std::string_view page, std::string_view control, int nth = 1) {
  platform::UiControl* root = run.session->platform().ui.GetPage(page);
  int seen = 0;
  platform::UiControl* found = nullptr;
  const auto walk = [&](auto&& self, platform::UiControl& c) -> void {
    if (c.Name() == control && ++seen == nth) found = &c;
    for (int i = 0; i < c.ChildCount() && !found; ++i) self(self, *c.Child(i));
  };
  if (root) walk(walk, *root);
  if (!found) ADD_FAILURE() << "no control " << control << " #" << nth << " on " << page;
  return found;
}
// What a player reads there, as a number (-1 when it shows no number).
double ShownNumber(PlayRun& run, std::string_view page, std::string_view control, int nth = 1) {
  const platform::UiControl* c = Control(run, page, control, nth);
  const std::string text = c ? c->Text() : std::string();
  std::size_t end = 0;
  const double n = text.empty() ? -1 : std::stod(text, &end);
  if (end != text.size()) ADD_FAILURE() << control << " shows " << text;
  return n;
}
std::string ShownImage(PlayRun& run, std::string_view page, std::string_view control, int nth = 1) {
  const platform::UiControl* c = Control(run, page, control, nth);
  return c ? c->Symbol() + "|" + c->Image() : std::string();
}

// The balances a JSON line reports.
struct Balances {
  double cash, crystal, fuel;
};
Balances Of(const nlohmann::json& line) {
  return {line["cash"].get<double>(), line["crystal"].get<double>(), line["fuel"].get<double>()};
}

TEST(PlayScriptBalances, ACarBoughtInTheGarageCostsItsShownPrice) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials([](Game& g) { g.currency.m_cash = 5000; });
  // The garage opens on the car driven (porsche911, the third); eight to the right is scirocco.
  ASSERT_EQ(run.Script("seconds 3.1\ntap btn_start\ntap btn_garage\n"
                       "tap btn_switch_right\ntap btn_switch_right\ntap btn_switch_right\ntap btn_switch_right\n"
                       "tap btn_switch_right\ntap btn_switch_right\ntap btn_switch_right\ntap btn_switch_right\n"),
            0);
  ASSERT_FALSE(run.session->game().record_car.IsUnlockCar("scirocco"));
  const double price = ShownNumber(run, "car_shop", "st_price_car");
  EXPECT_THAT(ShownImage(run, "car_shop", "st_price_dot"), HasSubstr("gold"));  // a price in cash
  ASSERT_GT(price, 0);
  const Balances before = Of(run.Last());
  ASSERT_EQ(run.Script("tap btn_unlock_car\n"), 0);
  const nlohmann::json bought = run.Last();
  EXPECT_EQ(Of(bought).cash, before.cash - price);
  EXPECT_EQ(Of(bought).crystal, before.crystal);
  EXPECT_EQ(bought["car"], "scirocco");
  // The car show plays; the player goes back to the lobby, leaves the game and comes back.
  ASSERT_EQ(run.Script("seconds 22\ntap btn_return_bar\nquit\nseconds 3.1\ntap btn_start\n"), 0);
  const nlohmann::json again = run.Last();
  EXPECT_EQ(run.PagesOf(again), std::vector<std::string>{"gamemodel"});
  EXPECT_EQ(Of(again).cash, before.cash - price);
  EXPECT_EQ(again["car"], "scirocco");
  EXPECT_TRUE(run.session->game().record_car.IsUnlockCar("scirocco"));
}

TEST(PlayScriptBalances, FromTheLobbyToTheStartOfRaceOneFourTheFuelFallsByItsRaceCost) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials([](Game& g) {
    // A player who owns and drives a car, took every star of 1_1 to 1_3 and was shown the endless
    // mode (else the garage's endless tutorial would lead this visit).
    g.record_account.m_bTagEndlessGuide = true;
    g.record_car.UnlockCar("scirocco");
    g.car_data.SetCarIndex(*g.car_data.GetCarIndex("scirocco"));
    for (int level = 1; level <= 3; ++level) {
      LevelEntry& entry = g.record_level.GetRecordByName("1_" + std::to_string(level));
      entry.task1 = entry.task2 = entry.task3 = true;
    }
  });
  // The lobby's career button opens the garage, whose continue leads to the map; the fourth row
  // of the first chapter's list is 1_4.
  ASSERT_EQ(run.Script("seconds 3.1\ntap btn_start\ntap btn_stage\ntap btn_continue_garage\ntap btn_map1\n"
                       "tap li_level 4\ntap btn_lv_continue\n"),
            0);
  Game& game = run.session->game();
  ASSERT_NE(game.levelinfo.m_levelData, nullptr);
  EXPECT_EQ(game.levelinfo.m_name, "1_4");
  const double cost = ShownNumber(run, "lv_content", "st_vitality_level");
  EXPECT_EQ(cost, game.levelinfo.m_levelData->m_vitality) << "the shown cost is the race's";
  ASSERT_GT(cost, 0);
  const Balances before = Of(run.Last());
  ASSERT_EQ(run.Script("tap btn_start_level\n"), 0);
  EXPECT_EQ(Of(run.Last()).fuel, before.fuel - cost);
  EXPECT_EQ(Of(run.Last()).cash, before.cash);
  // The start sequence runs on to the race.
  ASSERT_EQ(run.Script("seconds 3\n"), 0);
  EXPECT_EQ(Of(run.Last()).fuel, before.fuel - cost) << "the fuel is taken once";
  EXPECT_EQ(game.levelinfo.m_name, "1_4");
  EXPECT_EQ(game.levelinfo.GetPhase(), LevelInfo::Phase::Racing);
  EXPECT_THAT(run.PagesOf(run.Last()), ::testing::Contains("Battle"));
}

TEST(PlayScriptBalances, CrystalsBoughtExchangedForCashAndARaceItemBoughtMoveByTheShownPrices) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  ASSERT_EQ(run.Script("seconds 3.1\ntap btn_start\ntap btn_shop\n"), 0);
  Game& game = run.session->game();
  // The crystal tab: the first product, approved by the store, is delivered on the next frames.
  const double crystals = ShownNumber(run, "iap_shop", "li_count_crystal");
  ASSERT_GT(crystals, 0);
  const Balances start = Of(run.Last());
  ASSERT_EQ(run.Script("store approve\ntap btn_crystal_buy\nframes 2\n"), 0);
  const Balances delivered = Of(run.Last());
  EXPECT_EQ(delivered.crystal, start.crystal + crystals);
  EXPECT_EQ(delivered.cash, start.cash);
  // The cash tab: the second row is the first exchange of crystals for cash.
  ASSERT_EQ(run.Script("tap btn_gold_shop\n"), 0);
  const double cash = ShownNumber(run, "iap_shop", "li_count_gold", 2);
  const double cashPrice = ShownNumber(run, "iap_shop", "li_price_gold", 2);
  ASSERT_GT(cashPrice, 0);
  ASSERT_EQ(run.Script("tap btn_gold_buy 2\n"), 0);
  const Balances exchanged = Of(run.Last());
  EXPECT_EQ(exchanged.crystal, delivered.crystal - cashPrice);
  EXPECT_EQ(exchanged.cash, delivered.cash + cash);
  // The item tab: the first race item, priced in crystals.
  ASSERT_EQ(run.Script("tap btn_item_shop\n"), 0);
  const std::string item = Control(run, "iap_shop", "shop_itemname")->Text();
  const double itemPrice = ShownNumber(run, "iap_shop", "li_price_item");
  EXPECT_THAT(ShownImage(run, "iap_shop", "li_price_type"), HasSubstr("sj_dot"));  // crystals
  ASSERT_GT(itemPrice, 0);
  const int had = game.item_data.GetItemCount(item);
  ASSERT_EQ(run.Script("tap btn_item_buy 1\n"), 0);
  const Balances bought = Of(run.Last());
  EXPECT_EQ(bought.crystal, exchanged.crystal - itemPrice);
  EXPECT_EQ(bought.cash, exchanged.cash);
  EXPECT_EQ(game.item_data.GetItemCount(item), had + 1);
  // All of it kept over leaving the game and coming back.
  ASSERT_EQ(run.Script("frames 1\nquit\nseconds 3.1\n"), 0);
  EXPECT_EQ(Of(run.Last()).crystal, bought.crystal);
  EXPECT_EQ(Of(run.Last()).cash, bought.cash);
  EXPECT_EQ(run.session->game().item_data.GetItemCount(item), had + 1);
}

}  // namespace
}  // namespace tarvik::testing
