#pragma once
// What a layout places, counted by the families designers read it by.

#include "traffic/layouts/layout_format.h"

namespace tarvik {

struct LayoutCounts {
  int cars = 0;    // car cells: "grp_<group>" and "ai_<car>"
  int nails = 0;   // nail cells: "11", "_1", "1_"
  int coins = 0;   // coins: those of coin lines and those carried by ramps
  int items = 0;   // pick-ups other than coins: nitro, magnets, chests, also those on ramps
  int ramps = 0;   // ramps: "item_platform" and the ramp codes that place one
  int events = 0;  // police, aircraft, warning, clear, scene and curve cells
};

// Counts the rows from `from_row` on (row 1 never reaches the road; pass 2 to count what does).
LayoutCounts CountLayout(const Layout& layout, int from_row = 1);

}  // namespace tarvik
