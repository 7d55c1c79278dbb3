/*
 * Turns a cue into one of its files by a weighted random draw and hands that file to the platform
 * to play. Sounds, voice lines and music share this draw, so a cue that yields no file stays
 * silent in each case.
 */
#include "core/audio.h"

#include <string>

#include "data/tables/exl_audio_list.h"
#include "game/game.h"

namespace tarvik {

std::optional<std::string_view> Audio::GetSoundFile(std::string_view cue) {
  const ExlAudioRow* row = FindAudioRow(cue);
  if (!row) {
    m_game.Log("!!!!!!!!!!!!error!!!!!!!!!!!!!can not find sound:", cue);
    return std::nullopt;
  }
  const double r = m_game.platform.random.Uniform();
  double sum = 0;
  // Rates add up until they pass the draw: with rates 0.3 and 0.7, a draw of 0.5 fails at 0.3 and
  // takes the second file. A draw at or above the total gives nothing.
  for (const ExlAudioVariant& variant : row->Variants()) {
    sum += variant.rate;
    if (r < sum) return variant.file;
  }
  return std::nullopt;
}

platform::SoundChannel Audio::PlaySound(std::string_view cue, bool loop) {
  const std::optional<std::string_view> file = GetSoundFile(cue);
  if (!file) return 0;
  return m_game.platform.sound.Play(*file, loop);
}

bool Audio::PlayVoice(std::string_view cue, bool& voice_flag, double chance) {
  if (voice_flag) return false;
  if (m_game.platform.random.Uniform() >= chance) return false;
  const std::optional<std::string_view> file = GetSoundFile(cue);
  if (!file) return false;
  m_game.platform.sound.Play(*file, false);
  // Set only after a file was played, so a failed chance or an empty draw leaves the lock open.
  voice_flag = true;
  return true;
}

void Audio::PlayMusic(std::string_view cue) {
  if (const std::optional<std::string_view> file = GetSoundFile(cue)) m_game.platform.sound.PlayMusic(*file);
}

}  // namespace tarvik
