#pragma once
// The screens of the game, registered group by group.

namespace tarvik {

class ScriptRegistry;
class GraphNodeRegistry;

// Registers the page and control scripts of every screen group; the UI kit's own control kinds
// are registered before (by the registry itself).
void RegisterScreenGroups(ScriptRegistry& registry);
// Registers the graph nodes that screen groups own (the garage's car show).
void RegisterScreenNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
