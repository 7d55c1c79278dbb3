#include "headless/av/recorders.h"

#include "headless/base/history.h"

namespace tarvik::headless {

platform::SoundChannel SoundRecorder::Play(std::string_view file, bool loop) {
  const platform::SoundChannel c = m_next++;
  PushBounded(m_played, kRecordedLimit, m_dropped, PlayedSound{std::string(file), loop, c});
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
  PushBounded(m_musicHistory, kRecordedLimit, m_dropped, m_music);
}

void CameraRecorder::Activate(std::string_view profile, double transition) {
  PushBounded(m_activations, kRecordedLimit, m_dropped, std::string(profile), transition);
}


void EffectsRecorder::Play(std::string_view file, double, double, double) {
  PushBounded(m_played, kRecordedLimit, m_dropped, file);
}

}  // namespace tarvik::headless
