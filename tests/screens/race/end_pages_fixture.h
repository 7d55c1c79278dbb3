#pragma once
// A race of career level 1_4 (adverts allowed, no tutorial) played through its real pages, with
// the helpers the end-of-race tests share: the race's end by a crash, taps on any page, counts of
// platform requests.

#include <string_view>

#include "core/currency.h"
#include "race/level_manager.h"
#include "race/over_type.h"
#include "race_screens_fixture.h"
#include "screens/race/revive_page.h"

namespace tarvik::testing {

// Helpers are public: the lambdas of case tables use them.
class EndPages : public RaceScreens {
 public:
  platform::UiControl& On(std::string_view page, std::string_view name) {
    return *platform().ui.GetPage(page)->Find(name);
  }
  void Tap(std::string_view page, std::string_view button) { game().ui.PressButton(page, button); }
  void Key(int key) { platform().ui.KeyUp(key); }
  std::size_t Requests(SystemEvent id) { return platform().phone.CountRequests(id); }
  bool Open(std::string_view page) { return game().ui.IsOpen(page); }
  LevelManager& Timeline() { return *info().m_levelManager.get(); }
  RevivePage& Revive() { return *game().ui.Script<RevivePage>("revive"); }
  // The player car wrecked: the end graph opens the revive page and shows its offer.
  void Crash() {
    if (car()) car()->m_bCrash = true;
    Timeline().GameOver(OVER_TYPE_BROKEN);
    Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s / headless::kFrameTime) + 1); }
};

}  // namespace tarvik::testing
