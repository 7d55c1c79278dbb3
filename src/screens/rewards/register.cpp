// Rewards, options and the small dialogs: the reward centre with its hint and free-reward
// dialogs, the options with help and credits, the rating and other small dialogs, the social,
// cloud and leaderboard dialogs, and the cross-promotion pages.

#include "screens/groups.h"
#include "screens/rewards/moregame_pages.h"
#include "screens/rewards/option_page.h"
#include "screens/rewards/reward_hint_page.h"
#include "screens/rewards/reward_page.h"
#include "screens/rewards/small_dialogs.h"
#include "screens/rewards/sns_video_page.h"
#include "screens/rewards/social_pages.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterRewardsScreens(ScriptRegistry& registry) {
  registry.RegisterPage<RewardPage>("rewardpage");
  registry.RegisterPage<RewardHintPage>("rewardhint");
  registry.RegisterPage<SnsVideoPage>("sns_video");
  registry.RegisterPage<OptionPage>("option");
  registry.RegisterControl<AboutPane>("about");
  registry.RegisterControl<HelpList>("helplist");
  registry.RegisterPage<RateForCrystalPage>("rateforcrystal");
  registry.RegisterPage<QuitGamePage>("quitgame");
  registry.RegisterPage<RatePage>("rate");
  registry.RegisterPage<RecordDialogPage>("recordpage");
  registry.RegisterPage<GooglePlusPage>("googleplus");
  registry.RegisterPage<FacebookLoginPage>("facebooklogin");
  registry.RegisterPage<ICloudPage>("icloud");
  registry.RegisterPage<LeaderboardPage>("leaderboard");
  registry.RegisterPage<AdMoreGamePage>("admoregame");
  registry.RegisterPage<AdBannerPage>("adbanner");
  registry.RegisterPage<MoreGamePage>("moregame");
}

}  // namespace tarvik
