#pragma once
// The trigger at the end of every road segment (`switchlevel` and its nine copies, one per scene
// name, which behave alike): the player entering it counts one segment and has the platform
// append the next, once per trigger.

#include <array>
#include <string_view>

#include "platform/world.h"

namespace tarvik {

class Game;

// The ten module names a segment file may give its end trigger.
inline constexpr std::array<std::string_view, 10> kSegmentTriggerModules{
    "switchlevel", "bridge", "desert", "senlin", "shandao", "shiqiang", "town", "tunnel", "xiagu", "xuedi"};

class SwitchLevel final : public platform::EntityScript {
 public:
  SwitchLevel(Game& game, std::string_view sceneName) : m_game(game), m_sceneName(sceneName) {}

  void Init(platform::EntityId self) override;
  platform::TriggerProperties Properties() const override { return m_properties; }
  // The player, first time: the segment count rises, then the platform advances (and so asks the
  // streamer for the next file, which judges its flags by the new count). Takes every entity.
  bool Enter(platform::EntityId other) override;

  platform::TriggerProperties m_properties{.bTriggerOnce = true, .bEnable = true};
  bool m_bActive = false;

 private:
  Game& m_game;
  platform::EntityId m_object;
  std::string_view m_sceneName;  // its module name; nothing reads it
};

// Binds the ten trigger modules to the world.
void RegisterSegmentTriggers(Game& game);

}  // namespace tarvik
