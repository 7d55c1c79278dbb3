#pragma once
// The rules and figures of chapter-3 races 1 to 12 beyond those that layout_rules.cpp holds itself:
// the per-race figures (race kind, car groups, coins and ramps, nail patches by rows), the rules of
// their "clear", police, boss and turn rows, and the figures over the twelve layouts together.

#include <vector>

#include "layout_check/layout_facts.h"

namespace tarvik::layout_check {

// Appends what `layout` (one of races 3-1 to 3-12, by its name) breaks; nothing for other names.
void AppendChapter3FirstRules(const CheckLayout& layout, std::vector<Finding>& out);
// Appends what the twelve layouts of races 3-1 to 3-12 (the first twelve of `plain`, in race order)
// break of the figures stated over all of them; nothing until all twelve are given.
void AppendChapter3FirstAggregates(const std::vector<const CheckLayout*>& plain, std::vector<Finding>& out);

}  // namespace tarvik::layout_check
