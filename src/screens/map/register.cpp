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
  registry.RegisterPage<StageMap>("stagemap");
  registry.RegisterPage<LevelPage>("levelpage");
  registry.RegisterPage<UnlockLevel>("unlock_level");
  registry.RegisterPage<LevelStart>("levelstart");
  registry.RegisterPage<UseItem>("use_item");
}

}  // namespace tarvik
