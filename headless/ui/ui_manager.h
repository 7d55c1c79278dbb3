#pragma once
// The headless UI: layout collections read from our XML files, the control tree, the stack of
// open pages, the notification bus, touches with capture, keys, animations and the UI frame.
// Strict mode: an unknown page, control, animation or script name is logged and counted.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "headless/ui/control.h"
#include "platform/log.h"
#include "platform/ui_manager.h"

namespace tarvik::headless {

struct UiEvent {
  std::string action;  // "load", "window", "dialog", "close"
  std::string name;
};

class HeadlessUiManager final : public platform::UiManager {
 public:
  explicit HeadlessUiManager(platform::Log& log) : m_log(log) {}
  ~HeadlessUiManager() override;
  HeadlessUiManager(const HeadlessUiManager&) = delete;
  HeadlessUiManager& operator=(const HeadlessUiManager&) = delete;

  // platform::UiManager
  std::string EditionName() const override { return m_edition; }
  std::string Language() const override { return m_language; }
  int ScreenWidth() const override { return m_width; }
  int ScreenHeight() const override { return m_height; }
  // Reads "ui/tarvik.zui" and the like from the asset folder when one is set, else from the
  // copies built into the program.
  bool LoadLayout(std::string_view path) override;
  bool HasPage(std::string_view page) const override;
  bool OpenWindow(std::string_view page) override { return Open(page, false); }
  bool OpenDialog(std::string_view page) override { return Open(page, true); }
  void Close(std::string_view page) override;
  bool IsOpen(std::string_view page) const override;
  // The named symbols beside the collections' own, such as those the phone downloads.
  bool HasImage(std::string_view name) const override { return m_symbols.contains(name); }
  bool HasText(std::string_view) const override { return false; }
  // Without a factory (the game is going away) every control lets go of its script.
  void SetScriptFactory(platform::UiScriptFactory* factory) override;
  platform::UiControl* GetPage(std::string_view page) override;
  platform::UiControl* GetControl(int id) override;
  bool SetPageScript(std::string_view page, std::shared_ptr<platform::UiScript> script) override;
  platform::UiControl* TopPage() override { return m_stack.empty() ? nullptr : m_stack.back().page; }
  int LayoutWidth() const override { return m_layoutWidth; }
  int LayoutHeight() const override { return m_layoutHeight; }
  bool IsEditor() const override { return m_log.IsEditor(); }
  void ReportMissing(std::string_view what, std::string_view name) override { Violation(what, name); }

  // Loading. A refused collection changes nothing; the reason ("file:line: reason") is logged and
  // kept in LastError.
  bool LoadLayoutText(std::string_view path, std::string_view text);
  void SetAssetRoot(std::string root) { m_assetRoot = std::move(root); }
  const std::string& LastError() const { return m_lastError; }
  const std::vector<std::string>& LoadedLayouts() const { return m_layouts; }
  // The page roots of every loaded collection, in load order.
  const std::vector<HeadlessControl*>& Pages() const { return m_pageList; }
  HeadlessControl* FindPage(std::string_view page) const;
  HeadlessControl* FindControl(int id) const;

  // Input and the frame.
  int TouchBegin(int touch, double x, double y);
  int TouchMove(int touch, double x, double y);
  int TouchEnd(int touch, double x, double y);
  // Presses a control's centre and lets go (one begin and one end).
  int Tap(platform::UiControl& control, int touch = 1);
  // The control that holds a touch that is down (the one that captured it, else the one that took
  // its begin); nothing when no one took it or it is not down.
  const HeadlessControl* TouchHolder(int touch) const;
  int KeyUp(int key);
  // Animations advance (and fire their end callbacks), then the open pages and their controls
  // update, bottom page first, each page before its controls.
  void RunFrame(double dt);

  void SetEdition(std::string edition) { m_edition = std::move(edition); }
  void SetLanguage(std::string language) { m_language = std::move(language); }
  // A change of size tells the open pages and their controls.
  void SetScreen(int width, int height);
  void AddPage(std::string name);
  // The symbols named with `prefix` become exactly `names` (the phone renewed a download).
  void SetNamedSymbols(std::string_view prefix, const std::vector<std::string>& names);
  // Every page name is accepted (for tests that do not load layouts): a missing page is made empty.
  void SetAcceptAllPages(bool on) { m_acceptAll = on; }

  // What was opened: the top window, the dialogs in stack order, and the whole stack.
  const std::string& Window() const { return m_window; }
  const std::vector<std::string>& Dialogs() const { return m_dialogs; }
  std::vector<std::string> Stack() const;
  const std::vector<UiEvent>& History() const { return m_history; }
  int Violations() const { return m_violations; }

  // Internal to the headless UI (controls call these).
  HeadlessControl& NewControl(int id, std::string name);
  int NextId() { return m_nextId++; }
  void Violation(std::string_view what, std::string_view name);
  platform::UiScriptFactory* Factory() const { return m_factory; }
  void Capture(HeadlessControl& control, int touch);
  void Release(HeadlessControl& control, int touch);
  bool HasCapture(const HeadlessControl& control, int touch) const;
  void Broadcast(HeadlessControl& sender, std::string_view message, int p0, int p1);
  void SendTo(HeadlessControl& sender, HeadlessControl& target, std::string_view message, int p0, int p1);
  void AddBinding(std::string_view sender, HeadlessControl& listener, std::shared_ptr<platform::UiScript> script,
                  platform::NotifyHandler handler, bool runtime);
  void RemoveBindings(HeadlessControl& listener, std::string_view sender, bool runtime);
  void BindControlEvents(HeadlessControl& control);
  // Init of every script in the subtrees, pre-order, then EventInit of each.
  void InitScripts(std::span<HeadlessControl* const> roots);
  static void PreOrder(HeadlessControl& root, std::vector<HeadlessControl*>& out);
  double Scale() const;

 private:
  struct Entry {
    HeadlessControl* page = nullptr;
    bool dialog = false;
  };
  struct Touch {
    int id = 0;
    HeadlessControl* owner = nullptr;
    HeadlessControl* capture = nullptr;
  };
  struct Binding {
    HeadlessControl* listener = nullptr;
    std::shared_ptr<platform::UiScript> script;
    platform::NotifyHandler handler = nullptr;
    bool runtime = false;
    bool alive = true;
  };

  bool Open(std::string_view page, bool dialog);
  HeadlessControl* PageOrViolation(std::string_view page);
  void Activate(HeadlessControl& page, bool active);
  void RefreshNames();
  Touch* FindTouch(int id);
  int RouteBegin(HeadlessControl& control, int touch, double x, double y);
  int Dispatch(HeadlessControl& control, int code, int touch, double x, double y);
  void CollectOpen(std::vector<HeadlessControl*>& out) const;
  void CollectScripted();
  bool InOpenPage(HeadlessControl& control) const;
  void Compact();

  platform::Log& m_log;
  platform::UiScriptFactory* m_factory = nullptr;
  std::string m_edition;
  std::string m_language = "en";
  int m_width = 1280;
  int m_height = 720;
  int m_layoutWidth = 1280;
  int m_layoutHeight = 720;
  std::string m_assetRoot;
  std::string m_lastError;
  bool m_acceptAll = false;
  std::set<std::string, std::less<>> m_symbols;

  std::vector<std::unique_ptr<HeadlessControl>> m_controls;
  std::unordered_map<int, HeadlessControl*> m_byId;
  std::map<std::string, HeadlessControl*, std::less<>> m_pages;
  std::vector<HeadlessControl*> m_pageList;
  int m_nextId = 100000;  // authored ids stay below

  std::vector<Entry> m_stack;
  std::string m_window;
  std::vector<std::string> m_dialogs;
  std::vector<UiEvent> m_history;
  std::vector<std::string> m_layouts;

  std::vector<Touch> m_touches;
  std::map<std::string, std::vector<Binding>, std::less<>> m_bindings;
  int m_delivering = 0;
  bool m_dirtyBindings = false;

  std::vector<HeadlessControl*> m_frame;  // the open controls in walk order, reused every frame
  std::vector<HeadlessControl*> m_scripted;  // those of m_frame with a script, in the same order
  std::vector<HeadlessControl*> m_ended;
  mutable std::vector<HeadlessControl*> m_walk;
  int m_violations = 0;
};

}  // namespace tarvik::headless
