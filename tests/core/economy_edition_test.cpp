/*
 * Boots a game for each edition in a table and checks that the edition name alone settles the
 * channel's flags, the price set, the fuel a race costs and the fuel a new player starts with.
 * Each row of kEditions becomes one parameterised test, which builds its own world from the row's
 * name and compares the booted channel, price data and currency with the row's columns. A separate
 * test shows that the price set, once in use, no longer follows the channel's index.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Rows fill this struct by position, and the fourteen bools in a row would accept swapped values
// without an error, so the member order and the column heading above kEditions must change
// together.
struct EditionCase {
  std::string edition;
  int price_set;
  double race_fuel;
  double start_fuel;  // fuel, base cap and cap of a new player
  bool tq_logo, velmora_logo, exit_btn, restore_btn, rate, rate_gift, velmora_ad, exchange, app_store,
      google_plus, sns, video, ad_free, china;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditionCase. Without it a failing case would print as raw bytes.
void PrintTo(const EditionCase& e, std::ostream* os) { *os << "edition \"" << e.edition << "\""; }

// edition, set, race fuel, start fuel, TqLogo VelmoraLogo ExitBtn RestoreBtn Rate RateGift VelmoraAd
// Exchange AppStore GooglePlus SnsFbTw Video AdFree ChinaViersion
const EditionCase kEditions[] = {
    {"", 2, 4, 120, false, true, true, false, true, true, true, true, false, false, false, false, false, false},
    {"ios", 3, 5, 60, false, true, false, true, false, false, true, false, true, false, false, false, false, true},
    {"ios_tq", 3, 5, 120, false, true, false, true, false, false, true, false, true, false, false, true, false, true},
    {"wp8", 2, 5, 60, false, true, true, false, true, true, true, true, false, false, false, false, true, true},
    {"googleplay", 2, 5, 120, false, false, true, false, false, true, false, false, false, true, true, true, false,
     false},
    {"android_tq", 1, 5, 120, true, true, true, false, false, true, true, true, false, false, false, false, false,
     true},
    {"amazon", 2, 4, 120, false, true, true, false, true, true, true, true, false, false, false, false, false, false},
};

class EditionTest : public ::testing::TestWithParam<EditionCase> {};

TEST_P(EditionTest, FlagsPriceSetAndFuel) {
  const EditionCase& e = GetParam();
  testing::GameWorld world(e.edition);
  world.Boot();
  const Channel& ch = world.game().channel;
  EXPECT_EQ(ch.m_channel, e.edition);
  EXPECT_EQ(ch.m_iap_index, e.price_set);
  EXPECT_EQ(world.game().price_data.Set().set, e.price_set);
  // The channel's m_vitality is the price of a race; the currency's field of the same name,
  // checked below, is the fuel in hand.
  EXPECT_EQ(ch.m_vitality, e.race_fuel);
  const Currency& c = world.game().currency;
  EXPECT_EQ(c.m_vitality, e.start_fuel);
  // A new player starts full: "ios" has 60 fuel with both caps at 60, "ios_tq" 120 with both at
  // 120.
  EXPECT_EQ(c.m_curmaxvitality, e.start_fuel);
  EXPECT_EQ(c.m_maxvitality, e.start_fuel);
  EXPECT_EQ(ch.m_bTqLogo, e.tq_logo);
  EXPECT_EQ(ch.m_bVelmoraLogo, e.velmora_logo);
  EXPECT_EQ(ch.m_bExitBtn, e.exit_btn);
  EXPECT_EQ(ch.m_bRestoreBtn, e.restore_btn);
  EXPECT_EQ(ch.m_bRate, e.rate);
  EXPECT_EQ(ch.m_bRateGift, e.rate_gift);
  EXPECT_EQ(ch.m_bVelmoraAd, e.velmora_ad);
  EXPECT_EQ(ch.m_bExchange, e.exchange);
  EXPECT_EQ(ch.m_bAppStore, e.app_store);
  EXPECT_EQ(ch.m_bGooglePlus, e.google_plus);
  EXPECT_EQ(ch.m_bSnsFbTw, e.sns);
  EXPECT_EQ(ch.m_bVideo, e.video);
  EXPECT_EQ(ch.m_bAdFree, e.ad_free);
  EXPECT_EQ(ch.m_bChinaViersion, e.china);
  // These three flags are off in every listed edition, so they have no column.
  EXPECT_FALSE(ch.m_bZIRE);
  EXPECT_FALSE(ch.m_bKeng);
  EXPECT_FALSE(ch.m_bFontSize);
  EXPECT_EQ(c.m_vipleveldaygetvit, (std::vector<double>{60, 100, 120, 160, 200, 260}));
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTest, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<EditionCase>& param_info) {
                           // gtest rejects an empty parameter name, so the edition "" needs a word
                           // of its own.
                           return param_info.param.edition.empty() ? std::string("unnamed") : param_info.param.edition;
                         });

TEST(PriceSetChoice, IsFixedTheFirstTimeThePriceModuleIsUsed) {
  testing::GameWorld world("android_tq");
  world.Boot();
  Game& game = world.game();
  // The set is read before the index changes, so the choice has already been made by then.
  EXPECT_EQ(game.price_data.Set().set, 1);
  game.channel.m_iap_index = 3;  // too late: the set stays for the run
  EXPECT_EQ(game.price_data.Set().set, 1);
  EXPECT_EQ(game.price_data.GetCrystalIapData().front().id, 8);
}

}  // namespace
}  // namespace tarvik
