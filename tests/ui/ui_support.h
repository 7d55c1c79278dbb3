/*
 * Builds a UI from layout text whose scripts do no real work but append one line per callback to a
 * shared Trace, so a test can compare what ran and in what order. TestFactory turns a kind in the
 * layout into one of the script classes and hands each the same Trace by reference. UiWorld ties
 * trace, log, manager and factory together: a test loads XML, drives the manager, then takes the
 * trace and compares it. Behaviour is varied through the scripts' public fields, which tests set
 * after the layout is loaded.
 */
#pragma once
// A headless UI on its own, with a script factory of test kinds, for the runtime's rules.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/base/log.h"
#include "headless/ui/ui_manager.h"
#include "platform/ui_script.h"
#include "ui/page_script.h"

namespace tarvik::testing {

// What the scripts saw, in order: "Active page", "Key page 27", "BN_CLICK btn 7 0 @page" ...
using Trace = std::vector<std::string>;

// A page or control script that writes each callback to the trace and answers with `result`.
class TracingScript : public ControlScript {
 public:
  TracingScript(Trace& trace, std::string who) : m_trace(trace), m_who(std::move(who)) {}
  void Init(platform::UiControl& object) override {
    // The base runs first so that Who() can already report the object's name; before that it falls
    // back to the name given at construction.
    ControlScript::Init(object);
    m_trace.push_back("Init " + Who());
  }
  void EventInit(platform::UiControl&) override { m_trace.push_back("EventInit " + Who()); }
  int EventActive(platform::UiControl&) override {
    m_trace.push_back("Active " + Who());
    // Runs after the line is written, so whatever the hook sets off appears after "Active" in the
    // trace.
    if (on_active) on_active();
    return 1;
  }
  void EventDeactive(platform::UiControl&) override { m_trace.push_back("Deactive " + Who()); }
  void Update(double) override { m_trace.push_back("Update " + Who()); }
  int EventKeyUp(int key) override {
    m_trace.push_back("Key " + Who() + " " + std::to_string(key));
    return 1;
  }
  void EventSizeChanged() override { m_trace.push_back("Size " + Who()); }
  int EventTouchBegin(int touch, double, double) override { return Touch("Begin", touch); }
  int EventTouchMove(int touch, double, double) override { return Touch("Move", touch); }
  int EventTouchEnd(int touch, double, double) override { return Touch("End", touch); }
  void EventReleaseCapture() override { m_trace.push_back("LostCapture " + Who()); }
  std::optional<int> ClickId() const override { return click_id; }

  std::string Who() const { return m_object ? m_object->Name() : m_who; }
  // Begin, Move and End share this path and the same `touch_result`. The capture is requested
  // after the trace line and uses m_object unchecked, so a touch needs a script that has been
  // through Init.
  int Touch(const char* what, int touch) {
    m_trace.push_back(std::string(what) + " " + Who() + " " + std::to_string(touch));
    if (capture_on_begin && std::string_view(what) == "Begin") m_object->CaptureTouch(touch);
    return touch_result;
  }

  int touch_result = 1;
  bool capture_on_begin = false;
  std::optional<int> click_id;
  std::function<void()> on_active;

 protected:
  Trace& m_trace;
  std::string m_who;
};

// Hears "btn" and "other" through its ControlEvents table.
class ListeningScript : public TracingScript {
 public:
  using TracingScript::TracingScript;
  // The line is written before the hook runs, so messages sent from inside `on_message` follow it.
  // `answer` is read last, so the hook can still change it.
  int Heard(std::string_view message, int p0, int p1) {
    m_trace.push_back(std::string(message) + " " + std::to_string(p0) + " " + std::to_string(p1) + " @" + Who());
    if (on_message) on_message();
    return answer;
  }
  std::span<const ControlEvent> ControlEvents() const override { return kEvents; }
  // The same handler in the static form that takes the script as an argument. The cast is
  // unchecked: `self` must be a ListeningScript, which the factory makes for "lpage" and
  // "lcontrol" only.
  static int Runtime(platform::UiScript& self, std::string_view message, int p0, int p1) {
    return static_cast<ListeningScript&>(self).Heard(message, p0, p1);
  }

  int answer = 0;
  std::function<void()> on_message;

 private:
  // Static, because ControlEvents() returns a span that only views this table.
  static constexpr ControlEvent kEvents[] = {Bind<&ListeningScript::Heard>("btn"),
                                             Bind<&ListeningScript::Heard>("other")};
};

// Declares two Properties with defaults, like a real control kind.
class PropsScript : public TracingScript {
 public:
  PropsScript(Trace& trace, std::string who) : TracingScript(trace, std::move(who)) {
    Properties.Declare("Margin", 6.0);
    Properties.Declare("normal", std::string());
    Properties.Declare("isnode", true);
  }
};

class TestFactory final : public platform::UiScriptFactory {
 public:
  explicit TestFactory(Trace& trace) : m_trace(trace) {}

  std::optional<platform::ScriptRole> Role(std::string_view kind) const override {
    if (kind == "tpage" || kind == "lpage" || kind == "tpage2") return platform::ScriptRole::Page;
    if (kind == "tcontrol" || kind == "lcontrol" || kind == "props") return platform::ScriptRole::Control;
    return std::nullopt;
  }
  // A control gets a new script at each call, while a page kind gets one script for the factory's
  // lifetime: a second "tpage" receives the first one's script, with any fields a test has set on
  // it.
  std::shared_ptr<platform::UiScript> Create(std::string_view kind) override {
    std::shared_ptr<TracingScript> made;
    if (kind == "lpage" || kind == "lcontrol") {
      made = std::make_shared<ListeningScript>(m_trace, std::string(kind));
    } else if (kind == "props") {
      made = std::make_shared<PropsScript>(m_trace, std::string(kind));
    } else if (Role(kind)) {
      made = std::make_shared<TracingScript>(m_trace, std::string(kind));
    } else {
      return nullptr;
    }
    // Unknown kinds have returned by now, so Role has a value here. A kind added to the branches
    // above must be added to Role as well.
    if (*Role(kind) == platform::ScriptRole::Page) {
      auto& page = m_pages[std::string(kind)];
      if (!page) page = made;
      return page;
    }
    return made;
  }
  std::span<const platform::RequiredPage> RequiredPages(std::string_view) const override { return required; }

  // Returned for whatever kind is asked about, as a view into this vector, so resizing it
  // invalidates spans already handed out.
  std::vector<platform::RequiredPage> required;

 private:
  Trace& m_trace;
  std::map<std::string, std::shared_ptr<TracingScript>> m_pages;
};

struct UiWorld {
  UiWorld() { ui.SetScriptFactory(&factory); }
  bool Load(std::string_view xml) { return ui.LoadLayoutText("test.zui", xml); }
  headless::HeadlessControl& Page(std::string_view name) { return *ui.FindPage(name); }
  platform::UiControl& Find(std::string_view page, std::string_view name) { return *Page(page).Find(name); }
  template <class T = TracingScript>
  T& ScriptOf(platform::UiControl& c) {
    return static_cast<T&>(*c.Script());
  }
  // The trace since the last call.
  Trace Take() { return std::exchange(trace, {}); }

  // Declared before the factory, which binds a reference to it, and so destroyed after everything
  // else here that may still write to it.
  Trace trace;
  headless::HeadlessLog log;
  headless::HeadlessUiManager ui{log};
  TestFactory factory{trace};
};

}  // namespace tarvik::testing
