/*
 * Keeps the controls and pages of a UI without a screen and drives their scripts. Loading
 * registers pages and binds and starts their scripts; Open and Close maintain a stack whose last
 * entry is the top page, and frames, keys and touches are routed by that stack. Controls notify
 * each other through bindings stored under the sender's name. Handlers may call back into the
 * manager at nearly any point, so the loops work on collected lists or indexes and look again at
 * what a handler may have changed. Bindings are marked dead first and erased once no delivery is
 * running.
 */
#include "headless/ui/ui_manager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "headless/base/embedded_assets.h"
#include "headless/ui/layout_loader.h"

namespace tarvik::headless {

HeadlessUiManager::~HeadlessUiManager() = default;

// Counts and logs a broken rule without stopping anything; the caller still has to return its own
// failure.
void HeadlessUiManager::Violation(std::string_view what, std::string_view name) {
  ++m_violations;
  m_log.Write("strict: " + std::string(what) + " " + std::string(name));
}

// Setting a factory leaves loaded scripts alone. Setting null drops every script, and the bindings
// must go as well, since each holds a shared pointer that would keep its script alive and
// callable.
void HeadlessUiManager::SetScriptFactory(platform::UiScriptFactory* factory) {
  m_factory = factory;
  if (factory) return;
  for (auto& [name, list] : m_bindings) {
    for (Binding& b : list) b.alive = false;
  }
  m_dirtyBindings = true;
  // A delivery in progress walks these lists by index, so erasing has to wait until it ends.
  if (m_delivering == 0) Compact();
  for (auto& c : m_controls) c->m_script.reset();
}

// The id must be free: a second control with the same id would take over the lookup from the
// first. Each control has its own allocation, so references to it stay valid when m_controls
// grows.
HeadlessControl& HeadlessUiManager::NewControl(int id, std::string name) {
  m_controls.push_back(std::make_unique<HeadlessControl>(*this, id, std::move(name)));
  HeadlessControl& c = *m_controls.back();
  m_byId[id] = &c;
  return c;
}

// The smaller ratio makes the whole layout fit: a 1280x720 layout on a 2560x1080 screen gives
// min(2, 1.5) = 1.5. The casts keep the fraction that integer division would lose. A layout
// without a size gives 1.
double HeadlessUiManager::Scale() const {
  if (m_layoutWidth <= 0 || m_layoutHeight <= 0) return 1;
  return std::min(static_cast<double>(m_width) / m_layoutWidth, static_cast<double>(m_height) / m_layoutHeight);
}

// ---------------------------------------------------------------- loading

bool HeadlessUiManager::LoadLayout(std::string_view path) {
  std::string text;
  // With an asset root set, only that directory is read; a file missing there does not fall back
  // to the embedded copy. Neither kind of missing file counts as a violation, unlike a text that
  // is refused.
  if (!m_assetRoot.empty()) {
    std::ifstream in(m_assetRoot + "/" + std::string(path), std::ios::binary);
    if (!in) {
      m_lastError = std::string(path) + ": can not read the file under " + m_assetRoot;
      m_log.Write("layout: " + m_lastError);
      return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
  } else if (std::optional<std::string_view> embedded = FindEmbeddedAsset(path)) {
    text.assign(*embedded);
  } else {
    m_lastError = std::string(path) + ": no such layout collection";
    m_log.Write("layout: " + m_lastError);
    return false;
  }
  return LoadLayoutText(path, text);
}

bool HeadlessUiManager::LoadLayoutText(std::string_view path, std::string_view text) {
  LoadedCollection loaded;
  std::string error;
  if (!ReadCollection(*this, path, text, loaded, error)) {
    m_lastError = error;
    m_log.Write("layout: " + error);
    Violation("refused layout", path);
    return false;
  }
  // The first layout fixes the design size that Scale uses; later collections do not change it.
  if (m_layouts.empty()) m_layoutWidth = loaded.width, m_layoutHeight = loaded.height;
  // All pages are registered before the first script runs, so an Init can find its sibling pages
  // by name.
  for (HeadlessControl* page : loaded.pages) {
    m_pages[page->Name()] = page;
    m_pageList.push_back(page);
  }
  // Scripts bind their ControlEvents, then every Init, then every EventInit.
  for (HeadlessControl* page : loaded.pages) BindControlEvents(*page);
  // The bindings are already in place, so a notification sent from one Init can reach a script
  // whose own Init has not run yet.
  InitScripts(loaded.pages);
  m_layouts.emplace_back(path);
  m_history.push_back({"load", std::string(path)});
  return true;
}

// Adds bindings parent first, then children in order. Broadcast follows this order for listeners
// that are not ancestors of the sender.
void HeadlessUiManager::BindControlEvents(HeadlessControl& root) {
  if (root.m_script) {
    for (const platform::ControlEvent& e : root.m_script->ControlEvents()) {
      AddBinding(e.control, root, root.m_script, e.handler, false);
    }
  }
  for (HeadlessControl* child : root.Children()) BindControlEvents(*child);
}

// Lists a subtree parent first without recursion. Children are pushed in reverse so that the first
// is popped first: a root with children A and B, where A holds A1, gives root, A, A1, B.
void HeadlessUiManager::PreOrder(HeadlessControl& root, std::vector<HeadlessControl*>& out) {
  std::vector<HeadlessControl*> stack{&root};
  while (!stack.empty()) {
    HeadlessControl* c = stack.back();
    stack.pop_back();
    out.push_back(c);
    for (auto it = c->Children().rbegin(); it != c->Children().rend(); ++it) stack.push_back(*it);
  }
}

// The order is collected before any script runs, so controls added by an Init are not visited.
// m_script is tested again in the second loop because a script may have been dropped in the first.
void HeadlessUiManager::InitScripts(std::span<HeadlessControl* const> roots) {
  std::vector<HeadlessControl*> order;
  for (HeadlessControl* root : roots) PreOrder(*root, order);
  for (HeadlessControl* c : order) {
    if (c->m_script) c->m_script->Init(*c);
  }
  for (HeadlessControl* c : order) {
    if (c->m_script) c->m_script->EventInit(*c);
  }
}

// Replaces the script of a page; a null script just removes the old one. Only Init is called on
// the new script, not EventInit.
bool HeadlessUiManager::SetPageScript(std::string_view page, std::shared_ptr<platform::UiScript> script) {
  HeadlessControl* root = PageOrViolation(page);
  if (!root) return false;
  // Removes the bindings declared through ControlEvents, which would otherwise keep the old script
  // alive and go on calling it.
  if (root->m_script) RemoveBindings(*root, {}, false);
  root->m_script = std::move(script);
  if (root->m_script) {
    for (const platform::ControlEvent& e : root->m_script->ControlEvents()) {
      AddBinding(e.control, *root, root->m_script, e.handler, false);
    }
    root->m_script->Init(*root);
  }
  return true;
}

// Replaces the set of symbols that start with prefix and leaves the others alone. Names without
// the prefix are ignored, and an empty list just removes the old ones.
void HeadlessUiManager::SetNamedSymbols(std::string_view prefix, const std::vector<std::string>& names) {
  std::erase_if(m_symbols, [prefix](const std::string& s) { return s.starts_with(prefix); });
  for (const std::string& name : names) {
    if (name.starts_with(prefix)) m_symbols.insert(name);
  }
}

// Makes an empty page of the layout's size, closed and without a script. Does nothing if the name
// exists.
void HeadlessUiManager::AddPage(std::string name) {
  if (m_pages.count(name)) return;
  HeadlessControl& page = NewControl(NextId(), name);
  page.m_pageRoot = true;
  page.m_size = {static_cast<double>(m_layoutWidth), static_cast<double>(m_layoutHeight)};
  m_pages[name] = &page;
  m_pageList.push_back(&page);
}

// ---------------------------------------------------------------- pages

HeadlessControl* HeadlessUiManager::FindPage(std::string_view page) const {
  auto it = m_pages.find(page);
  return it == m_pages.end() ? nullptr : it->second;
}

HeadlessControl* HeadlessUiManager::PageOrViolation(std::string_view page) {
  if (HeadlessControl* found = FindPage(page)) return found;
  // In accept-all mode an unknown name creates the page, so callers get null only in strict use.
  if (m_acceptAll) {
    AddPage(std::string(page));
    return FindPage(page);
  }
  Violation("unknown page", page);
  return nullptr;
}

// In accept-all mode this is true for any name, but the page is not created until something asks
// for it.
bool HeadlessUiManager::HasPage(std::string_view page) const { return m_acceptAll || FindPage(page); }

platform::UiControl* HeadlessUiManager::GetPage(std::string_view page) { return PageOrViolation(page); }

HeadlessControl* HeadlessUiManager::FindControl(int id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : it->second;
}

// Unlike pages, controls are not made on demand: an unknown id is a violation in accept-all mode
// too.
platform::UiControl* HeadlessUiManager::GetControl(int id) {
  auto it = m_byId.find(id);
  if (it != m_byId.end()) return it->second;
  Violation("unknown control id", std::to_string(id));
  return nullptr;
}

bool HeadlessUiManager::IsOpen(std::string_view page) const {
  const HeadlessControl* root = FindPage(page);
  return root && root->m_open;
}

bool HeadlessUiManager::Open(std::string_view page, bool dialog) {
  HeadlessControl* root = PageOrViolation(page);
  if (!root) return false;
  // Opening again moves the page to the top and activates it again.
  std::erase_if(m_stack, [root](const Entry& e) { return e.page == root; });
  // With the old entry gone, a page is on the stack at most once, and the latest call decides
  // whether it counts as a dialog.
  m_stack.push_back({root, dialog});
  root->m_open = true;
  RefreshNames();
  m_history.push_back({dialog ? "dialog" : "window", root->Name()});
  // Comes last, so that handlers see the page open, on the stack and in the names, and may
  // themselves open or close pages.
  Activate(*root, true);
  return true;
}

void HeadlessUiManager::Close(std::string_view page) {
  HeadlessControl* root = PageOrViolation(page);
  if (!root) return;
  // Closing a closed page is logged but is no violation, and its scripts hear nothing.
  if (!root->m_open) {
    m_log.Write("ui: close of a page that is not open: " + std::string(page));
    return;
  }
  std::erase_if(m_stack, [root](const Entry& e) { return e.page == root; });
  root->m_open = false;
  RefreshNames();
  m_history.push_back({"close", root->Name()});
  // The page is already off the stack and marked closed when its scripts hear of it.
  Activate(*root, false);
}

void HeadlessUiManager::Activate(HeadlessControl& page, bool active) {
  // Controls first, so that the page's own refresh has the last word on what they show.
  std::vector<HeadlessControl*> order;
  PreOrder(page, order);
  // PreOrder puts the page itself first; it is taken out here and handled after its controls.
  order.erase(order.begin());
  for (HeadlessControl* c : order) {
    // An earlier handler may have dropped this control's script or moved the control out of the
    // page since the list was made.
    if (!c->m_script || c->Root() != &page) continue;
    if (active) {
      c->m_script->EventActive(*c);
    } else {
      c->m_script->EventDeactive(*c);
    }
  }
  if (page.m_script) {
    if (active) {
      page.m_script->EventActive(page);
    } else {
      page.m_script->EventDeactive(page);
    }
  }
}

// Rebuilds both names from the stack, bottom to top, so the last window wins. With window A,
// dialog B and window C, m_window is C and m_dialogs holds B.
void HeadlessUiManager::RefreshNames() {
  m_window.clear();
  m_dialogs.clear();
  for (const Entry& e : m_stack) {
    if (e.dialog) {
      m_dialogs.push_back(e.page->Name());
    } else {
      m_window = e.page->Name();
    }
  }
}

std::vector<std::string> HeadlessUiManager::Stack() const {
  std::vector<std::string> names;
  for (const Entry& e : m_stack) names.push_back(e.page->Name());
  return names;
}

void HeadlessUiManager::SetScreen(int width, int height) {
  if (width == m_width && height == m_height) return;
  m_width = width, m_height = height;
  std::vector<HeadlessControl*> open;
  CollectOpen(open);  // a copy: handlers may open and close pages
  for (HeadlessControl* c : open) {
    // Checked per control, because an earlier handler may have closed its page.
    if (c->m_script && InOpenPage(*c)) c->m_script->EventSizeChanged();
  }
}

// ---------------------------------------------------------------- frame and keys

void HeadlessUiManager::CollectOpen(std::vector<HeadlessControl*>& out) const {
  out.clear();
  for (const Entry& e : m_stack) {
    m_walk.clear();
    m_walk.push_back(e.page);
    while (!m_walk.empty()) {
      HeadlessControl* c = m_walk.back();
      m_walk.pop_back();
      out.push_back(c);
      for (auto it = c->Children().rbegin(); it != c->Children().rend(); ++it) m_walk.push_back(*it);
    }
  }
}

// False also for a control whose topmost ancestor is not a page, such as one taken out of its
// page.
bool HeadlessUiManager::InOpenPage(HeadlessControl& control) const {
  HeadlessControl* root = control.Root();
  return root->m_pageRoot && root->m_open;
}

void HeadlessUiManager::CollectScripted() {
  m_scripted.clear();
  for (HeadlessControl* c : m_frame) {
    if (c->m_script) m_scripted.push_back(c);
  }
}

// One frame has three steps: advance the animations, fire the ends, update the scripts. An Update
// therefore sees animations already moved by dt and the effects of the end callbacks.
void HeadlessUiManager::RunFrame(double dt) {
  CollectOpen(m_frame);
  m_ended.clear();
  for (HeadlessControl* c : m_frame) {
    // Ended clips are only noted here, so callbacks run after all animations have moved. A clip
    // started by a callback is first advanced in the next frame.
    if (c->Animating() && c->AdvanceAnimation(dt)) m_ended.push_back(c);
  }
  for (HeadlessControl* c : m_ended) c->FireAnimationEnd();
  // Pages opened or closed by the end callbacks count from here; without an end nothing changed.
  if (!m_ended.empty()) CollectOpen(m_frame);
  CollectScripted();
  for (HeadlessControl* c : m_scripted) {
    // An earlier Update may have closed this page or dropped the script. Pages opened during this
    // loop get their first Update in the next frame.
    if (c->m_script && InOpenPage(*c)) c->m_script->Update(dt);
  }
}

// Only the top page is asked; a key it does not use is not passed to the pages below.
int HeadlessUiManager::KeyUp(int key) {
  if (m_stack.empty()) return 0;
  HeadlessControl* top = m_stack.back().page;
  return top->m_script ? top->m_script->EventKeyUp(key) : 0;
}

// ---------------------------------------------------------------- touches

HeadlessUiManager::Touch* HeadlessUiManager::FindTouch(int id) {
  for (Touch& t : m_touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

int HeadlessUiManager::Dispatch(HeadlessControl& control, int code, int touch, double x, double y) {
  return control.InjectTouch(platform::EVENT_CLASS_INPUT, code, touch, x, y);
}

// Deepest first, the last child (drawn on top) before its elder siblings, then the control itself.
int HeadlessUiManager::RouteBegin(HeadlessControl& control, int touch, double x, double y) {
  // Hiding a control takes its whole subtree out of routing. Turning its input off does not: that
  // is tested after the children have had their chance.
  if (!control.m_visible) return 0;
  const std::vector<HeadlessControl*>& children = control.Children();
  for (std::size_t i = children.size(); i-- > 0;) {
    HeadlessControl* child = children[i];
    // Pages nested as children are skipped, since open pages are reached through the stack.
    if (child->m_pageRoot) continue;
    if (RouteBegin(*child, touch, x, y)) return 1;
  }
  // A page root stops here because TouchBegin offers it the touch itself, and without a hit test.
  if (control.m_pageRoot || !control.m_input || !control.m_script || !control.HitTest(x, y)) return 0;
  if (Dispatch(control, platform::EVENT_TOUCHBEGIN, touch, x, y) != 1) return 0;
  // Looked up again because the handler may have ended the touch or added others, which moves the
  // entries of m_touches.
  if (Touch* t = FindTouch(touch); t && !t->owner) t->owner = &control;
  return 1;
}

int HeadlessUiManager::TouchBegin(int touch, double x, double y) {
  if (FindTouch(touch)) {
    // The platform never repeats a begin; a stale touch is ended silently.
    std::erase_if(m_touches, [touch](const Touch& t) { return t.id == touch; });
  }
  // Recorded before routing, so that a handler can capture the touch during its begin. If nobody
  // takes it, the entry stays without an owner until TouchEnd.
  m_touches.push_back({touch, nullptr, nullptr});
  // Top first. A handler that took the touch ends the walk; one that did not may still have
  // opened or closed pages, so the index is checked against the stack as it is now.
  for (std::size_t i = m_stack.size(); i-- > 0;) {
    if (i >= m_stack.size()) continue;
    HeadlessControl& page = *m_stack[i].page;
    if (!page.m_visible) continue;
    // A page's own input decides only its own touches: a tutorial greys a page (input off for
    // the page and all its children) and then turns one control back on for the player to press.
    if (RouteBegin(page, touch, x, y)) return 1;
    // No hit test here: a page with a script is offered any touch its controls left, wherever it
    // lies.
    if (page.m_input && page.m_script && Dispatch(page, platform::EVENT_TOUCHBEGIN, touch, x, y) == 1) {
      if (Touch* t = FindTouch(touch); t && !t->owner) t->owner = &page;
      return 1;
    }
    // Pages under a modal one get nothing. With Map below a modal Shop, a touch that Shop does not
    // take never reaches Map. A hidden modal page was skipped above and blocks nothing.
    if (page.m_modal) break;
  }
  return 0;
}

int HeadlessUiManager::TouchMove(int touch, double x, double y) {
  Touch* t = FindTouch(touch);
  if (!t) return 0;
  // A capture outranks the control that took the begin, and no hit test is made, so a drag
  // continues outside the control.
  HeadlessControl* target = t->capture ? t->capture : t->owner;
  return target ? Dispatch(*target, platform::EVENT_TOUCHMOVE, touch, x, y) : 0;
}

int HeadlessUiManager::TouchEnd(int touch, double x, double y) {
  Touch* t = FindTouch(touch);
  if (!t) return 0;
  HeadlessControl* target = t->capture ? t->capture : t->owner;
  const int used = target ? Dispatch(*target, platform::EVENT_TOUCHEND, touch, x, y) : 0;
  // Removed after the dispatch, so the end handler can still query or release its capture, and by
  // id, because the handler may have moved the entries and made t stale.
  std::erase_if(m_touches, [touch](const Touch& e) { return e.id == touch; });
  return used;
}

// Presses and releases at the control's screen position through normal routing, so a control lying
// on top may take the tap. The end is sent even if the begin was not taken, which clears the
// touch. True needs both to be used.
int HeadlessUiManager::Tap(platform::UiControl& control, int touch) {
  const platform::Vec2 p = control.ScreenPos();
  const int began = TouchBegin(touch, p.x, p.y);
  const int ended = TouchEnd(touch, p.x, p.y);
  return began && ended;
}

const HeadlessControl* HeadlessUiManager::TouchHolder(int touch) const {
  for (const Touch& t : m_touches) {
    if (t.id == touch) return t.capture ? t.capture : t.owner;
  }
  return nullptr;
}

// Also works for a touch that has not begun, by adding an entry for it.
void HeadlessUiManager::Capture(HeadlessControl& control, int touch) {
  Touch* t = FindTouch(touch);
  if (!t) {
    m_touches.push_back({touch, nullptr, nullptr});
    t = &m_touches.back();
  }
  HeadlessControl* previous = t->capture;
  t->capture = &control;
  // The new holder is set before the old one is told, and t is not used afterwards, since the
  // callback may change m_touches. Capturing again with the same control tells nobody.
  if (previous && previous != &control && previous->m_script) previous->m_script->EventReleaseCapture();
}

// Ignored unless this control holds the capture. Later moves go back to the owner, if there is
// one, and EventReleaseCapture is not called.
void HeadlessUiManager::Release(HeadlessControl& control, int touch) {
  Touch* t = FindTouch(touch);
  if (t && t->capture == &control) t->capture = nullptr;
}

bool HeadlessUiManager::HasCapture(const HeadlessControl& control, int touch) const {
  for (const Touch& t : m_touches) {
    if (t.id == touch) return t.capture == &control;
  }
  return false;
}

// ---------------------------------------------------------------- notifications

void HeadlessUiManager::AddBinding(std::string_view sender, HeadlessControl& listener,
                                   std::shared_ptr<platform::UiScript> script, platform::NotifyHandler handler,
                                   bool runtime) {
  auto it = m_bindings.find(sender);
  if (it == m_bindings.end()) it = m_bindings.emplace(std::string(sender), std::vector<Binding>{}).first;
  if (runtime) {
    // One registration per listener and sender name: registering again replaces it.
    for (Binding& b : it->second) {
      // Marked dead instead of erased, because a delivery may be walking this list by index.
      if (b.alive && b.runtime && b.listener == &listener) b.alive = false, m_dirtyBindings = true;
    }
  }
  it->second.push_back({&listener, std::move(script), handler, runtime, true});
}

// With runtime set, only the listener's registration for this sender name goes. Otherwise sender
// is ignored and all its declared bindings go.
void HeadlessUiManager::RemoveBindings(HeadlessControl& listener, std::string_view sender, bool runtime) {
  for (auto& [name, list] : m_bindings) {
    if (runtime && name != sender) continue;
    for (Binding& b : list) {
      if (b.alive && b.runtime == runtime && b.listener == &listener) b.alive = false, m_dirtyBindings = true;
    }
  }
  if (m_delivering == 0) Compact();
}

// Call only while nothing is being delivered, since erasing shifts the indexes Broadcast and
// SendTo use. Emptied lists stay in the map.
void HeadlessUiManager::Compact() {
  if (!m_dirtyBindings) return;
  m_dirtyBindings = false;
  for (auto& [name, list] : m_bindings) std::erase_if(list, [](const Binding& b) { return !b.alive; });
}

// The sender's own ancestors hear it first, nearest first (its group box, then its page), then
// every other binding of the name in the order they were made. Bindings made while delivering
// hear the next message; bindings removed while delivering hear nothing more.
void HeadlessUiManager::Broadcast(HeadlessControl& sender, std::string_view message, int p0, int p1) {
  auto it = m_bindings.find(sender.Name());
  if (it == m_bindings.end()) return;
  std::vector<Binding>& list = it->second;
  // Fixed before the first handler runs, which leaves out bindings added during delivery. The
  // loops use indexes because such an addition can reallocate the list.
  const std::size_t count = list.size();
  ++m_delivering;
  bool done = false;
  // For Ok inside Box on page Shop, with bindings made by Hud, Shop and Box in that order, the
  // calls go to Box, Shop, Hud. A handler returning 1 ends the delivery.
  for (HeadlessControl* a = sender.ParentControl(); a && !done; a = a->ParentControl()) {
    for (std::size_t i = 0; i < count && !done; ++i) {
      if (!list[i].alive || list[i].listener != a) continue;
      // This copy keeps the script alive during the call even if the handler causes the list to
      // reallocate.
      std::shared_ptr<platform::UiScript> script = list[i].script;
      done = list[i].handler(*script, message, p0, p1) == 1;
    }
  }
  for (std::size_t i = 0; i < count && !done; ++i) {
    // Ancestors had their turn in the first loop; without this test they would hear the message
    // twice.
    if (!list[i].alive || list[i].listener->IsAncestorOf(sender)) continue;
    std::shared_ptr<platform::UiScript> script = list[i].script;
    done = list[i].handler(*script, message, p0, p1) == 1;
  }
  // Deliveries can nest, so only the outermost one clears out the dead bindings.
  if (--m_delivering == 0) Compact();
}

// Reaches the target only through bindings it holds for the sender's name; without one the message
// is dropped. Other listeners, ancestors included, hear nothing.
void HeadlessUiManager::SendTo(HeadlessControl& sender, HeadlessControl& target, std::string_view message, int p0,
                               int p1) {
  auto it = m_bindings.find(sender.Name());
  if (it == m_bindings.end()) return;
  std::vector<Binding>& list = it->second;
  const std::size_t count = list.size();
  ++m_delivering;
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].alive || list[i].listener != &target) continue;
    std::shared_ptr<platform::UiScript> script = list[i].script;
    if (list[i].handler(*script, message, p0, p1) == 1) break;
  }
  if (--m_delivering == 0) Compact();
}

}  // namespace tarvik::headless
