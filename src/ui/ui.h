#pragma once
// The ui facade: pages by name, and the registry of page logic objects ("through the page").

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

class Game;

// Base of every page's logic object.
class PageScript {
 public:
  virtual ~PageScript() = default;
};

class Ui {
 public:
  explicit Ui(Game& game) : m_game(game) {}

  // Platform start: sets the edition and loads the layout collections.
  void Init();
  // Layouts loaded: opens the first page.
  void OnLoaded();

  bool OpenWindow(std::string_view page);
  bool OpenDialog(std::string_view page);
  void Close(std::string_view page);
  bool IsOpen(std::string_view page) const;

  // Binds a page's logic object to its page name.
  void RegisterScript(std::string_view page, std::shared_ptr<PageScript> script);
  // The logic of a page as type T; nothing (and a log line) when the page has none or another.
  template <class T>
  T* Script(std::string_view page) {
    PageScript* base = FindScript(page);
    T* typed = dynamic_cast<T*>(base);
    if (!typed) LogMissingScript(page, base != nullptr);
    return typed;
  }

  // floor(s / 3600) hours unpadded, then minutes and whole seconds as two digits: 1:05:09.
  static std::string DurationToString(double seconds);

 private:
  PageScript* FindScript(std::string_view page) const;
  void LogMissingScript(std::string_view page, bool wrong_kind) const;

  Game& m_game;
  std::map<std::string, std::shared_ptr<PageScript>, std::less<>> m_scripts;
};

}  // namespace tarvik
