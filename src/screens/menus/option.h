#pragma once
// The options page's logic: applies the stored sound and music settings to the platform.

#include "core/records/record_config.h"
#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

class Option : public PageScript {
 public:
  explicit Option(Game& game) : m_game(game) {}

  // Sound and music volumes from the settings record (each 1 or 0).
  void UpdateSet() {
    m_game.platform.sound.SetSoundVolume(m_game.record_config.m_sound);
    m_game.platform.sound.SetMusicVolume(m_game.record_config.m_music);
  }

 protected:
  Game& m_game;
};

}  // namespace tarvik
