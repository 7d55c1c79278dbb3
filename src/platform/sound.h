#pragma once
#include <string_view>

#include "platform/entity_id.h"

namespace tarvik::platform {

// A playing sound; 0 is no channel.
using SoundChannel = int;

class Sound {
 public:
  virtual ~Sound() = default;
  virtual SoundChannel Play(std::string_view file, bool loop) = 0;
  virtual void Stop(SoundChannel channel) = 0;
  virtual void Pause(SoundChannel channel, bool paused) = 0;
  virtual void SetVolume(SoundChannel channel, double volume) = 0;
  // A sound that follows a unit.
  virtual SoundChannel PlayOnUnit(EntityId unit, std::string_view file, bool loop) = 0;
  // Fades the channel out over that many seconds; it ends then.
  virtual void FadeOut(SoundChannel channel, double seconds) = 0;
  virtual void PlayMusic(std::string_view file) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic(bool paused) = 0;
  virtual void SetSoundVolume(double volume) = 0;
  virtual void SetMusicVolume(double volume) = 0;
};

}  // namespace tarvik::platform
