#pragma once

namespace tarvik {

class ScriptRegistry;

// The front door's pages: the logo pages, the start screen, the lobby with the top bar, the car
// team page and the message boxes.
void RegisterFrontDoorPages(ScriptRegistry& registry);

}  // namespace tarvik
