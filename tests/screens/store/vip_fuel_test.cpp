// The VIP dialog "vipbox" and the fuel dialog "tili_box" through taps: the VIP table and state at
// levels 0 to 5 with the recharge it requests, the daily free fuel and the fuel purchase.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "screens/map/faces/levelstart.h"
#include "screens/store/faces/vitality_page.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using testing::StoreCaseTest;
using testing::StoreTest;

// Drives the VIP and fuel dialogs of a running game and compares what they show, what they charge
// and where they lead with tables of expected values. The order is fixed: set the VIP level,
// balance or window type first, open the dialog, read its controls, tap, then read currency,
// purchases and notices. The parameterised tests take their edition from the case, because the
// edition settles the fuel price and whether recharge asks for a purchase or opens the store.
// Restarting on the same save checks that a daily claim is remembered.
constexpr std::string_view kVip = "vipbox";
constexpr std::string_view kFuel = "tili_box";

// Consecutive rows must agree: next_free_fuel equals the free_fuel of the row below, and need is
// the gap between the fixture's experience thresholds, for example 500 - 100 = 400 at level 2. The
// top row repeats its own 260.
struct Level {
  std::string edition;
  int vip;
  std::string need;  // "st_crystal_vip"; "" at the top
  int recharge;      // the product recharge asks for in price set 2; 0 for none
  double free_fuel;
  double next_free_fuel;
};
const Level kLevels[] = {
    {"googleplay", 0, "20", 1, 60, 100},    {"googleplay", 1, "80", 2, 100, 120},
    {"googleplay", 2, "400", 4, 120, 160},  {"googleplay", 3, "1000", 5, 160, 200},
    {"googleplay", 4, "3000", 5, 200, 260}, {"googleplay", 5, "", 0, 260, 260},
};
using VipLevel = StoreCaseTest<Level>;

TEST_F(StoreTest, TheVipTableListsEveryBenefitByLevel) {
  OpenDialog(kVip);
  ASSERT_EQ(Count(kVip, "li_vip"), 5u);
  const std::string options[] = {"w_vip_getvitality", "w_vip_reward_item", "w_vip_reward_gold", "w_vip_shop_discount",
                                 "w_vip_painting"};
  const std::string fuel[] = {"100", "120", "160", "200", "260"};
  const std::string displays[] = {"", "w_vip_reward_stage_material_vip", "w_vip_reward_stage_gold_vip",
                                  "w_vip_discount_shop_vip", "w_vip_paint_vip"};
  // Controls count from 1 and the arrays from 0. The fuel row holds plain numbers, the other rows
  // text keys ending in the level, so row 2 at level 3 holds "w_vip_reward_stage_material_vip3".
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(TextAt(kVip, "li_name_vip", row), options[row - 1]);
    for (int level = 1; level <= 5; ++level) {
      const platform::UiControl* c = At(kVip, "li_value" + std::to_string(level) + "_vip", row);
      if (row == 1) {
        EXPECT_EQ(c->Text(), fuel[level - 1]);
        EXPECT_FALSE(c->IsTextKey());
      } else {
        EXPECT_EQ(c->Text(), displays[row - 1] + std::to_string(level));
        EXPECT_TRUE(c->IsTextKey());
      }
    }
  }
}

TEST_P(VipLevel, ShowsTheLevelAndRechargesTowardsTheNext) {
  const Level& l = GetParam();
  SetVip(l.vip);
  OpenDialog(kVip);
  EXPECT_EQ(Image(kVip, "st_origin_vip"), "vipn" + std::to_string(l.vip));
  const bool top = l.vip == 5;
  EXPECT_EQ(Shown(kVip, "gra_next_vip_icon"), !top);
  EXPECT_EQ(Shown(kVip, "gra_next_vip_arrow"), !top);
  EXPECT_EQ(Shown(kVip, "lable_vip_price"), !top);
  EXPECT_EQ(Text(kVip, "dt_vip_recharge"), top ? "MAX" : "chongzhi");
  if (!top) {
    EXPECT_EQ(Image(kVip, "st_next_vip"), "vipn" + std::to_string(l.vip + 1));
    EXPECT_EQ(Text(kVip, "st_crystal_vip"), l.need);
  }
  // The recharge button takes no tap at the top level, and a simulated press asks for nothing.
  EXPECT_EQ(TapAt(kVip, "btn_recharge_vip"), !top);
  // TapAt stops at a greyed control without sending a touch, so this press goes past the greying
  // to check the handler itself.
  if (top) game().ui.PressButton(kVip, "btn_recharge_vip");
  // The whole list is compared, so a second request would fail as well. Below the top the one
  // request comes from the TapAt above: level 3 gives exactly {5}.
  EXPECT_EQ(Purchases(), top ? std::vector<int>{} : std::vector<int>{l.recharge});
  EXPECT_TRUE(IsOpen(kVip));
  ASSERT_TRUE(Tap(kVip, "btn_close_vip"));
  EXPECT_FALSE(IsOpen(kVip));
}

TEST_P(VipLevel, ClaimsTheLevelsFreeFuelOnceADay) {
  const Level& l = GetParam();
  SetVip(l.vip);
  // Read before the claim, since the amount is added to whatever fuel the player holds.
  const double fuel = currency().m_vitality;
  Script<VitalityPage>(kFuel).SetType("free");
  OpenDialog(kFuel);
  EXPECT_TRUE(Shown(kFuel, "win_freefuel"));
  EXPECT_FALSE(Shown(kFuel, "win_buyfuel"));
  EXPECT_EQ(Image(kFuel, "st_vip3"), "vipn" + std::to_string(l.vip));
  EXPECT_EQ(Text(kFuel, "st_vipgetvit"), NumberText(l.free_fuel));
  EXPECT_EQ(Image(kFuel, "st_vip4"), "vipn" + std::to_string(l.vip == 5 ? 5 : l.vip + 1));
  EXPECT_EQ(Text(kFuel, "st_nextvipgetvit"), NumberText(l.next_free_fuel));
  ASSERT_TRUE(TapAt(kFuel, "btn_getvit"));
  // Not held to the cap.
  EXPECT_EQ(currency().m_vitality, fuel + l.free_fuel);
  EXPECT_EQ(Notices("fuel_free"), 1u);
  // The button greys; a second press the same day only plays the sound.
  EXPECT_FALSE(TapAt(kFuel, "btn_getvit"));
  // Sent straight to the page because the greyed button refuses a finger; fuel and notice count
  // must stay as after the first claim.
  game().ui.PressButton(kFuel, "btn_getvit");
  EXPECT_EQ(currency().m_vitality, fuel + l.free_fuel);
  EXPECT_EQ(Notices("fuel_free"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, VipLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& param_info) { return "vip" + std::to_string(param_info.param.vip); });

class PublisherStore : public StoreTest {
 protected:
  // This edition sends the recharge button to the store instead of asking for a purchase directly.
  PublisherStore() : StoreTest("android_tq") {}
};

// Two steps back are needed at the end: the store lies on top of the VIP dialog.
TEST_F(PublisherStore, RechargesThroughTheStoresCrystalTab) {
  OpenDialog(kVip);
  ASSERT_TRUE(Tap(kVip, "btn_recharge_vip"));
  EXPECT_TRUE(Purchases().empty());
  EXPECT_EQ(TopPage(), "iap_shop");
  EXPECT_EQ(Count("iap_shop", "li_crystal_shop"), 5u);
  Back();
  Back();
  EXPECT_FALSE(IsOpen(kVip));
}

// The type is set before opening, because it selects the window the dialog shows. It outlasts a
// close, so each caller that cares must set it.
void OpenFuel(StoreTest& t, std::string_view type) {
  t.Script<VitalityPage>(kFuel).SetType(type);
  t.OpenDialog(kFuel);
}

// No VIP level is set here, so the claim is worth the 60 of level 0.
TEST_F(StoreTest, TheFreeFuelComesBackOnTheNextDayNotAfterARestartTheSameDay) {
  OpenFuel(*this, "free");
  ASSERT_TRUE(Tap(kFuel, "btn_getvit"));
  Frame();  // the save after the frame
  Restart(3600);
  OpenFuel(*this, "free");
  EXPECT_FALSE(TapAt(kFuel, "btn_getvit"));
  Restart(24 * 3600);
  // Read after the restart, so that a change of fuel during the day away does not enter the sum.
  const double fuel = currency().m_vitality;
  OpenFuel(*this, "free");
  ASSERT_TRUE(TapAt(kFuel, "btn_getvit"));
  EXPECT_EQ(currency().m_vitality, fuel + 60);
}

struct FuelSet {
  std::string edition;
  double price;
};
using FuelBuy = StoreCaseTest<FuelSet>;

TEST_P(FuelBuy, BuysAtThePriceSetsPriceAboveTheCapAndAgain) {
  const double price = GetParam().price;
  // Two below the cap, so the first purchase must cross it (cap - 2 + 60 = cap + 58) and the
  // second starts above it.
  currency().m_vitality = currency().m_maxvitality - 2;
  const double fuel = currency().m_vitality;
  // Enough for exactly two purchases: at 50 the balance goes 100, 50, 0 and the third tap finds
  // nothing.
  currency().m_crystal = 2 * price;
  OpenFuel(*this, "buy");
  EXPECT_TRUE(Shown(kFuel, "win_buyfuel"));
  EXPECT_FALSE(Shown(kFuel, "win_freefuel"));
  EXPECT_EQ(Text(kFuel, "st_count_vit"), "60");
  EXPECT_EQ(Text(kFuel, "st_count_cash"), NumberText(price));
  ASSERT_TRUE(Tap(kFuel, "btn_buy_vitality_1"));
  EXPECT_EQ(currency().m_vitality, fuel + 60);
  ASSERT_TRUE(Tap(kFuel, "btn_buy_vitality_1"));
  EXPECT_EQ(currency().m_vitality, fuel + 120);
  EXPECT_EQ(currency().m_crystal, 0);
  // Short: nothing paid or added; the store opens on crystals over the dialog.
  ASSERT_TRUE(Tap(kFuel, "btn_buy_vitality_1"));
  EXPECT_EQ(currency().m_vitality, fuel + 120);
  EXPECT_EQ(TopPage(), "iap_shop");
  EXPECT_TRUE(IsOpen(kFuel));
  EXPECT_EQ(Count("iap_shop", "li_crystal_shop"), 5u);
}

// The edition serves as the test's name, so each may appear only once in this list.
INSTANTIATE_TEST_SUITE_P(PriceSets, FuelBuy,
                         ::testing::Values(FuelSet{"android_tq", 50}, FuelSet{"googleplay", 20}, FuelSet{"ios", 20}),
                         [](const auto& param_info) { return param_info.param.edition; });

// The level start dialog as far as the fuel dialog reaches it.
class LevelStartStub : public LevelStart {
 public:
  // The overrides are empty because the test only looks at m_active, which comes from the base
  // class.
  void EnableBar(bool) override {}
  void SetEscFunc(std::string_view) override {}
  void ResetEscFunc() override {}
};

TEST_F(StoreTest, EveryWayOutOfTheFuelDialogRearmsTheLevelStart) {
  auto level_start = std::make_shared<LevelStartStub>();
  // The game and the test share this object, so a flag set by the closing dialog can be read here.
  game().ui.RegisterScript("lv_content", level_start);
  struct Case {
    std::string type;
    std::string close;  // "" for the back key
  };
  for (const Case& c : {Case{"free", "btn_close_vitalitypage"}, Case{"buy", "btn_close_buyfuel"}, Case{"buy", ""}}) {
    // Cleared on each pass; otherwise the true left by the previous way out would satisfy the
    // check.
    level_start->m_active = false;
    OpenFuel(*this, c.type);
    if (c.close.empty()) {
      Back();
    } else {
      ASSERT_TRUE(Tap(kFuel, c.close));
    }
    EXPECT_FALSE(IsOpen(kFuel));
    EXPECT_TRUE(level_start->m_active);
  }
  // The last choice of window stands for an opener that sets none.
  OpenDialog(kFuel);
  // The last pass of the loop chose "buy", and this opening goes around OpenFuel, so no new type
  // is set.
  EXPECT_TRUE(Shown(kFuel, "win_buyfuel"));
}

}  // namespace
}  // namespace tarvik
