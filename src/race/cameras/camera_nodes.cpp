/*
 * Turns named graph inputs into camera and screen changes of a race. The port tables pair input
 * names with handlers; a fixed shot's handler fetches its row from kShots by index and passes it
 * through Take, which may drop it, to Activate and the platform camera. CameraGameOver reuses that
 * path with its own rows and also drives the HUD, the fades and the revive page. The race state in
 * levelinfo is shared: the registered camera node and the aircraft handle that some inputs test
 * first.
 */
#include "race/cameras/camera_nodes.h"

#include <string>

#include "common/number_text.h"
#include "core/records/record_config.h"
#include "data/camera_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/race/faces/blackscreen.h"
#include "screens/race/faces/hud.h"
#include "screens/race/faces/revive.h"
#include "ui/ui.h"

namespace tarvik {

// Event_Shot and ShotInput address these rows by position, 0 to 15, so a row added at the end has
// no input until kCameraManagerInputs lists ShotInput with its index. Row 7, Camera_over_1, is the
// only one that gives way to the aircraft.
const CameraShot CameraManager::kShots[] = {
    {"Camera_1_1", "Camera_1_1", 0},
    {"Camera_1_2", "Camera_1_2", 5},
    {"Camera_2_1", "Camera_2_1", 0},
    {"Camera_2_2", "Camera_2_2", 5},
    {"Camera_3_1", "Camera_3_1", 0},
    {"Camera_3_2", "Camera_3_2", 4},
    {"Camera_4_1", "Camera_4_1", 0},
    {"Camera_over_1", "Camera_Over_1", 3, true},
    {"Camera_win_1", "Camera_Win_1", 0},
    {"Camera_win_2", "Camera_Win_2", 0},
    {"Camera_win_3", "Camera_Win_3", 0},
    {"Camera_win_4", "Camera_Win_4", 3},
    {"Camera_win_5", "Camera_Win_5", 4},
    {"Camera_arrest_1", "Camera_Arrest_1", 0},
    {"Camera_arrest_2", "Camera_Arrest_2", 0},
    {"Camera_hitOver", "Camera_HitOver", 0},
};

const CameraShot CameraGameOver::kShots[] = {
    {"Camera_over_1", "Camera_Over_1", 3},  // also while the aircraft is present
    {"Camera_win_1", "Camera_Win_1", 0},
    {"Camera_win_2", "Camera_Win_2", 4},
};

template <int N>
void CameraManager::Event_Shot() {
  Take(kShots[N]);
}

// Hides the inherited template, which would read CameraManager's table: index 0 must give
// Camera_over_1 here, not Camera_1_1.
template <int N>
void CameraGameOver::Event_Shot() {
  Take(kShots[N]);
}

namespace {

// Takes the port name and the handler from the same N, so an input cannot land on another row's
// shot: index 2 of CameraGameOver yields the input Camera_win_2, whose handler activates
// Camera_Win_2 over 4 s.
template <class Node, int N>
constexpr InputPort ShotInput() {
  return In<&Node::template Event_Shot<N>>(Node::kShots[N].input, "Event_Shot");
}

const InputPort kCameraManagerInputs[] = {
    In<&CameraManager::Event_Start>("Start", "Event_Start"),
    In<&CameraManager::Event_GameCamera>("GameCamera", "Event_GameCamera"),
    In<&CameraManager::Event_GameCamera_now>("GameCamera_now", "Event_GameCamera_now"),
    ShotInput<CameraManager, 0>(),  ShotInput<CameraManager, 1>(),  ShotInput<CameraManager, 2>(),
    ShotInput<CameraManager, 3>(),  ShotInput<CameraManager, 4>(),  ShotInput<CameraManager, 5>(),
    ShotInput<CameraManager, 6>(),  ShotInput<CameraManager, 7>(),  ShotInput<CameraManager, 8>(),
    ShotInput<CameraManager, 9>(),  ShotInput<CameraManager, 10>(), ShotInput<CameraManager, 11>(),
    ShotInput<CameraManager, 12>(), ShotInput<CameraManager, 13>(), ShotInput<CameraManager, 14>(),
    ShotInput<CameraManager, 15>(),
};

const InputPort kCameraSwitchInputs[] = {
    In<&CameraSwitch::Event_SetDur>("SetDur", "Event_SetDur", PortKind::String),
    In<&CameraSwitch::Event_SetCamera>("SetCamera", "Event_SetCamera", PortKind::String),
};

// Start runs the handler inherited from CameraManager, so this node puts itself into
// levelinfo.m_cameraManager in place of whatever was held there.
const InputPort kCameraGameOverInputs[] = {
    In<&CameraGameOver::Event_Start>("Start", "Event_Start"),
    ShotInput<CameraGameOver, 0>(),
    ShotInput<CameraGameOver, 1>(),
    ShotInput<CameraGameOver, 2>(),
    In<&CameraGameOver::Event_ShowOverInfo>("ShowOverInfo", "Event_ShowOverInfo"),
    In<&CameraGameOver::Event_ReturnGame>("ReturnGame", "Event_ReturnGame"),
    In<&CameraGameOver::Event_HideHud>("HideHud", "Event_HideHud"),
    In<&CameraGameOver::Event_ShowHud>("ShowHud", "Event_ShowHud"),
    In<&CameraGameOver::Event_BlackScreenIn>("BlackScreenIn", "Event_BlackScreenIn"),
    In<&CameraGameOver::Event_BlackScreenOut>("BlackScreenOut", "Event_BlackScreenOut"),
    In<&CameraGameOver::Event_ShowReviveWnd>("ShowReviveWnd", "Event_ShowReviveWnd"),
    In<&CameraGameOver::Event_ShowReviveBox>("ShowReviveBox", "Event_ShowReviveBox"),
};

const OutputPort kCameraGameOverOutputs[] = {{"QuitRevive", PortKind::Any}};

}  // namespace

const NodeEvents CameraManager::kEvents{kCameraManagerInputs, {}, {}};
const NodeEvents CameraSwitch::kEvents{kCameraSwitchInputs, {}, {}};
const NodeEvents CameraGameOver::kEvents{kCameraGameOverInputs, kCameraGameOverOutputs, {}};

// --- camera_manager ---

void CameraManager::Event_Start() { m_game.levelinfo.m_cameraManager = HandleOf(*this); }

void CameraManager::Event_GameCamera() {
  // Leaves before both calls, so no field of view is set either while the aircraft is present.
  if (AircraftPresent()) return;
  Activate(m_game.record_config.GetCurCamera(), 2);
  m_game.platform.camera.SetFov(m_game.camera_data.GetCurFov());
}

void CameraManager::Event_GameCamera_now() {
  if (AircraftPresent()) {
    Activate("GameCamera_Reverse", 0);
  } else {
    Activate(m_game.record_config.GetCurCamera(), 0);
  }
}

void CameraManager::Activate(std::string_view profile, double transition) {
  m_game.platform.camera.Activate(profile, transition);
}

void CameraManager::Take(const CameraShot& shot) {
  // The row's flag decides, not the shot's name: with the aircraft present, Camera_over_1 is
  // dropped when it comes from CameraManager's row 7 but goes ahead from CameraGameOver's row 0,
  // whose flag stays false.
  if (shot.bNotWithAircraft && AircraftPresent()) return;
  Activate(shot.profile, shot.transition);
}

bool CameraManager::AircraftPresent() const { return static_cast<bool>(m_game.levelinfo.m_helicopter); }

// --- camera_switch ---

void CameraSwitch::Event_SetDur(std::string_view text) { m_dur = NumberInText(text).value_or(0); }

void CameraSwitch::Event_SetCamera(std::string_view profile) { m_game.platform.camera.Activate(profile, m_dur); }

// --- camera_game_over ---

void CameraGameOver::Event_ShowOverInfo() { m_game.levelinfo.GameOver(); }

void CameraGameOver::SetHudVisible(bool visible) {
  // With no HUD script to be found, the request is dropped and not remembered for a later HUD.
  if (Hud* hud = m_game.ui.Script<Hud>("Battle")) hud->SetVisible(visible);
}

void CameraGameOver::Event_BlackScreenIn() {
  if (auto* page = m_game.ui.Script<BlackScreen>("blackscreen")) page->BlackIn();
}

void CameraGameOver::Event_BlackScreenOut() {
  if (auto* page = m_game.ui.Script<BlackScreen>("blackscreen")) page->BlackOut();
}

void CameraGameOver::Event_ShowReviveWnd() { m_game.ui.OpenWindow("revive"); }

void CameraGameOver::Event_ShowReviveBox() {
  if (auto* page = m_game.ui.Script<Revive>("revive")) page->ShowReviveBox();
}

}  // namespace tarvik
