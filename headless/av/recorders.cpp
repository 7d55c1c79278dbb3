#include "headless/av/recorders.h"

namespace tarvik::headless {

platform::SoundChannel SoundRecorder::Play(std::string_view file, bool loop) {
  const platform::SoundChannel c = m_next++;
  m_played.push_back({std::string(file), loop, c});
  // One-shot sounds end at once here; looped ones play until stopped.
  if (loop) m_playing.insert(c);
  return c;
}

void SoundRecorder::Pause(platform::SoundChannel channel, bool paused) {
  if (paused) {
    m_paused.insert(channel);
  } else {
    m_paused.erase(channel);
  }
}

void SoundRecorder::PlayMusic(std::string_view file) {
  m_music = std::string(file);
  m_musicHistory.push_back(m_music);
}

void CameraRecorder::Activate(std::string_view profile, double transition) {
  m_activations.emplace_back(std::string(profile), transition);
}


}  // namespace tarvik::headless
