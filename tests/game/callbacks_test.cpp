/*
 * Feeds the game the messages a platform would send, such as console commands, gift codes and
 * notices, and compares currency, records, log lines, sounds and save counts before and after. A
 * video reward takes two steps: SystemRequest marks the video as wanted, and the matching
 * OnConsole message uses that mark up. Gifts act directly when the game has started, but are held
 * back when they arrive before the save is loaded. Most tests share a fixture with a booted world,
 * while the channel and start-up tests build their own because they control the boot themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/channel.h"
#include "core/price_data.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_task.h"
#include "support/recording_faces.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik {
namespace {

class CallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    // The save counts compared in the tests depend on this step being set after the boot.
    game().record_account.m_tutorial_step = 3;  // saving is on
  }
  Game& game() { return world.game(); }
  headless::HeadlessLog& log() { return world.platform().log; }
  testing::GameWorld world;
};

TEST_F(CallbacksTest, RewardedVideoPaysOnceWhenItWasRequested) {
  const double cash = game().currency.m_cash;
  game().SystemRequest(SE_VIDEO);
  // Taken after the request, so that the difference of one below belongs to the payout alone.
  const int saves = world.store().SaveCount();
  game().OnConsole("Video", "ok");
  EXPECT_EQ(game().currency.m_cash, cash + 500);
  EXPECT_TRUE(game().record_task.m_lastwatchvideotime.has_value());
  EXPECT_EQ(world.store().SaveCount(), saves + 1);
  EXPECT_TRUE(log().Contains("video ok"));

  // A second "ok" for the same video pays nothing.
  game().OnConsole("Video", "ok");
  EXPECT_EQ(game().currency.m_cash, cash + 500);
}

// The watch time must stay empty as well, so an unrequested message leaves no trace of a watched
// video.
TEST_F(CallbacksTest, RewardedVideoWithoutRequestPaysNothing) {
  const double cash = game().currency.m_cash;
  game().OnConsole("Video", "ok");
  EXPECT_EQ(game().currency.m_cash, cash);
  EXPECT_FALSE(game().record_task.m_lastwatchvideotime.has_value());
}

TEST_F(CallbacksTest, ReviveVideoReachesTheWaitingRevivePageOnly) {
  // The recording page keeps each call it receives, which lets the test tell "not called" from
  // "called with false".
  auto revive = std::make_shared<testing::RecordingRevive>();
  game().OnConsole("Video", "revive");  // nothing waits: nothing happens
  game().ui.RegisterScript("revive", revive);
  game().OnConsole("Video", "revive");  // the page exists, but no revive video was asked for
  EXPECT_TRUE(revive->m_watched.empty());
  EXPECT_EQ(std::count(log().Lines().begin(), log().Lines().end(), "video revive"), 0);

  // The revive video has a request of its own. Only now are both conditions met, a registered page
  // and a pending request, and the page is told exactly once.
  game().SystemRequest(SE_VIDEO_REVIVE);
  game().OnConsole("Video", "revive");
  EXPECT_EQ(revive->m_watched, std::vector<bool>{true});
  EXPECT_EQ(log().Lines().back(), "video revive");
}

TEST_F(CallbacksTest, MemoryCommand) {
  game().OnConsole("memory", "low");
  EXPECT_TRUE(game().MEMORY_LOW);
  EXPECT_EQ(log().Lines().back(), "MEMORY_LOW!!");
  // Sent after "low", so the flag has to be cleared actively and not merely keep its default.
  game().OnConsole("memory", "fine");
  EXPECT_FALSE(game().MEMORY_LOW);
  EXPECT_EQ(log().Lines().back(), "MEMORY_LOW NOT!!");
}

// The first three fields go in as the command's parameter and the two promotion values; the four
// flags are the expected result.
struct ChannelCase {
  const char* parameter;
  double keng;
  double fontsize;
  bool zire, tqall, bkeng, bfontsize;
};

class ChannelCommandTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelCommandTest, SetsFlagsFromParameterAndPromotionValues) {
  const ChannelCase& c = GetParam();
  testing::GameWorld world;
  world.Boot();
  // Both values are set before the command, because the flags are read straight after it.
  world.platform().phone.SetPromotionValue("open", "keng", c.keng);
  world.platform().phone.SetPromotionValue("open", "fontsize", c.fontsize);
  world.game().OnConsole("channel", c.parameter);
  const Channel& ch = world.game().channel;
  EXPECT_EQ(ch.m_bZIRE, c.zire);
  EXPECT_EQ(ch.m_bTQALL, c.tqall);
  EXPECT_EQ(ch.m_bKeng, c.bkeng);
  EXPECT_EQ(ch.m_bFontSize, c.bfontsize);
}

// The two TQALL rows show that the name alone is not enough: with keng 2 the flag is set, with
// keng 1 it is not. For the font size 2 and 5 switch the flag on and 0 leaves it off.
INSTANTIATE_TEST_SUITE_P(Parameters, ChannelCommandTest,
                         ::testing::Values(ChannelCase{"ZIRE", 2, 0, true, false, true, false},
                                           ChannelCase{"TQALL", 2, 2, false, true, true, true},
                                           ChannelCase{"TQALL", 1, 0, false, false, false, false},
                                           ChannelCase{"other", 0, 5, false, false, false, true}),
                         [](const ::testing::TestParamInfo<ChannelCase>& p) {
                           // TQALL occurs twice, and test names within a suite must be unique, so
                           // both numbers join the name. The casts keep out the decimal point,
                           // which a test name may not contain.
                           return std::string(p.param.parameter) + "_keng" +
                                  std::to_string(static_cast<int>(p.param.keng)) + "_fontsize" +
                                  std::to_string(static_cast<int>(p.param.fontsize));
                         });

TEST_F(CallbacksTest, UnknownConsoleCommandsDoNothing) {
  const double cash = game().currency.m_cash;
  // One message has a known command with an unknown value, the other an unknown command with a
  // known value.
  game().OnConsole("Video", "maybe");
  game().OnConsole("nonsense", "ok");
  EXPECT_EQ(game().currency.m_cash, cash);
  EXPECT_FALSE(game().MEMORY_LOW);
}

// A credited gift is saved at once, as a purchase is, so that a restart cannot lose it.
TEST_F(CallbacksTest, GiftCodesCreditSaveAtOnceAndPlayTheDealSound) {
  const double cash = game().currency.m_cash;
  const double crystal = game().currency.m_crystal;
  const int saves = world.store().SaveCount();
  game().OnGiftCode("gold", 1000);
  game().OnGiftCode("crystal", 30);
  EXPECT_EQ(game().currency.m_cash, cash + 1000);
  EXPECT_EQ(game().currency.m_crystal, crystal + 30);
  // Each gift saves by itself, so two gifts make two saves.
  EXPECT_EQ(world.store().SaveCount(), saves + 2);
  // Asserted and not just expected, because the next line reads the first element.
  ASSERT_EQ(world.platform().sound.Played().size(), 2u);
  EXPECT_NE(world.platform().sound.Played()[0].file.find("deal"), std::string::npos);
}

TEST_F(CallbacksTest, GiftCodeAmountsOutsideReasonChangeNothing) {
  const double cash = game().currency.m_cash;
  const double crystal = game().currency.m_crystal;
  // Each value needs its own kind of guard. NaN makes every ordered comparison false, so a plain
  // "<= 0" test would let it through, and 1e12 is finite and positive but still too large.
  for (double bad : {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     1e12}) {
    game().OnGiftCode("gold", bad);
    game().OnGiftCode("crystal", bad);
  }
  EXPECT_EQ(game().currency.m_cash, cash);
  EXPECT_EQ(game().currency.m_crystal, crystal);
  EXPECT_TRUE(world.platform().sound.Played().empty());
  EXPECT_TRUE(log().Contains("OnGiftCode: ignored amount"));
}

TEST_F(CallbacksTest, AGiftThatCreditsNothingPlaysNoSuccessSound) {
  // Log and sounds pile up over the cases, so every expected text is different and cannot be
  // matched by an earlier case's line. Index 0 is no car, and 2.5 must be refused rather than cut
  // down to car 2.
  const struct {
    const char* name;
    double value;
    const char* log;
  } cases[] = {
      {"diamonds", 5, "OnGiftCode: unknown gift diamonds"},
      {"gold", -1, "OnGiftCode: ignored amount -1 for gold"},
      {"car", 99, "OnGiftCode: no car with index 99"},
      {"car", 0, "OnGiftCode: no car with index 0"},
      {"car", 2.5, "OnGiftCode: no car with index 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game().OnGiftCode(c.name, c.value);
    EXPECT_TRUE(world.platform().sound.Played().empty());
    EXPECT_TRUE(log().Contains(c.log));
  }
}

TEST_F(CallbacksTest, CarGiftUnlocksTheCarAtThatIndex) {
  CarRecord* rec = game().record_car.GetRecordByIndex(5);
  ASSERT_NE(rec, nullptr);
  // Locked by hand first, so that the unlock seen below can only come from the gift.
  rec->unlock = false;
  game().OnGiftCode("car", 5);
  EXPECT_TRUE(game().record_car.GetRecordByIndex(5)->unlock);
  game().OnGiftCode("car", 99);  // no such car: nothing changes, no crash
  game().OnGiftCode("car", 2.5);
  EXPECT_TRUE(log().Contains("OnGiftCode: no car with index 99"));
}

TEST_F(CallbacksTest, CarGiftCountsTheCarEvenWhenAlreadyOwned) {
  // Returns -1 when the entry is missing. The value would then stay at -1 and the "+ 2" check
  // would fail, not pass unnoticed.
  auto cars = [&] {
    for (const AchvEntry& e : game().record_achv.m_achv) {
      if (e.name == "A_CAR_COUNT") return e.curcount;
    }
    return -1.0;
  };
  const double before = cars();
  game().OnGiftCode("car", 5);
  // By now the car is certainly owned, yet the count rises again.
  game().OnGiftCode("car", 5);
  EXPECT_EQ(cars(), before + 2);
  game().OnGiftCode("car", 99);
  EXPECT_EQ(cars(), before + 2);
  EXPECT_EQ(world.platform().sound.Played().size(), 2u);  // "ui_deal" for each car credited
}

// The platform may hand over a gift during the logo pages: loading the save must not wipe it.
TEST(GiftBeforeStartUp, IsCreditedOnTopOfTheLoadedSave) {
  testing::GameWorld world;
  world.BootSaving();
  // These amounts reach the store before the restart, so the later totals show whether a gift was
  // added to the loaded save or overwritten by it.
  world.game().currency.m_cash = 100;
  world.game().currency.m_crystal = 7;
  world.game().Save();
  world.Restart();
  world.StartUi();
  world.platform().phone.QueueGiftCode("gold", 1000);
  world.platform().phone.QueueGiftCode("crystal", 30);
  // A bad amount goes through the queue too, to show that held gifts are checked like direct ones.
  world.platform().phone.QueueGiftCode("gold", -1);
  world.Frame();  // the logo pages run frames before the start page starts the game
  // The frame has run but nothing is credited yet, so the success sound has to wait as well.
  EXPECT_TRUE(world.platform().sound.Played().empty());
  // Loading comes first and the held gifts after it: 100 + 1000 = 1100 and 7 + 30 = 37.
  world.game().GameStart();
  EXPECT_EQ(world.game().currency.m_cash, 1100);
  EXPECT_EQ(world.game().currency.m_crystal, 37);
  EXPECT_EQ(world.platform().sound.Played().size(), 2u);
  EXPECT_TRUE(world.platform().log.Contains("OnGiftCode: ignored amount -1 for gold"));
  // Held once only: a later start-up credits nothing again.
  world.game().Save();
  // If the gift were still held, this second start would bring the cash to 2100.
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(world.game().currency.m_cash, 1100);
}

TEST_F(CallbacksTest, NoticesAreSentAndLogged) {
  game().EventNotice("fuel_none");
  EXPECT_EQ(log().Lines().back(), "Send Notice:fuel_none");
  game().EventNotice("check_in", 0.0);  // 0 counts as a parameter
  EXPECT_EQ(log().Lines().back(), "Send Notice:check_in  p:0");
  game().EventNotice("purchase_pack", "f1");
  EXPECT_EQ(log().Lines().back(), "Send Notice:purchase_pack  p:f1");
  // The three notices are looked up from the end, so any sent earlier do not matter. The size is
  // asserted first because an unsigned "size - 3" would wrap round on a shorter list.
  const auto& notices = world.platform().phone.Notices();
  ASSERT_GE(notices.size(), 3u);
  EXPECT_FALSE(notices[notices.size() - 3].param.has_value());
  EXPECT_EQ(notices[notices.size() - 2].param, "0");
  EXPECT_EQ(notices.back().param, "f1");
}

TEST_F(CallbacksTest, OpenFiveChoosesItemPackOneAndOpensTheOffer) {
  // The pack index and the open page are checked together, since the call has to do both.
  game().openfive();
  EXPECT_EQ(game().price_data.m_item_gag_data_index, 1);
  EXPECT_TRUE(world.platform().ui.IsOpen("itembagfive"));
}

}  // namespace
}  // namespace tarvik
