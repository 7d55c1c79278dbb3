/*
 * Copies the camera choice and the two volumes between the settings fields and the save table, and
 * turns the camera number into the name of a race camera profile. A load finishes by making the
 * volumes heard, through the options page when it exists and straight through the platform
 * otherwise.
 */
#include "core/records/record_config.h"

#include "core/records/record_reader.h"
#include "game/game.h"
#include "screens/rewards/faces/option.h"
#include "ui/ui.h"

namespace tarvik {

namespace {
constexpr int kCameraCount = 3;
}

void RecordConfig::Save(Table& t) {
  t.Set("camera", m_camera);
  t.Set("sound", m_sound);
  t.Set("music", m_music);
}

void RecordConfig::Load(const Table& t) {
  RecordReader r(m_game, Name(), t);
  r.ReadWritten("camera", m_camera, 1, kCameraCount);
  r.ReadWritten("sound", m_sound, 0.0, 1.0);
  r.ReadWritten("music", m_music, 0.0, 1.0);
  if (Option* option = m_game.ui.Script<Option>("option")) {
    option->UpdateSet();
  } else {
    // The options page is not bound yet: the stored volumes must take effect all the same.
    m_game.platform.sound.SetSoundVolume(m_sound);
    m_game.platform.sound.SetMusicVolume(m_music);
  }
}

int RecordConfig::ChangeCamera() {
  // The remainder comes before the addition, so the result stays in 1 to 3: 2 gives 3, and 3 gives
  // 0 + 1 = 1.
  m_camera = m_camera % kCameraCount + 1;
  return m_camera;
}

std::string RecordConfig::GetCurCamera() const {
  const platform::UiManager& ui = m_game.platform.ui;
  if (ui.ScreenWidth() > ui.ScreenHeight()) {
    // Wide screens use a second set of profiles numbered after the first: camera 2 becomes
    // "GameCamera_5".
    const std::string number = std::to_string(m_camera + kCameraCount);
    m_game.Log("load camera:" + number);
    return "GameCamera_" + number;
  }
  const std::string number = std::to_string(m_camera);
  m_game.Log("load camera" + number);
  return "GameCamera_" + number;
}

}  // namespace tarvik
