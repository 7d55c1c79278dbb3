/*
 * Turns text lines into calls on the play session and reports each as one JSON line. RunLine
 * splits a line, finds its handler in the command table, runs it, applies the exit and save
 * checks, lets the after-command hook change the outcome, then prints through Report and
 * StateJson. The words of a command are views into its line, so they live only as long as that
 * line. A refusal is an ordinary return value that travels back to Run, which stops there.
 */
#include "headless/play/play_script.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/headless_platform.h"
#include "headless/play/play_session.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"

namespace tarvik::headless {

namespace {

using Json = nlohmann::ordered_json;

// The longest wait one command may ask for: a year of frames.
constexpr long long kMostFrames = 365LL * 24 * 3600 * PlayScript::kFramesPerSecond;
constexpr long long kMostDays = 36500;

// An all-blank text gives an empty view. The carriage return counts as blank because std::getline
// strips only the newline, so a script with CRLF line ends reads the same.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Trimming at the head of each round drops runs of blanks, so no word is empty: "tap   ok 2" gives
// "tap", "ok" and "2". The views point into the caller's text.
PlayScript::Args Split(std::string_view line) {
  PlayScript::Args words;
  while (!(line = Trim(line)).empty()) {
    const auto cut = line.find_first_of(" \t");
    words.push_back(line.substr(0, cut));
    // The last word has no blank after it; going on would call remove_prefix with npos, past the
    // end of the view.
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut);
  }
  return words;
}

// Writes a whole balance without a fraction, 120.0 as 120, while 0.5 stays a double. The bound of
// 1e15 keeps the cast well inside long long; NaN and infinity stay doubles, which the JSON dump
// writes as null.
Json Whole(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

CommandOutcome Usage(std::string_view usage) { return CommandOutcome::Refused("usage: " + std::string(usage)); }

}  // namespace

// The whole text must be consumed, so "12x", "1.5" and an empty word give nothing, as does a
// number too large for long long. std::from_chars takes a leading minus but no plus, so callers
// test the lower bound themselves.
std::optional<long long> ParseWhole(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

PlayScript::PlayScript(PlaySession& session, std::function<void(const std::string&)> out)
    : m_session(session), m_out(std::move(out)) {
  AddBuiltins();
}

// A name already in the table is replaced; the built-ins go in during construction, so a later
// call with the same name overrides one.
void PlayScript::AddCommand(std::string name, std::string usage, Handler handler) {
  m_commands.insert_or_assign(std::move(name), Command{std::move(usage), std::move(handler)});
}

CommandOutcome PlayScript::EnsureOpen() {
  std::string error;
  if (!m_session.Open(error)) return CommandOutcome::Refused("the game cannot open: " + error);
  return {};
}

// Each tap uses a new Finger, so the next touch number is kept here and handed from one to the
// next.
TapOutcome PlayScript::Tap(std::string_view name, int nth) {
  Finger finger(m_session.platform().ui, m_nextTouch);
  TapOutcome out = finger.Tap(name, nth);
  m_nextTouch = finger.NextTouch();
  return out;
}

void PlayScript::AddBuiltins() {
  // Commands that need the game open it again after `quit`, as the player opens the app again.
  const auto opened = [](Handler body) {
    // Opening comes before the body reads its arguments, so even a `tap` with wrong arguments
    // opens a closed game, and a failure to open is returned in place of the body's result.
    return [body = std::move(body)](PlayScript& self, const Args& args) {
      CommandOutcome open = self.EnsureOpen();
      return open.ok ? body(self, args) : open;
    };
  };

  AddCommand("tap", "tap NAME [N]", opened([](PlayScript& self, const Args& args) {
               if (args.size() < 2 || args.size() > 3) return Usage("tap NAME [N]");
               // args[0] is the command's own name, so three words mean N was given. The bounds
               // below also keep the cast to int exact.
               std::optional<long long> nth = args.size() == 3 ? ParseWhole(args[2]) : 1;
               if (!nth || *nth < 1 || *nth > 100000) return Usage("tap NAME [N], N a whole number from 1");
               TapOutcome tap = self.Tap(args[1], static_cast<int>(*nth));
               return tap.ok ? CommandOutcome{} : CommandOutcome::Refused(std::move(tap.error));
             }));
  AddCommand("key", "key N (27 is the back key)", opened([](PlayScript& self, const Args& args) {
               const std::optional<long long> key = args.size() == 2 ? ParseWhole(args[1]) : std::nullopt;
               if (!key || *key < 0 || *key > 65535) return Usage("key N (27 is the back key)");
               HeadlessUiManager& ui = self.session().platform().ui;
               if (!ui.TopPage()) return CommandOutcome::Refused("no page is open to take the key");
               ui.KeyUp(static_cast<int>(*key));
               return CommandOutcome{};
             }));
  AddCommand("frames", "frames N", opened([](PlayScript& self, const Args& args) {
               const std::optional<long long> n = args.size() == 2 ? ParseWhole(args[1]) : std::nullopt;
               if (!n || *n < 0 || *n > kMostFrames) return Usage("frames N, N a whole number from 0");
               self.session().Frames(static_cast<int>(*n));
               return CommandOutcome{};
             }));
  AddCommand("seconds", "seconds S", opened([](PlayScript& self, const Args& args) {
               double s = -1;
               if (args.size() == 2) {
                 const auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), s);
                 if (ec != std::errc() || end != args[1].data() + args[1].size()) s = -1;
               }
               const double frames = std::round(s * kFramesPerSecond);
               // 2.5 s gives 75 frames and 0.01 s rounds to 0. The test is written as !(s >= 0)
               // because std::from_chars also reads "nan", which fails that comparison; "inf" is
               // stopped by the frame limit, before the cast to int.
               if (!(s >= 0) || frames > static_cast<double>(kMostFrames)) return Usage("seconds S, S from 0");
               self.session().Frames(static_cast<int>(frames));
               return CommandOutcome{};
             }));
  AddCommand("race", "race [auto|idle|crash] [quit|pay|video]", opened([](PlayScript& self, const Args& args) {
               constexpr std::string_view kUsage = "race [auto|idle|crash] [quit|pay|video]";
               if (args.size() > 3) return Usage(kUsage);
               // The words are positional: a revive choice can be given only after a policy, as in
               // `race auto pay`.
               const std::optional<DriverPolicy> policy = ParseDriverPolicy(args.size() >= 2 ? args[1] : "auto");
               // How the revive offer is answered: by default the close button.
               const std::optional<ReviveChoice> revive = ParseReviveChoice(args.size() == 3 ? args[2] : "quit");
               if (!policy || !revive) return Usage(kUsage);
               PlaySession& s = self.session();
               if (s.game().levelinfo.m_bGameOver)
                 return CommandOutcome::Refused("the race is over: its result page is open");
               RaceRunner runner(s.platform(), s.game());
               RaceResult result;
               RaceOptions options;
               options.policy = *policy;
               options.revive = *revive;
               if (!runner.Join(options, result)) return CommandOutcome::Refused(result.error);
               while (runner.Step(result)) {
               }
               runner.ReadResult(result);
               CommandOutcome out;
               // Added before the check on closing, so a race that ran out of time still reports
               // its result along with the error.
               out.fields.emplace_back("race", RaceResultJson(s.game().levelinfo.m_name, result));
               if (!result.closed) {
                 out.ok = false;
                 out.error = "the race did not close within " + NumberText(RaceOptions{}.maxSeconds / 60) +
                             " minutes of race time";
               }
               return out;
             }));
  AddCommand("store", "store approve|decline|later", opened([](PlayScript& self, const Args& args) {
               if (args.size() != 2) return Usage("store approve|decline|later");
               std::optional<StoreAnswer> answer;
               if (args[1] == "approve") answer = StoreAnswer::Approve;
               if (args[1] == "decline") answer = StoreAnswer::Decline;
               if (args[1] == "later") answer = StoreAnswer::Later;
               if (!answer) return Usage("store approve|decline|later");
               self.session().platform().phone.SetNextStoreAnswer(*answer);
               return CommandOutcome{};
             }));
  AddCommand("quit", "quit", [](PlayScript& self, const Args& args) {
    if (args.size() != 1) return Usage("quit");
    self.session().Close();
    return CommandOutcome{};
  });
  AddCommand("days", "days N", [](PlayScript& self, const Args& args) {
    const std::optional<long long> n = args.size() == 2 ? ParseWhole(args[1]) : std::nullopt;
    if (!n || *n < 0 || *n > kMostDays) return Usage("days N, N a whole number from 0 to 36500");
    PlaySession& s = self.session();
    // Closing first stores the current clock in the session; the move then shifts that stored
    // time, and the opening below starts the game on it. `days 0` is therefore a plain restart.
    s.Close();
    s.MoveLocalTime(86400.0 * static_cast<double>(*n));
    return self.EnsureOpen();
  });
  AddCommand("show", "show",
             [](PlayScript&, const Args& args) { return args.size() == 1 ? CommandOutcome{} : Usage("show"); });
}

bool PlayScript::RunLine(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == '#') return true;
  const Args args = Split(line);
  CommandOutcome outcome;
  auto it = m_commands.find(args.front());
  if (it == m_commands.end()) {
    std::string known;
    for (const auto& [name, command] : m_commands) known += (known.empty() ? "" : ", ") + command.usage;
    outcome =
        CommandOutcome::Refused("unknown command \"" + std::string(args.front()) + "\"; the commands are " + known);
  } else {
    // Counted before the handler so that only an exit asked for during this command closes the
    // game. A closed session counts 0, as opening it builds a new platform.
    const std::size_t exits = m_session.IsOpen() ? m_session.platform().phone.CountRequests(SE_EXIT) : 0;
    outcome = it->second.handler(*this, args);
    // The game asked the phone to exit: the phone closes it.
    if (m_session.IsOpen() && m_session.platform().phone.CountRequests(SE_EXIT) > exits) m_session.Close();
  }
  // A save that could not be read is never written: the run cannot go on as the player's.
  if (outcome.ok && m_session.IsOpen() && m_session.SaveUnreadable()) {
    outcome =
        CommandOutcome::Refused("the save " + m_session.options().save + " cannot be read; nothing is written to it");
  }
  // The hook runs after the checks above and before the print and the return, so a refusal it
  // makes shows in the line and stops Run.
  if (m_after) m_after(line, outcome);
  Report(line, outcome);
  return outcome.ok;
}

int PlayScript::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!RunLine(line)) return 1;
  }
  return 0;
}

void PlayScript::Report(std::string_view command, const CommandOutcome& outcome) { m_out(StateJson(command, outcome)); }

std::string PlayScript::StateJson(std::string_view command, const CommandOutcome& outcome) {
  Json j;
  j["command"] = command;
  j["ok"] = outcome.ok;
  if (!outcome.ok) j["error"] = outcome.error;
  Json pages = Json::array();
  Json cash, crystal, fuel, vip, car, step;  // null while the game is closed or not started
  if (m_session.IsOpen()) {
    const std::vector<std::string> stack = m_session.platform().ui.Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) pages.push_back(*it);
    Game& game = m_session.game();
    // Before start-up the balances are not the save's yet.
    if (game.IsStarted()) {
      cash = Whole(game.currency.GetCash());
      crystal = Whole(game.currency.GetCrystal());
      fuel = Whole(game.currency.m_vitality);
      vip = game.currency.m_vip;
      if (std::optional<std::string_view> key = game.car_data.GetCarName(game.car_data.GetCarIndex())) car = *key;
      step = game.record_account.m_tutorial_step;
    }
  }
  j["pages"] = std::move(pages);
  j["cash"] = std::move(cash);
  j["crystal"] = std::move(crystal);
  j["fuel"] = std::move(fuel);
  j["vip"] = std::move(vip);
  j["car"] = std::move(car);
  j["tutorial_step"] = std::move(step);
  // Each value is JSON text, parsed so that it nests as JSON instead of a quoted string; a name
  // already used above replaces that member.
  for (const auto& [name, value] : outcome.fields) j[name] = Json::parse(value, nullptr, false);
  // The indent of -1 keeps everything on one line, and bytes that are not valid UTF-8, which a
  // script line may hold, become the replacement character instead of throwing.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tarvik::headless
