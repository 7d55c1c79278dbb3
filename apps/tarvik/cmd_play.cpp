// `tarvik play`: one run of the game on a save, from the first page the phone shows, driven as a
// person plays it: by a script of commands, or by the automatic player. One JSON line per command.

#include <CLI/CLI.hpp>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "apps/tarvik/commands.h"
#include "headless/play/auto_player.h"
#include "headless/play/play_script.h"
#include "headless/play/play_session.h"

namespace tarvik::app {

namespace {

// The seed stays text until RunPlay parses it, so a refusal can quote exactly what was typed.
struct PlayCommandOptions {
  std::string save;
  std::string edition;
  std::string seed = "1";
  std::string script;
  bool autoplay = false;
  int days = 30;
  std::string spend = "none";
  std::string rankServer = "normal";
};

int Fail(const std::string& message) {
  std::cerr << "tarvik play: " << message << '\n';
  return 1;
}

SystemTime LocalClock() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return SystemTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int RunPlay(const PlayCommandOptions& o) {
  // Refuses both and neither in one test: with --auto and a script both sides are true, and with
  // neither given both are false. Exactly one of the two makes the sides differ.
  if (o.autoplay == !o.script.empty()) return Fail("give either --script FILE (- for standard input) or --auto");
  if (o.spend != "none" && o.spend != "crystals") return Fail("--spend is none or crystals, not " + o.spend);
  if (o.days < 1) return Fail("--days must be a whole number from 1");
  headless::PlayOptions options;
  // from_chars writes straight into options.seed and stops at the first character that is no
  // digit, so the end position has to be compared too: "12x" parses as 12 but ends at the x. A
  // value above 64 bits sets ec, and a minus sign is no match for an unsigned type.
  const auto [end, ec] = std::from_chars(o.seed.data(), o.seed.data() + o.seed.size(), options.seed);
  if (o.seed.empty() || ec != std::errc() || end != o.seed.data() + o.seed.size()) {
    return Fail("the seed must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + o.seed);
  }
  const std::optional<headless::RankServerMode> rank = headless::ParseRankServerMode(o.rankServer);
  // Partial is a mode the parser can return but this command does not offer, so it is refused like
  // an unknown name.
  if (!rank || *rank == headless::RankServerMode::Partial) {
    return Fail("the rank server is normal, slow, none or bad, not " + o.rankServer);
  }
  options.rankServer = *rank;
  options.save = o.save;
  options.edition = o.edition;
  options.localTime = LocalClock();
  options.notice = [](const std::string& line) { std::cerr << "tarvik play: " << line << '\n'; };
  if (!o.save.empty()) {
    const std::filesystem::path folder = std::filesystem::path(o.save).parent_path();
    std::error_code error;
    // A bare file name such as "my.db" has an empty parent path, so there is no folder to create.
    // The error_code overload reports a failure through `error` instead of throwing.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return Fail("cannot create the folder " + folder.string() + " for the save: " + error.message());
  }

  // Declared out here because `in` may point to it until script.Run has finished. The script is
  // opened before the session, so an unreadable one ends the command before the save is opened.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (!o.script.empty() && o.script != "-") {
    file.open(o.script);
    if (!file) return Fail("cannot read the script " + o.script);
    in = &file;
  }

  headless::PlaySession session(options);
  std::string error;
  if (!session.Open(error)) return Fail(error);
  // Flushed line by line, so a program reading through a pipe gets a command's answer without
  // waiting for the buffer to fill. Notices and progress go to standard error and leave this
  // stream pure JSON.
  headless::PlayScript script(session, [](const std::string& line) { std::cout << line << '\n' << std::flush; });
  if (o.autoplay) {
    headless::AutoOptions auto_options;
    auto_options.days = o.days;
    auto_options.spendCrystals = o.spend == "crystals";
    auto_options.progress = [](const std::string& line) { std::cerr << "tarvik play: " << line << '\n'; };
    headless::AutoPlayer player(session, auto_options);
    return player.Play(script);
  }
  return script.Run(*in);
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
  // CLI11 writes the parsed values into these fields after this function has returned. The
  // callback's copy of the pointer keeps them alive until then.
  auto o = std::make_shared<PlayCommandOptions>();
  CLI::App* cmd = app.add_subcommand(
      "play",
      "Play the game from its first page on a save, by a script of commands or by the automatic player;\n"
      "one JSON line per command. Commands: tap NAME [N], key N, frames N, seconds S,\n"
      "race [auto|idle|crash] [quit|pay|video], store approve|decline|later, quit, days N, show.");
  cmd->add_option("--save", o->save, "Save file (SQLite), created when absent; a fresh save kept in memory without it");
  cmd->add_option("--edition", o->edition, "Edition of the game: ios, ios_tq, wp8, googleplay, android_tq");
  cmd->add_option("--seed", o->seed, "Seed of the random source");
  cmd->add_option("--script", o->script, "The commands, one a line; - reads them from standard input");
  cmd->add_option("--rank-server", o->rankServer,
                  "How the phone's ranked race server answers: normal, slow (after 4 s), none (never) or bad (malformed)");
  cmd->add_flag("--auto", o->autoplay,
                "The automatic player plays the career by touches, day after day; one JSON line per command and a "
                "summary");
  cmd->add_option("--days", o->days, "With --auto: days of play at most (30)");
  cmd->add_option("--spend", o->spend, "With --auto: none, or crystals (bought in the store, which approves)");
  cmd->callback([o] {
    // A callback cannot return a value, so a failure travels to main as an exception that carries
    // the exit code.
    const int code = RunPlay(*o);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
