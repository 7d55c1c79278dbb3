// What the automatic player does next in the workshop, and the work done through the garage's and
// the workshop dialogs' own buttons.

#include "headless/driver/car_mechanic.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using headless::WorkshopStep;
constexpr WorkshopStep kEvolve{WorkshopStep::Kind::Evolve, 0};
constexpr WorkshopStep Upgrade(int part) { return {WorkshopStep::Kind::Upgrade, part}; }

class CarMechanicTest : public ::testing::Test {
 protected:
  CarMechanicTest() {
    world.platform().ui.SetAcceptAllPages(false);  // the real pages, strict about every name
    world.BootSaving();
    game().record_account.m_tutorial_step = 8;
    game().record_account.m_bTagEvolveGuide = true;  // its graph is written with the tutorials
    for (const ExlItemRow& item : exl_item_data) SetItems(item.name, 0);
  }
  ~CarMechanicTest() override {
    EXPECT_EQ(world.platform().ui.Violations() + world.platform().entities.Violations(), 0);
  }
  Game& game() { return world.game(); }
  CarRecord& Drive(std::string_view car, int engine, int body, int nos) {
    game().record_car.UnlockCar(car);
    game().car_data.SetCarIndex(*game().car_data.GetCarIndex(car));
    CarRecord& r = *game().record_car.GetRecordByName(car);
    r.lv_engine = engine;
    r.lv_body = body;
    r.lv_nos = nos;
    r.exp_engine = r.exp_body = r.exp_nos = 0;
    return r;
  }
  void SetItems(std::string_view item, int count) {
    game().item_data.AddItemCount(item, count - game().item_data.GetItemCount(item));
  }
  std::optional<WorkshopStep> Next() { return headless::NextWorkshopStep(game()); }

  GameWorld world;
};

TEST_F(CarMechanicTest, UpgradesTheFirstReadyPartEngineFirstWhileTheCashCoversIt) {
  Drive("scirocco", 1, 1, 1);
  game().currency.m_cash = 1000;
  EXPECT_EQ(Next(), std::nullopt);  // an empty bag
  SetItems("nos_kit_1", 2);          // 150 of the nitro's 80
  EXPECT_EQ(Next(), Upgrade(3));
  SetItems("oil_1", 1);  // 120 of the engine's 150: not enough for a level
  EXPECT_EQ(Next(), Upgrade(3));
  SetItems("body_ssp_1", 1);
  EXPECT_EQ(Next(), Upgrade(2));
  SetItems("oil_1", 2);  // the universal parts reach the engine's need
  EXPECT_EQ(Next(), Upgrade(1));
  game().currency.m_cash = 23;  // 240 experience costs 24
  EXPECT_EQ(Next(), Upgrade(2));
  game().currency.m_cash = 9;
  EXPECT_EQ(Next(), std::nullopt);
}

TEST_F(CarMechanicTest, ANotOwnedCarOrAPartAtItsCapGetsNothing) {
  SetItems("eg_eg_4", 5);
  game().currency.m_cash = 100000;
  CarRecord& car = Drive("scirocco", 5, 3, 3);
  EXPECT_EQ(Next(), std::nullopt);  // the engine stands at rank 1's level; no body or nitro items
  car.unlock = false;
  car.lv_engine = 1;
  EXPECT_EQ(Next(), std::nullopt);
}

TEST_F(CarMechanicTest, EvolvesWhenThePartsStandAtTheRanksLevelWithTheKitsAndThePrice) {
  Drive("scirocco", 5, 5, 5);
  SetItems("eg_eg_1", 5);
  game().currency.m_cash = 1000;
  SetItems("evo_kit_b", 9);
  EXPECT_EQ(Next(), std::nullopt);  // the parts wait for the evolution, and the kits are short
  SetItems("evo_kit_b", 10);
  EXPECT_EQ(Next(), kEvolve);
  game().currency.m_cash = 249;
  EXPECT_EQ(Next(), std::nullopt);
  // From rank 2 it is paid in crystals.
  Drive("scirocco", 12, 12, 12);
  SetItems("evo_kit_a", 10);
  game().currency.m_crystal = 2;
  EXPECT_EQ(Next(), std::nullopt);
  game().currency.m_crystal = 3;
  EXPECT_EQ(Next(), kEvolve);
}

TEST_F(CarMechanicTest, AVisitDoesTheWorkThroughTheDialogsAndLeavesThePagesAsTheyWere) {
  CarRecord& car = Drive("scirocco", 4, 5, 5);
  SetItems("eg_eg_3", 1);  // 3000 of the engine's 2800: to level 5
  SetItems("evo_kit_b", 10);
  SetItems("body_ssp_4", 2);  // 18000 of the 12000 that body level 8 needs
  game().currency.m_cash = 3000;
  headless::CarMechanic mechanic(world.platform(), game());
  const std::vector<headless::WorkshopDone> done = mechanic.Visit();
  EXPECT_EQ(mechanic.Problem(), "");
  ASSERT_EQ(done.size(), 3u);
  // The engine to 5 (300 gold), then the evolution (250 gold, the kits), then the body from 7
  // to 8 with the two body parts (1800 gold).
  EXPECT_EQ(done[0].work, "engine");
  EXPECT_EQ(done[0].from, 4);
  EXPECT_EQ(done[0].to, 5);
  EXPECT_EQ(done[0].cash, 300);
  EXPECT_EQ(done[0].items, 1);
  EXPECT_EQ(done[1].work, "evolve");
  EXPECT_EQ(done[1].to, 7);
  EXPECT_EQ(done[1].cash, 250);
  EXPECT_EQ(done[1].items, 10);
  EXPECT_EQ(done[2].work, "body");
  EXPECT_EQ(done[2].from, 7);
  EXPECT_EQ(done[2].to, 8);
  EXPECT_EQ(done[2].cash, 1800);
  EXPECT_EQ(car.lv_engine, 7);
  EXPECT_EQ(game().currency.m_cash, 3000 - 300 - 250 - 1800);
  // Every page closed again, the car show watched to its end.
  for (std::string_view page : {"car_shop", "item_upgrade", "evolve", "item_select", "gamemodel"}) {
    EXPECT_FALSE(game().ui.IsOpen(page)) << page;
  }
  EXPECT_FALSE(world.platform().entities.IsGraphRunning("graph/car_show.xml"));
  EXPECT_GE(world.platform().phone.CountNotices("upgrade"), 2u);
  EXPECT_EQ(world.platform().phone.CountNotices("evovle"), 1u);
  // Nothing left to do.
  EXPECT_TRUE(mechanic.Visit().empty());
}

}  // namespace
}  // namespace tarvik::testing
