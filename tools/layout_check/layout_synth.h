#pragma once
// The layout synthesizer: writes a layout that meets a layout's stated facts. It places the pinned
// cells, distributes the counted items within their sections and then improves the layout by a
// seeded local search whose cost is the checker's own checks. Deterministic for a seed.

#include <cstdint>
#include <vector>

#include "layout_check/layout_facts.h"

namespace tarvik::layout_check {

struct SynthOptions {
  std::uint32_t seed = 1;
  int maxSteps = 400000;  // local-search moves at most
  // A layout to search on from (its rows where the facts pin nothing), in place of a fresh draft;
  // for going on with a layout set by hand. Must outlive the call.
  const CheckLayout* start = nullptr;
};

struct SynthResult {
  CheckLayout layout;
  std::vector<Finding> failing;  // the exact checks that still fail (empty when every one holds)
  int steps = 0;
};

// The exact checks of a layout: its summary, its sections and the conventions of its set.
std::vector<Finding> ExactChecks(const FactBook& book, const CheckLayout& layout, const LayoutLookup& other = {});
int Cost(const std::vector<Finding>& findings);

// Synthesizes the described layout `name`; a layout without a summary comes back empty with one
// failing finding. `other` gives the layouts that "as_layout" facts copy rows from.
SynthResult Synthesize(const FactBook& book, const std::string& name, const SynthOptions& options,
                       const LayoutLookup& other = {});

}  // namespace tarvik::layout_check
