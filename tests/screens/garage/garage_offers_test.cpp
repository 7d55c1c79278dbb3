// The garage's post-race offer: every rule of the lose, win and plain states as a table of cases,
// each with its scripted draws (the percentage first, then the chances in the order the rules
// draw them), so each case also checks how many draws its rules take.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/price_data.h"
#include "data/item_data.h"
#include "garage_fixture.h"
#include "race/levelinfo.h"
#include "screens/rewards/faces/reward_hint.h"
#include "support/recording_faces.h"

namespace tarvik {
namespace {

using testing::GarageTest;

// The offer dialogs; at most one opens.
const char* const kOfferPages[] = {"trial_ok_box", "carbag", "iapone", "rewardhint", "sendsj"};

// The percentage draw r (1 to 100) as the uniform number that gives it.
double Percent(int r) { return (r - 0.5) / 100; }
// A chance passes when the draw lies below it: in the table of cases 0.32 passes the 33 percent
// chance and 0.33 fails it, as 0.29 passes 30 percent and 0.3 fails.
constexpr double kPass = 0.01;  // passes every chance
constexpr double kFail = 0.99;  // fails every chance

struct OfferCase {
  OfferCase(std::string name_, std::string edition_, int state_, int chapter_, int level_, std::vector<double> draws_,
            std::function<void(GarageTest&)> setup_, std::string page_, int detail_ = 0, std::string car_ = "",
            std::string notice_ = "")
      : name(std::move(name_)),
        edition(std::move(edition_)),
        state(state_),
        chapter(chapter_),
        level(level_),
        draws(std::move(draws_)),
        setup(std::move(setup_)),
        page(std::move(page_)),
        detail(detail_),
        car(std::move(car_)),
        notice(std::move(notice_)) {}

  std::string name;
  std::string edition;
  int state;
  int chapter;
  int level;
  std::vector<double> draws;
  std::function<void(GarageTest&)> setup;  // beyond the default: scirocco owned and shown
  std::string page;                          // the dialog opened; "" for none
  int detail;            // carbag: the pack; rewardhint: the hint kind
  std::string car;       // rewardhint: the car named; trial_ok_box: the trial car
  std::string notice;    // "ui_pack_out" parameter, when sent
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// Removes the items of types 1 to 4 that the player holds, which leaves no upgrade ready and so
// keeps the hint from opening. Items of other types stay, and a count of 0 is passed over.
void EmptyBag(GarageTest& g) {
  for (const ExlItemRow& row : exl_item_data) {
    const int n = g.game().item_data.GetItemCount(row.name);
    if (row.type >= 1 && row.type <= 4 && n > 0) g.game().item_data.SubItemCount(row.name, n);
  }
}
void NoPromotion(GarageTest& g) {
  for (const char* key : {"gift_1mao", "gift_911", "gift_lamb", "gift_f1"}) {
    g.platform().phone.SetPromotionValue("open", key, -1);
  }
}

using Offers = testing::GarageCaseTest<OfferCase>;

TEST_P(Offers, TheFirstRuleThatAppliesMakesAtMostOneOffer) {
  const OfferCase& c = GetParam();
  auto hint = std::make_shared<testing::RecordingRewardHint>();
  game().ui.RegisterScript("rewardhint", hint);
  Own("scirocco");
  cars().SetCarIndex(Index("scirocco"));
  game().levelinfo.m_type = c.chapter;
  game().levelinfo.m_index = c.level;
  game().record_account.m_rate = true;  // no rating request unless a case asks
  NoPromotion(*this);
  // Runs after the defaults are set, so a case can undo them, for example clear m_rate again. An
  // empty function is skipped, since calling it would throw.
  if (c.setup) c.setup(*this);
  for (double u : c.draws) random().Push(u);
  // The count is taken before the garage opens, so earlier draws do not matter. Remaining()
  // catches rules that draw less than the script holds, and the difference catches rules that draw
  // more.
  const std::size_t drawn = random().Drawn();
  // The state has to be set before the page opens, since the visit acts on it and puts it back to
  // GARAGE_NONE.
  garage().SetState(c.state);
  OpenGarage(1);

  EXPECT_EQ(garage().m_state, Garage::GARAGE_NONE);
  EXPECT_EQ(random().Remaining(), 0u) << "draws left over";
  EXPECT_EQ(random().Drawn() - drawn, c.draws.size()) << "draws beyond the script";
  // The comparison runs over all five dialogs, so a second one opening beside the expected one
  // fails too; with an empty page name each must be closed.
  for (const char* page : kOfferPages) EXPECT_EQ(IsOpen(page), c.page == page) << page;
  if (c.page == "carbag") {
    EXPECT_EQ(game().price_data.m_car_bag_data_index, c.detail);
  }
  if (c.page == "rewardhint") {
    EXPECT_EQ(hint->m_type, c.detail);
    EXPECT_EQ(hint->m_car, c.car.empty() ? 0 : Index(c.car));
  }
  if (c.page == "trial_ok_box") {
    EXPECT_EQ(cars().m_trailCarIndex, Index(c.car));
  }
  EXPECT_EQ(platform().phone.CountNotices("ui_pack_out"), c.notice.empty() ? 0u : 1u);
  if (!c.notice.empty()) {
    EXPECT_EQ(platform().phone.Notices().back().param, c.notice);
  }
}

const int LOSE = Garage::GARAGE_LOSE_RESTART;
const int WIN = Garage::GARAGE_WIN_CONTINUE;
const int NONE = Garage::GARAGE_NONE;
// The rows with this hint rely on the items a new player starts with: they make an upgrade of
// scirocco ready, and the same visit after EmptyBag opens nothing.
const auto kEngineHint = RewardHint::UpgradeEngine;

// Many rows sit at the limits of the rules. After a lost race in chapter 4 a percentage of 51
// leads to the pack offer and 50 to the hint; after a won race in chapter 2, 91 gives the colour
// hint and 90 the search for a better car. In the first pack row cars 1 and 2 fail their chances
// and car 3 passes, so pack 1 opens and no further draw is made.
INSTANTIATE_TEST_SUITE_P(
    Garage, Offers,
    ::testing::Values(
        // --- after a lost race, restarting ---
        OfferCase{"lose_1_7_offers_the_911_trial", "", LOSE, 1, 7, {Percent(10)}, {}, "trial_ok_box", 0, "porsche911"},
        OfferCase{"lose_1_7_911_offered_before_falls_through", "", LOSE, 1, 7, {Percent(10)},
                  [](GarageTest& g) { g.game().record_account.m_bTrial_911 = true; }, "rewardhint", kEngineHint},
        OfferCase{"lose_1_7_911_owned_falls_through", "", LOSE, 1, 7, {Percent(10)},
                  [](GarageTest& g) { g.Own("porsche911"); }, "rewardhint", kEngineHint},
        OfferCase{"lose_1_3_no_trial", "", LOSE, 1, 3, {Percent(10)}, EmptyBag, ""},
        OfferCase{"lose_2_5_offers_the_f1_trial", "", LOSE, 2, 5, {Percent(10)}, {}, "trial_ok_box", 0, "f1"},
        OfferCase{"lose_2_10_no_f1", "", LOSE, 2, 10, {Percent(10), kFail}, {}, ""},
        OfferCase{"lose_3_12_offers_the_lamborghini_trial", "", LOSE, 3, 12, {Percent(10)}, {}, "trial_ok_box", 0,
                  "lamborghini"},
        // The pack offer: a chance per car in index order; porsche911 (3) is the first candidate.
        OfferCase{"lose_pack_first_car_whose_chance_passes", "", LOSE, 4, 1, {Percent(51), kFail, kFail, kPass}, {},
                  "carbag", 1},
        // porsche911 fails its chance, lamborghini (6) is owned, f1 (10) passes.
        OfferCase{"lose_pack_later_car", "", LOSE, 4, 1,
                  {Percent(80), kFail, kFail, kFail, kFail, kFail, kPass, kFail, kFail, kFail, kPass},
                  [](GarageTest& g) { g.Own("lamborghini"); }, "carbag", 2},
        OfferCase{"lose_pack_none_qualifies", "", LOSE, 4, 1,
                  {Percent(80), kPass, kPass, kPass, kPass, kPass, kPass, kPass, kPass, kPass, kPass},
                  [](GarageTest& g) {
                    // With all three candidates owned no pack opens, though all ten chances pass.
                    // The ten draws are still used up, so a chance is drawn even for a car that
                    // can not be offered.
                    for (const char* car : {"porsche911", "f1", "lamborghini"}) g.Own(car);
                  },
                  ""},
        OfferCase{"lose_chapter_1_upgrade_hint", "", LOSE, 1, 2, {Percent(50)}, {}, "rewardhint", kEngineHint},
        OfferCase{"lose_chapter_1_nothing_ready", "", LOSE, 1, 2, {Percent(50)}, EmptyBag, ""},
        OfferCase{"lose_chapter_4_hint_at_33_percent", "", LOSE, 4, 2, {Percent(50), 0.32}, {}, "rewardhint",
                  kEngineHint},
        OfferCase{"lose_chapter_4_no_hint_past_33_percent", "", LOSE, 4, 2, {Percent(50), 0.33}, {}, ""},
        OfferCase{"lose_publisher_promotes_its_pack", "android_tq", LOSE, 1, 2, {Percent(80)},
                  [](GarageTest& g) {
                    // The lower value wins: gift_lamb at 1 goes before gift_911 at 2, which opens
                    // pack 3. No chance is drawn per car here; the percentage is the only draw.
                    g.platform().phone.SetPromotionValue("open", "gift_911", 2);
                    g.platform().phone.SetPromotionValue("open", "gift_lamb", 1);
                  },
                  "carbag", 3},
        // --- after a won race, continuing ---
        OfferCase{"win_after_a_trial_offers_that_cars_pack", "", WIN, 2, 3, {Percent(10)},
                  [](GarageTest& g) { g.garage().SetSpecificCar(g.Index("f1")); }, "carbag", 2, "", "car2"},
        OfferCase{"win_while_the_trial_is_set_offers_nothing", "", WIN, 2, 3, {Percent(10)},
                  [](GarageTest& g) {
                    g.garage().SetSpecificCar(g.Index("f1"));
                    g.cars().SetTrialCarByName("f1");
                  },
                  ""},
        OfferCase{"win_1_5_asks_for_a_rating", "", WIN, 1, 5, {Percent(10)},
                  [](GarageTest& g) { g.game().record_account.m_rate = false; }, "sendsj"},
        OfferCase{"win_1_5_rated_upgrade_hint_at_30_percent", "", WIN, 1, 5, {Percent(10), 0.29}, {}, "rewardhint",
                  kEngineHint},
        OfferCase{"win_1_4_no_hint_past_30_percent", "", WIN, 1, 4, {Percent(10), 0.3}, {}, ""},
        OfferCase{"win_1_4_before_the_upgrade_step_draws_nothing", "", WIN, 1, 4, {Percent(10)},
                  [](GarageTest& g) { g.game().record_account.m_tutorial_step = 3; }, ""},
        OfferCase{"win_chapter_2_colour_hint_above_90", "", WIN, 2, 4, {Percent(91)}, {}, "rewardhint",
                  RewardHint::Color},
        OfferCase{"win_chapter_2_painted_nothing_above_90", "", WIN, 2, 4, {Percent(91)},
                  [](GarageTest& g) { g.game().record_account.m_isPaint = true; }, ""},
        // gtr (50000 cash) is the first better car the balances cover at its list price.
        OfferCase{"win_chapter_2_first_affordable_better_car", "", WIN, 2, 4, {Percent(90)},
                  [](GarageTest& g) { g.currency().m_cash = 50000; }, "rewardhint", RewardHint::WinBuyNewCar, "gtr"},
        // Judged by list prices: at VIP 5 gtr costs 37500, but the list price is not covered.
        OfferCase{"win_chapter_2_list_price_not_covered", "", WIN, 2, 4, {Percent(90)},
                  [](GarageTest& g) {
                    // One below the list price, but 12499 above what gtr costs at VIP 5, so a rule
                    // that went by the charged price would open the hint and fail here.
                    g.currency().m_cash = 49999;
                    g.currency().m_vip = 5;
                  },
                  ""},
        // --- no race before ---
        OfferCase{"none_publisher_odd_visit_nothing", "android_tq", NONE, 1, 1, {Percent(10)},
                  [](GarageTest& g) { g.platform().phone.SetPromotionValue("open", "gift_1mao", 1); }, ""},
        OfferCase{"none_other_edition_nothing", "", NONE, 1, 1, {Percent(10)}, {}, ""}),
    [](const ::testing::TestParamInfo<OfferCase>& p) { return p.param.name; });

// --- the promoted pack and the plain visits of the publisher edition ---

class Publisher : public GarageTest {
 protected:
  Publisher() : GarageTest("android_tq") { NoPromotion(*this); }
  // Opens the garage with no race before; the percentage is drawn each time.
  void Visit() {
    // The garage must be closed for the next opening to be a new visit, and old offers are closed
    // so that a dialog found open afterwards comes from this visit alone.
    if (IsOpen("car_shop")) game().ui.Close("car_shop");
    for (const char* page : kOfferPages) {
      if (IsOpen(page)) game().ui.Close(page);
    }
    random().Push(Percent(10));
    OpenGarage(0);
  }
};

// Both packs have the value 2, and gift_911 gets its value first, yet gift_1mao is chosen: a tie
// goes by the fixed order of the packs, not by the order in which the values are set.
TEST_F(Publisher, EveryOtherVisitPromotesTheLowestOrderedPackEarliestFirstOnATie) {
  platform().phone.SetPromotionValue("open", "gift_911", 2);
  platform().phone.SetPromotionValue("open", "gift_1mao", 2);
  Visit();
  EXPECT_FALSE(IsOpen("iapone"));
  Visit();
  EXPECT_TRUE(IsOpen("iapone"));
  // Called directly, PosCarPack makes its choice again and can open a dialog itself, so the check
  // of the visit has to come before it.
  EXPECT_EQ(garage().PosCarPack(), 1);
}

TEST_F(Publisher, NoPromotionValuesOfferNothing) {
  Visit();
  Visit();
  for (const char* page : kOfferPages) EXPECT_FALSE(IsOpen(page)) << page;
  EXPECT_EQ(garage().PosCarPack(), 0);
}

// The two excluded packs have the value 0 and would go before f1 with 5 if they still counted.
// PosCarPack is called without a visit, and its result of 0 does not mean that nothing opened:
// pack 2 is on screen.
TEST_F(Publisher, TheWelfarePackOnceBoughtAndOwnedCarsAreNoCandidates) {
  game().record_account.m_bfuli = true;
  Own("porsche911");
  platform().phone.SetPromotionValue("open", "gift_1mao", 0);
  platform().phone.SetPromotionValue("open", "gift_911", 0);
  platform().phone.SetPromotionValue("open", "gift_f1", 5);
  EXPECT_EQ(garage().PosCarPack(), 0);
  EXPECT_TRUE(IsOpen("carbag"));
  EXPECT_EQ(game().price_data.m_car_bag_data_index, 2);
}

// Without the flag the second visit would already promote; with it the second stays empty and the
// fourth opens pack 3. Visit closes earlier offers, so the last check is about the fourth visit
// alone.
TEST_F(Publisher, WithItsConsoleFlagThePlainVisitsPromoteFromTheFourthOn) {
  game().channel.m_bZIRE = true;
  platform().phone.SetPromotionValue("open", "gift_lamb", 1);
  Visit();
  Visit();
  EXPECT_FALSE(IsOpen("carbag"));
  Visit();
  Visit();
  EXPECT_TRUE(IsOpen("carbag"));
  EXPECT_EQ(game().price_data.m_car_bag_data_index, 3);
}

using OffersOnce = GarageTest;

TEST_F(OffersOnce, TheTrialCarIsOfferedOncePerPlayer) {
  Own("scirocco");
  game().levelinfo.m_type = 1;
  game().levelinfo.m_index = 7;
  random().Push(Percent(10));
  garage().SetState(Garage::GARAGE_LOSE_RESTART);
  OpenGarage(1);
  ASSERT_TRUE(IsOpen("trial_ok_box"));
  // The flag is set as soon as the offer opens, before the player answers, so closing the box
  // without taking the car uses up the offer too.
  EXPECT_TRUE(game().record_account.m_bTrial_911);
  game().ui.Close("trial_ok_box");
  game().ui.Close("car_shop");
  random().Push(Percent(10));
  // The first visit reset the state, so it has to be set again; otherwise the second visit would
  // be one without a race before it and prove nothing about the trial.
  garage().SetState(Garage::GARAGE_LOSE_RESTART);
  OpenGarage(1);
  EXPECT_FALSE(IsOpen("trial_ok_box"));
}

}  // namespace
}  // namespace tarvik
