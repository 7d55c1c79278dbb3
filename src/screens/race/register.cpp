// The race's own screens: the HUD and its swipe pane, the loading page, the fades, the pause and
// revive pages, the career result pages and the score breakdown.

#include "screens/groups.h"
#include "screens/race/blackscreen_page.h"
#include "screens/race/hud_control.h"
#include "screens/race/hud_page.h"
#include "screens/race/loading_page.h"
#include "screens/race/lose_page.h"
#include "screens/race/pause_page.h"
#include "screens/race/revive_page.h"
#include "screens/race/score_list_page.h"
#include "screens/race/whitescreen_page.h"
#include "screens/race/win_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterRaceScreens(ScriptRegistry& registry) {
  registry.RegisterPage<RevivePage>("revive");
  registry.RegisterPage<BlackScreenPage>("blackscreen");
  registry.RegisterPage<WhiteScreenPage>("whitescreen");
  registry.RegisterPage<PausePage>("pause");
  registry.RegisterPage<WinPage>("win");
  registry.RegisterPage<LosePage>("lose");
  registry.RegisterPage<ScoreListPage>("score_list");
  registry.RegisterPage<HudPage>("hud");
  registry.RegisterPage<LoadingPage>("loading");
  registry.RegisterControl<HudControl>("hudcontrol");
}

}  // namespace tarvik
