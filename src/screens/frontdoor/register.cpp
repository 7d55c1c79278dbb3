// The front door: the logo pages, the start screen, the lobby with the top bar, the car team page
// and the message boxes.

#include "screens/frontdoor/clan_page.h"
#include "screens/frontdoor/game_bar_control.h"
#include "screens/groups.h"
#include "screens/frontdoor/lobby_page.h"
#include "screens/frontdoor/logo_page.h"
#include "screens/frontdoor/message_boxes.h"
#include "screens/frontdoor/start_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterFrontDoorScreens(ScriptRegistry& registry) {
  registry.RegisterPage<LogoPage>("logo");
  registry.RegisterPage<VqLogoPage>("vqlogo");
  registry.RegisterPage<StartGame>("startgame");
  registry.RegisterPage<GameLobby>("gamelobby");
  registry.RegisterControl<GameBarControl>("gamebar");
  registry.RegisterPage<ClanPage>("clanpage");
  registry.RegisterPage<TutorialTextPage>("tutorial_text");
  registry.RegisterPage<OkBoxPage>("ok_box");
  registry.RegisterPage<TrialOkBox>("trial_ok_box");
}

}  // namespace tarvik
