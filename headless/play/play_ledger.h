#pragma once
// The automatic player's books: what the player holds (cash, crystals, fuel, items, cars) before
// and after each move, the change booked as one row of the kind the move is (a race, a claim, a
// purchase …), and checked against what a move of that kind may change. A change no row may make
// (cash that rises on a plain tap, an item lost in a restart) is a fault of the game, and the run
// stops on it. The rows add up to the economy by source and sink that the summary shows.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tarvik {
class Game;
}

namespace tarvik::headless {

struct Holdings {
  double cash = 0;
  double crystal = 0;
  double fuel = 0;
  std::map<std::string, int, std::less<>> items;  // only the items held
  std::set<std::string, std::less<>> cars;        // owned
  // What else a restart must keep: the stars of every level, each owned car's part levels and
  // rank, the VIP level and the tutorial step, as one text.
  std::string progress;
  double fuelCap = 0;                             // what the fuel recovers to
  double clock = 0;                               // seconds of the game's clock, for fuel recovery
};
// What the player holds now; nothing before start-up, when the balances are not the save's yet.
std::optional<Holdings> HoldingsOf(Game& game);

// What kind of move made a change, and so what it may change.
enum class Book {
  Menu,         // taps and waits in the menus: only the fuel recovers
  Race,         // a race: its cash, items and a lost race's fuel back; crystals for revives
  Level,        // the level start: items taken and bought, the fuel paid
  Task,         // a daily task claimed
  Achievement,  // an achievement step claimed
  SignIn,       // a sign-in day claimed
  Draw,         // free draws: items only
  Car,          // a car bought or built
  Upgrade,      // a part upgraded or the car evolved
  Store,        // crystals bought in the store
  Fuel,         // fuel claimed free or bought in the fuel dialog
  Unlock,       // a chapter unlocked
  Restart,      // the game closed and opened again: only the fuel recovers, up to its cap
};
std::string_view BookName(Book kind);

class PlayLedger {
 public:
  // The fuel recovers one point for each this many seconds of the game's clock.
  explicit PlayLedger(double fuelSeconds) : m_fuelSeconds(fuelSeconds) {}

  // Books the change from `before` to `after` as one row of `kind`: the row as JSON (null when
  // nothing changed), or the fault when a move of that kind may not make that change.
  struct Booked {
    nlohmann::ordered_json row;
    std::string fault;
  };
  Booked Enter(Book kind, const Holdings& before, const Holdings& after);

  // Cash and crystals earned by source and spent by sink, and the rows booked.
  nlohmann::ordered_json Economy() const;
  int Rows() const { return m_rows; }

 private:
  struct Flow {
    std::map<std::string, double> earned, spent;
  };
  void Add(Flow& flow, Book kind, double change);

  double m_fuelSeconds;
  Flow m_cash, m_crystal;
  int m_rows = 0;
};

}  // namespace tarvik::headless
