/*
 * Walks the rows of a layout from a given row number on, reads each cell into its code and adds it
 * to one running tally by family. Coin lines and ramps with several pick-ups add the amount
 * written in the code, other matches add one.
 */
#include "layout_check/layout_counts.h"

namespace tarvik {

namespace {

// The whole number of a part, 0 when it is none (the start-up check refuses such cells).
int Whole(std::string_view part) {
  const auto v = ParseLayoutNumber(part);
  // The upper bound keeps the value within int before the cast.
  return v && *v >= 0 && *v < 1e6 ? static_cast<int>(*v) : 0;
}

void CountCell(const CellCode& c, LayoutCounts& n) {
  if (IsCarCell(c)) ++n.cars;
  if (IsNailCell(c)) ++n.nails;
  if (IsEventCell(c)) ++n.events;
  switch (c.rule) {
    case CellRule::RoadObject:
      // Tested first, so a platform counts as a ramp and not as an item.
      if (c.object == "item_platform") {
        ++n.ramps;
      } else if (c.Part(1) == "item") {
        ++n.items;
      }
      break;
    case CellRule::CoinLine: n.coins += Whole(c.Part(2)); break;
    case CellRule::RampItemAt:
      ++n.ramps;
      (c.object == "coin" ? n.coins : n.items) += 1;
      break;
    case CellRule::RampChest:
      ++n.ramps;
      ++n.items;
      break;
    case CellRule::RampItems:
      ++n.ramps;
      (c.object == "coin" ? n.coins : n.items) += Whole(c.Part(3));
      break;
    case CellRule::Chest: ++n.items; break;
    default: break;
  }
}

}  // namespace

LayoutCounts CountLayout(const Layout& layout, int from_row) {
  LayoutCounts n;
  for (const LayoutRow& row : layout.rows) {
    if (row.number < from_row) continue;
    for (const LayoutCell& cell : row.cells) CountCell(ReadCell(cell), n);
  }
  return n;
}

}  // namespace tarvik
