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
#include "garage_world.h"
#include "headless/av/recorders.h"
#include "race/levelinfo.h"
#include "screens/workshop/faces/upgrade.h"

namespace tarvik {
namespace {

using testing::GarageWorld;

// The top bar's back button, adopted into the garage.
void TapBack(GarageWorld& w) { w.Tap("car_shop", "btn_return_bar"); }

TEST(Browsing, WrapsBothWaysAndKeepsTheLastOwnedCarForTheWayBack) {
  GarageWorld w;
  w.Own("r8");
  w.cars().SetCarIndex(w.Index("r8"));
  w.OpenGarage(0);
  ASSERT_EQ(w.garage().m_car_index, 2);
  w.Tap("btn_switch_left");
  EXPECT_EQ(w.garage().m_car_index, 1);
  w.Tap("btn_switch_left");  // from the first car to the last
  EXPECT_EQ(w.garage().m_car_index, 10);
  EXPECT_EQ(w.platform().showroom.Model(), w.cars().GetCarRow("f1")->file_show);
  w.Tap("btn_switch_right");  // and back over the wrap
  EXPECT_EQ(w.garage().m_car_index, 1);
  // Locked cars were shown: the current car and the last owned car stay at the owned one.
  EXPECT_EQ(w.cars().GetCarIndex(), 2);
  EXPECT_EQ(w.garage().m_lastcarindex, 2);
  TapBack(w);
  EXPECT_FALSE(w.IsOpen("car_shop"));
  EXPECT_TRUE(w.IsOpen("gamemodel"));
  EXPECT_EQ(w.garage().m_car_index, 2);
  EXPECT_EQ(w.platform().showroom.Model(), w.cars().GetCarRow("r8")->file_show);
}

TEST(Browsing, BackingOutBeforeAnyOwnedCarWasShownShowsTheCurrentCar) {
  GarageWorld w;  // a new player owns no car
  w.OpenGarage(0);
  w.Tap("btn_switch_right");
  ASSERT_EQ(w.garage().m_lastcarindex, 0);
  w.Key(27);
  EXPECT_FALSE(w.Logged("no car 0"));
  EXPECT_EQ(w.garage().m_car_index, w.cars().GetCarIndex());
  EXPECT_EQ(w.platform().showroom.Model(), w.cars().GetCarRow(*w.cars().GetCarName(w.cars().GetCarIndex()))->file_show);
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

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, ContinueAndBackLeadOnByMode) {
  const ModeCase& c = GetParam();
  {
    GarageWorld w;
    w.Own("scirocco");
    w.cars().SetCarIndex(w.Index("scirocco"));
    w.game().levelinfo.m_bRestart = c.restart;
    w.OpenGarage(c.mode);
    EXPECT_EQ(w.Shown("btn_continue_garage"), c.continueShown);
    if (c.continueShown) {
      w.Tap("btn_continue_garage");
      EXPECT_FALSE(w.IsOpen("car_shop"));
      for (const std::string& page : c.onContinue) EXPECT_TRUE(w.IsOpen(page)) << page;
      EXPECT_FALSE(w.game().levelinfo.m_bRestart);
      EXPECT_FALSE(w.cars().m_bInTrail);
    }
  }
  GarageWorld w;
  w.Own("scirocco");
  w.OpenGarage(c.mode);
  w.Key(27);
  EXPECT_FALSE(w.IsOpen("car_shop"));
  EXPECT_EQ(w.platform().ui.Window(), c.onBack);
  // The lobby and the endless page both show the car.
  EXPECT_TRUE(w.platform().showroom.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Garage, Modes,
    ::testing::Values(ModeCase{"browse", 0, false, false, {}, "gamemodel"},
                      ModeCase{"career", 1, false, true, {"lv_map"}, "gamemodel"},
                      ModeCase{"career_restart", 1, true, true, {"lv_map", "lv_maplist", "lv_content"}, "gamemodel"},
                      ModeCase{"endless", 2, false, true, {"rank_page"}, "rank_page"}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return p.param.name; });

TEST(Continue, OnALockedCarAsksToBuyIt) {
  GarageWorld w;
  w.OpenGarage(1);
  ASSERT_FALSE(w.Owns(*w.cars().GetCarName(w.garage().m_car_index)));
  w.Tap("btn_continue_garage");
  EXPECT_TRUE(w.IsOpen("car_shop"));
  EXPECT_TRUE(w.IsOpen("buycar_confirm"));
  EXPECT_FALSE(w.IsOpen("lv_map"));
}

TEST(Continue, InTheTrialCarStartsTheCareerRaceInItWithoutBuying) {
  GarageWorld w;
  w.cars().SetTrialCarByName("f1");
  w.OpenGarage(1);
  w.Tap("btn_continue_garage");
  EXPECT_TRUE(w.cars().m_bInTrail);
  EXPECT_TRUE(w.IsOpen("lv_map"));
  EXPECT_FALSE(w.IsOpen("buycar_confirm"));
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
  std::function<bool(GarageWorld&, const Probe&)> pressed;  // what the press did
  std::string after;                          // the mode afterwards
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.mode; }

class EscModes : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscModes, KeyTwentySevenPressesTheModesControl) {
  const EscCase& c = GetParam();
  GarageWorld w;
  auto lobby = std::make_shared<Probe>();
  w.game().ui.RegisterScript("gamemodel", lobby);
  w.currency().m_cash = 1000;
  w.cars().SetCarIndex(w.Index("scirocco"));
  w.Own("r8");
  w.OpenGarage(1);
  w.garage().SetEscFunc(c.mode);
  w.Key(27);
  EXPECT_TRUE(c.pressed(w, *lobby)) << c.mode;
  EXPECT_EQ(w.garage().m_escFunc, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, EscModes,
    ::testing::Values(
        EscCase{"esc_buy_car", [](GarageWorld& w, const Probe&) { return w.Owns("scirocco"); }, "esc_back"},
        EscCase{"esc_continue", [](GarageWorld& w, const Probe&) { return w.IsOpen("buycar_confirm"); }, "esc_back"},
        EscCase{"esc_upgrade", [](GarageWorld& w, const Probe&) { return w.IsOpen("item_upgrade"); }, "esc_back"},
        EscCase{"esc_tutorial_back", [](GarageWorld& w, const Probe&) { return w.IsOpen("gamemodel"); }, "esc_back"},
        EscCase{"esc_reward", [](GarageWorld& w, const Probe& lobby) { return w.IsOpen("car_shop") && lobby.m_clicks == 1; },
                "esc_back"},
        // A mode the page does not know runs the back action.
        EscCase{"esc_other", [](GarageWorld& w, const Probe&) { return w.IsOpen("gamemodel"); }, "esc_other"}),
    [](const ::testing::TestParamInfo<EscCase>& p) { return p.param.mode; });

TEST(EscOk, PressesTheBoxesButtonWhileTheBoxIsOpenAndEndsWithIt) {
  GarageWorld w;
  auto box = std::make_shared<Probe>();
  w.game().ui.RegisterScript("ok_box", box);
  w.game().ui.OpenWindow("ok_box");  // the endless tutorial's box, below the garage
  w.OpenGarage(1);
  w.garage().SetEscFunc("esc_ok");
  w.Key(27);
  EXPECT_EQ(box->m_clicks, 1);
  EXPECT_EQ(w.garage().m_escFunc, "esc_ok");  // the box stays: the mode stays
  w.game().ui.Close("ok_box");
  w.Key(27);  // the box is gone: its button is not pressed again, the key goes back
  EXPECT_EQ(box->m_clicks, 1);
  EXPECT_EQ(w.garage().m_escFunc, "esc_back");
  EXPECT_FALSE(w.IsOpen("car_shop"));
}

// --- the tutorial start ---

TEST(Tutorials, TheBuyCarStepStartsItsGraphOnceAndHoldsTheOffer) {
  GarageWorld w;
  w.game().record_account.m_tutorial_step = 2;  // "TUTORIAL_STEP_BUY_CAR"
  w.AddGraph("graph/tutorial_buy_car.xml");
  w.garage().SetState(Garage::GARAGE_WIN_CONTINUE);
  w.OpenGarage(1);
  EXPECT_TRUE(w.garage().m_bInTutorial);
  EXPECT_FALSE(w.Shop("btn_continue_garage").IsInputEnabled());
  EXPECT_EQ(w.garage().m_state, Garage::GARAGE_WIN_CONTINUE);  // kept for a later visit
  w.game().ui.Close("car_shop");
  w.OpenGarage(1);
  // The graph still runs: it is not started a second time.
  EXPECT_EQ(w.platform().entities.StartedGraphs(), std::vector<std::string>{"graph/tutorial_buy_car.xml"});
  EXPECT_TRUE(w.garage().m_bInTutorial);
}

TEST(Tutorials, ThePublisherEditionTakesItsOwnBuyCarGraph) {
  GarageWorld w("android_tq");
  w.game().record_account.m_tutorial_step = 2;
  w.AddGraph("graph/tutorial_buy_car_cn.xml");
  w.OpenGarage(1);
  EXPECT_EQ(w.platform().entities.StartedGraphs(), std::vector<std::string>{"graph/tutorial_buy_car_cn.xml"});
}

TEST(Tutorials, AGraphThatDoesNotStartLeavesTheGarageUsable) {
  GarageWorld w;
  w.AllowViolations();  // the graph file does not load
  w.platform().entities.graphs.AddFile("graph/tutorial_upgrade.xml", "<graph><node id=\"x\" module=\"no_such\"/></graph>");
  w.game().record_account.m_tutorial_step = 4;  // "TUTORIAL_STEP_UPGRADE"
  w.OpenGarage(1);
  EXPECT_FALSE(w.garage().m_bInTutorial);
  EXPECT_TRUE(w.Shop("btn_continue_garage").IsInputEnabled());
  EXPECT_TRUE(w.Logged("garage: can not start graph/tutorial_upgrade.xml"));
}

TEST(Tutorials, TheEndlessGuideStartsOnceLevelFourIsOpenUntilTheEndlessRaceWasPlayed) {
  GarageWorld w;
  w.AddGraph("graph/tutorial_endless.xml");
  // The stars that open 1_4.
  const int stars = w.game().level_data.GetLevelData(1, 4)->m_unlockCount;
  for (int level = 1, given = 0; given < stars; ++level) {
    LevelEntry& entry = w.game().record_level.GetRecordByName("1_" + std::to_string(level));
    entry.task1 = entry.task2 = entry.task3 = true;
    given += 3;
  }
  ASSERT_TRUE(w.game().level_data.IsLevelUnlocked(1, 4));
  w.OpenGarage(0);  // only a career visit starts tutorials
  EXPECT_FALSE(w.garage().m_bInTutorial);
  w.game().ui.Close("car_shop");
  w.OpenGarage(1);
  EXPECT_TRUE(w.garage().m_bInTutorial);
  w.game().ui.Close("car_shop");
  w.platform().entities.RemoveGraph("graph/tutorial_endless.xml");
  w.game().record_level.GetRecordByIndex(0, 1)->playcount = 1;
  w.OpenGarage(1);
  EXPECT_FALSE(w.garage().m_bInTutorial);
  EXPECT_TRUE(w.game().record_account.m_bTagEndlessGuide);
}

TEST(Tutorials, TheFirstVisitEndsTheFirstRaceStep) {
  GarageWorld w;
  w.game().record_account.m_tutorial_step = 1;
  w.OpenGarage(0);
  EXPECT_TRUE(w.game().tutorial.IsTutorialDone("TUTORIAL_STEP_MOVE"));
}

TEST(TopBar, IsAdoptedWithItsInputAndItsBackButtonCanBeGreyed) {
  GarageWorld w;
  w.OpenGarage(0);
  platform::UiControl* bar = w.Find("car_shop", "gamebar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsInputEnabled());
  w.garage().EnableBackBtn(false);
  EXPECT_FALSE(w.Shop("btn_return_bar").IsInputEnabled());
  w.garage().EnableBackBtn(true);
  EXPECT_TRUE(w.Shop("btn_return_bar").IsInputEnabled());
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

class Buttons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(Buttons, EachButtonOfAnOwnedCarIsReachableAndOpensItsDialog) {
  const ButtonCase& c = GetParam();
  testing::GarageWorld w(c.edition);
  auto upgrade = std::make_shared<RecordingUpgrade>();
  w.game().ui.RegisterScript("item_upgrade", upgrade);
  // The evolution dialog's first opening starts its tutorial (written with the tutorials).
  w.AddGraph("graph/tutorial_evolve.xml");
  w.Own("scirocco");
  w.cars().SetCarIndex(w.Index("scirocco"));
  w.OpenGarage(0);
  w.Tap(c.button);
  EXPECT_TRUE(w.IsOpen(c.dialog)) << c.dialog;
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
