#pragma once
// Start-up validation of the traffic layouts: every cell is a code of the cell-code table with
// the parts its rule reads (or a form that places nothing), scenes and road objects exist, every
// layout that a level row or the endless scheduler names is registered and has rows.
//
// A named layout that a collection lists but no file defines yet is "not authored yet": reported,
// never a fault, so that start-up and the tests go on while the layouts are written.

#include <span>
#include <string>
#include <vector>

#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/layout_registry.h"

namespace tarvik {

// A data event and who names it.
struct LayoutReference {
  std::string by;     // "level 1_4", "endless scheduler"
  std::string event;  // "data_level1index4_10", "data_coin30" ...
};

struct LayoutIssue {
  std::string layout;
  int row = 0;   // 0: the layout as a whole
  int cell = 0;  // 1 to 3; 0: the row as a whole
  std::string reason;

  // "<layout> row <row> cell <cell>: <reason>", the row and cell only when set.
  std::string Text() const;
};

// A layout that is named and listed but not authored yet.
struct MissingLayout {
  std::string key;
  std::string by;  // the first one that names it
};

struct LayoutCheck {
  std::vector<LayoutParseError> parse_errors;
  std::vector<LayoutIssue> errors;
  std::vector<MissingLayout> not_authored;

  bool ok() const { return parse_errors.empty() && errors.empty(); }
};

// The faults of one layout's rows and cells.
std::vector<LayoutIssue> CheckLayoutCells(const Layout& layout);

// Checks the library's files, the registered layouts and every reference.
LayoutCheck CheckLayouts(const LayoutLibrary& library, const LayoutRegistry& registry,
                         std::span<const LayoutReference> references);

}  // namespace tarvik
