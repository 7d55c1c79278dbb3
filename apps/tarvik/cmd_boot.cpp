// `tarvik boot`: the game's start-up on the headless platform over a save file.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/tutorial.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::app {

namespace {

struct BootOptions {
  std::string save;
  std::string edition;
  int frames = 1;
  // The option is bound to this text so that CheckSeed can judge it as typed; the number below is
  // filled from it in the command's callback, just before the run.
  std::string seed_text = "1";
  std::uint64_t seed = 1;
  int days = 0;
  std::string date;
  bool verbose = false;
};

// One run of the game from start-up to quitting.
struct Session {
  // The order of these members matters: they are destroyed from last to first, so the game goes
  // before the platform whose view it was built on. The store belongs to the platform, and the raw
  // pointer is just a way to reach it.
  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  headless::SqliteRecordStore* store = nullptr;
};

// Opens the save, builds a platform around it, starts the game and runs the frames asked for. On
// failure it fills the error text and returns nothing, and whatever was built so far is destroyed
// on the way out.
std::optional<Session> StartSession(const std::string& path, const BootOptions& o, const SystemTime& local,
                                    std::string& error) {
  headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(path);
  if (!opened.store) {
    error = opened.error;
    return std::nullopt;
  }
  Session s;
  // The pointer must be taken before the next line moves ownership of the store into the platform,
  // which leaves opened.store null.
  s.store = opened.store.get();
  s.platform = std::make_unique<headless::HeadlessPlatform>(std::move(opened.store), nullptr, o.seed);
  s.store->SetLog(&s.platform->log);
  // What the player must know (a damaged save, the copy kept of it, why a save failed) is printed
  // also without --verbose; with it the log line already says it.
  if (!o.verbose) s.store->SetNotice([](const std::string& line) { std::cerr << "tarvik boot: " << line << '\n'; });
  s.platform->log.SetEcho(o.verbose);
  // Edition, page handling and clock are all set before the game is constructed and started, so
  // that start-up already runs under them.
  s.platform->ui.SetEdition(o.edition);
  // A page the layouts lack is accepted as an empty page.
  s.platform->ui.SetAcceptAllPages(true);
  s.platform->clock.SetLocalTime(local);
  s.game = std::make_unique<Game>(s.platform->View());

  Game& game = *s.game;
  headless::StartByHand(game);
  // Asked right after start-up and before any frame. Returning here also keeps the caller from
  // reaching SaveSession, since it gets no session to save.
  if (s.store->LoadFailed()) {
    // Nothing is written over a save that could not be read.
    error = "cannot read the save " + path;
    return std::nullopt;
  }
  // With --frames 0 the loop does nothing and the state printed is that right after start-up.
  for (int i = 0; i < o.frames; ++i) headless::RunFrame(*s.platform, game);
  return s;
}

// Saves as the game does; false when a save that should have been written did not land.
bool SaveSession(Session& s) {
  // Success is read from the store's counter, not from the call itself. With the buy-car step
  // done, a count of 1 before and still 1 after means failure; with the step not done the result
  // is true whatever the count, as no save was due.
  const int before = s.store->SaveCount();
  s.game->Save();
  const bool wanted = s.game->tutorial.IsTutorialDone("TUTORIAL_STEP_BUY_CAR");
  return !wanted || s.store->SaveCount() > before;
}

// Whole numbers print without a fraction, as the game writes them.
nlohmann::json Number(double v) {
  // The limit is 2^53: below it a double holds whole numbers exactly and the cast to a 64-bit
  // integer cannot overflow. So 1500.0 prints as 1500, while 0.5 and larger values stay doubles.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9007199254740992.0) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

// Reads the live game objects, not the file, so the figures are those in memory after the frames
// and the save.
nlohmann::json State(Session& s, const std::string& path) {
  Game& game = *s.game;
  nlohmann::json j;
  j["edition"] = game.channel.m_channel;
  j["price_set"] = game.channel.m_iap_index;
  j["race_fuel_cost"] = Number(game.channel.m_vitality);
  j["cash"] = Number(game.currency.m_cash);
  j["crystal"] = Number(game.currency.m_crystal);
  j["vitality"] = Number(game.currency.m_vitality);
  j["maxvitality"] = Number(game.currency.m_maxvitality);
  j["vip"] = game.currency.m_vip;
  j["tutorial_step"] = game.record_account.m_tutorial_step;
  j["start_count"] = game.record_account.m_start_count;
  j["records"] = s.platform->records->RegisteredNames();
  // The count comes from the store of the session being printed, so with --days it speaks for the
  // second start, not the first.
  j["saved"] = s.store->SaveCount() > 0;
  j["save"] = path;
  return j;
}

// Settles the path, makes its folder, then starts, saves and, with --days, does both once more at
// a later date. Every failure prints one line to standard error and leaves standard output empty.
int RunBoot(const BootOptions& o) {
  std::string path = o.save;
  if (path.empty()) {
    const std::optional<std::filesystem::path> def = DefaultSavePath();
    if (!def) {
      std::cerr << "tarvik boot: neither XDG_DATA_HOME nor HOME is set; give the save file with --save\n";
      return kExitFailed;
    }
    path = def->string();
  }
  // Done before the store is opened, because SQLite creates a missing database file but not the
  // folders above it.
  if (const std::optional<std::string> why = MakeSaveFolder(path)) {
    std::cerr << "tarvik boot: " << *why << '\n';
    return kExitFailed;
  }

  std::string error;
  std::optional<Session> session = StartSession(path, o, StartTime(o.date), error);
  if (!session) {
    std::cerr << "tarvik boot: " << error << '\n';
    return kExitFailed;
  }
  bool saved = SaveSession(*session);
  // The second start runs only if the first save succeeded, since it is meant to continue from
  // that file.
  if (o.days > 0 && saved) {
    // Quit, let the days pass, start again on the same save.
    SystemTime later = session->platform->clock.Now();
    // The time has to be read before this line, as the clock goes with the session. The reset also
    // ends the first session, and its hold on the file, before the second one opens the same save;
    // assigning over it would have both alive for a while.
    session.reset();
    headless::SimClock shift;
    shift.SetLocalTime(later);
    // A separate clock does the date arithmetic in seconds: --days 2 adds 172800 to the time the
    // first run had reached, frames included.
    shift.MoveLocalTime(86400.0 * o.days);
    session = StartSession(path, o, shift.Now(), error);
    if (!session) {
      std::cerr << "tarvik boot: " << error << '\n';
      return kExitFailed;
    }
    saved = SaveSession(*session);
  }
  if (!saved) {
    std::cerr << "tarvik boot: the save to " << path << " failed\n";
    return kExitFailed;
  }
  nlohmann::json out = State(*session, path);
  if (o.days > 0) out["days_moved"] = o.days;
  // Prints on a single line. The replace handler swaps bytes that are not valid UTF-8 for the
  // replacement character, where the default handler would throw.
  std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return kExitOk;
}

}  // namespace

void AddBootCommand(CLI::App& app) {
  // Shared with the callback because the parser writes into these fields after this function has
  // returned.
  auto options = std::make_shared<BootOptions>();
  CLI::App* cmd = app.add_subcommand(
      "boot",
      "Start the game on the headless platform over a save file: start-up, a few frames, a save as the game\n"
      "does it (only once the buy-car tutorial step is done), then print the state as one JSON object.");
  cmd->add_option("--save", options->save,
                  "Save file (SQLite), created (with its folder) when absent; default $XDG_DATA_HOME/tarvik/save.db "
                  "or ~/.local/share/tarvik/save.db")
      ->check([](const std::string& s) {
        // A CLI11 check accepts with an empty string and refuses with the text it returns. It runs
        // only when --save is given, so leaving the option out still reaches the default path in
        // RunBoot.
        return s.empty() ? std::string("the save file name is empty; leave --save out for the default save")
                         : std::string();
      });
  cmd->add_option("--edition", options->edition,
                  "Edition name the platform reports: ios, ios_tq, wp8, googleplay, android_tq; any other name "
                  "keeps the default flags");
  cmd->add_option("--frames", options->frames, "Frames of 1/30 s to run after start-up")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  cmd->add_option("--seed", options->seed_text,
                  "Seed of the random source, a whole number from 0 to " + std::to_string(UINT64_MAX))
      ->check(CheckSeed)
      ->capture_default_str();
  cmd->add_option("--days", options->days,
                  "After the first start-up and save, quit, move the local clock this many days on, start "
                  "again on the same save and print that second start-up")
      ->check(CLI::Range(0, 36500))
      ->capture_default_str();
  cmd->add_option("--date", options->date,
                  "Start on this day (YYYY-MM-DD, at noon) instead of the real local clock, for runs to be repeated "
                  "exactly; frames and --days move on from there")
      ->check(CheckDate);
  cmd->add_flag("--verbose", options->verbose, "Write the game's log lines to standard error");
  cmd->callback([options] {
    // The text has passed CheckSeed by now, or is the initial "1", so the conversion's result is
    // not examined here.
    std::from_chars(options->seed_text.data(), options->seed_text.data() + options->seed_text.size(), options->seed);
    if (const int rc = RunBoot(*options); rc != 0) throw CLI::RuntimeError(rc);
  });
}

}  // namespace tarvik::app
