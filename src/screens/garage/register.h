#pragma once
// The garage's graph node; its pages register with the other groups' (screens/groups.h).

namespace tarvik {

class GraphNodeRegistry;

// "car_show_flow", the node of "graph/car_show.xml".
void RegisterGarageNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
