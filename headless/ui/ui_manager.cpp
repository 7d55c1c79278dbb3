#include "headless/ui/ui_manager.h"

#include <algorithm>

namespace tarvik::headless {

void HeadlessUiManager::Violation(std::string_view what, std::string_view name) {
  ++m_violations;
  m_log.Write("strict: " + std::string(what) + " " + std::string(name));
}

bool HeadlessUiManager::LoadLayout(std::string_view path) {
  m_layouts.emplace_back(path);
  m_history.push_back({"load", std::string(path)});
  return true;
}

bool HeadlessUiManager::HasPage(std::string_view page) const {
  return m_acceptAll || m_pages.find(page) != m_pages.end();
}

bool HeadlessUiManager::OpenWindow(std::string_view page) {
  if (!HasPage(page)) {
    Violation("unknown page", page);
    return false;
  }
  m_window = std::string(page);
  m_history.push_back({"window", m_window});
  return true;
}

bool HeadlessUiManager::OpenDialog(std::string_view page) {
  if (!HasPage(page)) {
    Violation("unknown page", page);
    return false;
  }
  m_dialogs.emplace_back(page);
  m_history.push_back({"dialog", std::string(page)});
  return true;
}

void HeadlessUiManager::Close(std::string_view page) {
  if (!HasPage(page)) {
    Violation("unknown page", page);
    return;
  }
  if (m_window == page) m_window.clear();
  std::erase(m_dialogs, std::string(page));
  m_history.push_back({"close", std::string(page)});
}

bool HeadlessUiManager::IsOpen(std::string_view page) const {
  return m_window == page || std::find(m_dialogs.begin(), m_dialogs.end(), page) != m_dialogs.end();
}

}  // namespace tarvik::headless
