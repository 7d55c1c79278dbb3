#pragma once
// The map pages on the game's own layouts, strict: a player past the buy-car step, taps through
// the real touch path at a control's centre, and what the pages show read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "game/game.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "support/game_fixture.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik::testing {

// The store dialog is not built yet: its tab as last set.
class StoreStandIn final : public Shop {
 public:
  void ChangeType(int index) override { m_type = index; }
  int m_type = 0;
};

class MapPages : public ::testing::Test {
 protected:
  MapPages() {
    world.platform().ui.SetAcceptAllPages(false);
    world.Boot();
    game().record_account.m_tutorial_step = 3;
    game().EnterGame();
    game().ui.RegisterScript("iap_shop", shop);
    game().ui.RegisterScript("tili_box", fuel);
  }
  void TearDown() override { EXPECT_EQ(world.platform().ui.Violations(), 0); }

  Game& game() { return world.game(); }
  headless::HeadlessUiManager& ui() { return world.platform().ui; }
  platform::UiControl* On(std::string_view page, std::string_view name) {
    platform::UiControl* p = ui().GetPage(page);
    return p ? p->Find(name) : nullptr;
  }
  // A player's tap at the control's centre; false when nothing took it.
  bool Tap(platform::UiControl* control) { return control && ui().Tap(*control) != 0; }
  bool Tap(std::string_view page, std::string_view name) { return Tap(On(page, name)); }
  void Key(int key) { ui().KeyUp(key); }
  std::string Text(std::string_view page, std::string_view name) {
    platform::UiControl* c = On(page, name);
    return c ? c->Text() : "(missing)";
  }
  bool Shown(std::string_view page, std::string_view name) {
    platform::UiControl* c = On(page, name);
    return c && c->IsVisible();
  }
  bool Open(std::string_view page) { return game().ui.IsOpen(page); }
  bool Logged(std::string_view text) { return world.platform().log.Contains(text); }
  void Frames(int n) { world.Frames(n); }
  std::size_t Notices(std::string_view name) { return world.platform().phone.CountNotices(name); }

  // A row of a list by the id its clicks carry.
  platform::UiControl* Row(std::string_view page, std::string_view list, int id) {
    platform::UiControl* l = On(page, list);
    for (int i = 0; l && i < l->ChildCount(); ++i) {
      platform::UiControl* row = l->Child(i);
      if (auto* b = dynamic_cast<SymbolButton*>(row->Script()); b && b->GetID() == id) return row;
    }
    return nullptr;
  }
  bool Enabled(platform::UiControl* control) { return control && control->IsInputEnabled(); }

  // Stars on a level: its first `stars` tasks done.
  void Stars(std::string_view level, int stars) {
    LevelEntry& e = game().record_level.GetRecordByName(level);
    e.task1 = stars >= 1;
    e.task2 = stars >= 2;
    e.task3 = stars >= 3;
  }
  void OpenMap() { game().ui.OpenWindow("lv_map"); }

  GameWorld world;
  std::shared_ptr<StoreStandIn> shop = std::make_shared<StoreStandIn>();
  std::shared_ptr<VitalityPage> fuel = std::make_shared<VitalityPage>();
};

}  // namespace tarvik::testing
