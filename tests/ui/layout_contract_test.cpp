// The game's layout collections against its logic: every page the registry names is there with
// its script, and every control, page and animation name a built script uses exists.

#include <gtest/gtest.h>

#include <functional>

#include "support/game_fixture.h"
#include "ui/page_registry.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik {
namespace {

bool AnyPageHas(const headless::HeadlessUiManager& ui, std::string_view control) {
  for (const headless::HeadlessControl* page : ui.Pages()) {
    if (page->Name() == control || page->Find(control)) return true;
  }
  return false;
}

void ForEachControl(const headless::HeadlessControl& c, const std::function<void(const headless::HeadlessControl&)>& f) {
  f(c);
  for (const headless::HeadlessControl* child : c.Children()) ForEachControl(*child, f);
}

// Both collections load (an edition with the studio's adverts) and nothing is left to strict mode.
class LayoutContract : public ::testing::Test {
 protected:
  void SetUp() override {
    world.platform().ui.SetAcceptAllPages(false);
    world.StartUi();
    ASSERT_EQ(world.platform().ui.LoadedLayouts().size(), 2u) << world.platform().ui.LastError();
  }
  testing::GameWorld world{"ios"};
};

TEST_F(LayoutContract, EveryRegistryPageIsInItsCollectionWithItsScript) {
  const headless::HeadlessUiManager& ui = world.platform().ui;
  for (const PageEntry& e : PageRegistry()) {
    const headless::HeadlessControl* page = ui.FindPage(e.page);
    ASSERT_NE(page, nullptr) << e.page;
    EXPECT_EQ(page->m_scriptKind, e.script) << e.page;
    EXPECT_EQ(page->m_script != nullptr, !e.script.empty()) << e.page;
  }
  // The further page scripts have a page each.
  for (std::string_view kind : ExtraPageScripts()) {
    bool found = false;
    for (const headless::HeadlessControl* page : ui.Pages()) found = found || page->m_scriptKind == kind;
    EXPECT_TRUE(found) << kind;
  }
  // The controls that other pages move into themselves.
  EXPECT_EQ(static_cast<const headless::HeadlessControl*>(ui.FindPage("public_bar")->Find("gamebar"))->m_scriptKind, "gamebar");
  EXPECT_EQ(static_cast<const headless::HeadlessControl*>(ui.FindPage("penqi")->Find("paint_page"))->m_scriptKind, "paintpage");
}

TEST_F(LayoutContract, EveryNameABuiltScriptUsesExists) {
  const headless::HeadlessUiManager& ui = world.platform().ui;
  for (const headless::HeadlessControl* page : ui.Pages()) {
    ForEachControl(*page, [&](const headless::HeadlessControl& c) {
      if (!c.m_script) return;
      // Bindings may name a control of another page (the upgrade dialog hears the item picker).
      for (const platform::ControlEvent& e : c.m_script->ControlEvents()) {
        EXPECT_TRUE(AnyPageHas(ui, e.control)) << c.m_scriptKind << " binds " << e.control;
      }
      for (const platform::LayoutName& n : c.m_script->LayoutNames()) {
        const platform::UiControl* target = n.control.empty() ? &c : c.Find(n.control);
        EXPECT_NE(target, nullptr) << c.m_scriptKind << " finds " << n.control;
        if (target && !n.animation.empty()) {
          EXPECT_TRUE(target->HasAnimation(n.animation)) << c.m_scriptKind << " plays " << n.control << "." << n.animation;
        }
      }
    });
  }
}

TEST_F(LayoutContract, EveryControlScriptKindOfTheCollectionsIsKnown) {
  const headless::HeadlessUiManager& ui = world.platform().ui;
  for (const headless::HeadlessControl* page : ui.Pages()) {
    ForEachControl(*page, [&](const headless::HeadlessControl& c) {
      if (c.m_scriptKind.empty()) return;
      EXPECT_TRUE(world.game().ui.scripts().Role(c.m_scriptKind).has_value()) << c.m_scriptKind;
      EXPECT_NE(c.m_script, nullptr) << c.Name();
    });
  }
}

TEST(StrictMode, EveryEditionStartsAndRunsItsFirstPagesWithoutAViolation) {
  for (const char* edition : {"ios", "ios_tq", "wp8", "googleplay", "android_tq", "other"}) {
    testing::GameWorld world(edition);
    world.platform().ui.SetAcceptAllPages(false);
    // The logo pages lead to the start screen, which runs start-up.
    world.StartUi();
    world.Frames(200);
    EXPECT_TRUE(world.game().IsStarted()) << edition;
    EXPECT_EQ(world.platform().ui.Violations(), 0) << edition;
    EXPECT_FALSE(world.platform().log.Contains("layout:")) << edition;
    EXPECT_FALSE(world.platform().log.Contains("ui:Init: can not load")) << edition;
  }
}

}  // namespace
}  // namespace tarvik
