// The automatic player's treasure visit: from the lobby it takes the free singles that are ready,
// by taps, and leaves; what is not ready is left alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/currency.h"
#include "headless/driver/free_draws.h"
#include "support/page_test.h"

namespace tarvik {
namespace {

// The lobby as far as the visit needs it: its treasure button opens the treasure page.
class StubLobby final : public PageScript {
 public:
  explicit StubLobby(Game& game) : m_game(game) {}
  std::span<const ControlEvent> ControlEvents() const override;
  int Event_Treasure(std::string_view, int, int) {
    m_game.ui.OpenDialog("treasure");
    return 1;
  }

 private:
  Game& m_game;
};

const ControlEvent kLobbyEvents[] = {Bind<&StubLobby::Event_Treasure>("btn_treasure")};
std::span<const ControlEvent> StubLobby::ControlEvents() const { return kLobbyEvents; }

class FreeDrawVisitTest : public testing::PageTest {
 protected:
  void SetUp() override {
    game().ui.RegisterScript("gamemodel", std::make_shared<StubLobby>(game()));
    OpenWindow("gamemodel");
  }

  // A player's tap on the visible control of that name on the highest open page that has one.
  bool TapOnTop(std::string_view control) {
    const std::vector<std::string> stack = platform().ui.Stack();
    for (auto page = stack.rbegin(); page != stack.rend(); ++page) {
      platform::UiControl* found = platform().ui.GetPage(*page)->Find(control);
      if (found && Shown(*page, control)) return platform().ui.Tap(*found, ++m_touch) != 0;
    }
    return false;
  }
  headless::FreeDrawVisit Visit() {
    return headless::TakeFreeDraws(
        game(), [this](std::string_view control) { return TapOnTop(control); }, [this] { Frame(); });
  }
  Currency& currency() { return game().currency; }

 private:
  int m_touch = 100;
};

TEST_F(FreeDrawVisitTest, TakesEveryFreeSingleThatIsReadyAndLeavesForTheLobby) {
  const headless::FreeDrawVisit visit = Visit();
  EXPECT_EQ(visit.error, "");
  EXPECT_EQ(visit.gold, 1);
  EXPECT_EQ(visit.crystal, 1);
  EXPECT_EQ(currency().m_cash, 2000);
  EXPECT_EQ(currency().m_crystal, 0);
  EXPECT_EQ(currency().m_gold_free, 1);
  EXPECT_FALSE(IsOpen("treasure"));
  EXPECT_FALSE(IsOpen("luckpage"));
  EXPECT_EQ(platform().ui.TopPage()->Name(), "gamemodel");
}

TEST_F(FreeDrawVisitTest, LeavesWhatIsNotReadyAndComesBackForIt) {
  Visit();
  headless::FreeDrawVisit visit = Visit();
  EXPECT_EQ(visit.error, "");
  EXPECT_EQ(visit.gold + visit.crystal, 0);
  EXPECT_EQ(currency().m_cash, 2000) << "nothing paid for";

  // Ten minutes on: the next cash single, not yet the crystal one.
  for (int i = 0; i < 10; ++i) Frame(60);
  visit = Visit();
  EXPECT_EQ(visit.gold, 1);
  EXPECT_EQ(visit.crystal, 0);

  // After the fifth of the day none is offered.
  currency().m_gold_free = 5;
  for (int i = 0; i < 10; ++i) Frame(60);
  visit = Visit();
  EXPECT_EQ(visit.gold, 0);
  EXPECT_EQ(currency().m_gold_free, 5);
}

TEST_F(FreeDrawVisitTest, SaysWhyWhenNoTreasurePageCanBeOpened) {
  Close("gamemodel");
  const headless::FreeDrawVisit visit = Visit();
  EXPECT_NE(visit.error, "");
  EXPECT_EQ(visit.gold + visit.crystal, 0);
}

}  // namespace
}  // namespace tarvik
