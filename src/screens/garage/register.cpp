// The garage: the garage page "car_shop" (as far as it is built).

#include "screens/garage/garage_page.h"
#include "screens/groups.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterGarageScreens(ScriptRegistry& registry) { registry.RegisterPage<GaragePage>("garage"); }

}  // namespace tarvik
