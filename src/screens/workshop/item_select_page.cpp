/*
 * Lets the player choose how many of each owned item to spend on a part upgrade. Opening rebuilds
 * m_rows from the bag with nothing chosen, and InitSelect then puts back the counts the upgrade
 * slots already held. Clicks and held buttons both go through Event_ItemAdd and Event_ItemSub,
 * which change one row's count and call UpdateSelect. That derives m_selects, the experience total
 * and the button states anew from the rows, so the row counts are the one source to change. The
 * part and the need must be set from outside beforehand.
 */
#include "screens/workshop/item_select_page.h"

#include <algorithm>

#include "core/audio.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "ui/controls/buttons.h"

namespace tarvik {

namespace {

using Control = platform::UiControl;

const ControlEvent kEvents[] = {
    Bind<&ItemSelectPage::Event_Close>("btn_close_itemselect"),
    Bind<&ItemSelectPage::Event_ItemSelect>("btn_itemselect"),
    Bind<&ItemSelectPage::Event_ItemSub>("btn_sub_select"),
    Bind<&ItemSelectPage::Event_ItemAdd>("btn_add_select"),
};

const platform::LayoutName kUses[] = {{"", "ani_linj"}};

constexpr PageSpec kSpec{.page = ItemSelectPage::kPage,
                         .events = kEvents,
                         .uses = kUses,
                         .back = BackTo<&ItemSelectPage::Event_Close>()};

// The parts of a row, in the order PageRows holds them.
enum RowPart : std::size_t { kIcon, kName, kCount, kPrice, kDesc, kSub, kAdd, kCountText, kFlag };

// An item without a table row counts as no experience.
double ItemExp(std::string_view item) {
  const ExlItemRow* row = FindItemRow(item);
  return row ? row->exp : 0;
}

}  // namespace

ItemSelectPage::ItemSelectPage(Game& game) : Page(game, kSpec) {
  m_selects.reserve(MAX_SELECT + 1);
}

// Both lists must be complete before Fill, which is given the row count and writes each row's
// control pointers back into m_rows. The part's own kind comes first, the universal kind after it.
int ItemSelectPage::EventActive(Control& object) {
  // 1.
  object.PlayAnimation("ani_linj", false, true);
  m_rows.clear();
  AppendList(m_type);
  AppendList(workshop::kUniversalKind);
  // 2. One row per owned item: the template first, then its clones, made once and kept.
  TextBuffer<24> text;
  m_list.Fill(m_rows.size(), [&](const auto& row, std::size_t i) {
    RowState& state = m_rows[i];
    const ExlItemRow* item = FindItemRow(state.name);
    // Row numbers start at 1 for the buttons and for Select::index; RowOf turns them back into a
    // vector index.
    const int id = static_cast<int>(i + 1);
    if (row[kIcon]) row[kIcon]->SetSymbol(item ? item->icon : std::string_view{});
    if (row[kName]) row[kName]->SetTextKey(state.name);
    if (row[kCount]) row[kCount]->SetText(text.Join(state.total));
    if (row[kPrice]) row[kPrice]->SetText(text.Join(item ? item->price : 0));
    if (row[kDesc]) row[kDesc]->SetTextKey(item ? item->info : std::string_view{});
    // Null when the control is missing or its script is another type; later uses test for it.
    state.sub = row[kSub] ? dynamic_cast<SymbolButton*>(row[kSub]->Script()) : nullptr;
    state.add = row[kAdd] ? dynamic_cast<SymbolButton*>(row[kAdd]->Script()) : nullptr;
    for (SymbolButton* button : {state.sub, state.add}) {
      if (button) button->SetID(id);
    }
    state.countText = row[kCountText];
    state.flag = row[kFlag];
    ShowCount(state);
  });
  m_selects.clear();
  // With all counts at zero this hides the flags, enables the buttons and writes a total of 0
  // against the need.
  UpdateSelect();
  return 1;
}

// Items the player has none of get no row, and a kind without an index entry adds nothing.
void ItemSelectPage::AppendList(int kind) {
  const auto it = m_game.item_data.index_table.find(kind);
  if (it == m_game.item_data.index_table.end()) return;
  for (const ExlItemRow* item : it->second) {
    const int owned = m_game.item_data.GetItemCount(item->name);
    if (owned > 0) m_rows.push_back(RowState{.name = item->name, .count = 0, .total = owned});
  }
}

// Needs the rows EventActive builds, so it must follow the opening. Counts are added to what a row
// already holds: with 3 in the bag and two slots of 2 of the same item, the row goes to 2, then 4
// is cut to 3.
void ItemSelectPage::InitSelect(const workshop::Slots& slots) {
  for (const workshop::Slot& slot : slots) {
    if (slot.Empty() || m_game.item_data.GetItemCount(slot.item) <= 0) continue;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const RowState& r) { return r.name == slot.item; });
    if (it == m_rows.end()) {
      m_game.Log("itemselect:GetItemIndex error:", slot.item);
      continue;
    }
    // Mend: a slot's count was taken as it stood, even above what the bag holds (an item in two
    // slots, or one spent since); the row never chooses more than the bag holds.
    it->count = std::clamp(it->count + slot.count, 0, it->total);
    ShowCount(*it);
  }
  UpdateSelect();
}

void ItemSelectPage::ShowCount(RowState& row) {
  if (row.countText) row.countText->SetText(m_text.Join(row.count, "/", row.total));
}

// Rebuilds the selection from zero rather than adjusting it, so it must run after every change to
// a row's count.
void ItemSelectPage::UpdateSelect() {
  m_selects.clear();
  m_exp_total = 0;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const RowState& row = m_rows[i];
    if (row.flag) row.flag->SetVisible(row.count > 0);
    if (row.count <= 0) continue;
    m_selects.push_back(Select{.index = static_cast<int>(i + 1), .name = row.name, .count = row.count});
    m_exp_total += ItemExp(row.name) * row.count;
  }
  const bool full = m_selects.size() >= static_cast<std::size_t>(MAX_SELECT);
  for (RowState& row : m_rows) {
    // Once four kinds are chosen, rows at zero are greyed, while chosen rows stay enabled so that
    // their counts can still change.
    const bool enable = !full || row.count > 0;
    for (SymbolButton* button : {row.sub, row.add}) {
      if (button) button->EnableButton(enable);
    }
  }
  if (m_total) m_total->SetText(m_text.Join(m_exp_total, "/", m_exp_need));
}

// Takes a row number from 1 and gives null, with a log line, for anything outside the list.
ItemSelectPage::RowState* ItemSelectPage::RowOf(int index) {
  if (index < 1 || static_cast<std::size_t>(index) > m_rows.size()) {
    m_game.Log("itemselect: no row ", index);
    return nullptr;
  }
  return &m_rows[static_cast<std::size_t>(index - 1)];
}

int ItemSelectPage::Event_ItemSub(std::string_view, int p0, int) {
  RowState* row = RowOf(p0);
  if (!row || row->count <= 0) return 1;
  m_game.audio.PlaySound("ui_confirm", false);
  --row->count;
  ShowCount(*row);
  UpdateSelect();
  return 1;
}

int ItemSelectPage::Event_ItemAdd(std::string_view, int p0, int) {
  RowState* row = RowOf(p0);
  if (!row) return 1;
  // Tested before the item is added, so the last one may overshoot. With a need of 100, a total of
  // 90 and an item worth 30, the add is accepted and gives 120; the next is refused.
  if (m_exp_total >= m_exp_need) {
    m_game.Log("exp full");
    return 1;
  }
  // A fifth kind is never chosen: its buttons are greyed, and a simulated click changes nothing.
  if (row->count == 0 && m_selects.size() >= static_cast<std::size_t>(MAX_SELECT)) return 1;
  if (row->count >= row->total) return 1;
  m_game.audio.PlaySound("ui_confirm", false);
  ++row->count;
  ShowCount(*row);
  UpdateSelect();
  return 1;
}

int ItemSelectPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int ItemSelectPage::Event_ItemSelect(std::string_view, int, int) {
  // Closing leaves m_selects as it is, so the choice can still be read afterwards; the next
  // opening clears it.
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  // The click goes on to the upgrade dialog, which takes the choice.
  return 0;
}

// Releasing the button resets both timers, so each press waits the full delay again. Past the
// delay, time gathers in repeat until it exceeds kHoldRepeat, and the following update clicks and
// resets it. At 0.02 s per update that is three updates to reach 0.06 and a click on the fourth.
void ItemSelectPage::Hold(bool held, double& held_for, double& repeat, double dt, int index, bool add) {
  if (!held) {
    held_for = repeat = 0;
    return;
  }
  held_for += dt;
  if (held_for <= kHoldDelay) return;
  if (repeat > kHoldRepeat) {
    repeat = 0;
    // Uses the click handlers, so a held button meets the same limits on kinds, owned count and
    // experience as single clicks.
    if (add) {
      Event_ItemAdd("BN_CLICK", index, 0);
    } else {
      Event_ItemSub("BN_CLICK", index, 0);
    }
  } else {
    repeat += dt;
  }
}

void ItemSelectPage::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    // The reference stays valid through the clicks Hold may make, because the handlers change
    // counts but never add or remove rows. Keep it so.
    RowState& row = m_rows[i];
    const int index = static_cast<int>(i + 1);
    Hold(row.sub && row.sub->m_bTouchBegin, row.subHeld, row.subRepeat, elapsed, index, false);
    Hold(row.add && row.add->m_bTouchBegin, row.addHeld, row.addRepeat, elapsed, index, true);
  }
}

}  // namespace tarvik
