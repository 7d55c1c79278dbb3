#pragma once
// The player's settings: sound, music and race camera.

#include <string>

#include "core/records/save_record.h"

namespace tarvik {

class RecordConfig final : public SaveRecordModule {
 public:
  explicit RecordConfig(Game& game) : SaveRecordModule(game, "record_config") {}

  void SaveKeys(Table& table) override;
  // Restores the settings, then applies the volumes to the platform.
  void LoadKeys(const Table& table) override;

  int GetCamera() const { return m_camera; }
  // The next camera, 3 wrapping to 1; kept until the next save.
  int ChangeCamera();
  // The race camera profile: "GameCamera_<n>", n the camera on a screen higher than wide and the
  // camera plus 3 on a wider one.
  std::string GetCurCamera() const;

  int m_camera = 1;    // 1 to 3
  double m_sound = 1;  // 1 on, 0 off
  double m_music = 1;  // 1 on, 0 off
};

}  // namespace tarvik
