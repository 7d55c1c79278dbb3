#pragma once
// Third tier: the rules that every career layout and every endless layout follows, and the figures
// of each chapter and of the whole sets, as checks with the design's numbers.

#include <vector>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

// The conventions of every career layout, plain or twin (its chapter from its name).
std::vector<Finding> CheckCareerConventions(const CheckLayout& layout);
// The extra rules of chapter 3 races 1 to 12, of chapter 2 and of chapter 4 that hold per layout.
std::vector<Finding> CheckChapterConventions(const CheckLayout& layout);
// The conventions of every endless layout.
std::vector<Finding> CheckEndlessConventions(const CheckLayout& layout);

// A chapter's figures over its plain layouts (all of them present).
std::vector<Finding> CheckChapterFigures(int chapter, const ChapterFacts& facts,
                                         const std::vector<const CheckLayout*>& plain);
// The figures that chapter 2 and chapter-3 races 1 to 12 state over their layouts; `plain` in race
// order.
std::vector<Finding> CheckChapterAggregates(int chapter, const std::vector<const CheckLayout*>& plain);
// The figures of the 54 plain career layouts and 7 twins together.
std::vector<Finding> CheckCareerSetFigures(const std::vector<const CheckLayout*>& plain,
                                           const std::vector<const CheckLayout*>& twins);
// The figures of the forty endless layouts together (in stage and variant order).
std::vector<Finding> CheckEndlessSeriesFigures(const std::vector<const CheckLayout*>& series);

// The extra rules of each layout of endless stages 8 to 12 (nothing for other layouts), appended to `out`.
void AddLateEndlessConventions(const CheckLayout& layout, std::vector<Finding>& out);
// The figures of the ten layouts of endless stages 8 to 12 together; `others` are the other authored
// layouts of the game, against which their runs of rows are compared.
std::vector<Finding> CheckLateEndlessFigures(const std::vector<const CheckLayout*>& ten,
                                             const std::vector<const CheckLayout*>& others);
// The progression of the forty endless layouts over their stages (in stage and variant order).
void AddEndlessSeriesProgression(const std::vector<const CheckLayout*>& series, std::vector<Finding>& out);

}  // namespace tarvik::layout_check
