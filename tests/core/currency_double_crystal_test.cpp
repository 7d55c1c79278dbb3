#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "economy_fixture.h"

namespace tarvik {
namespace {

struct WindowCase {
  std::string edition;
  int window;
  int offered;  // the crystal product the window sells
  double count;
  int other;  // another crystal product of the set
  double other_count;
  std::string param;  // the window's iap_index in the notice
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.edition << " window " << c.window; }

// Sets 2 and 3 offer products 2 and 3; set 1 offers the rows at the same positions, 9 and 10.
// `other` is a crystal product the window does not offer.
const WindowCase kWindows[] = {
    {"", 1, 2, 120, 3, 250, "2"},          {"", 2, 3, 250, 2, 120, "3"},
    {"ios", 1, 2, 120, 5, 800, "2"},       {"ios", 2, 3, 250, 1, 40, "3"},
    {"android_tq", 1, 9, 120, 10, 180, "2"}, {"android_tq", 2, 10, 180, 12, 420, "3"},
};

class DoubleCrystalTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DoubleCrystalTest, TheWindowSellsACrystalProduct) {
  const WindowCase& c = GetParam();
  testing::EconomyWorld w(c.edition);
  const ExlIapCrystalRow* product = w.game().price_data.GetDoubleCrystalProduct(c.window);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->id, c.offered);
  EXPECT_EQ(product->count, c.count);
}

TEST_P(DoubleCrystalTest, AnyCrystalProductDoublesOncePerWindow) {
  const WindowCase& c = GetParam();
  testing::EconomyWorld w(c.edition);
  Currency& cur = w.currency();
  w.OpenWindow(c.window);
  ASSERT_EQ(w.game().price_data.m_doublecystalIndex, c.window);

  // Not only the product the offer sells: any crystal product counts twice and uses the window.
  cur.OnPurchased(c.other);
  EXPECT_EQ(cur.m_crystal, 2 * c.other_count);
  EXPECT_EQ(cur.m_vipexp, c.other_count);  // experience counts the crystals once
  EXPECT_TRUE(w.game().record_account.m_bDoublecryIsBuy[static_cast<std::size_t>(c.window - 1)]);
  ASSERT_EQ(w.platform().phone.CountNotices("buy_double_crystal"), 1u);

  // A second delivery before the next frame closes the window is not doubled again.
  cur.OnPurchased(c.offered);
  EXPECT_EQ(cur.m_crystal, 2 * c.other_count + c.count);
  EXPECT_EQ(w.platform().phone.CountNotices("buy_double_crystal"), 1u);

  w.world.Frame();
  EXPECT_EQ(w.game().price_data.m_doublecystalIndex, 0);
  for (const auto& n : w.platform().phone.Notices()) {
    if (n.name == "buy_double_crystal") {
      EXPECT_EQ(n.param, c.param);
    }
  }
  EXPECT_EQ(w.StoredAccount("crystal"), cur.m_crystal);
}

INSTANTIATE_TEST_SUITE_P(Sets, DoubleCrystalTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& param_info) {
                           return (param_info.param.edition.empty() ? std::string("unnamed") : param_info.param.edition) +
                                  "_window" + std::to_string(param_info.param.window);
                         });

TEST(DoubleCrystal, ProductThreeInWindowOneOfSetTwo) {
  testing::EconomyWorld w;
  w.OpenWindow(1);
  w.currency().OnPurchased(3);
  EXPECT_EQ(w.currency().m_crystal, 500);
  EXPECT_EQ(w.currency().m_vipexp, 250);
  EXPECT_TRUE(w.game().record_account.m_bDoublecryIsBuy[0]);
  ASSERT_EQ(w.platform().phone.CountNotices("buy_double_crystal"), 1u);
  for (const auto& n : w.platform().phone.Notices()) {
    if (n.name == "buy_double_crystal") {
      EXPECT_EQ(n.param, "2");
    }
  }
}

TEST(DoubleCrystal, OutsideAWindowNothingDoubles) {
  testing::EconomyWorld w;
  w.currency().OnPurchased(3);
  EXPECT_EQ(w.currency().m_crystal, 250);
  EXPECT_EQ(w.platform().phone.CountNotices("buy_double_crystal"), 0u);
}

TEST(DoubleCrystal, ACarPackNamedByTheSameNumberGetsNoCrystalBonus) {
  // In set 1 the windows' numbers 2 and 3 are also car pack ids (lamborghini, f1).
  testing::EconomyWorld w("android_tq");
  w.OpenWindow(1);
  w.currency().OnPurchased(2);
  EXPECT_EQ(w.currency().m_crystal, 0);
  EXPECT_FALSE(w.game().record_account.m_bDoublecryIsBuy[0]);
}

TEST(DoubleCrystal, ABoughtWindowStaysBoughtAfterARestart) {
  testing::EconomyWorld w;
  w.OpenWindow(1);
  w.currency().OnPurchased(2);
  w.Restart();
  w.OpenWindow(1);
  EXPECT_EQ(w.game().price_data.m_doublecystalIndex, 0);
}

TEST(DoubleCrystal, ProductOfAWindowOutOfRangeIsNothing) {
  testing::EconomyWorld w;
  EXPECT_EQ(w.game().price_data.GetDoubleCrystalProduct(0), nullptr);
  EXPECT_EQ(w.game().price_data.GetDoubleCrystalProduct(3), nullptr);
}

}  // namespace
}  // namespace tarvik
