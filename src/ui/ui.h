#pragma once
// The ui facade: finds, opens, closes and configures pages by name, reaches a page's logic
// through the page, simulates clicks and builds the time texts. Names the layout lacks are
// logged and reported to the platform's strict mode; the call then does nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_control.h"
#include "platform/ui_manager.h"
#include "ui/page_script.h"

namespace tarvik {

class Game;
class ScriptRegistry;

// Hears the clicks of every control (Ui::WatchClicks).
class ClickWatcher {
 public:
  virtual ~ClickWatcher() = default;
  virtual void Clicked(std::string_view control) = 0;
};

class Ui {
 public:
  explicit Ui(Game& game);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // Platform start: takes the UI manager, sets the edition, loads the layout collections.
  void Init();
  // Collections loaded: opens the first page.
  void OnLoaded();

  platform::UiControl* GetPage(std::string_view page);
  // Opens the page on top of the open pages (pages already open stay open) and gives it back.
  platform::UiControl* OpenWindow(std::string_view page);
  void OpenDialog(std::string_view page);
  void Close(std::string_view page);
  bool IsOpen(std::string_view page) const;

  // The current page, the target of EnablePage, EnableButton, ShowButton and PlayAnimation.
  void SetCurPage(std::string_view page);
  platform::UiScript* GetCurPage();
  void EnablePage(bool enable, bool dark);
  void EnablePageByName(std::string_view page, bool enable, bool dark);
  void EnableButton(std::string_view control, bool enable);
  void ShowButton(std::string_view control, bool show);
  void PlayAnimation(std::string_view control, std::string_view animation, bool loop);
  // A simulated click: the control sends "BN_CLICK" (its m_ID, 0) to every listener of its name,
  // also when its input is off or it is hidden; no pressed image, no sound.
  void PressButton(std::string_view page, std::string_view control);
  // A click of a control of that name, a tap or a simulated click, after the pages have handled
  // it: every watcher still alive hears it (the tutorial graphs wait on clicks).
  void HeardClick(std::string_view control);
  void WatchClicks(std::weak_ptr<ClickWatcher> watcher);

  // Time texts; each is also kept in m_string.
  const std::string& TimeToString(double seconds);
  const std::string& DurationToString(double seconds);
  const std::string& TimeToStringNoMs(double seconds);

  // Fail-safe lookups: the control of that name inside the scope (first in pre-order), or nothing
  // with a log line.
  platform::UiControl* FindControl(platform::UiControl& scope, std::string_view name);
  platform::UiControl* FindControl(std::string_view page, std::string_view name);

  // Binds another logic object to a page (tests and later wiring); kept across layout loads.
  void RegisterScript(std::string_view page, std::shared_ptr<PageScript> script);
  // The logic of a page as type T; nothing (and a log line) when the page has none or another.
  template <class T>
  T* Script(std::string_view page) {
    platform::UiScript* base = FindScript(page);
    T* typed = dynamic_cast<T*>(base);
    if (!typed) LogMissingScript(page, base != nullptr);
    return typed;
  }
  ScriptRegistry& scripts() { return *m_registry; }

  platform::UiManager* m_uiMgr = nullptr;
  platform::UiControl* m_curPage = nullptr;
  std::string m_string;

 private:
  platform::UiScript* FindScript(std::string_view page);
  void LogMissingScript(std::string_view page, bool wrong_kind) const;
  platform::UiControl* CurChild(std::string_view op, std::string_view control);

  Game& m_game;
  std::unique_ptr<ScriptRegistry> m_registry;
  std::vector<std::weak_ptr<ClickWatcher>> m_clickWatchers;
};

}  // namespace tarvik
