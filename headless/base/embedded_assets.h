#pragma once
// The files under assets/ (layout collections and the like), built into the program.

#include <optional>
#include <span>
#include <string_view>

namespace tarvik::headless {

struct EmbeddedAsset {
  std::string_view path;  // relative to assets/, as "ui/tarvik.zui"
  std::string_view data;
};

std::span<const EmbeddedAsset> EmbeddedAssets();
std::optional<std::string_view> FindEmbeddedAsset(std::string_view path);

}  // namespace tarvik::headless
