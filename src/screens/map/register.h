#pragma once
// The map group: chapter map, level list, chapter unlock and the level start dialogs.

namespace tarvik {

class ScriptRegistry;

void RegisterMapPages(ScriptRegistry& registry);

}  // namespace tarvik
