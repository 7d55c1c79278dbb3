/*
 * Turns the XML text of a layout collection into controls owned by the UI manager. ReadCollection
 * hands the text to a Reader, which parses it once and walks the tree twice with the same code:
 * the first walk fills throwaway controls, the second creates real ones. Collection handles the
 * root and its pages, Control calls itself for nested controls, and Property and Animation fill
 * the control being read. A problem ends the walk through Fail, which stores the message with its
 * line and returns false up the chain. The finished pages are handed back unregistered; making
 * them findable by name and starting their scripts is left to the caller.
 */
#include "headless/ui/layout_loader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>

#include "headless/ui/control.h"
#include "headless/ui/ui_manager.h"

namespace tarvik::headless {

namespace {

constexpr int kMaxAuthoredId = 99999;  // generated ids start above

// The whole text must be one number: from_chars skips no leading space and takes no plus sign, and
// the ptr check refuses leftovers such as "12px". It does accept "inf" and "nan", which is why the
// result must also be finite. Empty text gives nullopt.
std::optional<double> ParseNumber(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// Takes exactly eight hex digits with no prefix: "ff8000ff" gives 0xff8000ff, while "0x123456" has
// the right length but stops at the x and is refused.
std::optional<std::uint32_t> ParseColor(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + 8, v, 16);
  if (ec != std::errc() || ptr != text.data() + 8) return std::nullopt;
  return v;
}

// Holds the state of one load. The path and text are views, so the caller's strings must outlive
// Run. The checks return false on failure and leave the message in m_error.
class Reader {
 public:
  Reader(HeadlessUiManager& ui, std::string_view path, std::string_view text) : m_ui(ui), m_path(path), m_text(text) {}

  bool Run(LoadedCollection& out, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(m_text.data(), m_text.size());
    if (!parsed) {
      // A parse error has no node to point at, so the line comes from the parser's byte offset
      // instead of from Fail.
      error = Where(static_cast<std::ptrdiff_t>(parsed.offset)) + "malformed XML: " + parsed.description();
      return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "collection") return Fail(root, "the root element must be <collection>", error);
    // First pass checks everything; the second builds.
    for (bool build : {false, true}) {
      m_build = build;
      // The second walk meets the same ids and page names again, so without clearing these each
      // would be reported as a repeat. m_lineStarts may stay, since the text does not change.
      m_ids.clear();
      m_pageNames.clear();
      m_pageScripts.clear();
      if (!Collection(root, out)) {
        error = m_error;
        return false;
      }
    }
    return true;
  }

 private:
  int LineAt(std::ptrdiff_t offset) {
    if (m_lineStarts.empty()) {
      m_lineStarts.push_back(0);
      for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == '\n') m_lineStarts.push_back(i + 1);
      }
    }
    const std::size_t at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), at) - m_lineStarts.begin());
  }
  std::string Where(std::ptrdiff_t offset) { return std::string(m_path) + ":" + std::to_string(LineAt(offset)) + ": "; }
  int Line(pugi::xml_node node) { return LineAt(node.offset_debug()); }
  // Always returns false, so a check can record its message and leave in one statement.
  bool Fail(pugi::xml_node node, const std::string& reason) {
    m_error = std::string(m_path) + ":" + std::to_string(Line(node)) + ": " + reason;
    return false;
  }
  // For Run, which checks the root before Collection is entered and so has to copy the message to
  // the caller itself.
  bool Fail(pugi::xml_node node, const std::string& reason, std::string& error) {
    Fail(node, reason);
    error = m_error;
    return false;
  }

  // Refuses attributes outside the list, so a misspelt name is an error instead of a silently kept
  // default. A new attribute must be added to the caller's list as well as read.
  bool OnlyAttributes(pugi::xml_node node, std::initializer_list<std::string_view> allowed) {
    for (pugi::xml_attribute a : node.attributes()) {
      if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end()) {
        return Fail(node, "unknown attribute \"" + std::string(a.name()) + "\" on <" + node.name() + ">");
      }
    }
    return true;
  }
  // A missing attribute is a success that leaves out untouched, so whatever the caller put there
  // beforehand acts as the default. A present but unreadable one fails, and out keeps its value
  // then too.
  template <class T, class Parse>
  bool Attr(pugi::xml_node node, const char* attr, T& out, Parse parse, const char* expected) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    std::optional<T> v = parse(a.value());
    if (!v) return Fail(node, std::string("attribute \"") + attr + "\" is " + expected + ": \"" + a.value() + "\"");
    out = *v;
    return true;
  }
  bool Number(pugi::xml_node node, const char* attr, double& out) { return Attr(node, attr, out, ParseNumber, "not a number"); }
  bool Flag(pugi::xml_node node, const char* attr, bool& out) {
    return Attr(node, attr, out, ParseFlag, "not true or false");
  }
  bool Color(pugi::xml_node node, const char* attr, std::uint32_t& out) {
    return Attr(node, attr, out, ParseColor, "not eight hex digits");
  }

  // Runs once per walk. It writes to out during the check as well, so the contents of out mean
  // nothing after a refusal.
  bool Collection(pugi::xml_node root, LoadedCollection& out) {
    if (!OnlyAttributes(root, {"name", "width", "height"})) return false;
    double w = 1280, h = 720;
    if (!Number(root, "width", w) || !Number(root, "height", h)) return false;
    if (w < 1 || h < 1) return Fail(root, "the collection's width and height must be at least 1");
    m_width = w, m_height = h;
    // The fraction is cut off here but kept in m_width: a width of 1280.5 reports 1280, while
    // pages without their own w get 1280.5.
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pages.clear();
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      if (std::string_view(node.name()) != "page") return Fail(node, "expected <page>, found <" + std::string(node.name()) + ">");
      HeadlessControl* page = nullptr;
      if (!Control(node, true, page)) return false;
      // In the checking walk page stays null, so the list is filled only while building.
      if (m_build) out.pages.push_back(page);
    }
    // Needs the complete m_pageScripts, hence after the loop. It already runs in the checking
    // walk, so a collection that lacks a required page is refused before a control is created.
    // Without a factory there are no requirements to check.
    if (platform::UiScriptFactory* factory = m_ui.Factory()) {
      for (const platform::RequiredPage& need : factory->RequiredPages(m_path)) {
        auto it = m_pageScripts.find(std::string(need.page));
        if (it == m_pageScripts.end()) return Fail(root, "lacks the page \"" + std::string(need.page) + "\"");
        if (it->second.first != need.script) {
          // Reported at the page's own element, which is why m_pageScripts keeps the node next to
          // the script name.
          return Fail(it->second.second, "page \"" + std::string(need.page) + "\" must carry the script \"" +
                                             std::string(need.script) + "\", not \"" + it->second.first + "\"");
        }
      }
    }
    return true;
  }

  // Reads one element and then, recursively, its children. Names, ids and scripts are settled
  // before the control exists, because it is created with its id and name and the properties need
  // its script. made receives the control when building and null when checking.
  bool Control(pugi::xml_node node, bool page, HeadlessControl*& made) {
    if (!OnlyAttributes(node, {"id", "name", "kind", "script", "visible", "input", "modal", "tint", "symbol", "image",
                               "material", "text", "literal", "topcolor", "bottomcolor", "outline", "font", "fontsize",
                               "x", "y", "w", "h", "scale", "scrollx", "scrolly"})) {
      return false;
    }
    const std::string name = node.attribute("name").value();
    if (name.empty()) return Fail(node, std::string("<") + node.name() + "> without a name");
    if (!page && node.attribute("modal")) return Fail(node, "only pages are modal or not");

    int id = 0;
    if (pugi::xml_attribute a = node.attribute("id")) {
      std::optional<double> v = ParseNumber(a.value());
      // Ids go through the number parser, so "1e2" is accepted as 100, while "1.5" fails the floor
      // test and "0" the lower bound. The range is tested before the cast to int.
      if (!v || *v != std::floor(*v) || *v < 1 || *v > kMaxAuthoredId) {
        return Fail(node, "id must be a whole number from 1 to " + std::to_string(kMaxAuthoredId) + ": \"" + a.value() + "\"");
      }
      id = static_cast<int>(*v);
      // The insert catches repeats within this text, FindControl those already in the UI. Controls
      // without an id skip this and get one from NextId when built.
      if (!m_ids.insert(id).second || (!m_build && m_ui.FindControl(id))) {
        return Fail(node, "repeats the id " + std::to_string(id));
      }
    }

    const std::string kind = node.attribute("kind").value();
    if (!kind.empty() && kind != "pane" && kind != "image" && kind != "label") {
      return Fail(node, "unknown control kind \"" + kind + "\" (pane, image, label)");
    }
    const std::string script = node.attribute("script").value();
    std::shared_ptr<platform::UiScript> instance;
    if (!script.empty()) {
      platform::UiScriptFactory* factory = m_ui.Factory();
      // Without a factory no script name is known, so any script attribute is refused.
      std::optional<platform::ScriptRole> role = factory ? factory->Role(script) : std::nullopt;
      if (!role) return Fail(node, "unknown script kind \"" + script + "\"");
      // A role other than Page and Control would pass both tests and fit either place.
      if (*role == platform::ScriptRole::Page && !page) return Fail(node, "\"" + script + "\" is a page script");
      if (*role == platform::ScriptRole::Control && page) return Fail(node, "\"" + script + "\" is a control script");
      // The checking walk makes an instance too, since Property has to try its keys and values on
      // one.
      instance = factory->Create(script);
      if (!instance) return Fail(node, "the script kind \"" + script + "\" made nothing");
    }
    if (page) {
      // Pages built here are not registered until ReadCollection has returned, so FindPage sees
      // only earlier pages in both walks and does not trip over the ones being built.
      if (!m_pageNames.insert(name).second || m_ui.FindPage(name)) return Fail(node, "repeats the page \"" + name + "\"");
      if (!script.empty()) {
        // A page script serves one page across this collection and those loaded before. Pages
        // without a script are stored with an empty name, which cannot match here.
        for (const auto& [other, entry] : m_pageScripts) {
          if (entry.first == script) return Fail(node, "the page script \"" + script + "\" already serves \"" + other + "\"");
        }
        for (HeadlessControl* loaded : m_ui.Pages()) {
          if (loaded->m_scriptKind == script) {
            return Fail(node, "the page script \"" + script + "\" already serves \"" + loaded->Name() + "\"");
          }
        }
      }
      m_pageScripts[name] = {script, node};
    }

    // While checking, c refers to this local, so the code below is the same for both walks and
    // what it writes vanishes on return. NewControl is reached only when building.
    HeadlessControl probe(m_ui, 0, name);
    HeadlessControl& c = m_build ? m_ui.NewControl(id ? id : m_ui.NextId(), name) : probe;
    c.m_pageRoot = page;
    c.m_kind = kind.empty() ? "pane" : kind;
    c.m_scriptKind = script;
    c.m_script = instance;
    // Must precede the reading of w and h, so that a page fills the collection unless it states
    // its own size.
    if (page) c.m_size = {m_width, m_height};
    if (!Flag(node, "visible", c.m_visible) || !Flag(node, "input", c.m_input) || !Flag(node, "modal", c.m_modal)) return false;
    if (pugi::xml_attribute a = node.attribute("tint")) {
      double v[4] = {1, 1, 1, 1};
      std::string_view rest = a.value();
      int n = 0;
      // Splits at single spaces: "1 0.5 0.5 1" is accepted, two spaces in a row give an empty part
      // and are refused, and one space after the last number does no harm. A fifth number is
      // caught by n == 4 before it could be written past the end of v.
      while (!rest.empty() && n < 5) {
        const std::size_t space = rest.find(' ');
        const std::string_view part = rest.substr(0, space);
        std::optional<double> x = part.empty() ? std::nullopt : ParseNumber(part);
        if (!x || n == 4) return Fail(node, "tint must be four numbers: \"" + std::string(a.value()) + "\"");
        v[n++] = *x;
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
      }
      if (n != 4) return Fail(node, "tint must be four numbers: \"" + std::string(a.value()) + "\"");
      c.m_tint = {v[0], v[1], v[2], v[3]};
    }
    c.m_symbol = node.attribute("symbol").value();
    c.m_image = node.attribute("image").value();
    c.m_material = node.attribute("material").value();
    if (node.attribute("text") && node.attribute("literal")) return Fail(node, "give either text or literal, not both");
    if (pugi::xml_attribute a = node.attribute("literal")) {
      c.m_text = a.value();
      c.m_textIsKey = false;
    } else {
      c.m_text = node.attribute("text").value();
    }
    c.m_font = node.attribute("font").value();
    if (!Color(node, "topcolor", c.m_topColor) || !Color(node, "bottomcolor", c.m_bottomColor)) return false;
    if (!Number(node, "outline", c.m_outline) || !Number(node, "fontsize", c.m_fontSize)) return false;
    if (!Number(node, "x", c.m_pos.x) || !Number(node, "y", c.m_pos.y)) return false;
    if (!Number(node, "w", c.m_size.x) || !Number(node, "h", c.m_size.y)) return false;
    if (!Number(node, "scale", c.m_scale)) return false;
    if (!Number(node, "scrollx", c.m_scrollLimit.x) || !Number(node, "scrolly", c.m_scrollLimit.y)) return false;
    // Tested after reading, so it covers defaults and given values alike. A size of 0 is allowed,
    // a scale of 0 is not.
    if (c.m_size.x < 0 || c.m_size.y < 0 || c.m_scale <= 0) return Fail(node, "sizes must not be negative, the scale above 0");

    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view tag = child.name();
      if (tag == "property") {
        if (!Property(child, c)) return false;
      } else if (tag == "animation") {
        if (!Animation(child, c)) return false;
      } else if (tag == "control") {
        HeadlessControl* sub = nullptr;
        if (!Control(child, false, sub)) return false;
        // The child is complete with its own subtree before it is attached, and children are
        // attached in document order. That order matters later: touches try the last child first.
        if (m_build) c.AddChild(*sub);
      } else {
        return Fail(child, "unknown element <" + std::string(tag) + ">");
      }
    }
    made = m_build ? &c : nullptr;
    return true;
  }

  // Hands the value to the script instance as text. A key the script has must accept the text; a
  // key it lacks is stored as a plain string if the script takes any key, and refused otherwise.
  // An empty value is allowed, a missing one is not.
  bool Property(pugi::xml_node node, HeadlessControl& c) {
    if (!OnlyAttributes(node, {"key", "value"})) return false;
    const std::string key = node.attribute("key").value();
    if (key.empty() || !node.attribute("value")) return Fail(node, "<property> needs a key and a value");
    platform::ScriptProperties* props = c.m_script ? c.m_script->GetProperties() : nullptr;
    if (!props) return Fail(node, "property \"" + key + "\" on a control without a control script");
    if (!props->Has(key)) {
      if (!props->AcceptsAnyKey()) return Fail(node, "the script \"" + c.m_scriptKind + "\" has no property \"" + key + "\"");
      props->Set(key, std::string(node.attribute("value").value()));
      return true;
    }
    if (!props->SetFromText(key, node.attribute("value").value())) {
      return Fail(node, "property \"" + key + "\" does not take \"" + node.attribute("value").value() + "\"");
    }
    return true;
  }

  // Builds the clip aside and adds it to the control only when complete. FindClip sees the clips
  // added so far, so a repeated name is refused at its second appearance.
  bool Animation(pugi::xml_node node, HeadlessControl& c) {
    if (!OnlyAttributes(node, {"name", "duration", "end"})) return false;
    AnimationClip clip;
    clip.name = node.attribute("name").value();
    if (clip.name.empty()) return Fail(node, "<animation> without a name");
    if (c.FindClip(clip.name)) return Fail(node, "repeats the animation \"" + clip.name + "\"");
    if (!Number(node, "duration", clip.duration)) return false;
    if (clip.duration < 0) return Fail(node, "a duration must not be negative");
    const std::string_view end = node.attribute("end").value();
    if (end == "hide") {
      clip.end = AnimationClip::End::Hide;
    } else if (end == "rewind") {
      clip.end = AnimationClip::End::Rewind;
    } else if (!end.empty() && end != "stay") {
      return Fail(node, "end must be stay, hide or rewind: \"" + std::string(end) + "\"");
    }
    for (pugi::xml_node play : node.children()) {
      if (play.type() != pugi::node_element) continue;
      if (std::string_view(play.name()) != "play") return Fail(play, "expected <play> inside <animation>");
      if (!OnlyAttributes(play, {"target", "animation", "at", "loop"})) return false;
      AnimationClip::ChildPlay p;
      p.target = play.attribute("target").value();
      p.animation = play.attribute("animation").value();
      // Only presence is checked. The target is not looked up, so it may name a control that
      // stands further down in the text.
      if (p.target.empty() || p.animation.empty()) return Fail(play, "<play> needs a target and an animation");
      if (!Number(play, "at", p.at) || !Flag(play, "loop", p.loop)) return false;
      if (p.at < 0) return Fail(play, "at must not be negative");
      clip.children.push_back(std::move(p));
    }
    c.m_clips.push_back(std::move(clip));
    return true;
  }

  HeadlessUiManager& m_ui;
  std::string_view m_path;
  std::string_view m_text;
  bool m_build = false;
  // Size given to pages that state none; Collection sets it before reading the first page.
  double m_width = 1280, m_height = 720;
  std::string m_error;
  std::set<int> m_ids;
  std::vector<std::size_t> m_lineStarts;
  std::set<std::string> m_pageNames;
  // Page name to its script name and element. The nodes belong to the document local to Run and
  // must not be used after it returns.
  std::map<std::string, std::pair<std::string, pugi::xml_node>> m_pageScripts;
};

}  // namespace

bool ReadCollection(HeadlessUiManager& ui, std::string_view path, std::string_view text, LoadedCollection& out,
                    std::string& error) {
  return Reader(ui, path, text).Run(out, error);
}

}  // namespace tarvik::headless
