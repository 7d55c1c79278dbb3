/*
 * Enters the tutorial node classes in the graph node registry, each under the module name by which
 * a graph file asks for it, so those strings must match the files.
 */
#include "screens/tutorials/register.h"

#include "race/nodes/node_registry.h"
#include "screens/tutorials/tutorial_nodes.h"

namespace tarvik {

void RegisterTutorialNodes(GraphNodeRegistry& registry) {
  registry.Register<TutorialManager>("tutorial_manager");
  registry.Register<TutorialBuyCar>("tutorial_buy_car");
  registry.Register<TutorialUpgrade>("tutorial_upgrade");
  registry.Register<TutorialEndless>("tutorial_endless");
  registry.Register<TutorialEvolve>("tutorial_evolve");
  registry.Register<TutorialReward>("tutorial_reward");
  registry.Register<UiDetect>("ui_detect");
}

}  // namespace tarvik
