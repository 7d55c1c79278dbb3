/*
 * Carries out the steps of the new car's show as the graph fires them. Event_Start hides the
 * garage page and Event_Over shows it again, while the inputs between them drive the camera that
 * OnInit aimed at the showroom's car.
 */
#include "screens/garage/car_show_flow.h"

#include <array>

#include "game/game.h"
#include "platform/camera.h"
#include "platform/showroom.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const InputPort kInputs[] = {
    In<&CarShowFlow::Event_Start>("Start", "Event_Start"),
    In<&CarShowFlow::Event_SwitchCamera_1>("SwitchCamera_1", "Event_SwitchCamera_1"),
    In<&CarShowFlow::Event_SwitchCamera_2>("SwitchCamera_2", "Event_SwitchCamera_2"),
    In<&CarShowFlow::Event_SwitchCamera_3>("SwitchCamera_3", "Event_SwitchCamera_3"),
    In<&CarShowFlow::Event_SwitchCamera_default>("SwitchCamera_default", "Event_SwitchCamera_default"),
    In<&CarShowFlow::Event_Over>("Over", "Event_Over"),
};

// The two profiles of each view: the camera jumps to the first and moves to the second.
constexpr std::array<std::array<std::string_view, 2>, 3> kViews{{
    {"Camera_garage_1_1", "Camera_garage_1_2"},
    {"Camera_garage_2_1", "Camera_garage_2_2"},
    {"Camera_garage_3_1", "Camera_garage_3_2"},
}};

}  // namespace

const NodeEvents CarShowFlow::kEvents{kInputs, {}, {}};

void CarShowFlow::OnInit() {
  m_camera = &m_game.platform.camera;
  // Earlier targets are dropped first, which leaves the showroom's car as the only one.
  m_camera->ClearTargets();
  m_camera->AddTarget(m_game.platform.showroom.CarUnit());
}

void CarShowFlow::ShowGarage(bool visible) {
  if (platform::UiControl* page = m_game.ui.GetPage("car_shop")) page->SetVisible(visible);
}

void CarShowFlow::Event_Start() { ShowGarage(false); }

// Falls back to the game camera when OnInit has not stored one yet.
platform::GameCamera& CarShowFlow::Camera() { return m_camera ? *m_camera : m_game.platform.camera; }

void CarShowFlow::SwitchCamera(int view) {
  // The view must be 1 to 3, as the index is not checked. View 2 reads entry 1: the camera jumps
  // to "Camera_garage_2_1" in 0 s, then moves to "Camera_garage_2_2" over 6 s.
  const auto& profiles = kViews[static_cast<std::size_t>(view - 1)];
  Camera().Activate(profiles[0], 0);
  Camera().Activate(profiles[1], kViewMove);
}

void CarShowFlow::Event_SwitchCamera_default() { Camera().Activate("", kBack); }

void CarShowFlow::Event_Over() { ShowGarage(true); }

}  // namespace tarvik
