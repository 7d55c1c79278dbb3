// Rewards, options and the small dialogs: the options dialog "option" (as far as it is built).

#include "screens/groups.h"
#include "screens/rewards/option_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterRewardsScreens(ScriptRegistry& registry) { registry.RegisterPage<OptionPage>("option"); }

}  // namespace tarvik
