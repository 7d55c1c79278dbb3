#pragma once
// A booted game in one edition with the pages that purchases reach: the garage, the pack list
// and the top bar.

#include <memory>
#include <optional>
#include <string>

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "screens/garage/garage_page.h"
#include "screens/store/giftpack_page.h"
#include "support/recording_faces.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik::testing {

class EconomyWorld {
 public:
  // A player in the menus: started and entered.
  explicit EconomyWorld(std::string edition = "") : world(std::move(edition)) {
    world.Boot();
    world.game().EnterGame();
    Bind();
  }

  // Quit and start again on the same save.
  void Restart() {
    world.Restart();
    world.Boot();
    world.game().EnterGame();
    Bind();
  }

  Game& game() { return world.game(); }
  Currency& currency() { return world.game().currency; }
  headless::HeadlessPlatform& platform() { return world.platform(); }

  // The stored account record's number under `key`; nothing when never stored.
  std::optional<double> StoredAccount(const std::string& key) {
    auto it = world.stored().find("record_account");
    if (it == world.stored().end()) return std::nullopt;
    return it->second.GetNumber(key);
  }

  // A control of a page stands visible (its own flag).
  bool ControlVisible(std::string_view page, std::string_view control) {
    platform::UiControl* p = platform().ui.GetPage(page);
    platform::UiControl* c = p ? p->Find(control) : nullptr;
    return c && c->IsVisible();
  }

  // Open double-crystal window `window` (1 or 2) the way the global update does.
  void OpenWindow(int window) {
    const auto windows = game().price_data.GetDoubleCrystalData();
    const DoubleCrystalWindow& w = windows[static_cast<std::size_t>(window - 1)];
    game().record_account.m_gameTotalTime = w.begin_time + 1;
    game().GlobalUpdate(0);
  }

  GameWorld world;
  GaragePage* garage = nullptr;  // the layout's own garage page
  std::shared_ptr<GiftPackPage> giftpack;
  std::shared_ptr<RecordingGameBar> bar;

 private:
  void Bind() {
    garage = game().ui.Script<GaragePage>("car_shop");
    giftpack = std::make_shared<GiftPackPage>(game());
    bar = std::make_shared<RecordingGameBar>();
    game().ui.RegisterScript("giftpack", giftpack);
    currency().m_game_bar = bar;
  }
};

}  // namespace tarvik::testing
