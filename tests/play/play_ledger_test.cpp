// The automatic player's ledger: each kind of move may change only what such a move changes, so a
// credit no move explains (cash on a plain tap, an item gained in a restart) is a fault.

#include <gtest/gtest.h>

#include <string>

#include "headless/play/play_ledger.h"

namespace tarvik::headless {
namespace {

// Gives PlayLedger pairs of holdings, from before and after a move, and checks the row and the
// fault text it returns. Start() is the common baseline: a table case edits a copy of it, and the
// ledger judges the difference under the given Book. The expected faults quote amounts and
// progress from that baseline, so changing a value in Start() means working them out again. The
// last two tests skip the table, entering an unchanged pair and a chain of moves.
Holdings Start() {
  Holdings h;
  h.cash = 1000;
  h.crystal = 10;
  h.fuel = 50;
  h.fuelCap = 120;
  h.items = {{"item_crush", 2}, {"eg_eg_1", 5}};
  h.cars = {"porsche911"};
  h.clock = 100;
  h.progress = "stars 3, porsche911 2/1/1 rank 1";
  return h;
}

// The change is a plain function pointer, so a lambda put there can't capture anything and works
// on the Holdings it is handed.
struct Case {
  std::string name;
  Book kind;
  void (*change)(Holdings&);
  std::string fault;  // "" when the change is the kind's own
};

// A menu move's fuel is held to the time passed: +2 in 240 s passes, +5 does not. A restart that
// refills fuel also sets the clock to 0, earlier than the baseline's 100, so no time has passed to
// measure by and the cap decides: 120 passes, while 121 is 121 - 50 = +71 and a fault.
const Case kCases[] = {
    {"menu wait recovers fuel", Book::Menu, [](Holdings& h) { h.fuel += 2, h.clock += 240; }, ""},
    {"menu fuel faster than it recovers", Book::Menu, [](Holdings& h) { h.fuel += 5, h.clock += 240; },
     "a menu move may not change fuel +5 in +240 s"},
    {"menu tap that pays cash", Book::Menu, [](Holdings& h) { h.cash += 100; }, "a menu move may not change cash +100"},
    {"race earns cash and items, uses a race item", Book::Race,
     [](Holdings& h) { h.cash += 300, h.items["eg_eg_1"] += 1, h.items["item_crush"] -= 1; }, ""},
    {"race paid a revive", Book::Race, [](Holdings& h) { h.crystal -= 3; }, ""},
    {"race that charges cash", Book::Race, [](Holdings& h) { h.cash -= 1; }, "a race move may not change cash -1"},
    {"level start pays fuel and buys items", Book::Level,
     [](Holdings& h) { h.fuel -= 4, h.crystal -= 5, h.items["item_missile"] = 1; }, ""},
    {"level start that pays out", Book::Level, [](Holdings& h) { h.cash += 5; },
     "a level move may not change cash +5"},
    {"task claim", Book::Task, [](Holdings& h) { h.cash += 200; }, ""},
    {"claim that charges", Book::Achievement, [](Holdings& h) { h.crystal -= 1; },
     "a achievement move may not change crystal -1"},
    {"sign-in day gives a car", Book::SignIn, [](Holdings& h) { h.cars.insert("gtr"); }, ""},
    {"task that gives a car", Book::Task, [](Holdings& h) { h.cars.insert("gtr"); },
     "a task move may not change car gtr gained"},
    {"free draw", Book::Draw, [](Holdings& h) { h.items["oil_1"] = 1; }, ""},
    {"free draw that charges", Book::Draw, [](Holdings& h) { h.cash -= 1000; }, "a draw move may not change cash -1000"},
    {"car bought", Book::Car, [](Holdings& h) { h.cash -= 900, h.cars.insert("gtr"); }, ""},
    {"a car lost", Book::Upgrade, [](Holdings& h) { h.cars.clear(); }, "a upgrade move may not change porsche911 lost"},
    {"upgrade", Book::Upgrade, [](Holdings& h) { h.cash -= 100, h.items.erase("eg_eg_1"); }, ""},
    {"upgrade that adds an item", Book::Upgrade, [](Holdings& h) { h.items["eg_eg_1"] += 1; },
     "a upgrade move may not change eg_eg_1 +1"},
    {"crystals delivered", Book::Store, [](Holdings& h) { h.crystal += 40; }, ""},
    {"fuel bought", Book::Fuel, [](Holdings& h) { h.crystal -= 10, h.fuel += 60; }, ""},
    {"restart recovers fuel to the cap", Book::Restart, [](Holdings& h) { h.fuel = 120, h.clock = 0; }, ""},
    {"restart beyond the cap", Book::Restart, [](Holdings& h) { h.fuel = 121, h.clock = 0; },
     "a restart move may not change fuel +71 beyond the cap +120"},
    {"restart loses an item", Book::Restart, [](Holdings& h) { h.items["item_crush"] = 1; },
     "a restart move may not change item_crush -1"},
    {"restart loses cash", Book::Restart, [](Holdings& h) { h.cash = 0; }, "a restart move may not change cash -1000"},
    {"restart loses a part level", Book::Restart, [](Holdings& h) { h.progress = "stars 3, porsche911 1/1/1 rank 1"; },
     "a restart move may not change the progress from \"stars 3, porsche911 2/1/1 rank 1\" to \"stars 3, porsche911 "
     "1/1/1 rank 1\""},
    {"an upgrade moves the progress", Book::Upgrade, [](Holdings& h) { h.cash -= 100, h.progress = "stars 3, porsche911 3/1/1 rank 1"; },
     ""},
};

class LedgerRules : public ::testing::TestWithParam<Case> {};

// A move with a fault is booked all the same: the row and the count of 1 are expected for every
// case. A new case therefore has to change something, since an unchanged pair adds no row.
TEST_P(LedgerRules, BookAChangeAsItsKindAllows) {
  const Case& c = GetParam();
  PlayLedger ledger(120);
  const Holdings before = Start();
  Holdings after = before;
  c.change(after);
  const PlayLedger::Booked booked = ledger.Enter(c.kind, before, after);
  EXPECT_EQ(booked.fault, c.fault);
  EXPECT_EQ(booked.row["book"], BookName(c.kind));
  EXPECT_EQ(ledger.Rows(), 1);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them distinct, so
// two cases must still differ after the replacement: "free draw" becomes "free_draw".
INSTANTIATE_TEST_SUITE_P(Moves, LedgerRules, ::testing::ValuesIn(kCases), [](const auto& param_info) {
  std::string name = param_info.param.name;
  for (char& ch : name) {
    // Without the cast a negative char would be undefined behaviour in std::isalnum.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(PlayLedger, AMoveThatChangesNothingBooksNoRow) {
  PlayLedger ledger(120);
  const PlayLedger::Booked booked = ledger.Enter(Book::Menu, Start(), Start());
  EXPECT_TRUE(booked.row.is_null());
  EXPECT_EQ(ledger.Rows(), 0);
}

TEST(PlayLedger, TheEconomyAddsEachRowToItsSourceOrSink) {
  PlayLedger ledger(120);
  Holdings a = Start();
  Holdings b = a;
  // Both changes share one row, and the totals split it by currency: 300 cash earned by races, 3
  // crystals spent on revives.
  b.cash += 300, b.crystal -= 3;  // a race and its revive
  ledger.Enter(Book::Race, a, b);
  Holdings c = b;
  c.cash -= 900;
  c.cars.insert("gtr");
  ledger.Enter(Book::Car, b, c);
  Holdings d = c;
  d.cash += 200;
  ledger.Enter(Book::Task, c, d);
  const nlohmann::ordered_json e = ledger.Economy();
  EXPECT_EQ(e["cash"]["earned"], (nlohmann::ordered_json{{"races", 300}, {"tasks", 200}}));
  // Spending is listed as a positive amount, so the change of -900 appears as 900.
  EXPECT_EQ(e["cash"]["spent"], (nlohmann::ordered_json{{"cars", 900}}));
  EXPECT_EQ(e["crystal"]["spent"], (nlohmann::ordered_json{{"revives", 3}}));
  EXPECT_EQ(e["rows"], 3);
}

}  // namespace
}  // namespace tarvik::headless
