/*
 * Records what is asked of sound, camera and effects so that it can be read back later. Histories
 * go through PushBounded, and sound and effect file names go through the name store first, because
 * those records hold only views. Which channels are playing, paused or given a volume is kept
 * apart from the history, so dropping old records does not change it.
 */
#include "headless/av/recorders.h"

#include "headless/base/history.h"

namespace tarvik::headless {

platform::SoundChannel SoundRecorder::Play(std::string_view file, bool loop) {
  const platform::SoundChannel c = m_next++;
  PushBounded(m_played, kRecordedLimit, m_dropped, PlayedSound{m_names.Keep(file), loop, c, {}});
  // One-shot sounds end at once here; looped ones play until stopped.
  if (loop) m_playing.insert(c);
  return c;
}

platform::SoundChannel SoundRecorder::PlayOnUnit(platform::EntityId unit, std::string_view file, bool loop) {
  const platform::SoundChannel c = Play(file, loop);
  // Play has just appended this sound, and PushBounded trims before it appends, so the last record
  // is the right one.
  m_played.back().unit = unit;
  return c;
}

void SoundRecorder::FadeOut(platform::SoundChannel channel, double seconds) {
  // No time passes for a fade: the channel stops counting as playing at once and only the
  // requested length is kept.
  m_fades.push_back({channel, seconds});
  m_playing.erase(channel);
}

double SoundRecorder::Volume(platform::SoundChannel c) const {
  auto it = m_volumes.find(c);
  return it == m_volumes.end() ? 1 : it->second;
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

void EffectsRecorder::Play(std::string_view file, double x, double y, double z) {
  // From here the view points at the stored copy, so both histories outlive the caller's string.
  file = m_names.Keep(file);
  PushBounded(m_played, kRecordedLimit, m_dropped, file);
  PushBounded(m_history, kRecordedLimit, m_droppedHistory, PlayedEffect{file, {x, y, z}, {}, {}, 0});
}

void EffectsRecorder::PlayOnUnit(platform::EntityId unit, std::string_view file, const Vec3& offset) {
  file = m_names.Keep(file);
  PushBounded(m_played, kRecordedLimit, m_dropped, file);
  PushBounded(m_history, kRecordedLimit, m_droppedHistory, PlayedEffect{file, offset, unit, {}, 0});
}

void EffectsRecorder::PlayAttached(platform::EntityId unit, std::string_view attachment, std::string_view file,
                                   int loops) {
  file = m_names.Keep(file);
  PushBounded(m_played, kRecordedLimit, m_dropped, file);
  PushBounded(m_history, kRecordedLimit, m_droppedHistory, PlayedEffect{file, {}, unit, m_names.Keep(attachment), loops});
}

}  // namespace tarvik::headless
