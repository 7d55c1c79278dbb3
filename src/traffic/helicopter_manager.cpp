/*
 * Turns the events of a graph into the steps of the boss aircraft's appearance: music, cameras,
 * HUD, traffic, scene change and reward. The node registers itself in the level info on init, and
 * the other handlers reach the aircraft, spawner, HUD and timeline through that same shared
 * record. Each of those may be absent, so they are looked up and checked at the moment of use.
 * Event_Over undoes the registration and removes the graph.
 */
#include "traffic/helicopter_manager.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/records/record_config.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/aircraft.h"
#include "traffic/police_manager.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

// Binds the graph's event names to the handlers; the two Bool ports pass their value on as the
// handler's argument.
const InputPort kInputs[] = {
    In<&HelicopterManager::Event_AddHelicopter>("AddHelicopter", "Event_AddHelicopter"),
    In<&HelicopterManager::Event_HudShow>("HudShow", "Event_HudShow", PortKind::Bool),
    In<&HelicopterManager::Event_StartCamera>("StartCamera", "Event_StartCamera"),
    In<&HelicopterManager::Event_GameCamera_1>("GameCamera_1", "Event_GameCamera_1"),
    In<&HelicopterManager::Event_GameCamera_2>("GameCamera_2", "Event_GameCamera_2"),
    In<&HelicopterManager::Event_ReverseControl>("ReverseControl", "Event_ReverseControl", PortKind::Bool),
    In<&HelicopterManager::Event_SwitchTunnel>("SwitchTunnel", "Event_SwitchTunnel"),
    In<&HelicopterManager::Event_HelicopterLeave>("HelicopterLeave", "Event_HelicopterLeave"),
    In<&HelicopterManager::Event_NormalCamera>("NormalCamera", "Event_NormalCamera"),
    In<&HelicopterManager::Event_Over>("Over", "Event_Over"),
};
// Fired by AttackOver() in the header; the name there must match this one.
const OutputPort kOutputs[] = {{"AttackOver", PortKind::Any}};

constexpr std::string_view kHudPage = "Battle";

}  // namespace

const NodeEvents HelicopterManager::kEvents{kInputs, kOutputs, {}};

void HelicopterManager::OnInit() {
  m_game.levelinfo.m_helicopter_manager = HandleOf(*this);
  m_game.levelinfo.m_links.helicopter = std::static_pointer_cast<HelicopterManager>(weak_from_this().lock());
  m_game.police_manager.GetEnd();
}

void HelicopterManager::SetDifRate(double difRate) {
  // Outside 0..1 a phase count or an interval would go negative.
  m_dif = std::clamp(difRate, 0.0, 1.0);
  Log("SetDifRate " + NumberText(m_dif));
}

// Yields null both when no unit is recorded and when the unit's script is of another type, so
// callers test the result.
Airplane* HelicopterManager::Aircraft() const {
  const platform::EntityId unit = m_game.levelinfo.m_helicopter;
  return unit ? dynamic_cast<Airplane*>(m_game.platform.world.ScriptOf(unit)) : nullptr;
}

void HelicopterManager::Event_AddHelicopter() {
  LevelInfo& li = m_game.levelinfo;
  li.StartHelicopter();
  if (li.m_levelData && li.m_levelData->m_type == 0) m_game.audio.PlayMusic("stage_boss");
}

void HelicopterManager::Event_HudShow(bool show) {
  Ui& ui = m_game.ui;
  if (show) {
    ui.OpenWindow(kHudPage);
  } else if (ui.IsOpen(kHudPage)) {
    ui.Close(kHudPage);
  }
  if (AiManager* spawner = m_game.levelinfo.m_aiManager.get()) {
    spawner->Enable(show);
  } else {
    Log("HudShow: no traffic spawner in the race to switch");
  }
}

void HelicopterManager::Event_StartCamera() {
  m_game.platform.camera.Activate("Camera_heli_start", 5);
  m_game.audio.PlaySound("helicopter_come_1", false);
}

void HelicopterManager::Event_GameCamera_1() { m_game.platform.camera.Activate("Camera_heli_game_1", 0); }

void HelicopterManager::Event_GameCamera_2() {
  m_game.platform.camera.Activate("GameCamera_Reverse", 3);
  m_game.audio.PlaySound("helicopter_come_2", false);
}

void HelicopterManager::Event_ReverseControl(bool reversed) {
  if (Hud* hud = m_game.levelinfo.m_hud) hud->ReverseControl(reversed);
}

void HelicopterManager::Event_SwitchTunnel() {
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) {
    timeline->HandleEvent(std::string_view("scene_tunnel"));
  } else {
    Log("SwitchTunnel: no level timeline in the race to switch the scene");
  }
}

void HelicopterManager::Event_HelicopterLeave() {
  // SetStep also zeroes the script's timer, so step 4 counts its time from this event.
  if (Airplane* aircraft = Aircraft()) aircraft->SetStep(4);
}

void HelicopterManager::Event_NormalCamera() {
  m_game.platform.camera.Activate(m_game.record_config.GetCurCamera(), 0);
  // The reward grows linearly with the clamped difficulty: 100 at 0, 140 at 0.5 and 180 at 1.
  m_game.task_manager.EscapeHeli(100 + 80 * m_dif);
}

void HelicopterManager::Event_Over() {
  LevelInfo& li = m_game.levelinfo;
  // Another manager may have registered since; its handle is left alone.
  if (li.m_helicopter_manager.Holds(this)) li.m_helicopter_manager.reset();
  // Aircraft() finds the script through li.m_helicopter, so the removal has to come before that id
  // is cleared.
  if (Airplane* aircraft = Aircraft()) aircraft->Remove();
  li.m_helicopter = {};
  // Kept last: the graph being removed is this node's own, and nothing after it touches the node.
  m_game.platform.entities.RemoveGraph(file);
}

}  // namespace tarvik
