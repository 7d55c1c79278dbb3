/*
 * Each input of these nodes ends in a log line through Note, and `OverWndShow` goes on to end the
 * race through the race state. RegisterPendingNodes is best run after the real modules have
 * registered; run before them, it leaves entries that the later registration replaces with a log
 * line.
 */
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

// Graphs wire by the first string, so "HudSHow" keeps its odd spelling.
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
  // Register replaces an existing entry, so this check is what keeps a real module in place.
  if (!registry.Has(name)) registry.Register<T>(name);
}

}  // namespace

const NodeEvents PendingAiManager::kEvents{kAiManagerInputs, {}, {}};
const NodeEvents PendingUiManager::kEvents{kUiManagerInputs, {}, {}};

void PendingNode::Note(std::string_view input) const { Log(std::string(input) + ": not built yet"); }

void PendingUiManager::Event_ShowOver() {
  Note("OverWndShow (closing the race)");
  m_game.levelinfo.GameOver();
}

void RegisterPendingNodes(GraphNodeRegistry& registry) {
  RegisterIfFree<PendingAiManager>(registry, "ai_manager");
  RegisterIfFree<PendingUiManager>(registry, "ui_manager");
}

}  // namespace tarvik
