// The VIP dialog "vipbox" and the fuel dialog "tili_box" through taps: the VIP table and state at
// levels 0 to 5 with the recharge it requests, the daily free fuel and the fuel purchase.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/number_text.h"
#include "screens/map/faces/levelstart.h"
#include "screens/store/faces/vitality_page.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using testing::StoreTest;
using testing::StoreWorld;

constexpr std::string_view kVip = "vipbox";
constexpr std::string_view kFuel = "tili_box";

struct Level {
  int vip;
  std::string need;   // "st_crystal_vip"; "" at the top
  int recharge;       // the product recharge asks for in price set 2; 0 for none
  double free_fuel;
  double next_free_fuel;
};
const Level kLevels[] = {
    {0, "20", 1, 60, 100},   {1, "80", 2, 100, 120},  {2, "400", 4, 120, 160},
    {3, "1000", 5, 160, 200}, {4, "3000", 5, 200, 260}, {5, "", 0, 260, 260},
};

TEST_F(StoreTest, TheVipTableListsEveryBenefitByLevel) {
  w.game().ui.OpenDialog(kVip);
  ASSERT_EQ(w.Shown(kVip, "li_vip").size(), 5u);
  const std::string options[] = {"w_vip_getvitality", "w_vip_reward_item", "w_vip_reward_gold", "w_vip_shop_discount",
                                 "w_vip_painting"};
  const std::string fuel[] = {"100", "120", "160", "200", "260"};
  const std::string displays[] = {"", "w_vip_reward_stage_material_vip", "w_vip_reward_stage_gold_vip",
                                  "w_vip_discount_shop_vip", "w_vip_paint_vip"};
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(w.Text(kVip, "li_name_vip", row), options[row - 1]);
    for (int level = 1; level <= 5; ++level) {
      const std::string cell = "li_value" + std::to_string(level) + "_vip";
      const platform::UiControl* c = w.At(kVip, cell, row);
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

TEST(VipLevels, StateAndRechargeAtEachLevel) {
  for (const Level& l : kLevels) {
    SCOPED_TRACE(l.vip);
    StoreWorld w;
    w.SetVip(l.vip);
    w.game().ui.OpenDialog(kVip);
    EXPECT_EQ(w.At(kVip, "st_origin_vip")->Image(), "vipn" + std::to_string(l.vip));
    const bool top = l.vip == 5;
    EXPECT_EQ(w.IsShown(kVip, "gra_next_vip_icon"), !top);
    EXPECT_EQ(w.IsShown(kVip, "gra_next_vip_arrow"), !top);
    EXPECT_EQ(w.IsShown(kVip, "lable_vip_price"), !top);
    EXPECT_EQ(w.Text(kVip, "dt_vip_recharge"), top ? "MAX" : "chongzhi");
    if (!top) {
      EXPECT_EQ(w.At(kVip, "st_next_vip")->Image(), "vipn" + std::to_string(l.vip + 1));
      EXPECT_EQ(w.Text(kVip, "st_crystal_vip"), l.need);
    }
    // The recharge button takes no tap at the top level, and a simulated press asks for nothing.
    EXPECT_EQ(w.Tap(kVip, "btn_recharge_vip"), !top);
    if (top) w.game().ui.PressButton(kVip, "btn_recharge_vip");
    EXPECT_EQ(w.phone().Purchases(), top ? std::vector<int>{} : std::vector<int>{l.recharge});
    EXPECT_TRUE(w.Open(kVip));
    ASSERT_TRUE(w.Tap(kVip, "btn_close_vip"));
    EXPECT_FALSE(w.Open(kVip));
    EXPECT_EQ(w.platform().ui.Violations(), 0);
  }
}

TEST(VipLevels, ThePublisherRechargesThroughTheStoresCrystalTab) {
  StoreWorld w("android_tq");
  w.game().ui.OpenDialog(kVip);
  ASSERT_TRUE(w.Tap(kVip, "btn_recharge_vip"));
  EXPECT_TRUE(w.phone().Purchases().empty());
  EXPECT_EQ(w.platform().ui.TopPage()->Name(), "iap_shop");
  EXPECT_EQ(w.Shown("iap_shop", "li_crystal_shop").size(), 5u);
  w.Key(27);
  w.Key(27);
  EXPECT_FALSE(w.Open(kVip));
}

void OpenFuel(StoreWorld& w, std::string_view type) {
  w.game().ui.Script<VitalityPage>(kFuel)->SetType(type);
  w.game().ui.OpenDialog(kFuel);
}

TEST(FuelFree, EachLevelClaimsItsFuelOnceADay) {
  for (const Level& l : kLevels) {
    SCOPED_TRACE(l.vip);
    StoreWorld w;
    w.SetVip(l.vip);
    const double fuel = w.currency().m_vitality;
    OpenFuel(w, "free");
    EXPECT_TRUE(w.IsShown(kFuel, "win_freefuel"));
    EXPECT_FALSE(w.IsShown(kFuel, "win_buyfuel"));
    EXPECT_EQ(w.At(kFuel, "st_vip3")->Image(), "vipn" + std::to_string(l.vip));
    EXPECT_EQ(w.Text(kFuel, "st_vipgetvit"), NumberText(l.free_fuel));
    EXPECT_EQ(w.At(kFuel, "st_vip4")->Image(), "vipn" + std::to_string(l.vip == 5 ? 5 : l.vip + 1));
    EXPECT_EQ(w.Text(kFuel, "st_nextvipgetvit"), NumberText(l.next_free_fuel));
    ASSERT_TRUE(w.Tap(kFuel, "btn_getvit"));
    // Not held to the cap.
    EXPECT_EQ(w.currency().m_vitality, fuel + l.free_fuel);
    EXPECT_EQ(w.Notices("fuel_free"), 1u);
    // The button greys; a second press the same day only plays the sound.
    EXPECT_FALSE(w.Tap(kFuel, "btn_getvit"));
    w.game().ui.PressButton(kFuel, "btn_getvit");
    EXPECT_EQ(w.currency().m_vitality, fuel + l.free_fuel);
    EXPECT_EQ(w.Notices("fuel_free"), 1u);
    EXPECT_EQ(w.platform().ui.Violations(), 0);
  }
}

TEST(FuelFree, TheClaimComesBackOnTheNextDayNotAfterARestartTheSameDay) {
  StoreWorld w;
  OpenFuel(w, "free");
  ASSERT_TRUE(w.Tap(kFuel, "btn_getvit"));
  w.Frame();  // the save after the frame
  w.world.Restart(3600);
  w.world.BootSaving();
  w.game().EnterGame();
  OpenFuel(w, "free");
  EXPECT_FALSE(w.Tap(kFuel, "btn_getvit"));
  w.world.SaveAndRestart(24 * 3600);
  w.game().EnterGame();
  const double fuel = w.currency().m_vitality;
  OpenFuel(w, "free");
  ASSERT_TRUE(w.Tap(kFuel, "btn_getvit"));
  EXPECT_EQ(w.currency().m_vitality, fuel + 60);
}

TEST(FuelBuy, BuysAtThePriceSetsPriceAboveTheCapAndAgain) {
  struct Case {
    std::string edition;
    double price;
  };
  for (const Case& c : {Case{"android_tq", 50}, Case{"googleplay", 20}, Case{"ios", 20}}) {
    SCOPED_TRACE(c.edition);
    StoreWorld w(c.edition);
    w.currency().m_vitality = w.currency().m_maxvitality - 2;
    const double fuel = w.currency().m_vitality;
    w.currency().m_crystal = 2 * c.price;
    OpenFuel(w, "buy");
    EXPECT_TRUE(w.IsShown(kFuel, "win_buyfuel"));
    EXPECT_FALSE(w.IsShown(kFuel, "win_freefuel"));
    EXPECT_EQ(w.Text(kFuel, "st_count_vit"), "60");
    EXPECT_EQ(w.Text(kFuel, "st_count_cash"), NumberText(c.price));
    ASSERT_TRUE(w.Tap(kFuel, "btn_buy_vitality_1"));
    EXPECT_EQ(w.currency().m_vitality, fuel + 60);
    ASSERT_TRUE(w.Tap(kFuel, "btn_buy_vitality_1"));
    EXPECT_EQ(w.currency().m_vitality, fuel + 120);
    EXPECT_EQ(w.currency().m_crystal, 0);
    // Short: nothing paid or added; the store opens on crystals over the dialog.
    ASSERT_TRUE(w.Tap(kFuel, "btn_buy_vitality_1"));
    EXPECT_EQ(w.currency().m_vitality, fuel + 120);
    EXPECT_EQ(w.platform().ui.TopPage()->Name(), "iap_shop");
    EXPECT_TRUE(w.Open(kFuel));
    EXPECT_EQ(w.Shown("iap_shop", "li_crystal_shop").size(), 5u);
    EXPECT_EQ(w.platform().ui.Violations(), 0);
  }
}

// The level start dialog as far as the fuel dialog reaches it.
class LevelStartStub : public LevelStartFace {
 public:
  void EnableBar(bool) override {}
};

TEST_F(StoreTest, EveryWayOutOfTheFuelDialogRearmsTheLevelStart) {
  auto level_start = std::make_shared<LevelStartStub>();
  w.game().ui.RegisterScript("lv_content", level_start);
  struct Case {
    std::string type;
    std::string close;  // "" for the back key
  };
  for (const Case& c : {Case{"free", "btn_close_vitalitypage"}, Case{"buy", "btn_close_buyfuel"}, Case{"buy", ""}}) {
    level_start->m_active = false;
    OpenFuel(w, c.type);
    if (c.close.empty()) {
      w.Key(27);
    } else {
      ASSERT_TRUE(w.Tap(kFuel, c.close));
    }
    EXPECT_FALSE(w.Open(kFuel));
    EXPECT_TRUE(level_start->m_active);
  }
  // The last choice of window stands for an opener that sets none.
  w.game().ui.OpenDialog(kFuel);
  EXPECT_TRUE(w.IsShown(kFuel, "win_buyfuel"));
}

}  // namespace
}  // namespace tarvik
