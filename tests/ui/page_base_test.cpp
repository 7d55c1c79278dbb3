// The page base: the tables a page declares once, the lookups at EventInit (a miss logged and
// counted), numbered controls, lists filled from a template row, and the back key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "ui/page.h"
#include "ui/script_registry.h"

namespace tarvik {
namespace {


// Tests a page class from its declaration to its behaviour, on a small layout with two pages.
// ProbePage builds its lookups from member objects that each receive the page itself, while its
// PageSpec carries the event bindings, extra names and back handler. The fixture starts the UI,
// registers both page scripts and only then loads the layout, because the lookups run during that
// load. The layout holds probe_inner twice and gives probe_bare no controls, so a scoped lookup
// and a missed one both show.
constexpr std::string_view kProbeLayout = R"(<collection name="probe">
  <page name="probe" script="probe_page" w="1280" h="720">
    <control name="probe_title" kind="label"><animation name="ani_blink" duration="0.5"/></control>
    <control name="probe_inner" kind="label" literal="outside"/>
    <control name="probe_panel"><control name="probe_inner" kind="label" literal="inside"/></control>
    <control name="probe_star_1"/><control name="probe_star_2"/><control name="probe_star_3"/>
    <control name="btn_probe_close" script="button" w="100" h="50"/>
    <control name="probe_list" script="listboxv" w="300" h="400">
      <control name="probe_row" w="300" h="40"><control name="probe_row_text" kind="label"/></control>
    </control>
  </page>
  <page name="probe_bare" script="probe_bare_page"/>
</collection>)";

class ProbePage final : public Page<> {
 public:
  explicit ProbePage(Game& game);

  // Serves as the button's click handler and as the back handler. The arguments are joined into
  // one string so that a test can compare a whole call at once.
  int Event_Close(std::string_view message, int p0, int p1) {
    closes.push_back(std::string(message) + " " + std::to_string(p0) + " " + std::to_string(p1));
    return 1;
  }
  int OnKey(int key) override {
    keys.push_back(key);
    return 1;
  }
  // Records whether the kept title is already filled when OnInit runs. The last operand matters:
  // without it, a failed lookup on both sides would compare null with null and pass.
  void OnInit(platform::UiControl& page) override { initTitle = page.Find("probe_title") == title.get() && title; }

  PageControl title{*this, "probe_title", {"ani_blink"}};
  PageControl panel{*this, "probe_panel"};
  // Searched for inside panel, so it gets the control reading "inside" although the "outside" one
  // comes first on the page. It must stay below panel, since members are constructed in
  // declaration order.
  PageControl inner{*this, panel, "probe_inner"};
  // Indexes start at 0 but names at 1: stars[0] is probe_star_1 and stars[2] is probe_star_3.
  PageControls<3> stars{*this, "probe_star_"};
  // The template argument matches the number of names in the braces. A fill callback reaches them
  // by position, so row[0] is probe_row_text.
  PageRows<1> rows{*this, "probe_list", "probe_row", {"probe_row_text"}};

  std::vector<std::string> closes;
  std::vector<int> keys;
  bool initTitle = false;
};

// A page without back handler, whose layout lacks one control it keeps.
class BarePage final : public Page<> {
 public:
  explicit BarePage(Game& game);
  int OnKey(int key) override {
    keys.push_back(key);
    return 1;
  }
  PageControl missing{*this, "probe_missing"};
  std::vector<int> keys;
};

const ControlEvent kProbeEvents[] = {Bind<&ProbePage::Event_Close>("btn_probe_close")};
const ControlEvent kProbeForeign[] = {Bind<&ProbePage::Event_Close>("btn_continue_pause")};
const platform::LayoutName kProbeUses[] = {{"", "ani_probe"}};
// ControlEvents gives the rows of events first, then those of foreign. Of these two tables, only
// events adds its controls to LayoutNames.
constexpr PageSpec kProbeSpec{.page = "probe",
                              .events = kProbeEvents,
                              .foreign = kProbeForeign,
                              .uses = kProbeUses,
                              .back = BackTo<&ProbePage::Event_Close>()};
constexpr PageSpec kBareSpec{.page = "probe_bare"};

ProbePage::ProbePage(Game& game) : Page(game, kProbeSpec) {}
BarePage::BarePage(Game& game) : Page(game, kBareSpec) {}

class PageBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr().SetAcceptAllPages(false);
    world.StartUi();
    // Both kinds must be known before the layout is loaded, because its script attributes refer to
    // them by these strings.
    world.game().ui.scripts().RegisterPage<ProbePage>("probe_page");
    world.game().ui.scripts().RegisterPage<BarePage>("probe_bare_page");
    // Taken after start-up and before the load, so the difference counts only what the probe
    // layout causes.
    before = mgr().Violations();
    ASSERT_TRUE(mgr().LoadLayoutText("test/probe.zui", kProbeLayout)) << mgr().LastError();
  }
  headless::HeadlessUiManager& mgr() { return world.platform().ui; }
  // Needs the load in SetUp to have succeeded, as the result is dereferenced at once. A fatal
  // failure there keeps the test body from running.
  ProbePage& probe() { return *world.game().ui.Script<ProbePage>("probe"); }
  BarePage& bare() { return *world.game().ui.Script<BarePage>("probe_bare"); }
  platform::UiControl& Find(std::string_view name) { return *mgr().FindPage("probe")->Find(name); }

  testing::GameWorld world;
  int before = 0;
};

// Both fields must match. With the default clip it asks for an entry that names the control alone,
// so probe_title needs one such entry and another with ani_blink.
bool HasName(std::span<const platform::LayoutName> names, std::string_view control, std::string_view clip = {}) {
  return std::any_of(names.begin(), names.end(),
                     [&](const platform::LayoutName& n) { return n.control == control && n.animation == clip; });
}

TEST_F(PageBaseTest, ThePageDeclaresItsBindingsAndNamesOnce) {
  const auto events = probe().ControlEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].control, "btn_probe_close");
  EXPECT_EQ(events[1].control, "btn_continue_pause");
  const auto names = probe().LayoutNames();
  // Its own bound controls, kept controls with their clips, numbered controls, list parts, uses.
  for (std::string_view name : {"btn_probe_close", "probe_title", "probe_panel", "probe_inner", "probe_star_1",
                                "probe_star_3", "probe_list", "probe_row", "probe_row_text"}) {
    EXPECT_TRUE(HasName(names, name)) << name;
  }
  EXPECT_TRUE(HasName(names, "probe_title", "ani_blink"));
  EXPECT_TRUE(HasName(names, "", "ani_probe"));
  // A binding of another page's control is not looked for on this page.
  EXPECT_FALSE(HasName(names, "btn_continue_pause"));
}

TEST_F(PageBaseTest, EveryKeptControlIsFoundAtInitAndAScopedOneInsideItsScope) {
  const auto& lines = world.platform().log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("ui: no control"); }),
            1);  // the bare page's, below
  EXPECT_EQ(probe().title.get(), &Find("probe_title"));
  EXPECT_TRUE(probe().initTitle);  // OnInit runs after the lookups
  ASSERT_NE(probe().inner.get(), nullptr);
  EXPECT_EQ(probe().inner->Text(), "inside");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(probe().stars[i], &Find("probe_star_" + std::to_string(i + 1))) << i;
  }
  EXPECT_EQ(std::count(probe().stars.begin(), probe().stars.end(), nullptr), 0);
}

TEST_F(PageBaseTest, AControlTheLayoutLacksIsLoggedCountedAndItsStepsDoNothing) {
  EXPECT_EQ(mgr().Violations(), before + 1);
  EXPECT_TRUE(world.platform().log.Contains("ui: no control probe_missing in probe_bare"));
  EXPECT_EQ(bare().missing.get(), nullptr);
  // Nothing is checked after these calls: the test passes by getting through them while the kept
  // pointer is null.
  bare().missing.Show(true);
  bare().missing.Play("ani_any");
  bare().missing.SetText("text");
  bare().missing.SetTextKey("key");
  bare().missing.SetImage("image");
}

TEST_F(PageBaseTest, TheBackKeyRunsTheBackHandlerAsAClickAndOtherKeysGoToOnKey) {
  world.game().ui.OpenWindow("probe");
  EXPECT_EQ(mgr().KeyUp(kBackKey), 1);
  EXPECT_EQ(mgr().KeyUp(kEnterKey), 1);
  // The back key passes 0 as the first number, where a button click carries the control's id.
  EXPECT_EQ(probe().closes, std::vector<std::string>{"BN_CLICK 0 0"});
  EXPECT_EQ(probe().keys, std::vector<int>{kEnterKey});
  // Without a back handler the page hears the back key like any other.
  world.game().ui.OpenWindow("probe_bare");
  EXPECT_EQ(mgr().KeyUp(kBackKey), 1);
  EXPECT_EQ(bare().keys, std::vector<int>{kBackKey});
}

TEST_F(PageBaseTest, AListIsFilledFromItsTemplateAndKeepsTheRowsItMade) {
  PageRows<1>& rows = probe().rows;
  platform::UiControl& list = *rows.List();
  platform::UiControl& row0 = Find("probe_row");
  const auto fill = [&](std::size_t n) {
    rows.Fill(n, [](const PageRows<1>::Row& row, std::size_t r) { row[0]->SetText("row " + std::to_string(r)); });
  };
  fill(3);
  ASSERT_EQ(list.ChildCount(), 3);
  EXPECT_EQ(list.Child(0), &row0);
  // Keeps the row addresses of the first fill, to compare them after the list has shrunk and grown
  // again.
  std::vector<platform::UiControl*> made;
  for (int r = 0; r < 3; ++r) {
    made.push_back(list.Child(r));
    EXPECT_EQ(list.Child(r)->Find("probe_row_text")->Text(), "row " + std::to_string(r));
  }
  // The count includes the template, which serves as row 0: three rows are the template and two
  // more.
  EXPECT_EQ(rows.Made(), 3u);
  // A shorter fill leaves no row of the longer one; a longer one again reuses the rows made.
  fill(1);
  EXPECT_EQ(list.ChildCount(), 1);
  EXPECT_EQ(list.Child(0), &row0);
  fill(3);
  EXPECT_EQ(rows.Made(), 3u);
  // Same addresses in the same order, so the rows that fill(1) took out of the list were kept and
  // put back.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(list.Child(r), made[static_cast<std::size_t>(r)]) << r;
  // The list laid its rows out again: one below the other.
  EXPECT_GT(list.Child(0)->LayoutPos().y, list.Child(1)->LayoutPos().y);
}

}  // namespace
}  // namespace tarvik
