// Moving through the garage: browsing across the wrap, continue and back in each mode, the back
// key's tutorial modes, and the tutorial start of a career visit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "data/level_data.h"
#include "garage_fixture.h"
#include "headless/av/recorders.h"
#include "race/levelinfo.h"
#include "screens/workshop/faces/upgrade.h"

namespace tarvik {
namespace {

using testing::GarageTest;

// The top bar's back button, adopted into the garage.
void TapBack(GarageTest& g) { EXPECT_TRUE(g.Tap("car_shop", "btn_return_bar")); }

using Browsing = GarageTest;

TEST_F(Browsing, WrapsBothWaysAndKeepsTheLastOwnedCarForTheWayBack) {
  Own("r8");
  cars().SetCarIndex(Index("r8"));
  OpenGarage(0);
  ASSERT_EQ(garage().m_car_index, 2);
  Tap("btn_switch_left");
  EXPECT_EQ(garage().m_car_index, 1);
  Tap("btn_switch_left");  // from the first car to the last
  EXPECT_EQ(garage().m_car_index, 10);
  EXPECT_EQ(platform().showroom.Model(), cars().GetCarRow("f1")->file_show);
  Tap("btn_switch_right");  // and back over the wrap
  EXPECT_EQ(garage().m_car_index, 1);
  // Locked cars were shown: the current car and the last owned car stay at the owned one.
  EXPECT_EQ(cars().GetCarIndex(), 2);
  EXPECT_EQ(garage().m_lastcarindex, 2);
  TapBack(*this);
  EXPECT_FALSE(IsOpen("car_shop"));
  EXPECT_TRUE(IsOpen("gamemodel"));
  EXPECT_EQ(garage().m_car_index, 2);
  EXPECT_EQ(platform().showroom.Model(), cars().GetCarRow("r8")->file_show);
}

TEST_F(Browsing, BackingOutBeforeAnyOwnedCarWasShownShowsTheCurrentCar) {
  // A new player owns no car.
  OpenGarage(0);
  Tap("btn_switch_right");
  ASSERT_EQ(garage().m_lastcarindex, 0);
  Key(27);
  EXPECT_FALSE(Logged("no car 0"));
  EXPECT_EQ(garage().m_car_index, cars().GetCarIndex());
  EXPECT_EQ(platform().showroom.Model(), cars().GetCarRow(*cars().GetCarName(cars().GetCarIndex()))->file_show);
}

struct ModeCase {
  std::string name;
  int mode;
  bool restart;                    // the last career race was left to be restarted
  bool continueShown;
  std::vector<std::string> onContinue;  // pages open after continue
  std::string onBack;                   // the window back opens
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class Modes : public GarageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, ContinueLeadsOnByMode) {
  const ModeCase& c = GetParam();
  Own("scirocco");
  cars().SetCarIndex(Index("scirocco"));
  game().levelinfo.m_bRestart = c.restart;
  OpenGarage(c.mode);
  EXPECT_EQ(Shown("btn_continue_garage"), c.continueShown);
  if (c.continueShown) {
    Tap("btn_continue_garage");
    EXPECT_FALSE(IsOpen("car_shop"));
    for (const std::string& page : c.onContinue) EXPECT_TRUE(IsOpen(page)) << page;
    EXPECT_FALSE(game().levelinfo.m_bRestart);
    EXPECT_FALSE(cars().m_bInTrail);
  }
}

TEST_P(Modes, BackLeadsOnByMode) {
  const ModeCase& c = GetParam();
  Own("scirocco");
  OpenGarage(c.mode);
  Key(27);
  EXPECT_FALSE(IsOpen("car_shop"));
  EXPECT_EQ(platform().ui.Window(), c.onBack);
  // The lobby and the endless page both show the car.
  EXPECT_TRUE(platform().showroom.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Garage, Modes,
    ::testing::Values(ModeCase{"browse", 0, false, false, {}, "gamemodel"},
                      ModeCase{"career", 1, false, true, {"lv_map"}, "gamemodel"},
                      ModeCase{"career_restart", 1, true, true, {"lv_map", "lv_maplist", "lv_content"}, "gamemodel"},
                      ModeCase{"endless", 2, false, true, {"rank_page"}, "rank_page"}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return p.param.name; });

using Continue = GarageTest;

TEST_F(Continue, OnALockedCarAsksToBuyIt) {
  OpenGarage(1);
  ASSERT_FALSE(Owns(*cars().GetCarName(garage().m_car_index)));
  Tap("btn_continue_garage");
  EXPECT_TRUE(IsOpen("car_shop"));
  EXPECT_TRUE(IsOpen("buycar_confirm"));
  EXPECT_FALSE(IsOpen("lv_map"));
}

TEST_F(Continue, InTheTrialCarStartsTheCareerRaceInItWithoutBuying) {
  cars().SetTrialCarByName("f1");
  OpenGarage(1);
  Tap("btn_continue_garage");
  EXPECT_TRUE(cars().m_bInTrail);
  EXPECT_TRUE(IsOpen("lv_map"));
  EXPECT_FALSE(IsOpen("buycar_confirm"));
}

// --- the back key's modes ---

// A page that counts the clicks of the buttons the back-key modes press on other pages: the
// message box's "btn_ok", the lobby's "btn_reward".
class Probe final : public PageScript {
 public:
  std::span<const ControlEvent> ControlEvents() const override;
  int OnClick(std::string_view, int, int) {
    ++m_clicks;
    return 1;
  }
  int m_clicks = 0;
};
const ControlEvent kProbeEvents[] = {Bind<&Probe::OnClick>("btn_ok"), Bind<&Probe::OnClick>("btn_reward")};
std::span<const ControlEvent> Probe::ControlEvents() const { return kProbeEvents; }

struct EscCase {
  std::string mode;
  std::function<bool(GarageTest&, const Probe&)> pressed;  // what the press did
  std::string after;                          // the mode afterwards
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.mode; }

class EscModes : public GarageTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscModes, KeyTwentySevenPressesTheModesControl) {
  const EscCase& c = GetParam();
  auto lobby = std::make_shared<Probe>();
  game().ui.RegisterScript("gamemodel", lobby);
  currency().m_cash = 1000;
  cars().SetCarIndex(Index("scirocco"));
  Own("r8");
  OpenGarage(1);
  garage().SetEscFunc(c.mode);
  Key(27);
  EXPECT_TRUE(c.pressed(*this, *lobby)) << c.mode;
  EXPECT_EQ(garage().m_escFunc, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, EscModes,
    ::testing::Values(
        EscCase{"esc_buy_car", [](GarageTest& g, const Probe&) { return g.Owns("scirocco"); }, "esc_back"},
        EscCase{"esc_continue", [](GarageTest& g, const Probe&) { return g.IsOpen("buycar_confirm"); }, "esc_back"},
        EscCase{"esc_upgrade", [](GarageTest& g, const Probe&) { return g.IsOpen("item_upgrade"); }, "esc_back"},
        EscCase{"esc_tutorial_back", [](GarageTest& g, const Probe&) { return g.IsOpen("gamemodel"); }, "esc_back"},
        EscCase{"esc_reward", [](GarageTest& g, const Probe& lobby) { return g.IsOpen("car_shop") && lobby.m_clicks == 1; },
                "esc_back"},
        // A mode the page does not know runs the back action.
        EscCase{"esc_other", [](GarageTest& g, const Probe&) { return g.IsOpen("gamemodel"); }, "esc_other"}),
    [](const ::testing::TestParamInfo<EscCase>& p) { return p.param.mode; });

using EscOk = GarageTest;

TEST_F(EscOk, PressesTheBoxesButtonWhileTheBoxIsOpenAndEndsWithIt) {
  auto box = std::make_shared<Probe>();
  game().ui.RegisterScript("ok_box", box);
  game().ui.OpenWindow("ok_box");  // the endless tutorial's box, below the garage
  OpenGarage(1);
  garage().SetEscFunc("esc_ok");
  Key(27);
  EXPECT_EQ(box->m_clicks, 1);
  EXPECT_EQ(garage().m_escFunc, "esc_ok");  // the box stays: the mode stays
  game().ui.Close("ok_box");
  Key(27);  // the box is gone: its button is not pressed again, the key goes back
  EXPECT_EQ(box->m_clicks, 1);
  EXPECT_EQ(garage().m_escFunc, "esc_back");
  EXPECT_FALSE(IsOpen("car_shop"));
}

// --- the tutorial start ---

using Tutorials = GarageTest;

TEST_F(Tutorials, TheBuyCarStepStartsItsGraphOnceAndHoldsTheOffer) {
  game().record_account.m_tutorial_step = 2;  // "TUTORIAL_STEP_BUY_CAR"
  AddGraph("graph/tutorial_buy_car.xml");
  garage().SetState(Garage::GARAGE_WIN_CONTINUE);
  OpenGarage(1);
  EXPECT_TRUE(garage().m_bInTutorial);
  EXPECT_FALSE(Shop("btn_continue_garage").IsInputEnabled());
  EXPECT_EQ(garage().m_state, Garage::GARAGE_WIN_CONTINUE);  // kept for a later visit
  game().ui.Close("car_shop");
  OpenGarage(1);
  // The graph still runs: it is not started a second time.
  EXPECT_EQ(platform().entities.StartedGraphs(), std::vector<std::string>{"graph/tutorial_buy_car.xml"});
  EXPECT_TRUE(garage().m_bInTutorial);
}

class PublisherTutorials : public GarageTest {
 protected:
  PublisherTutorials() : GarageTest("android_tq") {}
};

TEST_F(PublisherTutorials, TheEditionTakesItsOwnBuyCarGraph) {
  game().record_account.m_tutorial_step = 2;
  AddGraph("graph/tutorial_buy_car_cn.xml");
  OpenGarage(1);
  EXPECT_EQ(platform().entities.StartedGraphs(), std::vector<std::string>{"graph/tutorial_buy_car_cn.xml"});
}

TEST_F(Tutorials, AGraphThatDoesNotStartLeavesTheGarageUsable) {
  ExpectViolations(1);  // the graph file does not load
  platform().entities.graphs.AddFile("graph/tutorial_upgrade.xml", "<graph><node id=\"x\" module=\"no_such\"/></graph>");
  game().record_account.m_tutorial_step = 4;  // "TUTORIAL_STEP_UPGRADE"
  OpenGarage(1);
  EXPECT_FALSE(garage().m_bInTutorial);
  EXPECT_TRUE(Shop("btn_continue_garage").IsInputEnabled());
  EXPECT_TRUE(Logged("garage: can not start graph/tutorial_upgrade.xml"));
}

TEST_F(Tutorials, TheEndlessGuideStartsOnceLevelFourIsOpenUntilTheEndlessRaceWasPlayed) {
  AddGraph("graph/tutorial_endless.xml");
  // The stars that open 1_4.
  const int stars = game().level_data.GetLevelData(1, 4)->m_unlockCount;
  for (int level = 1, given = 0; given < stars; ++level) {
    LevelEntry& entry = game().record_level.GetRecordByName("1_" + std::to_string(level));
    entry.task1 = entry.task2 = entry.task3 = true;
    given += 3;
  }
  ASSERT_TRUE(game().level_data.IsLevelUnlocked(1, 4));
  OpenGarage(0);  // only a career visit starts tutorials
  EXPECT_FALSE(garage().m_bInTutorial);
  game().ui.Close("car_shop");
  OpenGarage(1);
  EXPECT_TRUE(garage().m_bInTutorial);
  game().ui.Close("car_shop");
  platform().entities.RemoveGraph("graph/tutorial_endless.xml");
  game().record_level.GetRecordByIndex(0, 1)->playcount = 1;
  OpenGarage(1);
  EXPECT_FALSE(garage().m_bInTutorial);
  EXPECT_TRUE(game().record_account.m_bTagEndlessGuide);
}

TEST_F(Tutorials, TheFirstVisitEndsTheFirstRaceStep) {
  game().record_account.m_tutorial_step = 1;
  OpenGarage(0);
  EXPECT_TRUE(game().tutorial.IsTutorialDone("TUTORIAL_STEP_MOVE"));
}

using TopBar = GarageTest;

TEST_F(TopBar, IsAdoptedWithItsInputAndItsBackButtonCanBeGreyed) {
  OpenGarage(0);
  EXPECT_TRUE(Enabled("car_shop", "gamebar"));
  garage().EnableBackBtn(false);
  EXPECT_FALSE(Shop("btn_return_bar").IsInputEnabled());
  garage().EnableBackBtn(true);
  EXPECT_TRUE(Shop("btn_return_bar").IsInputEnabled());
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

// The upgrade dialog's part as the garage set it.
class RecordingUpgrade final : public Upgrade {
 public:
  void SetType(int group) override { m_type = group; }
  void SetEscFunc(std::string_view) override {}
};

struct ButtonCase {
  std::string edition;
  std::string button;
  std::string dialog;  // opened by the tap
  int part;            // the upgrade dialog's part; 0 for other dialogs
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.button; }

using Buttons = testing::GarageCaseTest<ButtonCase>;

TEST_P(Buttons, EachButtonOfAnOwnedCarIsReachableAndOpensItsDialog) {
  const ButtonCase& c = GetParam();
  auto upgrade = std::make_shared<RecordingUpgrade>();
  game().ui.RegisterScript("item_upgrade", upgrade);
  // The evolution dialog's first opening starts its tutorial (written with the tutorials).
  AddGraph("graph/tutorial_evolve.xml");
  Own("scirocco");
  cars().SetCarIndex(Index("scirocco"));
  OpenGarage(0);
  Tap(c.button);
  EXPECT_TRUE(IsOpen(c.dialog)) << c.dialog;
  EXPECT_EQ(upgrade->m_type, c.part);
}

INSTANTIATE_TEST_SUITE_P(Garage, Buttons,
                         ::testing::Values(ButtonCase{"", "btn_item_garage", "item", 0},
                                           ButtonCase{"", "btn_car_evolve", "evolve", 0},
                                           ButtonCase{"", "btn_upgrade_engine", "item_upgrade", 1},
                                           ButtonCase{"", "btn_upgrade_chassis", "item_upgrade", 2},
                                           ButtonCase{"", "btn_upgrade_nos", "item_upgrade", 3},
                                           ButtonCase{"googleplay", "btn_free_garage", "ad_sns", 0},
                                           ButtonCase{"android_tq", "btn_fuli", "iapone", 0}),
                         [](const ::testing::TestParamInfo<ButtonCase>& p) { return p.param.button; });

}  // namespace
}  // namespace tarvik
