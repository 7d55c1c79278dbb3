#pragma once
// Small list operations. Positions are 1-based.

#include <optional>
#include <vector>

namespace tarvik {

// Position of the first element equal to the value, or nothing.
template <class T, class V>
std::optional<int> IsTableContain(const std::vector<T>& list, const V& value) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

struct DescendingOrder {
  std::vector<double> values;
  std::vector<int> positions;  // for each value, its position in the given list
};

// The values in descending order; among equal values the later position comes first.
DescendingOrder CreateDescendingOrderTable(const std::vector<double>& list);

}  // namespace tarvik
