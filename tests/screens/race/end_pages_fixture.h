#pragma once
// A race of career level 1_4 (adverts allowed, no tutorial) played through its real pages, with
// what the end-of-race tests share: the race's end by a crash, the timeline, the revive page.

#include "core/currency.h"
#include "race/level_manager.h"
#include "race/over_type.h"
#include "race_screens_fixture.h"
#include "screens/race/revive_page.h"

namespace tarvik::testing {

class EndPages : public RaceScreens {
 public:
  LevelManager& Timeline() { return *info().m_levelManager.get(); }
  RevivePage& Revive() { return Script<RevivePage>(RevivePage::kPage); }
  // The player car wrecked: the end graph opens the revive page and shows its offer.
  void Crash() {
    if (car()) car()->m_bCrash = true;
    Timeline().GameOver(OVER_TYPE_BROKEN);
    Frame();
  }
};

}  // namespace tarvik::testing
