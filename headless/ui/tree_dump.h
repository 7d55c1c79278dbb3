#pragma once
// A readable dump of a control subtree, one control a line, for tests and the `tarvik ui` command.

#include <string>

namespace tarvik::headless {

class HeadlessControl;

// "name [script] #id" and what differs from a fresh control (hidden, no input, tint, symbol,
// text, animation), children indented by two spaces.
std::string DumpTree(const HeadlessControl& root);

}  // namespace tarvik::headless
