/*
 * Looks an asset up by its exact path in a linear scan; no match gives nothing.
 */
#include "headless/base/embedded_assets.h"

namespace tarvik::headless {

std::optional<std::string_view> FindEmbeddedAsset(std::string_view path) {
  for (const EmbeddedAsset& asset : EmbeddedAssets()) {
    if (asset.path == path) return asset.data;
  }
  return std::nullopt;
}

}  // namespace tarvik::headless
