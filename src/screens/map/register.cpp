// The way into a career race: the chapter map, the level list, the chapter unlock and the two
// level start dialogs.

#include "screens/groups.h"
#include "screens/map/levelpage_page.h"
#include "screens/map/levelstart_page.h"
#include "screens/map/stagemap_page.h"
#include "screens/map/unlock_level_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterMapScreens(ScriptRegistry& registry) {
  registry.RegisterPage<StageMapPage>("stagemap");
  registry.RegisterPage<LevelListPage>("levelpage");
  registry.RegisterPage<UnlockLevelPage>("unlock_level");
  registry.RegisterPage<LevelStartPage>("levelstart");
  registry.RegisterPage<UseItemPage>("use_item");
}

}  // namespace tarvik
