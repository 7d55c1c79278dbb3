// The workshop: the part upgrade dialog and its item picker, the evolution dialog, and the paint
// pane that the garage adopts with its confirmation.

#include "screens/groups.h"
#include "screens/workshop/evolve_page.h"
#include "screens/workshop/item_select_page.h"
#include "screens/workshop/paint_confirm.h"
#include "screens/workshop/paint_pane.h"
#include "screens/workshop/upgrade_page.h"
#include "ui/script_registry.h"

namespace tarvik {

void RegisterWorkshopScreens(ScriptRegistry& registry) {
  registry.RegisterPage<UpgradePage>("upgrade");
  registry.RegisterPage<ItemSelectPage>("itemselect");
  registry.RegisterPage<EvolvePage>("evolve");
  registry.RegisterControl<PaintPane>("paintpage");
  registry.RegisterControl<PaintConfirm>("paintconfirm");
}

}  // namespace tarvik
