#pragma once
// The rules and figures of chapter-3 races 13 to 25: per layout (called from the chapter
// conventions) and over the thirteen layouts together.

#include <string>
#include <vector>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

// The race number of a chapter-3 layout name (13 for "data_level3index13"); 0 for any other name.
int LateChapter3Race(const std::string& layoutName);

// The rules that each of races 3-13 to 3-25 follows; nothing for any other layout.
std::vector<Finding> CheckLateChapter3Conventions(const CheckLayout& layout);

// The figures stated over the thirteen layouts of races 3-13 to 3-25, given in race order.
std::vector<Finding> CheckLateChapter3Figures(const std::vector<const CheckLayout*>& thirteen);

}  // namespace tarvik::layout_check
