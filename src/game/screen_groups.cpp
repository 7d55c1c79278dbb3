#include "game/screen_groups.h"

#include "screens/garage/register.h"
#include "screens/groups.h"
#include "screens/tutorials/register.h"

namespace tarvik {

void RegisterScreenGroups(ScriptRegistry& registry) {
  // Groups in the order of a player's way through the game: front door, map, race, garage,
  // workshop, store, treasure, ranked, rewards (the tutorials are graph nodes, below). No two
  // groups register one kind name, so the order decides nothing yet.
  RegisterFrontDoorScreens(registry);
  RegisterMapScreens(registry);
  RegisterRaceScreens(registry);
  RegisterGarageScreens(registry);
  RegisterWorkshopScreens(registry);
  RegisterStoreScreens(registry);
  RegisterTreasureScreens(registry);
  RegisterRankedScreens(registry);
  RegisterRewardsScreens(registry);
}

void RegisterScreenNodes(GraphNodeRegistry& registry) {
  RegisterGarageNodes(registry);
  RegisterTutorialNodes(registry);
}

}  // namespace tarvik
