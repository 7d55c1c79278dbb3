#pragma once
// The layout files of content/traffic_data/, embedded into the program when it is built.

#include <span>
#include <string_view>

namespace tarvik {

struct EmbeddedLayoutFile {
  std::string_view name;  // the layout's name: the file's name without ".txt"
  std::string_view path;  // "content/traffic_data/<name>.txt", for error messages
  std::string_view text;
};

// Every embedded file, ordered by name. Defined in the source the build generates.
std::span<const EmbeddedLayoutFile> EmbeddedLayoutFiles();

}  // namespace tarvik
