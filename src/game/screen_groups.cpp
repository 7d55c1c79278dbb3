#include "game/screen_groups.h"

#include "screens/garage/register.h"
#include "screens/groups.h"
#include "screens/tutorials/register.h"

namespace tarvik {

void RegisterScreenGroups(ScriptRegistry& registry) {
  // Groups in the order of a player's way through the game: front door, map, race, garage,
  // workshop, store, treasure, ranked, rewards, tutorials. No two groups register one kind name,
  // so the order decides nothing yet; a group that has no page logic yet has no call here.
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
