#pragma once
// The rules of endless stages 1 to 7: what their layouts follow one by one, and the figures of
// stages 3 to 7 together.

#include <vector>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

// Stage of an endless layout name ("data_ed_5_2" gives 5); 0 for any other name.
int EndlessStageOf(const std::string& layoutName);

// Pairs of successive car rows that both hold a single car (rows without cars between them
// skipped, nail rows too), and how many of them change cell.
CellChanges SingleCarRowPairs(const CheckLayout& layout);

// Where the chests of a layout stand: beside a single car (the row's other cells one car and one
// empty cell), alone in their row, or sharing it with something else.
struct ChestPlaces {
  int besideCar = 0;
  int alone = 0;
  int other = 0;
};
ChestPlaces ChestPlacesOf(const CheckLayout& layout);

// Rows with two coin lines, of them rows whose two lines hold the same coins, and rows with three.
struct CoinRows {
  int two = 0;
  int twoEqual = 0;
  int three = 0;
};
CoinRows CoinRowsOf(const CheckLayout& layout);

// Rows with an "item_magnet" cell, and of them those with a coin line on the same row or one of
// the two rows after it.
struct MagnetRows {
  int rows = 0;
  int beforeCoins = 0;
};
MagnetRows MagnetRowsOf(const CheckLayout& layout);

// The per-layout rules of stages 1 to 7 (nothing for other layouts); called with the conventions
// of every endless layout.
std::vector<Finding> CheckEndlessEarlyStages(const CheckLayout& layout);

// How the two variants of each of stages 1 to 7 differ; the fourteen layouts in stage and variant
// order.
std::vector<Finding> CheckEndlessEarlyVariants(const std::vector<const CheckLayout*>& fourteen);

// The figures of the ten layouts of stages 3 to 7 together, in stage and variant order.
std::vector<Finding> CheckEndlessStages3To7Figures(const std::vector<const CheckLayout*>& ten);

// No run of more than eight rows of the ten layouts of stages 3 to 7 stands a second time in
// them or in any of `others` (every other layout held); the runs of eight that do are the two
// stated ones.
std::vector<Finding> CheckEndlessStages3To7Runs(const std::vector<const CheckLayout*>& ten,
                                                const std::vector<const CheckLayout*>& others);

}  // namespace tarvik::layout_check
