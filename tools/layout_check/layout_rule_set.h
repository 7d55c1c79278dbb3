#pragma once
// The findings of a set of rules over one layout (or one set of layouts), for the rule files.

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "layout_check/layout_facts.h"

namespace tarvik::layout_check {

// A rule that must hold; `actual` says what was found when it does not. A macro, so that the texts
// are only built for a rule that fails (the synthesizer runs these checks for every move).
#define HOLD(rules, ok, fact, actual)      \
  do {                                     \
    if (!(ok)) (rules).Fail(fact, actual); \
  } while (false)

struct RuleSet {
  std::string layout;
  std::vector<Finding> out;

  void Fail(const std::string& fact, const std::string& actual) { out.push_back({layout, fact, "holds", actual, 1}); }
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      out.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
  void Range(const std::string& fact, double lo, double hi, double actual) {
    if (actual < lo - 1e-9 || actual > hi + 1e-9) {
      out.push_back({layout, fact, Num(lo) + " to " + Num(hi), Num(actual), 1});
    }
  }
  static std::string Num(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }
};

}  // namespace tarvik::layout_check
