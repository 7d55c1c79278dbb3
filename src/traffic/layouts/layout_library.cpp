/*
 * Turns embedded layout texts into a name lookup of shared, immutable layouts. Loading runs in
 * passes: parse each text, give every twin a copy of the rows at the end of its chain, then move
 * the remaining layouts into the result. Faults are collected and never stop the load, so the
 * result may be partial.
 */
#include "traffic/layouts/layout_library.h"

namespace tarvik {

const Layout* LayoutLibrary::Find(std::string_view name) const {
  auto it = layouts.find(name);
  return it == layouts.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Layout> LayoutLibrary::Get(std::string_view name) const {
  auto it = layouts.find(name);
  return it == layouts.end() ? nullptr : it->second;
}

LayoutLibrary LoadLayoutLibrary(std::span<const EmbeddedLayoutFile> files) {
  LayoutLibrary lib;
  std::map<std::string, Layout, std::less<>> parsed;
  std::map<std::string, std::string, std::less<>> paths;
  for (const EmbeddedLayoutFile& f : files) {
    if (paths.contains(f.name)) {
      lib.errors.push_back({std::string(f.path), 0, 0, "a second file of the layout \"" + std::string(f.name) + "\""});
      continue;
    }
    // Recorded before parsing, so a second file of this name counts as a repeat even when the
    // first one failed to parse.
    paths.emplace(std::string(f.name), std::string(f.path));
    LayoutParseResult r = ParseLayout(f.name, f.text, f.path);
    if (!r.ok()) {
      lib.errors.insert(lib.errors.end(), r.errors.begin(), r.errors.end());
      continue;
    }
    parsed.emplace(std::string(f.name), std::move(r.layout));
  }

  // Twins must come first: the loop after this one moves the plain layouts out of `parsed`, rows
  // included.
  for (auto& [name, layout] : parsed) {
    if (layout.same_as.empty()) continue;
    // Follow the chain of twins to a layout with rows of its own.
    const Layout* source = &layout;
    std::size_t steps = 0;
    // The step limit ends a loop of names. With two layouts naming each other, the walk stops
    // after three steps with `source` still a twin.
    while (source && !source->same_as.empty() && steps <= parsed.size()) {
      auto it = parsed.find(source->same_as);
      source = it == parsed.end() ? nullptr : &it->second;
      ++steps;
    }
    if (!source || !source->same_as.empty()) {
      const std::string why = source ? "its \"same_as\" chain comes back to itself"
                                     : "\"same_as " + layout.same_as + "\" names a layout that no file defines";
      lib.errors.push_back({paths[name], 0, 0, why});
      continue;
    }
    Layout twin = layout;
    twin.rows = source->rows;
    lib.layouts.emplace(name, std::make_shared<const Layout>(std::move(twin)));
  }
  for (auto& [name, layout] : parsed) {
    if (layout.same_as.empty()) lib.layouts.emplace(name, std::make_shared<const Layout>(std::move(layout)));
  }
  return lib;
}

}  // namespace tarvik
