/*
 * Ranks a list by repeated selection, so time grows with the square of its length, and fills two
 * parallel vectors.
 */
#include "common/list_utils.h"

namespace tarvik {

DescendingOrder CreateDescendingOrderTable(const std::vector<double>& list) {
  DescendingOrder out;
  out.values.reserve(list.size());
  out.positions.reserve(list.size());
  std::vector<bool> taken(list.size(), false);
  // For {5, 9, 9} the rounds pick indices 2, 1, 0: values 9, 9, 5 and positions 3, 2, 1.
  for (std::size_t round = 0; round < list.size(); ++round) {
    std::size_t best = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (taken[i]) continue;
      // ">=" lets the later of equal values win.
      if (best == list.size() || list[i] >= list[best]) best = i;
    }
    taken[best] = true;
    out.values.push_back(list[best]);
    out.positions.push_back(static_cast<int>(best) + 1);
  }
  return out;
}

}  // namespace tarvik
