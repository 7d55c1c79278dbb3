// `tarvik play --script`: one JSON line per command with the player's view after it, taps through
// the real touch path with the reason when a player could not tap, the phone closing and opening
// the game, the store's answers, and a race played to its result page.

#include <gmock/gmock.h>

#include "core/currency.h"
#include "core/price_data.h"
#include "platform/system_event.h"
#include "play/play_fixture.h"
#include "race/levelinfo.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Pages = std::vector<std::string>;

// Writes a save where a test needs one, runs script text on it through PlayRun and checks the exit
// code, the JSON lines and the live game. The first Script call opens the session; later calls go
// on in it and append to the same lines, which lets a test switch between script commands and
// direct calls on the Game. The save and the options have to be ready before that first call,
// because the session is built from them once. Exit code 1 means a command was refused.
TEST(PlayScript, FromTheLogoPagesToTheLobbyAndBackToTheStartScreen) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  EXPECT_EQ(run.Script("show\n"
                       "seconds 3.1\n"
                       "# the start screen ran start-up\n"
                       "\n"
                       "tap btn_start\n"
                       "tap btn_return_bar\n"),
            0);
  ASSERT_EQ(run.lines.size(), 4u) << "comments and blank lines print nothing";
  EXPECT_EQ(run.PagesOf(run.Line(0)), Pages{"vqlogo"});
  EXPECT_EQ(run.PagesOf(run.Line(1)), Pages{"mainpage"});
  EXPECT_EQ(run.PagesOf(run.Line(2)), Pages{"gamemodel"});
  EXPECT_EQ(run.PagesOf(run.Line(3)), Pages{"mainpage"});
  // Before start-up the balances are not the save's yet.
  EXPECT_TRUE(run.Line(0)["cash"].is_null());
  const nlohmann::json lobby = run.Line(2);
  EXPECT_EQ(lobby["command"], "tap btn_start");
  EXPECT_EQ(lobby["ok"], true);
  EXPECT_FALSE(lobby.contains("error"));
  // The live game is already one command further than this line, so these comparisons rely on the
  // tap back to the start screen leaving the balances alone.
  EXPECT_EQ(lobby["cash"], run.session->game().currency.GetCash());
  EXPECT_EQ(lobby["crystal"], run.session->game().currency.GetCrystal());
  EXPECT_EQ(lobby["fuel"], run.session->game().currency.m_vitality);
  EXPECT_EQ(lobby["vip"], 0);
  EXPECT_EQ(lobby["car"], "porsche911");
  EXPECT_EQ(lobby["tutorial_step"], 6);
  std::vector<std::string> keys;
  // Parsed again as ordered_json because plain nlohmann::json sorts its keys, which would hide the
  // order they were printed in.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(run.lines[2]);
  for (const auto& [key, value] : ordered.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("command", "ok", "pages", "cash", "crystal", "fuel", "vip", "car", "tutorial_step"));
}

// The refused command still prints its line, with the pages as they stand, so four commands give
// three lines.
TEST(PlayScript, AHiddenControlIsRefusedWithTheReasonAndTheRunStopsThere) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  EXPECT_EQ(run.Script("seconds 3.1\ntap btn_start\ntap btn_opendoublecry\ntap btn_garage\n"), 1);
  ASSERT_EQ(run.lines.size(), 3u) << "nothing runs after the refused command";
  const nlohmann::json refused = run.Last();
  EXPECT_EQ(refused["ok"], false);
  EXPECT_EQ(refused["error"], "\"btn_opendoublecry\" is hidden (on the page \"gamemodel\")");
  EXPECT_EQ(run.PagesOf(refused), Pages{"gamemodel"});
}

TEST(PlayScript, TapsAPlayerCouldNotMakeAreRefusedEachWithItsReason) {
  struct Case {
    const char* script;  // run to its end; the last line is refused
    const char* error;
  };
  // The first row taps with the logo page still open, hence "not open". With a 0 added, the same
  // tap gets the usage error instead, so the number is checked before the page. The N of a tap
  // counts shown controls from 1: with one btn_shop shown, 2 is out of range.
  const Case cases[] = {
      {"tap btn_start", "\"btn_start\" is on the page \"mainpage\", which is not open"},
      {"tap btn_nosuch", "no control \"btn_nosuch\" on any page"},
      {"seconds 3.1\ntap btn_start\ntap btn_team\ntap btn_garage",
       "\"btn_garage\" is covered by the page \"chedui_box\""},
      {"seconds 3.1\ntap btn_start\ntap btn_shop 2", "there is 1 shown \"btn_shop\", not a number 2"},
      {"seconds 3.1\ntap btn_start\ntap btn_start", "\"btn_start\" is on the page \"mainpage\", which is not open"},
      {"tap", "usage: tap NAME [N]"},
      {"tap btn_start 0", "usage: tap NAME [N], N a whole number from 1"},
      {"fly away", "unknown command \"fly\""},
  };
  for (const Case& c : cases) {
    // A fresh run for each case, so that no case starts from the page an earlier one reached.
    PlayRun run;
    run.SaveOfAPlayerPastTheRaceTutorials();
    EXPECT_EQ(run.Script(c.script), 1) << c.script;
    EXPECT_THAT(run.Last()["error"].get<std::string>(), HasSubstr(c.error)) << c.script;
  }
}

// The change runs last before the save is written, so step 4 replaces the step 6 this save
// otherwise shows in the lobby.
TEST(PlayScript, ADisabledControlIsRefused) {
  PlayRun run;
  // Before the item tutorial the lobby's endless button stays disabled.
  run.SaveOfAPlayerPastTheRaceTutorials([](Game& g) { g.record_account.m_tutorial_step = 4; });
  EXPECT_EQ(run.Script("seconds 3.1\ntap btn_start\ntap btn_endless\n"), 1);
  EXPECT_EQ(run.Last()["error"], "\"btn_endless\" is disabled");
}

TEST(PlayScript, ThePhoneClosesTheGameOnQuitAndWhenTheGameAsksToExitAndOpensItAgainOnTheSameSave) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  EXPECT_EQ(run.Script("seconds 3.1\nquit\nshow\nframes 1\nseconds 3.1\nkey 27\nshow\ndays 2\nseconds 3.1\n"), 0);
  EXPECT_EQ(run.PagesOf(run.Line(1)), Pages{});
  EXPECT_TRUE(run.Line(1)["cash"].is_null());
  EXPECT_EQ(run.PagesOf(run.Line(2)), Pages{}) << "show does not open the game";
  EXPECT_EQ(run.PagesOf(run.Line(3)), Pages{"vqlogo"}) << "the game opens again at its first page";
  EXPECT_EQ(run.PagesOf(run.Line(4)), Pages{"mainpage"});
  EXPECT_EQ(run.PagesOf(run.Line(5)), Pages{}) << "the back key quits, and the phone closes the game";
  EXPECT_EQ(run.PagesOf(run.Line(7)), Pages{"vqlogo"});
  // The openings are the first command, "frames 1" after the quit and "days 2" after the back key;
  // "show" adds none.
  EXPECT_EQ(run.session->Openings(), 3);
  // The save's start, then three openings; the first closed without a save.
  EXPECT_EQ(run.session->game().record_account.m_start_count, 3);
  EXPECT_EQ(run.session->platform().clock.Now().day, run.options().localTime.day + 2);
}

// The answer has to be set before BuyIap, and the two frames after it give the store time to
// deliver. The purchases call the game directly, so no shop page has to be open.
TEST(PlayScript, TheStoreAnswersTheNextPurchaseAsTold) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  ASSERT_EQ(run.Script("seconds 3.1\n"), 0);
  Game& game = run.session->game();
  const int product = game.price_data.GetCrystalIapData()[0].id;
  const double crystals = game.currency.m_crystal;
  ASSERT_EQ(run.Script("store decline\n"), 0);
  game.currency.BuyIap(product);
  ASSERT_EQ(run.Script("frames 2\n"), 0);
  EXPECT_EQ(game.currency.m_crystal, crystals);
  ASSERT_EQ(run.Script("store approve\n"), 0);
  game.currency.BuyIap(product);
  ASSERT_EQ(run.Script("frames 2\n"), 0);
  const double approved = run.session->game().currency.m_crystal;
  EXPECT_GT(approved, crystals);
  // Later: kept by the store and delivered at the next start.
  ASSERT_EQ(run.Script("store later\n"), 0);
  game.currency.BuyIap(product);
  ASSERT_EQ(run.Script("frames 2\n"), 0);
  EXPECT_EQ(game.currency.m_crystal, approved);
  ASSERT_EQ(run.Script("days 0\nseconds 3.1\n"), 0);
  // The game is fetched from the session again because "days 0" restarted it, and the reference
  // taken before the restart must not be used past it.
  EXPECT_GT(run.session->game().currency.m_crystal, approved);
  EXPECT_EQ(run.Script("store maybe\n"), 1);
}

TEST(PlayScript, RaceRefusesWithoutARaceAndPlaysALoadingRaceToItsResultPage) {
  PlayRun run;
  // This has to come before the first Script call: Open() passes the options on when it creates
  // the session and returns early after that.
  run.options().game.developer_keys = true;  // key 116 loads the test level from the start screen
  run.SaveOfAPlayerPastTheRaceTutorials();
  EXPECT_EQ(run.Script("seconds 3.1\nrace\n"), 1);
  EXPECT_EQ(run.Last()["error"], "no race is loading or running");
  run.lines.clear();
  // The refusal ended the earlier script but not the session, so the key is pressed on the start
  // screen already reached.
  EXPECT_EQ(run.Script("key 116\nrace auto\n"), 0);
  const nlohmann::json race = run.Last();
  EXPECT_EQ(race["race"]["level"], "1_2");
  // A win and a loss are both accepted, as long as the race ended; the result then picks the page
  // to expect.
  EXPECT_NE(race["race"]["result"], "unfinished");
  const std::string result_page = race["race"]["result"] == "win" ? "winlose_win" : "winlose_lose";
  EXPECT_THAT(run.PagesOf(race), ::testing::Contains(result_page));
  EXPECT_EQ(run.Script("race\n"), 1);
  EXPECT_EQ(run.Last()["error"], "the race is over: its result page is open");
}

// The limits differ by command: "frames 1.5" is refused while "seconds 3.1" is used throughout,
// and "days 0" is accepted where -1 is not. Commands without arguments refuse extra words.
TEST(PlayScript, KeysFramesAndSecondsCheckTheirNumbers) {
  for (const char* bad : {"key", "key x", "key -1", "frames -3", "frames 1.5", "seconds -1", "seconds soon", "days -1",
                          "quit now", "show all"}) {
    PlayRun run;
    EXPECT_EQ(run.Script(bad), 1) << bad;
    EXPECT_THAT(run.Last()["error"].get<std::string>(), HasSubstr("usage: ")) << bad;
  }
}

}  // namespace
}  // namespace tarvik::testing
