#pragma once
// Reads one layout collection (our .zui XML, described in docs/ui_layout.md) into controls.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::headless {

class HeadlessControl;
class HeadlessUiManager;

struct LoadedCollection {
  int width = 1280;
  int height = 720;
  std::vector<HeadlessControl*> pages;
};

// Checks the whole file first and builds only when it is sound, so that a refused file leaves
// the UI as it was. On refusal `error` is "path:line: reason".
bool ReadCollection(HeadlessUiManager& ui, std::string_view path, std::string_view text, LoadedCollection& out,
                    std::string& error);

}  // namespace tarvik::headless
