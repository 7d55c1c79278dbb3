#pragma once
// The race camera nodes: `camera_manager` (race start and end shots and the player's game camera),
// `camera_switch` (any profile by name with a transition set by the graph) and `camera_game_over`
// (end-of-race shots, fades, HUD visibility, the revive window and the race's close). Every shot
// hands the game camera a profile name and a transition time in seconds (0 cuts).

#include <string_view>

#include "race/nodes/graph_node.h"

namespace tarvik {

// A fixed shot: an input that activates a profile with a transition.
struct CameraShot {
  std::string_view input;
  std::string_view profile;
  double transition = 0;
  bool bNotWithAircraft = false;  // changes nothing while the boss aircraft is present
};

// The race's camera node, as `levelinfo.m_cameraManager` keeps it; `camera_game_over` is one too.
class CameraManager : public NodeModule<CameraManager> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // The shots of camera_manager's fixed inputs, in their table order.
  static const CameraShot kShots[];

  // Registers the node as the race's camera node.
  void Event_Start();
  // The chosen game camera over 2 s with its field of view; not while the aircraft is present.
  void Event_GameCamera();
  // A cut to the chosen game camera, or to the reverse camera while the aircraft is present.
  void Event_GameCamera_now();

  template <int N>
  void Event_Shot();

 protected:
  void Activate(std::string_view profile, double transition);
  void Take(const CameraShot& shot);
  bool AircraftPresent() const;
};

class CameraSwitch final : public NodeModule<CameraSwitch> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // The transition for the following activations; a text that is no number counts as 0.
  void Event_SetDur(std::string_view text);
  void Event_SetCamera(std::string_view profile);

  double m_dur = 0;
};

// Its own ports in place of camera_manager's.
class CameraGameOver final : public CameraManager {
 public:
  using CameraManager::CameraManager;
  static const NodeEvents kEvents;
  const NodeEvents& Events() const override { return kEvents; }

  static const CameraShot kShots[];

  template <int N>
  void Event_Shot();
  // Closes the race: score, records, rewards, result page.
  void Event_ShowOverInfo();
  void Event_ReturnGame() {}
  void Event_HideHud() { SetHudVisible(false); }
  void Event_ShowHud() { SetHudVisible(true); }
  void Event_BlackScreenIn();
  void Event_BlackScreenOut();
  void Event_ShowReviveWnd();
  void Event_ShowReviveBox();

 private:
  void SetHudVisible(bool visible);
};

}  // namespace tarvik
