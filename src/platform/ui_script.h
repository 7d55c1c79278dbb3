#pragma once
// The contract between the platform's UI and the logic objects of pages and controls: the
// callbacks the platform calls, the per-control Properties the layout sets, the ControlEvents
// table that binds control names to handlers, and the factory that makes scripts by kind name.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tarvik::platform {

class UiControl;
class UiScript;

// Injected input events: event class and codes.
inline constexpr int EVENT_CLASS_INPUT = 1;
inline constexpr int EVENT_TOUCHBEGIN = 3;
inline constexpr int EVENT_TOUCHMOVE = 4;
inline constexpr int EVENT_TOUCHEND = 5;

// A notification handler: the script it belongs to, the message, p0 and p1; 1 ends the delivery.
using NotifyHandler = int (*)(UiScript& self, std::string_view message, int p0, int p1);

// One row of a ControlEvents table: messages from controls of this name go to the handler.
struct ControlEvent {
  std::string_view control;
  NotifyHandler handler = nullptr;
};

namespace detail {
template <class M>
struct MethodOwner;
template <class C>
struct MethodOwner<int (C::*)(std::string_view, int, int)> {
  using type = C;
};
template <auto Method>
int CallMethod(UiScript& self, std::string_view message, int p0, int p1) {
  using Owner = typename MethodOwner<decltype(Method)>::type;
  return (static_cast<Owner&>(self).*Method)(message, p0, p1);
}
}  // namespace detail

// A ControlEvents row for a member handler: `Bind<&Garage::Event_Ok>("btn_ok")`.
template <auto Method>
constexpr ControlEvent Bind(std::string_view control) {
  return ControlEvent{control, &detail::CallMethod<Method>};
}

// A name a script looks up in its page: a control, or an animation of a control ("" for the page
// itself). The layout contract test checks each against the collections.
struct LayoutName {
  std::string_view control;
  std::string_view animation;
};

// Per-control settings of a control script. A script declares each key with its default; the
// default's kind (number, flag, text) is the kind the layout must give.
class ScriptProperties {
 public:
  using Value = std::variant<double, bool, std::string>;

  void Declare(std::string_view key, Value fallback) { m_values.insert_or_assign(std::string(key), std::move(fallback)); }
  bool Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
  // A script that declares nothing takes every key the layout gives, as text.
  bool AcceptsAnyKey() const { return m_open; }
  void SetOpen(bool open) { m_open = open; }

  // Sets a declared key from layout text; false (nothing changed) when the text does not fit.
  bool SetFromText(std::string_view key, std::string_view text);
  void Set(std::string_view key, Value value) { m_values.insert_or_assign(std::string(key), std::move(value)); }

  double Number(std::string_view key) const;
  bool Flag(std::string_view key) const;
  const std::string& Text(std::string_view key) const;
  const Value* Get(std::string_view key) const;
  const std::map<std::string, Value, std::less<>>& All() const { return m_values; }

 private:
  std::map<std::string, Value, std::less<>> m_values;
  bool m_open = false;
};

// Callbacks of a page's or a control's logic object. Each has a do-nothing default: a script
// defines what it needs. Touch and key handlers return 1 when they used the event.
class UiScript {
 public:
  virtual ~UiScript() = default;

  virtual void Init(UiControl& object) { (void)object; }
  virtual void EventInit(UiControl& object) { (void)object; }
  virtual int EventActive(UiControl& object) {
    (void)object;
    return 0;
  }
  virtual void EventDeactive(UiControl& object) { (void)object; }
  virtual void Update(double elapsed) { (void)elapsed; }
  virtual int EventKeyUp(int key) {
    (void)key;
    return 0;
  }
  virtual void EventSizeChanged() {}
  virtual int EventTouchBegin(int touch, double x, double y) { return Unused(touch, x, y); }
  virtual int EventTouchMove(int touch, double x, double y) { return Unused(touch, x, y); }
  virtual int EventTouchEnd(int touch, double x, double y) { return Unused(touch, x, y); }
  virtual void EventReleaseCapture() {}
  virtual void OnPropertyChange(std::string_view key) { (void)key; }

  // The ControlEvents table; bound once when the script's control is created.
  virtual std::span<const ControlEvent> ControlEvents() const { return {}; }
  // The names this script finds in its page, for the layout contract test.
  virtual std::span<const LayoutName> LayoutNames() const { return {}; }
  // The Properties of a control script; nothing for page scripts.
  virtual ScriptProperties* GetProperties() { return nullptr; }
  // The p0 that a simulated click sends (`m_ID` of buttons and list buttons); nothing otherwise.
  virtual std::optional<int> ClickId() const { return std::nullopt; }

 private:
  static int Unused(int, double, double) { return 0; }
};

// What the layout's script names stand for.
enum class ScriptRole { Page, Control };

// A page the logic needs from a collection, with the script it must carry ("" for none).
struct RequiredPage {
  std::string_view page;
  std::string_view script;
};

// Made by the logic; the platform asks it for the script of every page and control it loads.
class UiScriptFactory {
 public:
  virtual ~UiScriptFactory() = default;
  // The role of a script kind, nothing for a kind the logic does not know.
  virtual std::optional<ScriptRole> Role(std::string_view kind) const = 0;
  // The script for a page (the one object of that kind) or a fresh one for a control.
  virtual std::shared_ptr<UiScript> Create(std::string_view kind) = 0;
  // Pages a collection must hold, by its path ("ui/tarvik.zui").
  virtual std::span<const RequiredPage> RequiredPages(std::string_view collection) const = 0;
};

}  // namespace tarvik::platform
