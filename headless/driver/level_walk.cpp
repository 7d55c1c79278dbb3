/*
 * Gets from the chapter map to a level's loading page by tapping controls where they stand on the
 * screen. Walk goes through the steps in order: it closes leftover dialogs, taps the chapter,
 * finds and scrolls to the level's row, takes the items, starts the level and runs frames until
 * the loading page opens. A tap only reports that a touch was taken, so Walk checks which page is
 * open before it goes on. Failures up to the fuel payment are written to the result after which
 * BackToMap clears the dialogs, so that a later walk can begin from the map.
 */
#include "headless/driver/level_walk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/number_text.h"
#include "core/currency.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kMap = "lv_map";
constexpr std::string_view kList = "lv_maplist";
constexpr std::string_view kStart = "lv_content";

// Knocking cars over takes a rampage (a missile volley helps); coins come with the magnet; a
// nitro task starts with a full gauge.
struct TaskItems {
  std::string_view task;
  // A slot with an empty item is unused, and ItemsForTasks skips it.
  ItemNeed needs[2];
};
constexpr TaskItems kTaskItems[] = {
    {"R_HIT_OVER_COUNT", {{"item_crush", 2}, {"item_missile", 2}}},
    {"R_HIT_CHAIN", {{"item_crush", 2}, {"item_missile", 2}}},
    {"R_COIN_COUNT", {{"item_magnet_use", 1}, {}}},
    {"R_NOS_TIME", {{"item_nos_use", 1}, {}}},
};

// A control can be visible itself while a parent is hidden, so the whole chain up to the root has
// to be visible.
bool ShownOnScreen(const platform::UiControl& control) {
  for (const platform::UiControl* c = &control; c; c = c->Parent()) {
    if (!c->IsVisible()) return false;
  }
  return true;
}

// Reads the leading digits and ignores what follows, so "3/5" gives 3; text that starts with no
// number leaves 0.
int Number(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

// Collects the needs in task order and lists an item once, with the count of its first mention: a
// level with both R_HIT_OVER_COUNT and R_HIT_CHAIN still needs two item_crush, not four.
std::vector<ItemNeed> ItemsForTasks(const LevelRow& row) {
  std::vector<ItemNeed> needs;
  for (int task = 1; task <= 3; ++task) {
    for (const TaskItems& t : kTaskItems) {
      if (t.task != row.GetTask(task)) continue;
      for (const ItemNeed& need : t.needs) {
        if (need.item.empty()) continue;
        const bool known = std::any_of(needs.begin(), needs.end(), [&](const ItemNeed& n) { return n.item == need.item; });
        if (!known) needs.push_back(need);
      }
    }
  }
  return needs;
}

platform::UiControl* LevelWalk::On(std::string_view page, std::string_view name) const {
  platform::UiControl* p = m_platform.ui.GetPage(page);
  return p ? p->Find(name) : nullptr;
}

bool LevelWalk::Tap(platform::UiControl* control) {
  if (!control || !ShownOnScreen(*control) || !control->IsInputEnabled()) return false;
  const platform::Vec2 p = control->ScreenPos();
  // A fresh id for each tap keeps it apart from earlier touches of this walk.
  const int touch = ++m_touch;
  const int began = m_platform.ui.TouchBegin(touch, p.x, p.y);
  m_platform.ui.TouchEnd(touch, p.x, p.y);
  return began != 0;
}

platform::UiControl* LevelWalk::ListRow(std::string_view page, std::string_view list, int id) const {
  platform::UiControl* l = On(page, list);
  for (int i = 0; l && i < l->ChildCount(); ++i) {
    platform::UiControl* row = l->Child(i);
    // Rows are matched by the id of their button script, not by their position in the list; a row
    // without a SymbolButton is passed over.
    if (auto* button = dynamic_cast<SymbolButton*>(row->Script()); button && button->GetID() == id) return row;
  }
  return nullptr;
}

platform::UiControl* LevelWalk::ItemRow(std::string_view item) const {
  platform::UiControl* l = On(kStart, "list_lv_item");
  for (int i = 0; l && i < l->ChildCount(); ++i) {
    platform::UiControl* row = l->Child(i);
    if (const platform::UiControl* name = row->Find("lvitem_dt_name"); name && name->Text() == item) return row;
  }
  return nullptr;
}

// Drags, waits and measures again, up to 12 times, and returns without a report if the row is
// still outside. With a list 400 high and a row of 100, half is 150; a row at offset -200 gives
// want 50 and a drag of 51 upwards, which puts it at about -149, just inside.
void LevelWalk::ScrollTo(platform::UiControl& list, platform::UiControl& row) {
  // Steps of 5 units: more than a row button keeps (it hands the touch to the list), and slow
  // enough that the list does not fling but eases to where the finger left it.
  constexpr double kStep = 5;
  for (int drag = 0; drag < 12; ++drag) {
    const double half = list.ScreenSize().y / 2 - row.ScreenSize().y / 2;
    const double offset = row.ScreenPos().y - list.ScreenPos().y;
    if (std::abs(offset) <= half) return;
    // Up to bring a row from below, down for one above; at most most of the list at a time.
    const double want = offset < 0 ? -offset - half : half - offset;
    const double way = std::copysign(std::min(std::abs(want) + 1, list.ScreenSize().y * 0.8), want);
    const platform::Vec2 from = list.ScreenPos();
    const int touch = ++m_touch;
    m_platform.ui.TouchBegin(touch, from.x, from.y);
    double moved = 0;
    while (std::abs(moved) < std::abs(way)) {
      // The last step is cut to the rest of the way: 51 units are ten steps of 5 and one of 1.
      moved += std::copysign(std::min(kStep, std::abs(way) - std::abs(moved)), way);
      m_platform.ui.TouchMove(touch, from.x, from.y + moved);
    }
    m_platform.ui.TouchEnd(touch, from.x, from.y + moved);
    // The list needs these frames to come to rest before its row is measured again.
    for (int f = 0; f < 45; ++f) RunFrame(m_platform, m_game);
  }
}

void LevelWalk::CloseStore() {
  // The store is opened by name; its own close button is the store's.
  if (m_game.ui.IsOpen("iap_shop")) m_game.ui.Close("iap_shop");
}

// Each page is tested just before its own tap, so this can be called from any stage of the walk,
// and it does nothing when only the map is open.
void LevelWalk::BackToMap() {
  if (m_game.ui.IsOpen(kStart)) Tap(kStart, "btn_close_levelstart");
  if (m_game.ui.IsOpen(kList)) Tap(kList, "btn_close_levelpage");
  if (m_game.ui.IsOpen("unlock_level")) Tap("unlock_level", "btn_close_unlock_lv");
}

void LevelWalk::TakeItems(const LevelRow& level, LevelWalkResult& result) {
  for (const ItemNeed& need : ItemsForTasks(level)) {
    platform::UiControl* row = ItemRow(need.item);
    const ExlItemRow* item = m_game.item_data.GetItemRow(need.item);
    if (!row || !item) continue;
    const platform::UiControl* countText = row->Find("lvitem_dt_count");
    int owned = countText ? Number(countText->Text()) : 0;
    // An item with a usage is a level item and takes a single tap. The count was read before that
    // tap, so an owned count of 0 means the tap bought the item as well as taking it.
    if (!item->usage.empty()) {
      Tap(row);
      if (m_game.ui.IsOpen("iap_shop")) {
        CloseStore();
        result.short_.emplace_back(need.item);
        continue;
      }
      result.taken.emplace_back(need.item);
      if (owned < 1) result.bought.emplace_back(need.item);
      continue;
    }
    // A race item is bought one tap at a time until the bag holds enough: with 0 owned and 2
    // needed, the item is entered in bought twice. An opened store means the balance fell short,
    // which ends this item but not the others.
    while (owned < need.count) {
      Tap(row);
      if (m_game.ui.IsOpen("iap_shop")) {
        CloseStore();
        result.short_.emplace_back(need.item);
        break;
      }
      result.bought.emplace_back(need.item);
      // Without a count label the loop counts its own purchases, so that it still ends.
      owned = countText ? Number(countText->Text()) : owned + 1;
    }
  }
}

LevelWalkResult LevelWalk::Walk(int chapter, int index) {
  LevelWalkResult result;
  Ui& ui = m_game.ui;
  const std::string level = NumberText(chapter) + "_" + NumberText(index);
  const LevelRow* row = m_game.level_data.FindLevelData(chapter, index);
  // Chapter 0 is turned away even if it has a row, because the map's chapters start at 1.
  if (!row || chapter < 1) {
    result.error = "no career level " + level;
    return result;
  }
  if (!ui.IsOpen(kMap)) {
    result.error = "the chapter map is not open";
    return result;
  }
  BackToMap();
  // A locked chapter shows itself by the unlock dialog; a chapter button that takes no tap is
  // reported as locked too.
  if (!Tap(kMap, "btn_map" + NumberText(chapter)) || ui.IsOpen("unlock_level")) {
    result.locked = true;
    result.error = "chapter " + NumberText(chapter) + " is locked";
    BackToMap();
    return result;
  }
  platform::UiControl* list = On(kList, "list_level");
  platform::UiControl* levelRow = ListRow(kList, "list_level", index);
  if (!ui.IsOpen(kList) || !list || !levelRow) {
    result.error = "the level list does not show " + level;
    BackToMap();
    return result;
  }
  if (!levelRow->IsInputEnabled()) {
    result.locked = true;
    result.error = "level " + level + " is locked";
    BackToMap();
    return result;
  }
  // The tap lands at the row's screen position, so a row outside the list's visible part has to be
  // brought in first.
  ScrollTo(*list, *levelRow);
  if (!Tap(levelRow) || !ui.IsOpen(kStart)) {
    result.error = "the level start of " + level + " did not open";
    BackToMap();
    return result;
  }
  Tap(kStart, "btn_lv_continue");
  TakeItems(*row, result);
  // Read after the items and just before the start tap, so the difference below holds only what
  // that tap charged.
  const double fuel = m_game.currency.m_vitality;
  Tap(kStart, "btn_start_level");
  if (ui.IsOpen("tili_box")) {
    // The fuel dialog is the store's; the map waits below it.
    ui.Close("tili_box");
    result.fuelShort = true;
    result.error = "fuel short for " + level;
    BackToMap();
    return result;
  }
  result.fuelPaid = fuel - m_game.currency.m_vitality;
  for (int frame = 0; frame < kMaxPaymentFrames && !ui.IsOpen("loading"); ++frame) RunFrame(m_platform, m_game);
  // The name is compared as well, so that the loading page of another level does not pass for this
  // one.
  result.loading = ui.IsOpen("loading") && m_game.levelinfo.m_name == level;
  if (!result.loading) result.error = "the loading page of " + level + " did not open";
  return result;
}

}  // namespace tarvik::headless
