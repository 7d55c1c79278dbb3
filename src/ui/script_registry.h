#pragma once
// Makes the script of every page and control the layout names, by kind name. Every kind the
// collections use is known from the start; a kind whose class is not built yet gets the plain
// base, and registering a class replaces it: the UI kit's controls here, the screens group by
// group from the composition root (game/screen_groups.cpp). Page scripts are one object per kind, kept here for
// the whole run; control scripts are made fresh for each control.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui_script.h"

namespace tarvik {

class Game;

class ScriptRegistry final : public platform::UiScriptFactory {
 public:
  explicit ScriptRegistry(Game& game);

  template <class T>
  void RegisterPage(std::string_view kind) {
    Register(kind, platform::ScriptRole::Page, [](Game& g) { return Make<T>(g); });
  }
  template <class T>
  void RegisterControl(std::string_view kind) {
    Register(kind, platform::ScriptRole::Control, [](Game& g) { return Make<T>(g); });
  }
  // The page script object of a kind, nothing for an unknown or control kind.
  platform::UiScript* PageObject(std::string_view kind);
  bool IsBuilt(std::string_view kind) const;

  std::optional<platform::ScriptRole> Role(std::string_view kind) const override;
  std::shared_ptr<platform::UiScript> Create(std::string_view kind) override;
  std::span<const platform::RequiredPage> RequiredPages(std::string_view collection) const override;

 private:
  using Maker = std::function<std::shared_ptr<platform::UiScript>(Game&)>;
  struct Kind {
    platform::ScriptRole role;
    Maker make;
    bool built = false;
  };
  template <class T>
  static std::shared_ptr<platform::UiScript> Make(Game& g) {
    if constexpr (std::is_constructible_v<T, Game&>) {
      return std::make_shared<T>(g);
    } else {
      return std::make_shared<T>();
    }
  }
  void Register(std::string_view kind, platform::ScriptRole role, Maker make, bool built = true);

  Game& m_game;
  std::map<std::string, Kind, std::less<>> m_kinds;
  std::map<std::string, std::shared_ptr<platform::UiScript>, std::less<>> m_pageObjects;
  std::map<std::string, std::vector<platform::RequiredPage>, std::less<>> m_required;
};

}  // namespace tarvik
