#include "race/segment_trigger.h"

#include <memory>

#include "game/game.h"
#include "race/levelinfo.h"

namespace tarvik {

void SwitchLevel::Init(platform::EntityId self) {
  m_object = self;
  m_bActive = true;
}

bool SwitchLevel::Enter(platform::EntityId other) {
  if (!m_properties.bEnable) return false;
  platform::World& world = m_game.platform.world;
  if (m_bActive && other && other == world.FindUnit("Player")) {
    m_bActive = false;
    // Counted first: the next file's flags compare the segment the player is now in.
    ++m_game.levelinfo.m_curSceneIndex;
    world.AdvanceSegment();
  }
  return true;
}

void RegisterSegmentTriggers(Game& game) {
  for (std::string_view module : kSegmentTriggerModules) {
    game.platform.world.RegisterScript(module, [&game, module] { return std::make_unique<SwitchLevel>(game, module); });
  }
}

}  // namespace tarvik
