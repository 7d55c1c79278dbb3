#pragma once
// One registration per screen group: each registers its page and control scripts with the
// script registry under the kind names the layout gives them. The composition root
// (game/screen_groups.cpp) calls them in order. A group gets its function with its first page.

namespace tarvik {

class ScriptRegistry;

void RegisterMapScreens(ScriptRegistry& registry);
void RegisterFrontDoorScreens(ScriptRegistry& registry);
void RegisterRaceScreens(ScriptRegistry& registry);
void RegisterGarageScreens(ScriptRegistry& registry);
void RegisterWorkshopScreens(ScriptRegistry& registry);
void RegisterStoreScreens(ScriptRegistry& registry);
void RegisterTreasureScreens(ScriptRegistry& registry);
void RegisterRankedScreens(ScriptRegistry& registry);
void RegisterRewardsScreens(ScriptRegistry& registry);

}  // namespace tarvik
