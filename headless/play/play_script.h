#pragma once
// `tarvik play --script`: the game driven command by command, as a person plays it. Each line is
// one command; each command prints one JSON line with what it did and what the player sees after
// it (the open pages, top first, the balances, the VIP level, the current car, the tutorial step).
// The run stops at the first refused command. When the game asks the phone to exit, the phone
// closes it; `quit` closes it as the phone's own close does. A command that needs the game (all
// but quit, days and show) opens it again on the same save, as the player opens the app again.
//
// Commands: tap NAME [N], key N, frames N, seconds S, race [auto|idle|crash] [quit|pay|video],
// store approve|decline|later, quit, days N, show. A screen that needs a command of its own adds
// it with AddCommand.

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "headless/play/finger.h"

namespace tarvik::headless {

class PlaySession;

// What a command did: refused with a reason, or done; `fields` are extra members of its JSON line
// (name, JSON text).
struct CommandOutcome {
  bool ok = true;
  std::string error;
  std::vector<std::pair<std::string, std::string>> fields;

  static CommandOutcome Refused(std::string why) { return {false, std::move(why), {}}; }
};

class PlayScript {
 public:
  using Args = std::vector<std::string_view>;
  using Handler = std::function<CommandOutcome(PlayScript&, const Args&)>;

  // Frames a second of `seconds S`.
  static constexpr int kFramesPerSecond = 30;

  // `out` receives each JSON line (without its newline).
  PlayScript(PlaySession& session, std::function<void(const std::string&)> out);

  // A command of its own for a screen; `usage` is shown when a line names no known command.
  void AddCommand(std::string name, std::string usage, Handler handler);
  // Called after each command has run, before its line is printed, to add members to the line or
  // refuse it (the automatic player's ledger check).
  using AfterCommand = std::function<void(std::string_view line, CommandOutcome& outcome)>;
  void SetAfterCommand(AfterCommand after) { m_after = std::move(after); }

  // Runs one line (blank lines and lines starting with '#' are skipped and print nothing); false
  // when the command was refused.
  bool RunLine(std::string_view line);
  // Runs the lines of a stream until the first refused command: 0, or 1 when one was refused.
  int Run(std::istream& in);
  // Prints a line for `command` with the outcome and the state after it.
  void Report(std::string_view command, const CommandOutcome& outcome);

  PlaySession& session() { return m_session; }
  // A player's tap on the named control of the open game (see Finger).
  TapOutcome Tap(std::string_view name, int nth = 1);

  // The state the JSON lines report, as JSON members (the session open or not).
  std::string StateJson(std::string_view command, const CommandOutcome& outcome);

 private:
  struct Command {
    std::string usage;
    Handler handler;
  };
  void AddBuiltins();
  // The game opened again, when the phone closed it (`quit`) and a command needs it.
  CommandOutcome EnsureOpen();

  PlaySession& m_session;
  std::function<void(const std::string&)> m_out;
  AfterCommand m_after;
  int m_nextTouch = 1000;
  std::map<std::string, Command, std::less<>> m_commands;
};

// A whole number from text; nothing for anything else (a sign, a fraction, trailing text).
std::optional<long long> ParseWhole(std::string_view text);

}  // namespace tarvik::headless
