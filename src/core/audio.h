#pragma once
// The sound service: cue names to weighted files, played through the platform as sounds, race
// voice lines or music.

#include <optional>
#include <string_view>

#include "platform/sound.h"

namespace tarvik {

class Game;

class Audio {
 public:
  explicit Audio(Game& game) : m_game(game) {}

  // One file of the cue, drawn by weight; nothing (and a log line for an unknown cue) when none
  // is chosen.
  std::optional<std::string_view> GetSoundFile(std::string_view cue);
  // Plays a drawn file once or looped; the channel to stop or pause it, 0 when nothing played.
  platform::SoundChannel PlaySound(std::string_view cue, bool loop);
  // A race voice line with the given chance. `voice_flag` is the race timeline's voice lock:
  // while it is set nothing plays and no draw is taken; a line that plays sets it (the timeline
  // clears it again). True when a line played.
  bool PlayVoice(std::string_view cue, bool& voice_flag, double chance = 1);
  // Plays a drawn file as repeating music.
  void PlayMusic(std::string_view cue);

 private:
  Game& m_game;
};

}  // namespace tarvik
