#include "screens/garage/register.h"

#include "race/nodes/node_registry.h"
#include "screens/garage/buycar_confirm_page.h"
#include "screens/garage/car_show_flow.h"
#include "screens/garage/garage_page.h"
#include "screens/garage/make_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterGaragePages(ScriptRegistry& registry) {
  registry.RegisterPage<GaragePage>("garage");
  registry.RegisterPage<BuyCarConfirmPage>("buycar_confirm");
  registry.RegisterPage<MakePage>("make");
}

void RegisterGarageNodes(GraphNodeRegistry& registry) { registry.Register<CarShowFlow>("car_show_flow"); }

}  // namespace tarvik
