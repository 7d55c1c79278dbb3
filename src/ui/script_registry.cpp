/*
 * Maps a kind name to its role and maker, and caches the page scripts it has made. The constructor
 * first gives the kinds of the page tables plain makers and then lets RegisterControls replace the
 * built ones; later registrations replace entries the same way. Create serves both roles: a page
 * kind gives its one cached object, a control kind a new one.
 */
#include "ui/script_registry.h"

#include "ui/controls/controls.h"
#include "ui/page_registry.h"
#include "ui/page_script.h"

namespace tarvik {

namespace {
// A control kind whose class is not built yet: it keeps whatever Properties the layout gives.
class PlainControl final : public ControlScript {
 public:
  PlainControl() { Properties.SetOpen(true); }
};
}  // namespace

ScriptRegistry::ScriptRegistry(Game& game) : m_game(game) {
  // The plain makers ignore the game; they fill the slot until a class is registered for the kind.
  const auto plain_page = [](Game&) -> std::shared_ptr<platform::UiScript> { return std::make_shared<PageScript>(); };
  const auto plain_control = [](Game&) -> std::shared_ptr<platform::UiScript> {
    return std::make_shared<PlainControl>();
  };
  for (const PageEntry& e : PageRegistry()) {
    if (!e.script.empty()) Register(e.script, platform::ScriptRole::Page, plain_page, false);
    // A page without a script, such as "link_ready", registers no kind but is still required of
    // its collection, with an empty script name.
    m_required[std::string(e.collection)].push_back({e.page, e.script});
  }
  for (std::string_view kind : ExtraPageScripts()) Register(kind, platform::ScriptRole::Page, plain_page, false);
  for (std::string_view kind : ControlScriptKinds()) Register(kind, platform::ScriptRole::Control, plain_control, false);

  // The UI kit's control kinds; the screen groups register their pages after (game/).
  RegisterControls(*this);
}

void ScriptRegistry::Register(std::string_view kind, platform::ScriptRole role, Maker make, bool built) {
  m_kinds.insert_or_assign(std::string(kind), Kind{role, std::move(make), built});
  // Drops the object made by the former maker, so the next Create uses the new one. A holder of
  // the old shared pointer keeps the old object.
  m_pageObjects.erase(std::string(kind));
}

bool ScriptRegistry::IsBuilt(std::string_view kind) const {
  auto it = m_kinds.find(kind);
  return it != m_kinds.end() && it->second.built;
}

std::optional<platform::ScriptRole> ScriptRegistry::Role(std::string_view kind) const {
  auto it = m_kinds.find(kind);
  if (it == m_kinds.end()) return std::nullopt;
  return it->second.role;
}

std::shared_ptr<platform::UiScript> ScriptRegistry::Create(std::string_view kind) {
  auto it = m_kinds.find(kind);
  if (it == m_kinds.end()) return nullptr;
  if (it->second.role == platform::ScriptRole::Control) return it->second.make(m_game);
  // The lookup adds an empty entry for a page kind asked for the first time; the next line fills
  // it.
  auto& object = m_pageObjects[std::string(kind)];
  if (!object) object = it->second.make(m_game);
  return object;
}

platform::UiScript* ScriptRegistry::PageObject(std::string_view kind) {
  // Keeps controls out: the new object Create makes for a control would have no owner here, and
  // the returned pointer would dangle.
  if (Role(kind) != platform::ScriptRole::Page) return nullptr;
  return Create(kind).get();
}

std::span<const platform::RequiredPage> ScriptRegistry::RequiredPages(std::string_view collection) const {
  auto it = m_required.find(collection);
  if (it == m_required.end()) return {};
  return it->second;
}

}  // namespace tarvik
