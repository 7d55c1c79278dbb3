/*
 * Keeps a page's declaration and its handles, and links the handles to the controls of the layout.
 * Handles register themselves and their names while the page is constructed; FindParts later
 * resolves them against the root, and from then on their steps act on the stored pointers. Row
 * lists are refilled in the order BeginFill, Append, EndFill.
 */
#include "ui/page.h"

#include "game/game.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

PagePart::PagePart(PageBase& page) { page.AddPart(*this); }

PageBase::PageBase(Game& game, const PageSpec& spec)
    : m_game(game), m_spec(spec), m_events(spec.events.begin(), spec.events.end()) {
  // Foreign bindings join the event table but not the name table, as their controls belong to
  // other pages.
  m_events.insert(m_events.end(), spec.foreign.begin(), spec.foreign.end());
  for (const ControlEvent& e : spec.events) m_names.push_back({e.control, {}});
  for (const platform::LayoutName& name : spec.uses) m_names.push_back(name);
}

void PageBase::ClosePage() { m_game.ui.Close(m_spec.page); }

void PageBase::AddName(std::string_view control, std::string_view animation) {
  m_names.push_back({control, animation});
}

std::string_view PageBase::KeepName(std::string name) { return m_madeNames.emplace_back(std::move(name)); }

platform::UiControl* PageBase::FindIn(platform::UiControl& scope, std::string_view name) {
  return m_game.ui.FindControl(scope, name);
}

void PageBase::FindParts(platform::UiControl& root) {
  // Registration order matters: a scoped control reads the pointer its scope found, so the scope
  // must be declared before it.
  for (PagePart* part : m_parts) part->Find(*this, root);
}

PageControl::PageControl(PageBase& page, std::string_view name, std::initializer_list<std::string_view> clips)
    : PagePart(page), m_name(name) {
  page.AddName(name);
  for (std::string_view clip : clips) page.AddName(name, clip);
}

PageControl::PageControl(PageBase& page, const PageControl& scope, std::string_view name,
                         std::initializer_list<std::string_view> clips)
    : PageControl(page, name, clips) {
  // Set after registration, which is early enough because Find runs later. The address is kept, so
  // the scope must live as long as this handle.
  m_scope = &scope;
}

void PageControl::Find(PageBase& page, platform::UiControl& root) {
  if (!m_scope) {
    m_control = page.FindIn(root, m_name);
    return;
  }
  // Inside a control the layout lacks there is nothing to find, and that miss was counted.
  m_control = m_scope->get() ? page.FindIn(*m_scope->get(), m_name) : nullptr;
}

void PageControl::Show(bool visible) const {
  if (m_control) m_control->SetVisible(visible);
}

void PageControl::Play(std::string_view clip, bool loop, bool restart) const {
  if (m_control) m_control->PlayAnimation(clip, loop, restart);
}

void PageControl::SetText(std::string_view text) const {
  if (m_control) m_control->SetText(text);
}

void PageControl::SetTextKey(std::string_view key) const {
  if (m_control) m_control->SetTextKey(key);
}

void PageControl::SetImage(std::string_view image) const {
  if (m_control) m_control->SetImage(image);
}

PageRowsBase::PageRowsBase(PageBase& page, std::string_view list, std::string_view row)
    : PagePart(page), m_listName(list), m_rowName(row) {
  page.AddName(list);
  page.AddName(row);
}

// False stops the fill before Append and EndFill, which use m_list unchecked. A missing template
// also leaves the list's present children in place.
bool PageRowsBase::BeginFill() {
  if (!m_list || !m_template) return false;
  m_list->ClearChildren();
  return true;
}

void PageRowsBase::Append(platform::UiControl& row) { m_list->AddChild(row); }

void PageRowsBase::EndFill() {
  // A list without a ScrollList script skips this step and keeps its added rows as they are.
  if (auto* list = dynamic_cast<ScrollList*>(m_list->Script())) list->CalcLayout();
}

}  // namespace tarvik
