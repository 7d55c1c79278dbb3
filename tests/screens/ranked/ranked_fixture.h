#pragma once
// The ranked pages on the page fixture: a player in the game past the race tutorials, the
// endless level chosen, the store and the fuel dialog as recording faces, the phone's rank
// server on a known day (the race "race_51", 2026-12-28 to 2027-01-03).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "core/records/record_rank.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/phone/rank_server.h"
#include "race/levelinfo.h"
#include "screens/ranked/rank_manager.h"
#include "screens/ranked/rank_page.h"
#include "support/page_test.h"
#include "support/recording_faces.h"
#include "ui/ui.h"

namespace tarvik::testing {

class RankedPages : public PageTest {
 public:
  explicit RankedPages(std::string edition = "") : PageTest(std::move(edition)) {
    platform().clock.SetLocalTime({2026, 12, 28, 12, 0, 0});
    headless::MarkRaceTutorialsDone(game());
    game().EnterGame();
    game().ui.RegisterScript("iap_shop", shop);
    game().ui.RegisterScript("tili_box", fuel);
    game().levelinfo.SetLevel(0, 1);
    game().record_account.m_bTagEndlessGuide = true;  // the endless guide was seen
  }

  headless::RankServer& server() { return platform().rankServer; }
  RankPage& page() { return Script<RankPage>("rank_page"); }
  void OpenRank() { OpenWindow("rank_page"); }
  // The server's own best for the race of today, as if uploaded earlier.
  void ServerBest(double score) { server().OnUpload({.board = "Rank", .score = score, .car_name = "r8", .car_rank = 1, .car_power = 100}); }

  platform::UiControl& List(std::string_view list = "list_rank") { return On("rank_page", list); }
  int Rows(std::string_view list = "list_rank") { return List(list).ChildCount(); }
  // A part of row `i` (from 0) of a list.
  platform::UiControl* RowPart(std::string_view list, int i, std::string_view part) {
    platform::UiControl* row = List(list).Child(i);
    return row ? row->Find(part) : nullptr;
  }

  std::shared_ptr<RecordingShop> shop = std::make_shared<RecordingShop>();
  std::shared_ptr<RecordingVitality> fuel = std::make_shared<RecordingVitality>();
};

}  // namespace tarvik::testing
