#pragma once
// The garage group registers its pages and its graph node.

namespace tarvik {

class ScriptRegistry;
class GraphNodeRegistry;

// "garage" ("car_shop"), "buycar_confirm", "make".
void RegisterGaragePages(ScriptRegistry& registry);
// "car_show_flow".
void RegisterGarageNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
