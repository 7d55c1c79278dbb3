#pragma once
// The screens of the game, registered group by group.

namespace tarvik {

class ScriptRegistry;

// Registers the page and control scripts of every screen group; the UI kit's own control kinds
// are registered before (by the registry itself).
void RegisterScreenGroups(ScriptRegistry& registry);

}  // namespace tarvik
