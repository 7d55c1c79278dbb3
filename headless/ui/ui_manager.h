#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/ui_manager.h"

namespace tarvik::headless {

struct UiEvent {
  std::string action;  // "load", "window", "dialog", "close"
  std::string name;
};

// The page tree of the headless platform, as far as the game core needs it: the edition name,
// layout loading, a window and a dialog stack, and a history of what was opened and closed.
// Pages exist once a layout that declares them is loaded, or when a test adds them. An unknown
// page is a strict-mode violation.
class HeadlessUiManager final : public platform::UiManager {
 public:
  explicit HeadlessUiManager(platform::Log& log) : m_log(log) {}

  std::string EditionName() const override { return m_edition; }
  std::string Language() const override { return m_language; }
  int ScreenWidth() const override { return m_width; }
  int ScreenHeight() const override { return m_height; }
  bool LoadLayout(std::string_view path) override;
  bool HasPage(std::string_view page) const override;
  bool OpenWindow(std::string_view page) override;
  bool OpenDialog(std::string_view page) override;
  void Close(std::string_view page) override;
  bool IsOpen(std::string_view page) const override;
  bool HasImage(std::string_view) const override { return false; }
  bool HasText(std::string_view) const override { return false; }

  void SetEdition(std::string edition) { m_edition = std::move(edition); }
  void SetScreen(int width, int height) { m_width = width, m_height = height; }
  void AddPage(std::string name) { m_pages.insert(std::move(name)); }
  // Every page name is accepted (for tests that do not load layouts).
  void SetAcceptAllPages(bool on) { m_acceptAll = on; }

  const std::string& Window() const { return m_window; }
  const std::vector<std::string>& Dialogs() const { return m_dialogs; }
  const std::vector<UiEvent>& History() const { return m_history; }
  const std::vector<std::string>& LoadedLayouts() const { return m_layouts; }
  int Violations() const { return m_violations; }

 private:
  void Violation(std::string_view what, std::string_view name);

  platform::Log& m_log;
  std::string m_edition;
  std::string m_language = "en";
  int m_width = 1280;
  int m_height = 720;
  std::set<std::string, std::less<>> m_pages;
  bool m_acceptAll = false;
  std::string m_window;
  std::vector<std::string> m_dialogs;
  std::vector<UiEvent> m_history;
  std::vector<std::string> m_layouts;
  int m_violations = 0;
};

}  // namespace tarvik::headless
