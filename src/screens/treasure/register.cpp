// The treasure draws: the treasure page "treasure" and the draw result page "luckpage".

#include "screens/groups.h"
#include "screens/treasure/luckpage_page.h"
#include "screens/treasure/treasure_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterTreasureScreens(ScriptRegistry& registry) {
  registry.RegisterPage<TreasurePage>("treasure");
  registry.RegisterPage<LuckPage>("luckpage");
}

}  // namespace tarvik
