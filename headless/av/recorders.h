#pragma once
// Camera, effects, sound, showroom and entity system of the headless platform: recorders with
// state and history.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/showroom.h"
#include "platform/sound.h"

namespace tarvik::headless {

struct PlayedSound {
  std::string file;
  bool loop = false;
  platform::SoundChannel channel = 0;
};

class SoundRecorder final : public platform::Sound {
 public:
  platform::SoundChannel Play(std::string_view file, bool loop) override;
  void Stop(platform::SoundChannel channel) override { m_playing.erase(channel); }
  void Pause(platform::SoundChannel channel, bool paused) override;
  void SetVolume(platform::SoundChannel channel, double volume) override { m_volumes[channel] = volume; }
  void PlayMusic(std::string_view file) override;
  void StopMusic() override { m_music.clear(); }
  void PauseMusic(bool paused) override { m_musicPaused = paused; }
  void SetSoundVolume(double volume) override { m_soundVolume = volume; }
  void SetMusicVolume(double volume) override { m_musicVolume = volume; }

  const std::vector<PlayedSound>& Played() const { return m_played; }
  const std::vector<std::string>& MusicHistory() const { return m_musicHistory; }
  const std::string& Music() const { return m_music; }
  bool IsPlaying(platform::SoundChannel c) const { return m_playing.count(c) > 0; }
  bool IsPaused(platform::SoundChannel c) const { return m_paused.count(c) > 0; }
  double SoundVolume() const { return m_soundVolume; }
  double MusicVolume() const { return m_musicVolume; }

 private:
  std::vector<PlayedSound> m_played;
  std::set<platform::SoundChannel> m_playing;
  std::set<platform::SoundChannel> m_paused;
  std::map<platform::SoundChannel, double> m_volumes;
  std::vector<std::string> m_musicHistory;
  std::string m_music;
  bool m_musicPaused = false;
  double m_soundVolume = 1;
  double m_musicVolume = 1;
  platform::SoundChannel m_next = 1;
};

class CameraRecorder final : public platform::GameCamera {
 public:
  void SetProfiles(const CameraProfiles& profiles) override { m_profiles = &profiles; }
  void Activate(std::string_view profile, double transition) override;
  void SetFov(double fov) override { m_fov = fov; }

  const CameraProfiles* Profiles() const { return m_profiles; }
  const std::vector<std::pair<std::string, double>>& Activations() const { return m_activations; }
  double Fov() const { return m_fov; }

 private:
  const CameraProfiles* m_profiles = nullptr;
  std::vector<std::pair<std::string, double>> m_activations;
  double m_fov = 0;
};

class EffectsRecorder final : public platform::Effects {
 public:
  void Play(std::string_view file, double, double, double) override { m_played.emplace_back(file); }
  const std::vector<std::string>& Played() const { return m_played; }

 private:
  std::vector<std::string> m_played;
};

class ShowroomRecorder final : public platform::Showroom {
 public:
  void Show(bool visible) override { m_visible = visible; }
  void SetCarModel(std::string_view model) override { m_model = std::string(model); }
  void Clear() override { m_model.clear(); }
  bool Visible() const { return m_visible; }
  const std::string& Model() const { return m_model; }

 private:
  bool m_visible = false;
  std::string m_model;
};


}  // namespace tarvik::headless
