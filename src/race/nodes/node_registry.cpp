/*
 * Keeps one map entry per module name, holding its port table and factory, so port lookup and node
 * creation for a name agree.
 */
#include "race/nodes/node_registry.h"

#include "game/game.h"

namespace tarvik {

void GraphNodeRegistry::Register(std::string_view name, const NodeEvents& events, Factory make) {
  // Only the address of `events` is kept, so the table must outlive the registry; a static
  // `kEvents` does.
  auto [it, added] = m_modules.insert_or_assign(std::string(name), Module{&events, make});
  if (!added) m_game.Log("graph node module " + it->first + " registered again; the later one wins");
}

std::shared_ptr<GraphNode> GraphNodeRegistry::Create(std::string_view name) const {
  auto it = m_modules.find(name);
  if (it == m_modules.end()) return nullptr;
  std::shared_ptr<GraphNode> node = it->second.make(m_game);
  node->SetModule(name);
  return node;
}

const NodeEvents* GraphNodeRegistry::EventsOf(std::string_view name) const {
  auto it = m_modules.find(name);
  return it == m_modules.end() ? nullptr : it->second.events;
}

}  // namespace tarvik
