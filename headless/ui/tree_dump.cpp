/*
 * Writes a control and its descendants as indented text, parents before children and children in
 * their list order. Dump appends to one shared string as it recurses, and DumpTree starts it at
 * depth 0.
 */
#include "headless/ui/tree_dump.h"

#include <cstdio>

#include "headless/ui/control.h"

namespace tarvik::headless {

namespace {

// A hidden control Ok with script Button and id 7, one level down, gives two spaces and then "Ok
// [Button] #7 hidden".
void Dump(const HeadlessControl& c, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  if (c.IsPageRoot()) out += "page ";
  out += c.Name();
  if (!c.m_scriptKind.empty()) out += " [" + c.m_scriptKind + "]";
  out += " #" + std::to_string(c.Id());
  if (!c.m_visible) out += " hidden";
  if (!c.m_input) out += " no-input";
  if (c.m_tint != platform::Tint{}) {
    // %g needs at most 13 characters, so four values with label and commas fit.
    char buf[64];
    std::snprintf(buf, sizeof buf, " tint=%g,%g,%g,%g", c.m_tint.r, c.m_tint.g, c.m_tint.b, c.m_tint.a);
    out += buf;
  }
  if (!c.m_symbol.empty()) out += " symbol=" + c.m_symbol;
  if (!c.m_material.empty()) out += " material=" + c.m_material;
  if (!c.m_text.empty()) out += c.m_textIsKey ? " text=" + c.m_text : " literal=\"" + c.m_text + "\"";
  if (!c.CurrentAnimation().empty()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "@%.2f", c.AnimationTime());
    out += " playing=" + c.CurrentAnimation() + buf + (c.IsAnimationOver() ? " over" : "");
  }
  out += '\n';
  for (const HeadlessControl* child : c.Children()) Dump(*child, depth + 1, out);
}

}  // namespace

std::string DumpTree(const HeadlessControl& root) {
  std::string out;
  Dump(root, 0, out);
  return out;
}

}  // namespace tarvik::headless
