/*
 * Keeps a tree of UI controls working: tree edits and searches, copying, screen geometry, clip
 * playback, and the routing of touches and messages. AddChild and Detach keep parent and child
 * pointers in step; geometry walks up the parents, while searches walk down the children. Playback
 * is split in two: AdvanceAnimation moves the clock and returns true at an end, and
 * FireAnimationEnd runs the callbacks, so whoever steps the clips has to join the two. Captures,
 * broadcasts, bindings and reports of misuse go through the shared manager.
 */
#include "headless/ui/control.h"

#include <algorithm>
#include <cmath>

#include "headless/ui/ui_manager.h"

namespace tarvik::headless {

platform::UiControl* HeadlessControl::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return m_children[static_cast<std::size_t>(index)];
}

// Searches depth first and never tests the control itself. A child's whole subtree comes before
// its next sibling, so with children A and X, where A also contains an X, the X inside A is
// returned.
platform::UiControl* HeadlessControl::Find(std::string_view name) const {
  for (HeadlessControl* child : m_children) {
    if (child->m_name == name) return child;
    if (platform::UiControl* found = child->Find(name)) return found;
  }
  return nullptr;
}

HeadlessControl* HeadlessControl::Root() {
  HeadlessControl* c = this;
  while (c->m_parent) c = c->m_parent;
  return c;
}

platform::UiControl* HeadlessControl::Page() const {
  HeadlessControl* root = const_cast<HeadlessControl*>(this)->Root();
  return root->m_pageRoot ? root : nullptr;
}

// The walk starts at the parent of other, so a control is not its own ancestor. AddChild relies on
// a separate test for that case.
bool HeadlessControl::IsAncestorOf(const HeadlessControl& other) const {
  for (const HeadlessControl* c = other.m_parent; c; c = c->m_parent) {
    if (c == this) return true;
  }
  return false;
}

platform::UiControl* HeadlessControl::Clone() {
  if (m_pageRoot) {
    m_ui.Violation("pages can not be cloned:", m_name);
    return nullptr;
  }
  // The whole subtree is copied and its events bound before its scripts are initialised. CopyTree
  // sets no parent on the top of the copy, so the caller has to add it to a tree.
  HeadlessControl* copy = CopyTree();
  m_ui.BindControlEvents(*copy);
  HeadlessControl* const roots[] = {copy};
  m_ui.InitScripts(roots);
  return copy;
}

// Each copied control gets a new id and keeps its name. Playback state and end callbacks are left
// behind: m_clip points into the source's own clip list, so a copied pointer would refer to the
// wrong control's clips.
HeadlessControl* HeadlessControl::CopyTree() {
  HeadlessControl& copy = m_ui.NewControl(m_ui.NextId(), m_name);
  copy.m_kind = m_kind;
  copy.m_scriptKind = m_scriptKind;
  copy.m_clips = m_clips;
  copy.m_visible = m_visible;
  copy.m_input = m_input;
  copy.m_tint = m_tint;
  copy.m_symbol = m_symbol;
  copy.m_material = m_material;
  copy.m_image = m_image;
  copy.m_text = m_text;
  copy.m_textIsKey = m_textIsKey;
  copy.m_outline = m_outline;
  copy.m_topColor = m_topColor;
  copy.m_bottomColor = m_bottomColor;
  copy.m_fontSize = m_fontSize;
  copy.m_font = m_font;
  copy.m_pos = m_pos;
  copy.m_size = m_size;
  copy.m_scale = m_scale;
  copy.m_scrollLimit = m_scrollLimit;
  copy.m_scroll = m_scroll;
  // The copy gets its own script object made from the kind, not a share of this one. Only the
  // properties are carried over, and only when both scripts expose them.
  if (m_script && !m_scriptKind.empty() && m_ui.Factory()) {
    copy.m_script = m_ui.Factory()->Create(m_scriptKind);
    platform::ScriptProperties* from = m_script->GetProperties();
    platform::ScriptProperties* to = copy.m_script ? copy.m_script->GetProperties() : nullptr;
    if (from && to) *to = *from;
  }
  for (HeadlessControl* child : m_children) {
    HeadlessControl* c = child->CopyTree();
    c->m_parent = &copy;
    copy.m_children.push_back(c);
  }
  return &copy;
}

void HeadlessControl::AddChild(platform::UiControl& child) {
  auto& c = static_cast<HeadlessControl&>(child);
  // Adding a control to itself or to one of its descendants would close a loop in the parent
  // chain, and the walk in Root would then never end.
  if (&c == this || c.IsAncestorOf(*this) || c.m_pageRoot) {
    m_ui.Violation("control can not be added", c.m_name);
    return;
  }
  // Leaves the old parent first, so a control is in one child list at a time. Adding a present
  // child again moves it to the end: A, B, C becomes B, C, A.
  c.Detach();
  c.m_parent = this;
  m_children.push_back(&c);
}

void HeadlessControl::RemoveChild(platform::UiControl& child) {
  auto& c = static_cast<HeadlessControl&>(child);
  if (c.m_parent != this) return;
  c.Detach();
}

void HeadlessControl::ClearChildren() {
  for (HeadlessControl* child : m_children) child->m_parent = nullptr;
  m_children.clear();
}

void HeadlessControl::Detach() {
  if (!m_parent) return;
  std::erase(m_parent->m_children, this);
  m_parent = nullptr;
}

void HeadlessControl::EnableInput(bool enable, bool children) {
  m_input = enable;
  if (children) {
    for (HeadlessControl* child : m_children) child->EnableInput(enable, true);
  }
}

void HeadlessControl::SetTint(const platform::Tint& tint, bool children) {
  m_tint = tint;
  if (children) {
    for (HeadlessControl* child : m_children) child->SetTint(tint, true);
  }
}

namespace {
// Multiplies the global scale by the scale of c and of each ancestor. With a global scale of 2, c
// at 0.5 and its parent at 3, the result is 3.
double ChainScale(const HeadlessControl* c, double global) {
  double s = global;
  for (; c; c = c->ParentControl()) s *= c->m_scale;
  return s;
}
}  // namespace

platform::Vec2 HeadlessControl::ScreenPos() const {
  if (!m_parent) {
    // A page (or a detached control) sits at the centre of the screen.
    return {m_ui.ScreenWidth() / 2.0, m_ui.ScreenHeight() / 2.0};
  }
  // The offset is scaled by the ancestors but not by this control's own scale, and the parent's
  // scroll is added unscaled. On an 800 by 600 screen with global scale 2, a child at (10, -20) of
  // a page with scale 1 and scroll (0, 5) lands at (420, 265).
  const platform::Vec2 base = m_parent->ScreenPos();
  const double s = ChainScale(m_parent, m_ui.Scale());
  return {base.x + m_pos.x * s + m_parent->m_scroll.x, base.y + m_pos.y * s + m_parent->m_scroll.y};
}

platform::Vec2 HeadlessControl::ScreenSize() const {
  const double s = ChainScale(this, m_ui.Scale());
  return {m_size.x * s, m_size.y * s};
}

bool HeadlessControl::HitTest(double x, double y) const {
  const platform::Vec2 c = ScreenPos();
  const platform::Vec2 size = ScreenSize();
  // Positions are centres, so half the size reaches each way and the edges count as hits: a width
  // of 40 centred on 100 covers 80 to 120. Visibility and the input flag are not consulted.
  return std::abs(x - c.x) <= size.x / 2 && std::abs(y - c.y) <= size.y / 2;
}

const AnimationClip* HeadlessControl::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : m_clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool HeadlessControl::PlayAnimation(std::string_view name, bool loop, bool restart) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    m_ui.Violation("unknown animation", std::string(m_name) + "." + std::string(name));
    return false;
  }
  m_loop = loop;
  // Asking again for the running clip changes only its loop flag, and a paused clip stays paused.
  // A clip that is over starts again even without restart.
  if (clip == m_clip && !restart && !m_over) return true;
  m_clip = clip;
  m_animTime = 0;
  m_paused = false;
  m_over = false;
  StartChildPlays(-1, 0);
  return true;
}

const std::string& HeadlessControl::CurrentAnimation() const {
  static const std::string kNone;
  return m_clip ? m_clip->name : kNone;
}

void HeadlessControl::SetAnimationTime(double relative) {
  if (!m_clip) return;
  // The time is a fraction of the clip, so 0.25 of a 4 second clip is 1 second. Non-finite input
  // becomes 0, since clamp would let NaN through. Child plays that are jumped over are not
  // started.
  relative = std::clamp(std::isfinite(relative) ? relative : 0.0, 0.0, 1.0);
  m_animTime = relative * m_clip->duration;
  m_over = false;  // an end is reached by playing, not by setting the time
}

double HeadlessControl::AnimationTime() const {
  if (!m_clip || m_clip->duration <= 0) return m_over ? 1 : 0;
  return m_animTime / m_clip->duration;
}

void HeadlessControl::StartChildPlays(double from, double to) {
  for (const AnimationClip::ChildPlay& play : m_clip->children) {
    // The range excludes from and includes to, so adjoining steps start a play once: one at 0.5
    // starts in the step from 0.4 to 0.5, not in the next. Callers pass -1 as from to include
    // plays at 0.
    if (play.at > from && play.at <= to) {
      if (platform::UiControl* target = Find(play.target)) {
        target->PlayAnimation(play.animation, play.loop, true);
      } else {
        m_ui.Violation("unknown control", play.target);
      }
    }
  }
}

bool HeadlessControl::AdvanceAnimation(double dt) {
  if (!m_clip || m_paused || m_over) return false;
  const AnimationClip* clip = m_clip;
  const double before = m_animTime;
  m_animTime += dt;
  if (m_animTime < clip->duration) {
    StartChildPlays(before, m_animTime);
    return false;
  }
  StartChildPlays(before, clip->duration);
  if (m_clip != clip) return false;  // a child play replaced our clip
  if (m_loop) {
    // The overshoot carries into the next round: a 2 second clip at 1.9 stepped by 0.3 continues
    // at 0.2, and the plays from 0 to 0.2 start again.
    m_animTime = clip->duration > 0 ? std::fmod(m_animTime, clip->duration) : 0;
    StartChildPlays(-1, m_animTime);
    return false;
  }
  m_animTime = clip->duration;
  m_over = true;
  if (clip->end == AnimationClip::End::Hide) m_visible = false;
  if (clip->end == AnimationClip::End::Rewind) m_animTime = 0;
  return true;
}

void HeadlessControl::FireAnimationEnd() {
  if (!m_clip) return;
  const std::string_view name = m_clip->name;  // clips never change after loading
  std::size_t i = 0;
  while (i < m_endCallbacks.size()) {
    const void* owner = m_endCallbacks[i].first;
    // A copy, since the callback usually removes itself first.
    platform::AnimationEndCallback callback = m_endCallbacks[i].second;
    callback(*this, name);
    // The callback may have changed the list, so the position is looked up again by owner. If A
    // removes itself from A, B, C, then B is now at index 0 and i stays there; otherwise i moves
    // past the entry just run.
    auto it = std::find_if(m_endCallbacks.begin(), m_endCallbacks.end(),
                           [owner](const auto& e) { return e.first == owner; });
    if (it != m_endCallbacks.end()) i = static_cast<std::size_t>(it - m_endCallbacks.begin()) + 1;
  }
}

void HeadlessControl::SetAnimationEndCallback(const void* owner, platform::AnimationEndCallback callback) {
  // An owner has one callback at most. Replacing it keeps its place in the calling order.
  for (auto& entry : m_endCallbacks) {
    if (entry.first == owner) {
      entry.second = std::move(callback);
      return;
    }
  }
  m_endCallbacks.emplace_back(owner, std::move(callback));
}

void HeadlessControl::RemoveAnimationEndCallback(const void* owner) {
  std::erase_if(m_endCallbacks, [owner](const auto& e) { return e.first == owner; });
}

void HeadlessControl::CaptureTouch(int touch) { m_ui.Capture(*this, touch); }
void HeadlessControl::ReleaseTouch(int touch) { m_ui.Release(*this, touch); }
bool HeadlessControl::HasCapture(int touch) const { return m_ui.HasCapture(*this, touch); }

int HeadlessControl::InjectTouch(int event_class, int code, int touch, double x, double y) {
  if (event_class != platform::EVENT_CLASS_INPUT || !m_script) return 0;
  switch (code) {
    case platform::EVENT_TOUCHBEGIN: return m_script->EventTouchBegin(touch, x, y);
    case platform::EVENT_TOUCHMOVE: return m_script->EventTouchMove(touch, x, y);
    case platform::EVENT_TOUCHEND: return m_script->EventTouchEnd(touch, x, y);
    default: return 0;
  }
}

void HeadlessControl::Notify(std::string_view message, int p0, int p1) { m_ui.Broadcast(*this, message, p0, p1); }

void HeadlessControl::NotifyTo(platform::UiControl& target, std::string_view message, int p0, int p1) {
  m_ui.SendTo(*this, static_cast<HeadlessControl&>(target), message, p0, p1);
}

// For a foreign script the pointer has an empty owner, so its use count is 0 and it never deletes
// the object.
void HeadlessControl::Listen(std::string_view sender, platform::UiScript& script, platform::NotifyHandler handler) {
  // Our own script is kept alive by the binding; another object must outlive its registration.
  std::shared_ptr<platform::UiScript> held =
      m_script.get() == &script ? m_script : std::shared_ptr<platform::UiScript>(std::shared_ptr<void>(), &script);
  m_ui.AddBinding(sender, *this, std::move(held), handler, true);
}

void HeadlessControl::StopListening(std::string_view sender) { m_ui.RemoveBindings(*this, sender, true); }

}  // namespace tarvik::headless
