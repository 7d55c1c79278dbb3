#pragma once
// The map pages on the page fixture: a player in the game past the buy-car step, the store and
// the fuel dialog as recording faces, and what the map tests share: level rows
// by the id their clicks carry, stars set on levels, the top bar's page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "game/game.h"
#include "screens/map/faces/stagemap.h"
#include "support/page_test.h"
#include "support/recording_faces.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik::testing {

class MapPages : public PageTest {
 public:
  MapPages() {
    game().EnterGame();
    game().ui.RegisterScript("iap_shop", shop);
    game().ui.RegisterScript("tili_box", fuel);
    m_bar = platform().ui.FindPage("public_bar")->Find("gamebar");
  }

  // A row of a list by the id its clicks carry; the test fails when no row has it.
  platform::UiControl* Row(std::string_view page, std::string_view list, int id) {
    platform::UiControl& l = On(page, list);
    for (int i = 0; i < l.ChildCount(); ++i) {
      platform::UiControl* row = l.Child(i);
      if (auto* b = dynamic_cast<SymbolButton*>(row->Script()); b && b->GetID() == id) return row;
    }
    ADD_FAILURE() << "no row " << id << " in " << list;
    return nullptr;
  }
  // A player's tap on a row at its centre; false when nothing took it.
  bool TapRow(std::string_view page, std::string_view list, int id) {
    platform::UiControl* row = Row(page, list, id);
    return row && platform().ui.Tap(*row) != 0;
  }
  bool RowEnabled(std::string_view page, std::string_view list, int id) {
    platform::UiControl* row = Row(page, list, id);
    return row && row->IsInputEnabled();
  }
  // The page that holds the top bar now.
  std::string BarPage() {
    platform::UiControl* page = m_bar ? m_bar->Page() : nullptr;
    return page ? page->Name() : std::string();
  }

  // Stars on a level: its first `stars` tasks done.
  void Stars(std::string_view level, int stars) {
    LevelEntry& e = game().record_level.GetRecordByName(level);
    e.task1 = stars >= 1;
    e.task2 = stars >= 2;
    e.task3 = stars >= 3;
  }
  void OpenMap() { OpenWindow(StageMap::kPage); }
  // The store's tab as last set (0: never set).
  int StoreTab() const { return shop->m_tabs.empty() ? 0 : shop->m_tabs.back(); }

  std::shared_ptr<RecordingShop> shop = std::make_shared<RecordingShop>();
  std::shared_ptr<RecordingVitality> fuel = std::make_shared<RecordingVitality>();

 private:
  platform::UiControl* m_bar = nullptr;
};

}  // namespace tarvik::testing
