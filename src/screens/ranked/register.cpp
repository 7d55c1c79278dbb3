// The endless mode's ranked race: the ranking page, the endless result and the last ranked
// race's reward.

#include "screens/groups.h"
#include "screens/ranked/gameover_endless_page.h"
#include "screens/ranked/rank_page.h"
#include "screens/ranked/rankover_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterRankedScreens(ScriptRegistry& registry) {
  registry.RegisterPage<RankPage>("rankpage");
  registry.RegisterPage<GameoverEndlessPage>("gameover_endless");
  registry.RegisterPage<RankoverPage>("rankover");
}

}  // namespace tarvik
