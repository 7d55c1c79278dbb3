// The store: the pack list "giftpack" (as far as it is built); the store dialog "iap_shop" has
// its face only.

#include "screens/groups.h"
#include "screens/store/giftpack_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterStoreScreens(ScriptRegistry& registry) { registry.RegisterPage<GiftPackPage>("giftpack"); }

}  // namespace tarvik
