#pragma once
// The rules that the described layouts of chapter 4 (races 4-1 and 4-10 to 4-15) follow, one by one
// and together. The other chapter-4 layouts are ours to design and are not held to them.

#include <vector>

#include "layout_check/layout_facts.h"

namespace tarvik::layout_check {

// Races 4-1 and 4-10 to 4-15, by layout name.
bool IsDescribedChapter4(const std::string& layoutName);

// The per-layout rules of the seven described layouts; nothing for any other layout.
std::vector<Finding> CheckChapter4Layout(const CheckLayout& layout);
// The figures over the seven described layouts, `plain` in race order (4-1, 4-10, ..., 4-15).
std::vector<Finding> CheckChapter4Aggregates(const std::vector<const CheckLayout*>& plain);

}  // namespace tarvik::layout_check
