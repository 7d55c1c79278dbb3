#include "core/audio.h"

#include <string>

#include "game/game.h"

namespace tarvik {

platform::SoundChannel Audio::PlaySound(std::string_view cue, bool loop) {
  return m_game.platform.sound.Play("audio/" + std::string(cue), loop);
}

}  // namespace tarvik
