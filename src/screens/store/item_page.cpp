/*
 * Lists the owned items of the current tab and sells a chosen number of them for cash. UpdateState
 * turns the tab in m_state into m_shown, then fills one Row per item; the handlers find that row
 * again by its 1-based position. m_sellstate splits the page into browsing and choosing: one press
 * of Event_Sell starts the choosing and the next one pays, while plus and minus change a row's
 * choice and the running total m_totalpirce. Update turns a held button into repeated calls of the
 * same handlers.
 */
#include "screens/store/item_page.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "data/item_data.h"
#include "game/game.h"
#include "screens/store/store_links.h"
#include "ui/controls/buttons.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

using namespace store_ui;

const ControlEvent kEvents[] = {
    Bind<&ItemPage::Event_Close>("btn_close_item"),     Bind<&ItemPage::Event_Collect>("btn_collect"),
    Bind<&ItemPage::Event_Resource>("btn_resource"),    Bind<&ItemPage::Event_Usable>("btn_usable"),
    Bind<&ItemPage::Event_AddCount>("btn_addcount"),    Bind<&ItemPage::Event_SubCount>("btn_subcount"),
    Bind<&ItemPage::Event_Sell>("btn_sell"),
};

const platform::LayoutName kUses[] = {{"", "ani_dj"}};

constexpr PageSpec kSpec{
    .page = ItemPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&ItemPage::Event_Close>()};

enum Part { kIcon, kName, kInfo, kValue, kPrice, kCount, kCurrent, kSellFlag, kAdd, kSub };

// The item kinds of each tab, in order.
struct TabKinds {
  int first, last;
};
// Indexed by m_state - 1, with both ends included: STATE_RESOURCE (2) reads {5, 7} and so lists
// kinds 5, 6 and 7. A new tab needs an entry here and a wider range check in UpdateState.
constexpr TabKinds kTabKinds[] = {{1, 4}, {5, 7}, {8, 8}};

// "chosen/total", built without the heap: holding a button changes it every few frames.
struct CountText {
  CountText(int choice, int total) : text(buffer.Join(choice, "/", total)) {}
  operator std::string_view() const { return text; }
  // Must stay declared before text: members initialise in declaration order, and the initialiser
  // of text calls Join on this buffer. Two ints and the slash need at most 23 characters, so 32
  // hold any pair.
  TextBuffer<32> buffer;
  std::string_view text;
};

}  // namespace

ItemPage::ItemPage(Game& game) : Page(game, kSpec) {}

// Turns a button's id into its row, or nullptr when the list has no such position. With three rows
// m_clonecounts is 4, so positions 1 to 3 give indices 0 to 2 and 4 is refused.
ItemPage::Row* ItemPage::RowOf(int position) {
  if (position < 1 || position >= m_clonecounts) return nullptr;
  return &m_items[static_cast<std::size_t>(position - 1)];
}

// Leaves the choice of each row alone; UpdateState, which calls this first, zeroes them when it
// refills the rows.
void ItemPage::Restore() {
  m_sellstate = false;
  m_totalpirce = 0;
  Show(m_totalprice, false);
  Show(m_goldflag, false);
  TextKey(m_sellLabel, "w_storage_12");
  Literal(m_totalprice, "0");
}

void ItemPage::UpdateState() {
  Restore();
  m_shown.clear();
  if (m_state >= STATE_COLLECT && m_state <= STATE_USABLE) {
    const TabKinds kinds = kTabKinds[m_state - 1];
    for (int kind = kinds.first; kind <= kinds.last; ++kind) {
      const auto it = m_game.item_data.index_table.find(kind);
      if (it == m_game.item_data.index_table.end()) continue;
      for (const ExlItemRow* item : it->second) {
        // Items with none owned get no row.
        if (m_game.item_data.GetItemCount(item->name) > 0) m_shown.push_back(item);
      }
    }
  }
  // m_items only grows, so it can hold rows left from a longer tab. m_clonecounts marks where the
  // live rows end, and loops must stop there rather than at m_items.size(). Setting it to 1 before
  // the fill leaves no valid position when the tab is empty.
  if (m_items.size() < m_shown.size()) m_items.resize(m_shown.size());
  m_clonecounts = 1;
  m_list.Fill(m_shown.size(), [this](const auto& row, std::size_t i) {
    const ExlItemRow& item = *m_shown[i];
    const int position = static_cast<int>(i) + 1;
    Row& r = m_items[i];
    r.row = row.control;
    r.icon = row[kIcon];
    r.name = row[kName];
    r.info = row[kInfo];
    r.value = row[kValue];
    r.price = row[kPrice];
    r.count = row[kCount];
    r.current = row[kCurrent];
    r.sellflag = row[kSellFlag];
    r.add = row[kAdd];
    r.sub = row[kSub];
    r.addButton = ButtonOf(r.add);
    r.subButton = ButtonOf(r.sub);
    r.addHeld = r.addRepeat = r.subHeld = r.subRepeat = 0;
    const int owned = m_game.item_data.GetItemCount(item.name);
    Image(r.icon, item.icon);
    TextKey(r.name, item.name);
    TextKey(r.info, item.info);
    Number(r.value, owned);
    Number(r.price, item.price);
    SetButtonId(r.sub, position);
    SetButtonId(r.add, position);
    Show(r.sub, false);
    Show(r.add, false);
    Show(r.current, false);
    Show(r.sellflag, false);
    r.item = item.name;
    r.sellPrice = item.price;
    r.total = owned;
    r.choice = 0;
    Literal(r.count, CountText(r.choice, r.total));
    m_clonecounts = position + 1;
  });
}

// Pressing the current tab again keeps the choices made so far; moving to another tab drops them,
// since UpdateState goes back to browsing and refills the rows.
void ItemPage::ChangeState(int state) {
  if (state == m_state) return;
  m_state = state;
  UpdateState();
}

int ItemPage::EventActive(platform::UiControl& /*object*/) {
  if (m_object) m_object->PlayAnimation("ani_dj", false, true);
  if (m_state == 0) {
    // Set before the press: a press that reaches Event_Collect then finds the tab unchanged in
    // ChangeState, and the rebuild is left to the UpdateState below. Later openings skip this
    // block and keep the last tab.
    m_state = STATE_COLLECT;
    PressTab(m_tabs[static_cast<std::size_t>(m_state - 1)]);
  }
  UpdateState();
  return 1;
}

void ItemPage::EventSizeChanged() { UpdateState(); }

// Frame times add up in held_for until they pass kHoldDelay, then in repeat until they pass
// kHoldRepeat. A click takes a frame of its own: with dt 0.02, repeat reaches 0.06 after three
// frames, and the fourth clicks and starts again from 0. Letting go clears both timers, so the
// next hold waits the full delay.
void ItemPage::Hold(bool held, double& held_for, double& repeat, double dt, int position, bool add) {
  if (!held) {
    held_for = repeat = 0;
    return;
  }
  held_for += dt;
  if (held_for <= kHoldDelay) return;
  if (repeat > kHoldRepeat) {
    if (add) {
      Event_AddCount("BN_CLICK", position, 0);
    } else {
      Event_SubCount("BN_CLICK", position, 0);
    }
    repeat = 0;
  } else {
    repeat += dt;
  }
}

void ItemPage::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  for (int position = 1; position < m_clonecounts; ++position) {
    Row& r = m_items[static_cast<std::size_t>(position - 1)];
    Hold(r.subButton && r.subButton->m_bTouchBegin, r.subHeld, r.subRepeat, elapsed, position, false);
    Hold(r.addButton && r.addButton->m_bTouchBegin, r.addHeld, r.addRepeat, elapsed, position, true);
  }
}

void ItemPage::ShowChoice(Row& r) {
  Number(m_totalprice, m_totalpirce);
  Literal(r.count, CountText(r.choice, r.total));
}

int ItemPage::Event_AddCount(std::string_view, int p0, int) {
  Row* r = RowOf(p0);
  if (!r) return 1;
  if (r->choice < r->total) {
    m_game.audio.PlaySound("ui_plus", false);
    ++r->choice;
    // Keeps m_totalpirce in step with the choices: two presses at a price of 30 add 60, and
    // Event_SubCount takes the same amount off per step.
    m_totalpirce += r->sellPrice;
    ShowChoice(*r);
  }
  Show(r->sellflag, r->choice > 0);
  return 1;
}

int ItemPage::Event_SubCount(std::string_view, int p0, int) {
  Row* r = RowOf(p0);
  if (!r) return 1;
  if (r->choice > 0) {
    m_game.audio.PlaySound("ui_plus", false);
    --r->choice;
    m_totalpirce -= r->sellPrice;
    ShowChoice(*r);
  }
  Show(r->sellflag, r->choice > 0);
  return 1;
}

int ItemPage::Event_Sell(std::string_view, int, int) {
  if (!m_sellstate) {
    for (int position = 1; position < m_clonecounts; ++position) {
      Row& r = m_items[static_cast<std::size_t>(position - 1)];
      Show(r.add, true);
      Show(r.sub, true);
      Show(r.current, true);
      Number(r.value, m_game.item_data.GetItemCount(r.item));
      Literal(r.count, CountText(r.choice, r.total));
    }
    Show(m_totalprice, true);
    Show(m_goldflag, true);
    m_sellstate = true;
    TextKey(m_sellLabel, "w_storage_sell_confirm");
    m_game.audio.PlaySound("ui_deal", false);
    return 1;
  }
  double paid = 0;
  for (int position = 1; position < m_clonecounts; ++position) {
    Row& r = m_items[static_cast<std::size_t>(position - 1)];
    // Mend: a choice could sell more than the bag held (the count left the bag while the page was
    // open). The sale takes the chosen number, never more than the bag holds now, and pays for
    // what it took.
    const int held = m_game.item_data.GetItemCount(r.item);
    // The inner max keeps the upper bound at 0 or more, as std::clamp needs. With 5 chosen, 3 held
    // and a price of 20, sold is 3 and paid grows by 60, not 100.
    const int sold = std::clamp(r.choice, 0, std::max(held, 0));
    if (sold < r.choice) {
      m_game.Log("item: " + std::string(r.item) + " chosen " + NumberText(r.choice) + ", held " + NumberText(held) +
                 "; sold " + NumberText(sold));
    }
    if (sold > 0) {
      m_game.item_data.SubItemCount(r.item, sold);
      paid += sold * r.sellPrice;
    }
    r.total = std::max(r.total - sold, 0);
    Number(r.value, m_game.item_data.GetItemCount(r.item));
    r.choice = 0;
    Literal(r.count, CountText(0, r.total));
    Show(r.add, false);
    Show(r.sub, false);
    Show(r.current, false);
    Show(r.sellflag, false);
  }
  Show(m_totalprice, false);
  Show(m_goldflag, false);
  m_sellstate = false;
  TextKey(m_sellLabel, "w_storage_12");
  // Runs after the loop because UpdateState refills the rows the loop walks; it also drops the
  // items now sold out. With nothing sold the list is not rebuilt, which is why the loop itself
  // resets each row, and neither cash nor a save is due.
  if (paid > 0) {
    m_game.currency.AddCash(paid);
    UpdateState();
    m_game.SaveAfterFrame();
  }
  m_totalpirce = 0;
  m_game.audio.PlaySound("ui_deal", false);
  return 1;
}

int ItemPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int ItemPage::Event_Collect(std::string_view, int, int) {
  ChangeState(STATE_COLLECT);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int ItemPage::Event_Resource(std::string_view, int, int) {
  ChangeState(STATE_RESOURCE);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int ItemPage::Event_Usable(std::string_view, int, int) {
  ChangeState(STATE_USABLE);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

}  // namespace tarvik
