#pragma once
// The camera profile table and the field of view of the race camera.

#include <string_view>

#include "platform/camera_profiles.h"

namespace tarvik {

class Game;

class CameraData {
 public:
  explicit CameraData(Game& game) : m_game(game) {}

  // The whole table, as the game camera takes it.
  const platform::CameraProfiles& GetProfiles() const;
  // The profile of that name; nullptr and a log line when the table has none.
  const platform::CameraProfile* GetProfile(std::string_view name) const;
  // The race camera's field of view: `fov2` on a screen wider than high, `fov` otherwise.
  double GetCurFov() const;

 private:
  Game& m_game;
};

}  // namespace tarvik
