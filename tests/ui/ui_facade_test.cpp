// The ui facade on the game's own layouts: page operations on the current page, the simulated
// click, back-key modes, the time texts and the fail-safe lookups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screens/rewards/faces/option.h"
#include "support/game_fixture.h"
#include "ui/esc_func.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik {
namespace {

using ::testing::ElementsAre;

// Enough of a button for the facade: its click id is its control id.
class ClickButton : public ControlScript {
 public:
  // The id is taken here, so ClickId gives -1 until EventInit has run.
  void EventInit(platform::UiControl& object) override { m_ID = object.Id(); }
  // PressButton sends this value as the first number of the click. A control whose script gives no
  // click id is reported as not a button.
  std::optional<int> ClickId() const override { return m_ID; }
  int m_ID = -1;
};

// A pause page that records its handler's calls.
class PausePage : public PageScript {
 public:
  int Event_Continue(std::string_view message, int p0, int p1) {
    calls.push_back(std::string(message) + " " + std::to_string(p0) + " " + std::to_string(p1));
    return 1;
  }
  std::span<const ControlEvent> ControlEvents() const override { return kEvents; }
  std::vector<std::string> calls;

 private:
  static constexpr ControlEvent kEvents[] = {Bind<&PausePage::Event_Continue>("btn_continue_pause")};
};

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before StartUi, which loads the layouts: the scripts of their buttons are made
    // from the kinds known by then.
    ui().scripts().RegisterControl<ClickButton>("button");
    mgr().SetAcceptAllPages(false);
    world.StartUi();
    // Attached by page name once the layouts are loaded. The fixture shares ownership, so the
    // tests can read the recorded calls directly.
    ui().RegisterScript("pause", pause);
  }
  Ui& ui() { return world.game().ui; }
  headless::HeadlessUiManager& mgr() { return world.platform().ui; }
  // For names that exist only: the page is dereferenced without a check, and so is the control
  // found on it.
  platform::UiControl& Control(std::string_view page, std::string_view name) { return *mgr().GetPage(page)->Find(name); }

  testing::GameWorld world{"ios"};
  std::shared_ptr<PausePage> pause = std::make_shared<PausePage>();
};

TEST(TimeTexts, MinutesSecondsHundredthsAndHoursMinutesSeconds) {
  testing::GameWorld world;
  Ui& ui = world.game().ui;
  struct Case {
    double seconds;
    const char* time, *no_ms, *duration;
  };
  // Fractions are cut, not rounded: 59.999 gives 0:59:99, and 83.9 stays 1:23 without hundredths.
  // In the first two texts the minutes run past 59, so 3725 seconds are 62 * 60 + 5, while the
  // duration splits them into 1 hour, 2 minutes and 5 seconds.
  const Case cases[] = {
      {0, "0:00:00", "0:00", "0:00:00"},
      {59.999, "0:59:99", "0:59", "0:00:59"},
      {83.456, "1:23:45", "1:23", "0:01:23"},
      {83.9, "1:23:90", "1:23", "0:01:23"},
      {600, "10:00:00", "10:00", "0:10:00"},
      {3725, "62:05:00", "62:05", "1:02:05"},
      {36000, "600:00:00", "600:00", "10:00:00"},
      // A time left below zero shows as zero.
      {-5, "0:00:00", "0:00", "0:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui.TimeToString(c.seconds), c.time) << c.seconds;
    // The text is also left in m_string. It has to be checked before DurationToString below
    // replaces it.
    EXPECT_EQ(ui.m_string, c.time);
    EXPECT_EQ(ui.TimeToStringNoMs(c.seconds), c.no_ms) << c.seconds;
    EXPECT_EQ(ui.DurationToString(c.seconds), c.duration) << c.seconds;
    EXPECT_EQ(ui.m_string, c.duration);
  }
}

TEST_F(FacadeTest, PressButtonRunsThePageHandlerAsAClickAlsoWhenHiddenOrWithoutInput) {
  platform::UiControl& btn = Control("pause", "btn_continue_pause");
  btn.SetVisible(false);
  btn.EnableInput(false, true);
  ui().PressButton("pause", "btn_continue_pause");
  EXPECT_THAT(pause->calls, ElementsAre("BN_CLICK " + std::to_string(btn.Id()) + " 0"));
  EXPECT_EQ(mgr().Violations(), 0);
}

TEST_F(FacadeTest, PressButtonOnAControlThatIsNoButtonOrMissingIsLoggedAndSkipped) {
  ui().PressButton("pause", "nosuch");
  EXPECT_TRUE(world.platform().log.Contains("ui: no control nosuch in pause"));
  ui().PressButton("public_bar", "gamebar");  // a control, but no button
  EXPECT_TRUE(world.platform().log.Contains("ui:PressButton: gamebar of public_bar is not a button"));
  ui().PressButton("nopage", "btn");
  // One for each call: a missing control, a control that is no button, and a missing page.
  EXPECT_EQ(mgr().Violations(), 3);
  EXPECT_TRUE(pause->calls.empty());
}

TEST_F(FacadeTest, EnablePageGreysOnlyWhenAskedAndEnablingRestoresFullBrightness) {
  platform::UiControl& page = *mgr().GetPage("pause");
  platform::UiControl& btn = Control("pause", "btn_exit_pause");
  // A tint that is neither full nor grey, so that leaving it alone, greying it and restoring it
  // give three different results.
  btn.SetTint({0.5, 0.5, 0.5, 1}, false);
  ui().SetCurPage("pause");
  ui().EnablePage(false, false);
  EXPECT_FALSE(page.IsInputEnabled());
  EXPECT_FALSE(btn.IsInputEnabled());
  EXPECT_EQ(btn.GetTint(), (platform::Tint{0.5, 0.5, 0.5, 1}));
  ui().EnablePage(false, true);
  // Greying sets the tint instead of multiplying it: 0.5 * 0.3 would have given 0.15.
  EXPECT_EQ(btn.GetTint(), (platform::Tint{0.3, 0.3, 0.3, 1}));
  EXPECT_EQ(page.GetTint(), (platform::Tint{0.3, 0.3, 0.3, 1}));
  ui().EnablePageByName("pause", true, true);
  EXPECT_TRUE(btn.IsInputEnabled());
  // Enabling sets full brightness and does not bring back the 0.5 from before the greying.
  EXPECT_EQ(btn.GetTint(), (platform::Tint{1, 1, 1, 1}));
}

TEST_F(FacadeTest, ButtonOperationsActOnTheCurrentPageWhichStaysAfterItCloses) {
  ui().OpenWindow("pause");
  ui().SetCurPage("pause");
  ui().Close("pause");
  EXPECT_EQ(ui().GetCurPage(), pause.get());
  platform::UiControl& btn = Control("pause", "btn_restart_pause");
  // Takes no separate grey flag as EnablePage does: disabling a button also sets its tint to 0.3.
  // It works here although the page is closed.
  ui().EnableButton("btn_restart_pause", false);
  EXPECT_FALSE(btn.IsInputEnabled());
  EXPECT_EQ(btn.GetTint(), (platform::Tint{0.3, 0.3, 0.3, 1}));
  ui().EnableButton("btn_restart_pause", true);
  EXPECT_EQ(btn.GetTint(), (platform::Tint{1, 1, 1, 1}));
  ui().ShowButton("btn_restart_pause", false);
  EXPECT_FALSE(btn.IsVisible());
  // PlayAnimation shows the control and restarts the clip; the page itself plays "ani_pause".
  ui().SetCurPage("public_bar");
  platform::UiControl& bar = Control("public_bar", "gamebar");
  // Hidden first, so that its being visible below can only come from PlayAnimation.
  bar.SetVisible(false);
  ui().PlayAnimation("gamebar", "ani_add_coin", false);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(bar.CurrentAnimation(), "ani_add_coin");
  EXPECT_EQ(mgr().Violations(), 0);
}

TEST_F(FacadeTest, ACallerErrorIsLoggedCountedAndChangesNothing) {
  // Has to run before SetCurPage, while there is still no current page to act on.
  ui().EnablePage(false, true);
  EXPECT_TRUE(world.platform().log.Contains("ui:EnablePage: no current page"));
  EXPECT_EQ(ui().GetCurPage(), nullptr);
  ui().SetCurPage("pause");
  ui().ShowButton("btn_nope", false);
  ui().PlayAnimation("btn_exit_pause", "ani_nope", false);
  EXPECT_EQ(ui().OpenWindow("nope"), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("ui:OpenWindow: no page nope"));
  EXPECT_EQ(mgr().Violations(), 3);
}

TEST_F(FacadeTest, PageLogicIsReachedThroughThePage) {
  EXPECT_NE(ui().Script<Option>("option"), nullptr);
  // "pause" has its test logic; "dailycheck" carries a script kind that is not built.
  EXPECT_EQ(ui().Script<Option>("pause"), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("ui: page logic of another kind: pause"));
  // A page has a script object even when its kind is not built, so a null check cannot tell the
  // two apart; IsBuilt can.
  EXPECT_NE(mgr().GetPage("dailycheck")->Script(), nullptr);
  EXPECT_FALSE(ui().scripts().IsBuilt("dailycheck"));
  EXPECT_EQ(ui().OpenWindow("pause"), mgr().GetPage("pause"));
}

// A page led by a tutorial, with the kinds of modes the pages use.
class TutorialPage : public PageScript, public EscModes {
 public:
  explicit TutorialPage(Ui& ui) : m_ui(ui) {}
  int EventKeyUp(int key) override {
    // RunEscFunc answers false when no row of kModes fits the current mode, and the page's own
    // back then runs, recorded as -1. The lambda receives the p0 of the matching row. Other keys
    // are taken too, with no effect.
    if (key == 27 && !RunEscFunc(m_ui, kModes, [this](int p0) { handled.push_back(p0); })) handled.push_back(-1);
    return 1;
  }
  std::vector<int> handled;  // p0 of handler calls; -1 for the page's own back handler

 private:
  // Each row gives the mode's name, the page and control to press, the p0 for the handler, and
  // whether the mode returns to the default after acting.
  static constexpr Mode kModes[] = {
      {"esc_continue", "pause", "btn_continue_pause", 0, true},
      {"esc_index", "", "", 2, false},
  };
  // Not owned: the Ui must outlive the page.
  Ui& m_ui;
};

TEST_F(FacadeTest, BackKeyModesPressTheirControlOrCallTheHandlerElseTheOwnBackRuns) {
  auto page = std::make_shared<TutorialPage>(ui());
  ui().RegisterScript("lv_maplist", page);
  ui().OpenWindow("lv_maplist");
  mgr().KeyUp(27);
  EXPECT_THAT(page->handled, ElementsAre(-1));
  page->SetEscFunc("esc_continue");
  mgr().KeyUp(27);
  // The press reaches the handler of "pause" although that page was never opened here.
  EXPECT_EQ(pause->calls.size(), 1u);
  EXPECT_EQ(page->m_escFunc, "esc_back");  // this mode returns to the default after acting
  page->SetEscFunc("esc_index");
  mgr().KeyUp(27);
  mgr().KeyUp(27);
  EXPECT_THAT(page->handled, ElementsAre(-1, 2, 2));  // kept until reset
  page->SetEscFunc("esc_unknown");
  mgr().KeyUp(27);
  page->ResetEscFunc();
  mgr().KeyUp(27);
  // The first new -1 comes from the unknown mode, which matches no row, the second from the
  // default mode after the reset.
  EXPECT_THAT(page->handled, ElementsAre(-1, 2, 2, -1, -1));
}

TEST(UiCollections, TheEditionDecidesTheSecondCollection) {
  struct Case {
    const char* edition;
    bool moregame;
  };
  // An edition name the game does not know gets the second collection as ios does; of these three,
  // only googleplay goes without it.
  for (const Case& c : {Case{"googleplay", false}, Case{"ios", true}, Case{"someone_elses", true}}) {
    testing::GameWorld world(c.edition);
    world.platform().ui.SetAcceptAllPages(false);
    world.StartUi();
    EXPECT_EQ(world.platform().ui.LoadedLayouts().size(), c.moregame ? 2u : 1u) << c.edition;
    EXPECT_EQ(world.platform().ui.HasPage("adgame"), c.moregame) << c.edition;
    EXPECT_EQ(world.platform().ui.Violations(), 0) << c.edition;
  }
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

TEST(UiLifetime, ThePlatformLetsGoOfTheScriptsWhenTheGameGoesAway) {
  // Declared outside the block so that it outlives the game and can be examined after the game is
  // destroyed.
  headless::HeadlessPlatform platform;
  {
    Game game(platform.View());
    headless::StartUi(game);
    // Shows that a script was attached at all; without this the null check after the block would
    // prove nothing.
    ASSERT_NE(platform.ui.FindPage("option")->Script(), nullptr);
  }
  EXPECT_EQ(platform.ui.FindPage("option")->Script(), nullptr);
  // The page itself survives the game. Opening it, running a frame and sending a key would each
  // reach a script that was still attached; with none, the key is left unused and gives 0.
  platform.ui.OpenWindow("option");
  platform.ui.RunFrame(headless::kFrameTime);
  EXPECT_EQ(platform.ui.KeyUp(27), 0);
}

TEST(UiLifetime, TheEditorFlagIsTheLogs) {
  headless::HeadlessPlatform platform;
  EXPECT_FALSE(platform.ui.IsEditor());
  // Set on the log alone, yet the UI manager's answer changes, so it reads the log's flag rather
  // than a copy taken at construction.
  platform.log.SetEditor(true);
  EXPECT_TRUE(platform.ui.IsEditor());
}

}  // namespace
}  // namespace tarvik
