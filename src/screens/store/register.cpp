// The store: the store dialog, the VIP and fuel dialogs, the pack offers, the pack list and the
// item bag.

#include "screens/groups.h"
#include "screens/store/fuel_page.h"
#include "screens/store/giftpack_page.h"
#include "screens/store/item_page.h"
#include "screens/store/pack_offers.h"
#include "screens/store/shop_page.h"
#include "screens/store/vip_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterStoreScreens(ScriptRegistry& registry) {
  registry.RegisterPage<ShopPage>("shop");
  registry.RegisterPage<VipPage>("vippage");
  registry.RegisterPage<FuelPage>("vitalitypage");
  registry.RegisterPage<CarBagPage>("carbag");
  registry.RegisterPage<ItemBagFourPage>("itembagfour");
  registry.RegisterPage<ItemBagFivePage>("itembagfive");
  registry.RegisterPage<IapOnePage>("iapone");
  registry.RegisterPage<IapDoubleCryPage>("iap_doublecry");
  registry.RegisterPage<GiftPackPage>("giftpack");
  registry.RegisterPage<ItemPage>("itempage");
}

}  // namespace tarvik
