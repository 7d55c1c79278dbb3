#pragma once
// The game's layout registry rebuilt without one layout file (and the twins that copy it), for
// tests of a race whose layout is not written: every career race has its layout.

#include <string>
#include <string_view>
#include <vector>

#include "data/level_data.h"
#include "game/game.h"
#include "traffic/layouts/layout_files.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/traffic_collections.h"

namespace tarvik::testing {

inline std::vector<EmbeddedLayoutFile> LayoutFilesWithout(std::string_view name) {
  std::vector<EmbeddedLayoutFile> files;
  for (const EmbeddedLayoutFile& f : EmbeddedLayoutFiles()) {
    const bool twin = f.text.find("same_as " + std::string(name)) != std::string_view::npos;
    if (f.name != name && !twin) files.push_back(f);
  }
  return files;
}

inline void RemoveLayout(Game& game, std::string_view name) {
  game.level_data.m_traffic_data.Build(LoadLayoutLibrary(LayoutFilesWithout(name)), LayoutCollections());
}

}  // namespace tarvik::testing
