#pragma once
// Position by name, for the lists of the records that grow by lookup: found by hash, without
// building a string for the name looked for.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvik {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using NameIndex = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

}  // namespace tarvik
