#pragma once
// The control scripts, registered under the kind names the layouts use.

namespace tarvik {

class ScriptRegistry;

void RegisterControls(ScriptRegistry& registry);

}  // namespace tarvik
