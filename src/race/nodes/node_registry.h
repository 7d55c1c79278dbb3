#pragma once
// The registry that makes a fresh node instance from the module name that graph and model files
// use ("dist_detect"). A variant is a subclass registered under its own name; a pure data
// variant is one class registered under several names with different constructor values.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "race/nodes/graph_node.h"

namespace tarvik {

class GraphNodeRegistry {
 public:
  using Factory = std::shared_ptr<GraphNode> (*)(Game& game);

  struct Module {
    const NodeEvents* events = nullptr;
    Factory make = nullptr;
  };

  explicit GraphNodeRegistry(Game& game) : m_game(game) {}

  // A later registration of a name replaces the earlier one (and logs it).
  void Register(std::string_view name, const NodeEvents& events, Factory make);
  // The common case: `T` is made as T(game) and declares `static const NodeEvents kEvents`.
  template <class T>
  void Register(std::string_view name) {
    Register(name, T::kEvents, [](Game& game) -> std::shared_ptr<GraphNode> { return std::make_shared<T>(game); });
  }

  // A fresh instance (its module name set, not yet bound), or nothing for an unknown module.
  std::shared_ptr<GraphNode> Create(std::string_view name) const;
  // The declared ports of a module, or nothing for an unknown one.
  const NodeEvents* EventsOf(std::string_view name) const;
  bool Has(std::string_view name) const { return m_modules.find(name) != m_modules.end(); }
  const std::map<std::string, Module, std::less<>>& Modules() const { return m_modules; }

 private:
  Game& m_game;
  std::map<std::string, Module, std::less<>> m_modules;
};

// Registers every node module of the game; each group of nodes adds its line here.
void RegisterGraphNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
