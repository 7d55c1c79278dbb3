#pragma once
// The balance of the career's late races: each race played by the automatic driver on several
// seeds, with the car a player can own by then, and its win rate and mean stars written as a table.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace tarvik {
class Game;
}

namespace tarvik::headless {

// The car a player can own when race `level` starts: the dearest car sold for cash whose price
// the fresh save's cash and the rewards of every earlier career race cover (each race won once
// with its three tasks: its base gold and twice its task gold; coins and crystals not counted),
// or the car the fresh save drives when that one is faster. Empty for a level that does not exist.
std::string CareerCarFor(Game& game, std::string_view level);
// The cash counted above for race `level`.
double CareerCashBefore(Game& game, std::string_view level);

// The car of CareerCarFor with the garage upgrades the player can have given it by then. The cash
// left after the car pays the upgrade fees (max(10, floor(experience / 10)) a level, one press per
// level); the experience comes from the part items of the fresh save's bag and from the drops
// that every earlier race yields when won (each drop slot counted by its chances: the expected
// experience). Engine parts and universal parts feed the engine, nitro kits the nitro part, body
// parts the body. The parts rise one level at a time, the engine up to the car's next evolve level
// first, then the body, then nitro, until a level is not covered by the experience or the cash
// left (so the levels never fall between two races with the same car). Evolving takes kits and
// crystals and is not counted.
struct CareerLoadout {
  std::string car;  // empty for a level that does not exist
  int engine = 0;   // part levels
  int body = 0;
  int nos = 0;
  double cashLeft = 0;  // after the car and the upgrades
};
CareerLoadout CareerLoadoutFor(Game& game, std::string_view level);

struct BalanceRace {
  std::string level;
  std::string car;
  int engine = 0;  // the car's part levels
  int body = 0;
  int nos = 0;
  int plays = 0;
  int wins = 0;
  double meanStars = 0;  // over every play; a lost race earns none
  std::string mainTask;   // the task that decides the win, and its goal
  double mainGoal = 0;
  double meanMain = 0;    // what the driver reached of it, over every play
  std::map<std::string, int> ends;  // plays by end: "task_finished", "broken", "task_failed" ...
  int bossPlays = 0;   // plays in which the boss aircraft came
  int bossesLived = 0;  // of them, plays still racing when it had gone
  std::vector<std::string> errors;  // plays that did not start or did not close
  double WinRate() const { return plays == 0 ? 0 : static_cast<double>(wins) / plays; }
};

// Plays `level` once per seed on a fresh save with CareerLoadoutFor's car and part levels, or, when
// `car` names one, with that car at its first levels (a car bought for crystals, say), or, when
// `savedCars` is given, with the current car of that stored car record at its stored levels (the
// car `tarvik career` built).
BalanceRace PlayBalance(std::string_view level, std::span<const std::uint64_t> seeds, std::string_view car = {},
                        const Table* savedCars = nullptr);

// The stored car record of a save file, read without writing to it; nothing, and the reason,
// when the file is not there, is no save of ours, or holds no car record.
std::optional<Table> ReadSavedCars(const std::string& path, std::string& error);

// The table as a Markdown page (race, car, win rate, mean stars), with the means per chapter; `car`
// is the car PlayBalance was given, if any, and `save` the save whose car it played, if any.
std::string BalanceTable(const std::vector<BalanceRace>& races, std::span<const std::uint64_t> seeds,
                         std::string_view car = {}, std::string_view save = {});

}  // namespace tarvik::headless
