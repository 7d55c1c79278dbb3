#pragma once
// The sound service: cue names to weighted files, played through the platform.

#include <string_view>

#include "platform/sound.h"

namespace tarvik {

class Game;

class Audio {
 public:
  explicit Audio(Game& game) : m_game(game) {}

  platform::SoundChannel PlaySound(std::string_view cue, bool loop);

 private:
  Game& m_game;
};

}  // namespace tarvik
