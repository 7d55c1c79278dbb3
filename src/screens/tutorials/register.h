#pragma once
// The tutorial nodes; the graph files name them by these module names.

namespace tarvik {

class GraphNodeRegistry;

void RegisterTutorialNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
