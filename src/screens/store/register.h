#pragma once
// The store group: the store dialog, the VIP and fuel dialogs, the pack offers and the item bag.

namespace tarvik {

class ScriptRegistry;

void RegisterStorePages(ScriptRegistry& registry);

}  // namespace tarvik
