#include "race/nodes/pending_nodes.h"

#include <string>

#include "game/game.h"
#include "race/levelinfo.h"
#include "race/nodes/node_registry.h"

namespace tarvik {

namespace {

const InputPort kAiManagerInputs[] = {
    In<&PendingAiManager::Event_Start>("Start", "Event_Start"),
};

const InputPort kCameraManagerInputs[] = {
    In<&PendingCameraManager::Event_Start>("Start", "Event_Start"),
    In<&PendingCameraManager::Event_Camera_1_1>("Camera_1_1", "Event_Camera_1_1"),
    In<&PendingCameraManager::Event_Camera_1_2>("Camera_1_2", "Event_Camera_1_2"),
    In<&PendingCameraManager::Event_GameCamera>("GameCamera", "Event_GameCamera"),
    In<&PendingCameraManager::Event_Camera_over_1>("Camera_over_1", "Event_Camera_over_1"),
    In<&PendingCameraManager::Event_Camera_win_1>("Camera_win_1", "Event_Camera_win_1"),
    In<&PendingCameraManager::Event_Camera_win_2>("Camera_win_2", "Event_Camera_win_2"),
    In<&PendingCameraManager::Event_Camera_arrest_1>("Camera_arrest_1", "Event_Camera_arrest_1"),
    In<&PendingCameraManager::Event_Camera_arrest_2>("Camera_arrest_2", "Event_Camera_arrest_2"),
};

const InputPort kCameraGameOverInputs[] = {
    In<&PendingCameraGameOver::Event_Start>("Start", "Event_Start"),
    In<&PendingCameraGameOver::Event_Camera_over_1>("Camera_over_1", "Event_Camera_over_1"),
    In<&PendingCameraGameOver::Event_Camera_win_1>("Camera_win_1", "Event_Camera_win_1"),
    In<&PendingCameraGameOver::Event_Camera_win_2>("Camera_win_2", "Event_Camera_win_2"),
    In<&PendingCameraGameOver::Event_HideHud>("HideHud", "Event_HideHud"),
};

const InputPort kUiManagerInputs[] = {
    In<&PendingUiManager::Event_Start>("Start", "Event_Start"),
    In<&PendingUiManager::Event_ShowHud>("HudSHow", "Event_ShowHud"),
    In<&PendingUiManager::Event_HideHud>("HudHide", "Event_HideHud"),
    In<&PendingUiManager::Event_ShowOver>("OverWndShow", "Event_ShowOver"),
    In<&PendingUiManager::Event_BlackOut>("BlackOut", "Event_BlackOut"),
    In<&PendingUiManager::Event_Black>("Black", "Event_Black"),
    In<&PendingUiManager::Event_ShowReviveWnd>("ReviveWndShow", "Event_ShowReviveWnd"),
    In<&PendingUiManager::Evnet_HideReviveWnd>("ReviveWndHide", "Evnet_HideReviveWnd"),
    In<&PendingUiManager::Event_ShowReviveBox>("ReviveBoxShow", "Event_ShowReviveBox"),
};

template <class T>
void RegisterIfFree(GraphNodeRegistry& registry, std::string_view name) {
  if (!registry.Has(name)) registry.Register<T>(name);
}

}  // namespace

const NodeEvents PendingAiManager::kEvents{kAiManagerInputs, {}, {}};
const NodeEvents PendingCameraManager::kEvents{kCameraManagerInputs, {}, {}};
const NodeEvents PendingCameraGameOver::kEvents{kCameraGameOverInputs, {}, {}};
const NodeEvents PendingUiManager::kEvents{kUiManagerInputs, {}, {}};

void PendingNode::Note(std::string_view input) const { Log(std::string(input) + ": not built yet"); }

void PendingUiManager::Event_ShowOver() {
  Note("OverWndShow (closing the race)");
  m_game.levelinfo.GameOver();
}

void RegisterPendingNodes(GraphNodeRegistry& registry) {
  RegisterIfFree<PendingAiManager>(registry, "ai_manager");
  RegisterIfFree<PendingCameraManager>(registry, "camera_manager");
  RegisterIfFree<PendingCameraGameOver>(registry, "camera_game_over");
  RegisterIfFree<PendingUiManager>(registry, "ui_manager");
}

}  // namespace tarvik
