// The garage: the garage page "car_shop", the purchase confirmation, the assembly dialog and the
// car show's graph node.

#include "race/nodes/node_registry.h"
#include "screens/garage/buycar_confirm_page.h"
#include "screens/garage/car_show_flow.h"
#include "screens/garage/garage_page.h"
#include "screens/garage/make_page.h"
#include "screens/garage/register.h"
#include "screens/groups.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterGarageScreens(ScriptRegistry& registry) {
  registry.RegisterPage<GaragePage>("garage");
  registry.RegisterPage<BuyCarConfirmPage>("buycar_confirm");
  registry.RegisterPage<MakePage>("make");
}

void RegisterGarageNodes(GraphNodeRegistry& registry) { registry.Register<CarShowFlow>("car_show_flow"); }

}  // namespace tarvik
