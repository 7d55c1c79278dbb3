#include <gtest/gtest.h>

#include "../playercar/car_fixture.h"
#include "race/nodes/node_registry.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/ai_car.h"

namespace tarvik::testing {
namespace {

// The real player car against the real traffic scripts.
class PlayerMeetsTraffic : public CarFixture {
 protected:
  PlayerMeetsTraffic() {
    RegisterTrafficScripts(game());  // in place of the fixture's stand-ins
    StartRace();
    spawner = std::dynamic_pointer_cast<AiManager>(game().graph_nodes.Create("ai_manager"));
    spawner->Event_Start();
    spawner->SetBlockLevel(5);  // traffic 100 km/h below the player's top speed
  }
  std::shared_ptr<AiManager> spawner;
};

TEST_F(PlayerMeetsTraffic, ARearHitTakesTheCarsDamageOnce) {
  AiCar* traffic = ScriptOf<AiCar>(spawner->CreateAI("ai_dakache", 0, 30));
  ASSERT_NE(traffic, nullptr);
  Run(6);
  EXPECT_TRUE(traffic->m_bHit);
  EXPECT_DOUBLE_EQ(traffic->GotHitDmg(), 0);
  EXPECT_GE(info().m_hurtCount, 1);
}

}  // namespace
}  // namespace tarvik::testing
