/*
 * Turns a control's name into one touch, or into the reason why none was sent. Tap asks Find for a
 * target; Find gathers the same-named controls of the open pages, keeps the shown ones, picks the
 * nth, then tests input, script and CoveredBy, so the reason given belongs to the first test that
 * fails. Only then does Tap send a touch down and up, and it compares the control that held the
 * touch with the target. Find leaves the UI as it was; the touch id advances only when a touch is
 * sent.
 */
#include "headless/play/finger.h"

#include <functional>
#include <vector>

#include "headless/ui/ui_manager.h"

namespace tarvik::headless {

namespace {

// The control and every control above it up to its page are shown.
bool Shown(const HeadlessControl& c) {
  for (const HeadlessControl* at = &c; at; at = at->ParentControl()) {
    if (!at->m_visible) return false;
  }
  return true;
}

// Appends matches in tree order, a parent before its children, which is the order `nth` counts in.
// Nested page roots are skipped with their subtrees: Find searches each open page by its own call,
// so entering them here could list a control twice.
void Collect(const HeadlessControl& root, std::string_view name, std::vector<const HeadlessControl*>& out) {
  for (const HeadlessControl* child : root.Children()) {
    if (child->IsPageRoot()) continue;
    if (child->Name() == name) out.push_back(child);
    Collect(*child, name, out);
  }
}

// A shown control with input and a script under the point, anywhere in the subtree.
const HeadlessControl* Taker(const HeadlessControl& root, double x, double y) {
  if (!root.m_visible) return nullptr;
  // Children go before their parent and later siblings before earlier ones, so the last and
  // deepest match wins. A hidden control rules out its whole subtree; one without input still has
  // its children tried.
  for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it) {
    if ((*it)->IsPageRoot()) continue;
    if (const HeadlessControl* found = Taker(**it, x, y)) return found;
  }
  if (!root.IsPageRoot() && root.m_input && root.m_script && root.HitTest(x, y)) return &root;
  return nullptr;
}

std::string Quote(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string Finger::CoveredBy(const HeadlessControl& page, double x, double y) const {
  const std::vector<std::string> stack = m_ui.Stack();  // bottom first
  // Stays false until the page itself is met, so only pages later in the stack can cover it. With
  // the stack A, B, C and a control on B, A is passed over and C is tested.
  bool above = false;
  for (const std::string& name : stack) {
    const HeadlessControl* other = m_ui.FindPage(name);
    if (other == &page) {
      above = true;
      continue;
    }
    if (!above || !other || !other->m_visible || !other->m_input) continue;
    // A modal page takes every touch that reaches it; another page only those its controls take.
    if (other->m_modal) return "covered by the page " + Quote(name);
    if (const HeadlessControl* taker = Taker(*other, x, y)) {
      return "covered by " + Quote(taker->Name()) + " of the page " + Quote(name);
    }
  }
  return {};
}

const HeadlessControl* Finger::Find(std::string_view name, int nth, std::string& why) const {
  const std::vector<std::string> stack = m_ui.Stack();
  std::vector<const HeadlessControl*> found;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (const HeadlessControl* page = m_ui.FindPage(*it)) Collect(*page, name, found);
  }
  if (found.empty()) {
    // Closed pages are searched only to give a more exact reason; their controls are never
    // returned.
    for (const HeadlessControl* page : m_ui.Pages()) {
      std::vector<const HeadlessControl*> closed;
      Collect(*page, name, closed);
      if (!closed.empty()) {
        why = Quote(name) + " is on the page " + Quote(page->Name()) + ", which is not open";
        return nullptr;
      }
    }
    why = "no control " + Quote(name) + " on any page";
    return nullptr;
  }
  std::vector<const HeadlessControl*> shown;
  // Hidden controls drop out before counting: with three rows of one name and the first hidden,
  // `nth` 1 is the second row.
  for (const HeadlessControl* c : found) {
    if (Shown(*c)) shown.push_back(c);
  }
  if (shown.empty()) {
    why = Quote(name) + " is hidden (on the page " + Quote(found.front()->Page()->Name()) + ")";
    return nullptr;
  }
  if (nth < 1 || nth > static_cast<int>(shown.size())) {
    why = "there " +
          std::string(shown.size() == 1 ? "is 1 shown " : "are " + std::to_string(shown.size()) + " shown ") +
          Quote(name) + ", not a number " + std::to_string(nth);
    return nullptr;
  }
  // The range check above makes this index valid, as `nth` counts from 1.
  const HeadlessControl* target = shown[static_cast<std::size_t>(nth - 1)];
  const auto* page = static_cast<const HeadlessControl*>(target->Page());
  if (!target->m_input) {
    why = page->m_input ? Quote(name) + " is disabled"
                        : Quote(name) + " is disabled: its page " + Quote(page->Name()) + " takes no input";
    return nullptr;
  }
  if (!target->m_script) {
    why = Quote(name) + " takes no touch: it has no control script";
    return nullptr;
  }
  const platform::Vec2 at = target->ScreenPos();
  if (std::string covered = CoveredBy(*page, at.x, at.y); !covered.empty()) {
    why = Quote(name) + " is " + covered;
    return nullptr;
  }
  return target;
}

TapOutcome Finger::Tap(std::string_view name, int nth) {
  TapOutcome out;
  const HeadlessControl* target = Find(name, nth, out.error);
  if (!target) return out;
  const platform::Vec2 at = target->ScreenPos();
  const int touch = m_nextTouch++;
  const int began = m_ui.TouchBegin(touch, at.x, at.y);
  const HeadlessControl* holder = m_ui.TouchHolder(touch);
  // The touch ends before any outcome is judged, so the early returns below leave no finger down.
  m_ui.TouchEnd(touch, at.x, at.y);
  if (!began) {
    out.error = Quote(name) + " did not take the touch at its centre";
    return out;
  }
  // A list row may hand its touch to its list; anything else means the finger pressed another
  // control drawn over this one (a layout fault) or the page behind it.
  const bool ours = holder == target || (holder && target->IsAncestorOf(*holder)) ||
                    (holder && !holder->IsPageRoot() && holder->IsAncestorOf(*target));
  if (holder && !ours) {
    out.error = "the touch at the centre of " + Quote(name) + " went to " + Quote(holder->Name());
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace tarvik::headless
