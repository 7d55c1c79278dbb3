#pragma once
// The writer of the layout format, for the tools that write layout files (layout_synth,
// career_layouts) and the tests that read cells back; the game only parses.

#include <string>

#include "traffic/layouts/layout_format.h"

namespace tarvik {

// The layout as a file of the same format; ParseLayout of the result gives the layout back.
std::string FormatLayout(const Layout& layout);
// One cell in the file's notation: "0", the code text, "=<number>" or "-".
std::string FormatCell(const LayoutCell& cell);

}  // namespace tarvik
