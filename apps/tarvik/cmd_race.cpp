// `tarvik race`: one career race played headless by the automatic driver, its result as JSON.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"
#include "apps/tarvik/race_session.h"
#include "common/number_text.h"
#include "headless/driver/race_runner.h"
#include "headless/driver/ranked_race.h"
#include "headless/phone/rank_server.h"

namespace tarvik::app {

namespace {

// Defaults describe a run on the real clock with seed 1, where the automatic driver quits at a
// revive offer. ChosenLevel may fill in `level` later, which is why RunRace takes these options by
// non-const reference.
struct RaceCommandOptions {
  std::string level;
  std::string seed = "1";
  std::string driver = "auto";
  std::string revive = "quit";
  std::string save;
  std::string edition;
  std::string date;
  bool trace = false;
  bool endless = false;
  std::string rankServer = "normal";
  double maxSeconds = 1200;
};

// A line for standard error; with --trace every line there is JSON.
void Tell(const RaceCommandOptions& o, const std::string& line, std::string_view kind = "error") {
  if (o.trace) {
    // `kind` becomes the key, as in {"notice": "..."}. The replace handler swaps bytes that are
    // not valid UTF-8, which may come in with a path or an option, for a replacement character;
    // the default handler would throw while an error is being reported.
    std::cerr << nlohmann::json{{kind, line}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    std::cerr << "tarvik race: " << line << '\n';
  }
}

// Hands the code back so that a caller can report and return in one statement.
int Fail(const RaceCommandOptions& o, const std::string& message, int code) {
  Tell(o, message);
  return code;
}

// An endless race has no end of its own but a wreck or an arrest: the time cap is a normal stop.
bool EndlessCapped(const RaceCommandOptions& o, const headless::RaceResult& result) {
  // A closed race is no capped one, and a career race that did not close gets false here, so the
  // caller goes on to report it as failed.
  if (!result.endless || result.closed) return false;
  Tell(o, "the endless race reached the cap of " + NumberText(o.maxSeconds) + " s", "notice");
  return true;
}

// The level to play: --endless is the endless level "0_1", as --level 0_1 is.
std::optional<headless::LevelName> ChosenLevel(RaceCommandOptions& o, std::string& error) {
  if (o.endless) {
    // --level 0_1 together with --endless is accepted as saying the same thing twice; a different
    // level contradicts it.
    if (!o.level.empty() && o.level != "0_1") {
      error = "--endless plays the endless level 0_1, not " + o.level;
      return std::nullopt;
    }
    // Stored in the options, not just used here, because the catalogue check, the messages and the
    // result JSON read o.level afterwards.
    o.level = "0_1";
  }
  if (o.level.empty()) {
    error = "name a level with --level, or play --endless";
    return std::nullopt;
  }
  const std::optional<headless::LevelName> level = headless::ParseLevelName(o.level);
  if (!level) {
    error = "the level is named <chapter>_<index>, like 1_4 (0_1 the endless race), not \"" + o.level + "\"";
    return std::nullopt;
  }
  // Written as a negation so that NaN is refused too: every comparison with NaN is false, and
  // `o.maxSeconds <= 0` would let it through.
  if (!(o.maxSeconds > 0)) {
    error = "--max-seconds must be above 0";
    return std::nullopt;
  }
  // Parsing proves only the form of the name; whether the level exists takes the catalogue. That
  // builds a whole game with its car and level tables, so it comes after the cheaper tests, and
  // the temporary is gone once this condition has been evaluated.
  if (!Catalogue().HasLevel(o.level)) {
    error = "level " + o.level + ": no such level";
    return std::nullopt;
  }
  return level;
}

int RunRace(RaceCommandOptions& o) {
  // Everything the command line says is checked before the save is opened.
  std::string levelError;
  const std::optional<headless::LevelName> level = ChosenLevel(o, levelError);
  if (!level) return Fail(o, levelError, kExitUsage);
  const std::optional<headless::DriverPolicy> policy = headless::ParseDriverPolicy(o.driver);
  if (!policy) return Fail(o, "the driver is auto, idle or crash, not " + o.driver, kExitUsage);
  const std::optional<headless::ReviveChoice> revive = headless::ParseReviveChoice(o.revive);
  if (!revive) return Fail(o, "the revive choice is pay, video or quit, not " + o.revive, kExitUsage);
  // CheckSeed only judges the text. The seed goes on to OpenRaceSession as the string that was
  // typed.
  if (const std::string why = CheckSeed(o.seed); !why.empty()) return Fail(o, why, kExitUsage);
  const std::optional<headless::RankServerMode> rankMode = headless::ParseRankServerMode(o.rankServer);
  // Checked for every level, although the mode is used only by the endless race below: a wrong
  // --rank-server is a usage error on a career race as well.
  if (!rankMode || *rankMode == headless::RankServerMode::Partial) {
    return Fail(o, "the rank server is normal, slow, none or bad, not " + o.rankServer, kExitUsage);
  }

  std::string error;
  std::optional<RaceSession> session = OpenRaceSession(
      {.save = o.save, .edition = o.edition, .seed = o.seed, .date = o.date, .trace = o.trace, .command = "race"},
      error);
  if (!session) return Fail(o, error, kExitFailed);

  const headless::RaceOptions options{.level = *level, .policy = *policy, .revive = *revive, .maxSeconds = o.maxSeconds};
  if (level->type == 0) {
    // The endless race is the ranked race: it starts on the ranking page, which takes the fuel,
    // and ends on the endless result, which uploads a better score.
    session->platform->rankServer.SetMode(*rankMode);
    const headless::RankedRaceResult ranked = headless::RunRankedRace(*session->platform, *session->game, options);
    // A race that never started has no result to print, so standard output stays empty and the
    // cause goes to standard error.
    if (!ranked.race.started) return Fail(o, "level " + o.level + ": " + ranked.race.error, kExitFailed);
    std::cout << headless::RankedRaceJson(o.level, ranked, o.rankServer) << '\n';
    // Has to come before the test of `closed`: a capped endless race is not closed, and the next
    // line would turn it into a failure.
    if (EndlessCapped(o, ranked.race)) return kExitOk;
    return ranked.race.closed ? kExitOk : Fail(o, "level " + o.level + ": " + ranked.race.error, kExitFailed);
  }
  headless::RaceRunner runner(*session->platform, *session->game);
  const headless::RaceResult result = runner.Run(options);
  if (!result.started) return Fail(o, "level " + o.level + ": " + result.error, kExitFailed);
  // Printed before the outcome is judged, so a race that started but did not close still leaves
  // its JSON on standard output along with exit code 1.
  std::cout << headless::RaceResultJson(o.level, result) << '\n';
  if (EndlessCapped(o, result)) return kExitOk;
  return result.closed ? kExitOk : Fail(o, "level " + o.level + ": " + result.error, kExitFailed);
}

}  // namespace

void AddRaceCommand(CLI::App& app) {
  // Shared with the callback, which runs during parsing, after this function has returned; CLI11
  // holds references to these fields until then.
  auto o = std::make_shared<RaceCommandOptions>();
  CLI::App* cmd = app.add_subcommand("race", "Play one career or endless race with the automatic driver; prints its result as JSON");
  cmd->add_option("--level", o->level, "The level, <chapter>_<index> (1_4; 0_1 is the endless race)");
  cmd->add_flag("--endless", o->endless, "Play the endless race (level 0_1) to a wreck, an arrest or --max-seconds");
  cmd->add_option("--rank-server", o->rankServer,
                  "How the phone's ranked race server answers the endless race's ranking page: normal, slow (after 4 s), "
                  "none (never: the page waits its 10 s) or bad (malformed data)");
  cmd->add_option("--max-seconds", o->maxSeconds, "Race time after which the race is given up (default 1200)");
  cmd->add_option("--seed", o->seed, "Seed of the random source, a whole number from 0 to 2^64 - 1");
  cmd->add_option("--driver", o->driver, "auto, idle or crash (drives into the traffic)");
  cmd->add_option("--revive", o->revive,
                  "How a revive offer is answered on the revive page: pay (crystals of the save), video (where the "
                  "edition has rewarded video) or quit; the JSON says why an offer was declined");
  cmd->add_option("--save", o->save,
                  "Save file (SQLite), created with its folder when absent; without it, or while it holds no records, "
                  "the race plays on a fresh save");
  cmd->add_option("--edition", o->edition, "Edition of the game");
  // CheckDate runs while the command line is parsed and returns an empty string for a good date.
  // Its text for a bad one becomes a CLI11 parse error, which main turns into the usage exit code
  // before RunRace is called.
  cmd->add_option("--date", o->date,
                  "Start on this day (YYYY-MM-DD, at noon) instead of the real local clock; the race moves it on")
      ->check(CheckDate);
  cmd->add_flag("--trace", o->trace,
                "The notice and event log as JSON lines on standard error; every other line there is JSON too");
  cmd->callback([o] {
    const int code = RunRace(*o);
    if (code != kExitOk) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
