#pragma once
// Camera, effects, sound, showroom and entity system of the headless platform: recorders with
// state and a bounded history (headless/base/history.h).

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "headless/base/name_store.h"
#include "platform/camera.h"
#include "platform/effects.h"

namespace tarvik::platform {
class World;
class UiManager;
}  // namespace tarvik::platform
#include "platform/showroom.h"
#include "platform/sound.h"

namespace tarvik::headless {

struct PlayedSound {
  std::string_view file;  // kept by the recorder
  bool loop = false;
  platform::SoundChannel channel = 0;
  platform::EntityId unit;  // the unit it follows, if any
};

struct SoundFade {
  platform::SoundChannel channel = 0;
  double seconds = 0;
};

class SoundRecorder final : public platform::Sound {
 public:
  platform::SoundChannel Play(std::string_view file, bool loop) override;
  void Stop(platform::SoundChannel channel) override { m_playing.erase(channel); }
  void Pause(platform::SoundChannel channel, bool paused) override;
  void SetVolume(platform::SoundChannel channel, double volume) override { m_volumes[channel] = volume; }
  platform::SoundChannel PlayOnUnit(platform::EntityId unit, std::string_view file, bool loop) override;
  void FadeOut(platform::SoundChannel channel, double seconds) override;
  void PlayMusic(std::string_view file) override;
  void StopMusic() override { m_music.clear(); }
  void PauseMusic(bool paused) override { m_musicPaused = paused; }
  void SetSoundVolume(double volume) override { m_soundVolume = volume; }
  void SetMusicVolume(double volume) override { m_musicVolume = volume; }

  const std::vector<PlayedSound>& Played() const { return m_played; }
  const std::vector<std::string>& MusicHistory() const { return m_musicHistory; }
  const std::string& Music() const { return m_music; }
  bool MusicPaused() const { return m_musicPaused; }
  bool IsPlaying(platform::SoundChannel c) const { return m_playing.count(c) > 0; }
  bool IsPaused(platform::SoundChannel c) const { return m_paused.count(c) > 0; }
  double SoundVolume() const { return m_soundVolume; }
  double MusicVolume() const { return m_musicVolume; }
  // The volume last set on a channel; 1 when none was set.
  double Volume(platform::SoundChannel c) const;
  const std::vector<SoundFade>& Fades() const { return m_fades; }

 private:
  NameStore m_names;
  std::vector<PlayedSound> m_played;
  std::vector<SoundFade> m_fades;
  std::set<platform::SoundChannel> m_playing;
  std::set<platform::SoundChannel> m_paused;
  std::map<platform::SoundChannel, double> m_volumes;
  std::vector<std::string> m_musicHistory;
  std::string m_music;
  bool m_musicPaused = false;
  double m_soundVolume = 1;
  double m_musicVolume = 1;
  platform::SoundChannel m_next = 1;
  std::size_t m_dropped = 0;
};

class CameraRecorder final : public platform::GameCamera {
 public:
  void SetProfiles(const platform::CameraProfiles& profiles) override { m_profiles = &profiles; }
  void Activate(std::string_view profile, double transition) override;
  void SetFov(double fov) override { m_fov = fov; }
  void ClearTargets() override { m_targets.clear(); }
  void AddTarget(platform::EntityId unit) override { m_targets.push_back(unit); }
  // Through the active profile at the first target (camera_view.h).
  std::optional<platform::ScreenPoint> WorldToScreen(const Vec3& position) const override;
  // Where the followed units stand and the screen's shape, for the projection.
  void SetScene(const platform::World* world, const platform::UiManager* ui) {
    m_world = world;
    m_ui = ui;
  }

  const platform::CameraProfiles* Profiles() const { return m_profiles; }
  const std::vector<std::pair<std::string, double>>& Activations() const { return m_activations; }
  // The profile active now and its blend time ("" before any).
  std::string Profile() const { return m_activations.empty() ? std::string() : m_activations.back().first; }
  double Blend() const { return m_activations.empty() ? 0 : m_activations.back().second; }
  double Fov() const { return m_fov; }
  const std::vector<platform::EntityId>& Targets() const { return m_targets; }

 private:
  std::vector<platform::EntityId> m_targets;
  const platform::CameraProfiles* m_profiles = nullptr;
  std::vector<std::pair<std::string, double>> m_activations;
  double m_fov = 0;
  std::size_t m_dropped = 0;
  const platform::World* m_world = nullptr;
  const platform::UiManager* m_ui = nullptr;
};

// One effect played: at a position, on a unit at an offset, or into a unit's attached effect.
struct PlayedEffect {
  std::string_view file;  // kept by the recorder, as the attachment
  Vec3 position;  // the position, or the offset from the unit
  platform::EntityId unit;
  std::string_view attachment;
  int loops = 0;
};

class EffectsRecorder final : public platform::Effects {
 public:
  void Play(std::string_view file, double x, double y, double z) override;
  void PlayOnUnit(platform::EntityId unit, std::string_view file, const Vec3& offset) override;
  void PlayAttached(platform::EntityId unit, std::string_view attachment, std::string_view file, int loops) override;
  // The files, in order.
  const std::vector<std::string_view>& Played() const { return m_played; }
  const std::vector<PlayedEffect>& History() const { return m_history; }

 private:
  NameStore m_names;
  std::vector<std::string_view> m_played;
  std::vector<PlayedEffect> m_history;
  std::size_t m_dropped = 0;
  std::size_t m_droppedHistory = 0;
};

class ShowroomRecorder final : public platform::Showroom {
 public:
  // The showroom's car is a unit of its own, outside the road world.
  static constexpr platform::EntityId kCarUnit{0xffffffffu, 1};
  platform::EntityId CarUnit() const override { return kCarUnit; }

  void Show(bool visible) override { m_visible = visible; }
  void SetCarModel(std::string_view model) override { m_model = std::string(model); }
  void SetCarBody(int object, double height) override {
    m_body = object;
    m_height = height;
  }
  void SetBodyImage(int object, std::string_view image) override {
    m_imageObject = object;
    m_image = std::string(image);
  }
  void SetBodyColor(double r, double g, double b) override { m_color = {r, g, b}; }
  void Turn(double amount) override { m_turn += amount; }
  void Pitch(double amount) override { m_pitch += amount; }
  void Clear() override {
    m_color.reset();
    m_model.clear();
    m_body = 0;
    m_height = 0;
    m_imageObject = 0;
    m_image.clear();
  }
  bool Visible() const { return m_visible; }
  const std::string& Model() const { return m_model; }
  int Body() const { return m_body; }
  double Height() const { return m_height; }
  int ImageObject() const { return m_imageObject; }
  const std::string& Image() const { return m_image; }
  // The last body colour set since the last Clear; nothing before.
  const std::optional<std::array<double, 3>>& Color() const { return m_color; }
  // The turn and the tilt, summed over every drag since the start.
  double TurnTotal() const { return m_turn; }
  double PitchTotal() const { return m_pitch; }

 private:
  std::optional<std::array<double, 3>> m_color;
  double m_turn = 0;
  double m_pitch = 0;
  bool m_visible = false;
  std::string m_model;
  int m_body = 0;
  double m_height = 0;
  int m_imageObject = 0;
  std::string m_image;
};

}  // namespace tarvik::headless
