#pragma once
// A career race with the traffic spawner node in service, on the real road world.

#include <array>
#include <memory>

#include "../race/race_fixture.h"
#include "platform/world.h"
#include "race/nodes/node_registry.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/ai_car.h"

namespace tarvik::testing {

class SpawnerRace : public RaceWorld {
 public:
  explicit SpawnerRace(int type = 1, int index = 1) {
    Choose(type, index);
    StartRace();
    node = std::dynamic_pointer_cast<AiManager>(game().graph_nodes.Create("ai_manager"));
    node->Event_Start();
  }
  AiManager& spawner() { return *node; }
  platform::World& world() { return game().platform.world; }
  // Live entities whose road position lies within 1 m of that distance ahead of the player.
  std::size_t At(double ahead) {
    std::array<platform::EntityId, 16> found{};
    const double z = world().Position(info().m_player).z + ahead;
    return world().FindNear(z, 1, found);
  }
  bool Logged(std::string_view text) { return platform().log.Contains(text); }

  std::shared_ptr<AiManager> node;
};

}  // namespace tarvik::testing
