#pragma once
// Asset files embedded into the program at build time, by path under assets/
// ("graph/game_start.xml"), so that the program and the tests need no files beside them.

#include <optional>
#include <span>
#include <string_view>

namespace tarvik::headless {

struct EmbeddedFile {
  std::string_view path;
  std::string_view text;
};

// The shipped graph files, sorted by path.
std::span<const EmbeddedFile> GraphFiles();
std::optional<std::string_view> FindGraphFile(std::string_view path);

}  // namespace tarvik::headless
