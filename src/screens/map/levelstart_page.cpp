#include "screens/map/levelstart_page.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "core/vip_data.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/store/faces/shop.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/vitality_page.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr int ITEM_TYPE_OTHER = 8;

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + NumberText(n); }

// The goal part of a task's progress text: what follows the "/" (empty without one).
std::string GoalPart(const std::string& text) {
  const std::size_t slash = text.find('/');
  return slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

// The race items of the catalogue in its order: the level items (with a usage) first, then the
// HUD's race items. Mended: the catalogue's order, so every run shows the same list.
std::vector<const ExlItemRow*> RaceItems() {
  std::vector<const ExlItemRow*> items;
  for (int pass = 0; pass < 2; ++pass) {
    for (const ExlItemRow& row : exl_item_data) {
      if (row.type == ITEM_TYPE_OTHER && row.usage.empty() == (pass == 1)) items.push_back(&row);
    }
  }
  return items;
}

const ControlEvent kLevelStartEvents[] = {
    Bind<&LevelStart::Event_Close>("btn_return_bar"),
    Bind<&LevelStart::Event_Close>("btn_close_levelstart"),
    Bind<&LevelStart::Event_Close>("btn_close_itemselect_1"),
    Bind<&LevelStart::Event_Continue>("btn_lv_continue"),
    Bind<&LevelStart::Event_Start>("btn_start_level"),
    Bind<&LevelStart::Event_chooseItem>("lv_item"),
};

const platform::LayoutName kLevelStartNames[] = {
    {"", "ani_lvcontent"},        {"st_level_name", ""},          {"st_vitality_level", ""},
    {"lvInfo_star_1", ""},        {"lvInfo_star_2", ""},          {"lvInfo_star_3", ""},
    {"lvInfo_task_title_1", ""},  {"lvInfo_task_title_2", ""},    {"lvInfo_task_title_3", ""},
    {"lvInfo_task_value_1", ""},  {"lvInfo_task_value_2", ""},    {"lvInfo_task_value_3", ""},
    {"content_main_1", ""},       {"content_main_2", ""},         {"content_main_3", ""},
    {"lvInfo_item_1", ""},        {"lvInfo_item_2", ""},          {"lvInfo_item_3", ""},
    {"lvInfo_item_4", ""},        {"lvInfo_item_5", ""},          {"lvInfo_item_6", ""},
    {"lvInfo_item_7", ""},        {"lvInfo_item_8", ""},          {"lvInfo_item_icon_1", ""},
    {"lvInfo_item_icon_2", ""},   {"lvInfo_item_icon_3", ""},     {"lvInfo_item_icon_4", ""},
    {"lvInfo_item_icon_5", ""},   {"lvInfo_item_icon_6", ""},     {"lvInfo_item_icon_7", ""},
    {"lvInfo_item_icon_8", ""},   {"label_content_time_left", ""}, {"dt_content_time_left", ""},
    {"ani_hand_start_level", ""}, {"ani_hand_start_level_2", ""}, {"lv_content_frame", "ani_lvitem"},
    {"list_lv_item", ""},         {"lv_item", ""},                {"lvitem_dt_name", ""},
    {"lvitem_icon", ""},          {"lvitem_dt_count", ""},        {"lvitem_dt_info", ""},
    {"lvitem_dt_price", ""},      {"lvitem_icon_price_type", ""}, {"dt_lvcontent_btn_text", ""},
    {"lvitem_btn_use", ""},       {"lvitem_icon_used", ""},       {"w_shop_05_1", ""},
    {"btn_close_levelstart", ""}, {"btn_close_itemselect_1", ""}, {"btn_lv_continue", ""},
    {"btn_start_level", ""},
};

const EscModes::Mode kLevelStartEsc[] = {
    {"esc_start1", LevelStartFace::kPage, "btn_lv_continue"},
    {"esc_start2", LevelStartFace::kPage, "btn_start_level"},
};

const ControlEvent kUseItemEvents[] = {
    Bind<&UseItem::Event_Close>("btn_return_bar"),
    Bind<&UseItem::Event_Close>("btn_close_levelstart"),
    Bind<&UseItem::Event_Start>("btn_start_level"),
};

const platform::LayoutName kUseItemNames[] = {
    {"", "ani_gk"},              {"lvitem_dt_vitality_count", ""}, {"st_level_name", ""},
    {"lvInfo_star_1", ""},       {"lvInfo_star_2", ""},           {"lvInfo_star_3", ""},
    {"lvInfo_task_title_1", ""}, {"lvInfo_task_title_2", ""},     {"lvInfo_task_title_3", ""},
    {"lvInfo_task_value_1", ""}, {"lvInfo_task_value_2", ""},     {"lvInfo_task_value_3", ""},
    {"lvInfo_item_1", ""},       {"lvInfo_item_2", ""},           {"lvInfo_item_3", ""},
    {"lvInfo_item_4", ""},       {"lvInfo_item_5", ""},           {"lvInfo_item_6", ""},
    {"lvInfo_item_7", ""},       {"lvInfo_item_8", ""},           {"lvInfo_item_icon_1", ""},
    {"lvInfo_item_icon_2", ""},  {"lvInfo_item_icon_3", ""},      {"lvInfo_item_icon_4", ""},
    {"lvInfo_item_icon_5", ""},  {"lvInfo_item_icon_6", ""},      {"lvInfo_item_icon_7", ""},
    {"lvInfo_item_icon_8", ""},  {"btn_close_levelstart", ""},    {"btn_start_level", ""},
};

}  // namespace

// ---- both dialogs ----

void StartDialog::Find(std::string_view name, platform::UiControl*& out) {
  if (m_object) out = m_game.ui.FindControl(*m_object, name);
}

void StartDialog::EventInit(platform::UiControl& object) {
  m_object = &object;
  Find("st_level_name", m_levelName);
  for (int i = 1; i <= kTasks; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    Find(Numbered("lvInfo_star_", i), m_stars[k]);
    Find(Numbered("lvInfo_task_title_", i), m_taskTitles[k]);
    Find(Numbered("lvInfo_task_value_", i), m_taskValues[k]);
  }
  for (int i = 1; i <= kDropSlots; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    Find(Numbered("lvInfo_item_", i), m_drops[k]);
    Find(Numbered("lvInfo_item_icon_", i), m_dropIcons[k]);
  }
  m_bar = m_game.ui.FindControl("public_bar", "gamebar");
}

void StartDialog::EnableBar(bool enable) {
  if (m_bar) m_bar->EnableInput(enable, true);
}

bool StartDialog::IsOpenPage() const { return m_game.ui.IsOpen(m_page); }

void StartDialog::ShowLevel(std::string_view fuelLabel, std::string_view animation, bool scoreGoal) {
  LevelInfo& info = m_game.levelinfo;
  const LevelRow* row = info.m_levelData.get();
  if (!row) {
    m_game.Log(std::string(m_page) + ": no level chosen; nothing shown");
    return;
  }
  if (platform::UiControl* fuel = nullptr; (Find(fuelLabel, fuel), fuel)) fuel->SetText(NumberText(row->m_vitality));
  if (m_bar && m_object && m_bar->Parent() != m_object) m_bar->SetParent(*m_object);
  if (m_object) m_object->PlayAnimation(animation, false, true);
  if (m_levelName) m_levelName->SetText(info.m_name);
  const LevelEntry& entry = m_game.record_level.GetRecordByName(info.m_name);
  const bool done[kTasks] = {entry.task1, entry.task2, entry.task3};
  TaskManager& tasks = m_game.task_manager;
  for (int i = 1; i <= kTasks; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    Show(m_stars[k], done[k]);
    const std::string_view task = row->GetTask(i);
    if (m_taskTitles[k]) m_taskTitles[k]->SetTextKey(task);
    platform::UiControl* value = m_taskValues[k];
    if (!value) continue;
    const std::optional<int> kind = tasks.GetTaskValueType(task);
    if (kind == DATA_TYPE_BOOL) {
      value->SetVisible(false);
      continue;
    }
    value->SetVisible(true);
    if (scoreGoal && kind == DATA_TYPE_SCORE) {
      value->SetText(NumberText(std::floor(row->GetTaskGoal(i))));
      continue;
    }
    const std::optional<TaskText> text = tasks.GetLevelTaskValueToString(i, false);
    value->SetText(text ? GoalPart(text->text) : std::string());
  }
  for (int i = 1; i <= kDropSlots; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const std::optional<std::string> item = info.GetLevelFutureItemName(row->levelOrder, i);
    const ExlItemRow* itemRow = item ? m_game.item_data.GetItemRow(*item) : nullptr;
    if (itemRow && m_dropIcons[k]) m_dropIcons[k]->SetImage(itemRow->icon);
    Show(m_drops[k], itemRow != nullptr);
  }
}

bool StartDialog::PayFuel(bool disableInput) {
  LevelInfo& info = m_game.levelinfo;
  Currency& currency = m_game.currency;
  const double cost = info.m_levelData ? info.m_levelData->m_vitality : 0;
  if (currency.m_vitality < cost) return false;
  m_active = false;
  m_paying = true;
  currency.m_vitality -= cost;
  m_paid = cost;
  // Mended: the fuel paid here is the race's paid fuel, so that a lost race refunds it.
  info.SetPaidVitality(cost);
  platform::UiControl* vit = m_bar ? m_game.ui.FindControl(*m_bar, "win_vit") : nullptr;
  if (m_bar) {
    Show(m_game.ui.FindControl(*m_bar, "tili_dh"), true);
    if (platform::UiControl* text = m_game.ui.FindControl(*m_bar, "st_vit_public")) text->SetText("-" + NumberText(cost));
    m_bar->PlayAnimation("ani_tili", false, true);
  }
  if (disableInput) {
    m_game.ui.SetCurPage(m_page);
    m_game.ui.EnablePage(false, false);
  }
  if (vit && !vit->IsAnimationOver() && !vit->CurrentAnimation().empty()) {
    vit->SetAnimationEndCallback(this, [this](platform::UiControl&, std::string_view) { StartSequence(); });
  } else {
    // No bar animation to wait for: the race starts at once.
    m_game.Log(std::string(m_page) + ": the top bar shows no fuel animation; loading at once");
    StartSequence();
  }
  return true;
}

void StartDialog::StartSequence() {
  LevelInfo& info = m_game.levelinfo;
  RecordLevel& levels = m_game.record_level;
  levels.m_savetypeindex = info.GetLevelIndex();
  levels.m_savetype = info.GetType();
  if (m_bar) {
    if (platform::UiControl* vit = m_game.ui.FindControl(*m_bar, "win_vit")) vit->RemoveAnimationEndCallback(this);
  }
  Ui& ui = m_game.ui;
  for (std::string_view page : {m_page, StageMapFace::kPage, LevelPageFace::kPage}) {
    if (ui.IsOpen(page)) ui.Close(page);
  }
  m_paying = false;
  m_game.Save();
  if (!info.StartLoading()) {
    // The race cannot load: the fuel comes back and the player is on the map again, not on an
    // empty screen.
    m_game.Log(std::string(m_page) + ": the race did not load; the fuel is given back");
    m_game.currency.AddVitality(m_paid);
    info.SetPaidVitality(0);
    m_paid = 0;
    OpenPageLater(m_game, StageMapFace::kPage, false);
    return;
  }
  m_paid = 0;
  OnLoadingStarted();
}

void StartDialog::CloseDialog() {
  m_game.ui.Close(m_page);
  if (auto* map = m_game.ui.Script<StageMapFace>(StageMapFace::kPage)) map->AddGamebar();
}

// ---- levelstart ----

std::span<const ControlEvent> LevelStart::ControlEvents() const { return kLevelStartEvents; }
std::span<const platform::LayoutName> LevelStart::LayoutNames() const { return kLevelStartNames; }

void LevelStart::EventInit(platform::UiControl& object) {
  StartDialog::EventInit(object);
  Find("list_lv_item", m_list);
  Find("lv_content_frame", m_frame);
  for (int i = 1; i <= kTasks; ++i) Find(Numbered("content_main_", i), m_mainTags[static_cast<std::size_t>(i - 1)]);
  Find("label_content_time_left", m_timeLabel);
  Find("dt_content_time_left", m_timeText);
  Find("ani_hand_start_level", m_hand1);
  Find("ani_hand_start_level_2", m_hand2);
  m_itemData = RaceItems();
  if (platform::UiControl* row = nullptr; (Find("lv_item", row), row)) m_items.push_back(row);
}

int LevelStart::EventActive(platform::UiControl& /*object*/) {
  Open();
  const LevelInfo& info = m_game.levelinfo;
  if (info.IsTimeLimitedRace()) {
    Show(m_timeLabel, true);
    if (m_timeText) m_timeText->SetText(NumberText(info.m_levelData->m_timeLimit) + "\"");
  } else {
    Show(m_timeLabel, false);
  }
  return 1;
}

void LevelStart::EventSizeChanged() {
  // Mended: while the fuel is being paid the dialog stays as it is, so that the start cannot be
  // armed a second time.
  if (m_paying) return;
  Open();
}

void LevelStart::Open() {
  m_active = true;
  ResetEscFunc();
  ShowLevel("st_vitality_level", "ani_lvcontent", true);
  Show(m_hand1, false);
  Show(m_hand2, false);
  const int main = m_game.levelinfo.m_mainTaskNum;
  for (int i = 1; i <= kTasks; ++i) Show(m_mainTags[static_cast<std::size_t>(i - 1)], i == main);
  FillItems();
  m_game.ui.SetCurPage(kPage);
  m_game.ui.EnablePage(true, false);
}

platform::UiControl* LevelStart::Row(std::size_t index) {
  if (m_items.empty()) return nullptr;
  while (m_items.size() <= index) m_items.push_back(m_items.front()->Clone());
  return m_items[index];
}

void LevelStart::FillItems() {
  if (m_list) m_list->ClearChildren();
  m_game.levelinfo.ResetLevelItem();
  for (std::size_t i = 0; i < m_itemData.size(); ++i) {
    platform::UiControl* row = Row(i);
    if (!row) break;
    if (m_list) m_list->AddChild(*row);
    if (auto* button = dynamic_cast<ListButton*>(row->Script())) {
      if (m_list) button->SetListBox(*m_list);
      button->SetID(static_cast<int>(i) + 1);
    }
    FillRow(*row, *m_itemData[i], !m_itemData[i]->usage.empty());
  }
  if (m_list) {
    if (auto* list = dynamic_cast<ScrollList*>(m_list->Script())) list->CalcLayout();
  }
}

void LevelStart::FillRow(platform::UiControl& row, const ExlItemRow& item, bool levelItem) {
  const int owned = m_game.record_item.GetCount(item.name);
  if (platform::UiControl* c = row.Find("lvitem_dt_name")) c->SetTextKey(item.name);
  if (platform::UiControl* c = row.Find("lvitem_icon")) c->SetImage(item.icon);
  if (platform::UiControl* c = row.Find("lvitem_dt_count")) c->SetText(NumberText(owned));
  if (platform::UiControl* c = row.Find("lvitem_dt_info")) c->SetTextKey(item.info);
  if (platform::UiControl* c = row.Find("lvitem_dt_price")) c->SetText(NumberText(m_game.vip_data.ShopPrice(item.price_buy)));
  platform::UiControl* priceIcon = row.Find("lvitem_icon_price_type");
  if (priceIcon) priceIcon->SetImage(item.price_type == "gold" ? "hbdot2" : "hbdot3");
  platform::UiControl* text = row.Find("dt_lvcontent_btn_text");
  platform::UiControl* use = row.Find("lvitem_btn_use");
  Show(row.Find("lvitem_icon_used"), false);
  if (levelItem) {
    Show(priceIcon, owned < 1);
    if (text) text->SetTextKey(owned >= 1 ? "w_storage_11" : "w_energy_06");
    if (use) {
      use->SetImage("hbc1");
      use->SetVisible(true);
    }
    Show(row.Find("w_shop_05_1"), true);
  } else {
    Show(priceIcon, true);
    if (text) text->SetTextKey("w_energy_06");
    if (use) use->SetImage("hbc3");
  }
}

int LevelStart::Event_chooseItem(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  if (p0 < 1 || p0 > static_cast<int>(m_itemData.size()) || static_cast<std::size_t>(p0) > m_items.size()) {
    m_game.Log("levelstart: no item row " + NumberText(p0));
    return 1;
  }
  const ExlItemRow& item = *m_itemData[static_cast<std::size_t>(p0 - 1)];
  platform::UiControl& row = *m_items[static_cast<std::size_t>(p0 - 1)];
  const bool levelItem = !item.usage.empty();
  const bool owned = m_game.record_item.GetCount(item.name) > 0;
  bool paid = levelItem && owned;
  if (!paid) {
    const double price = m_game.vip_data.ShopPrice(item.price_buy);
    const bool cash = item.price_type == "gold";
    paid = cash ? m_game.currency.PayCash(price) : m_game.currency.PayCrystal(price);
    if (!paid) {
      if (auto* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(cash ? Shop::kGoldTab : Shop::kCrystalTab);
      OpenPageLater(m_game, "iap_shop", true);
      return 1;
    }
  }
  if (levelItem) {
    m_game.levelinfo.ApplyLevelItem(item.usage);
    Show(row.Find("lvitem_btn_use"), false);
    Show(row.Find("w_shop_05_1"), false);
    Show(row.Find("lvitem_icon_price_type"), false);
    Show(row.Find("lvitem_icon_used"), true);
    if (!owned) m_game.item_data.BuyItem(item.name);
  } else {
    m_game.item_data.BuyItem(item.name);
    if (platform::UiControl* c = row.Find("lvitem_dt_count")) c->SetText(NumberText(m_game.record_item.GetCount(item.name)));
  }
  return 1;
}

void LevelStart::OnLoadingStarted() { m_game.EventNotice(m_game.levelinfo.m_name, "startLevel"); }

int LevelStart::Event_Continue(std::string_view, int, int) {
  if (m_frame) m_frame->PlayAnimation("ani_lvitem", false, false);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int LevelStart::Event_Start(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  m_game.audio.PlaySound("ui_confirm", false);
  if (!m_active) return 1;
  if (PayFuel(true)) return 1;
  Ui& ui = m_game.ui;
  if (auto* fuel = ui.Script<VitalityPage>(VitalityPage::kPage)) {
    if (!m_game.currency.m_vipbuyvitflag.noon) {
      fuel->SetType("free");
    } else {
      m_game.EventNotice("fuel_none");
      fuel->SetType("buy");
    }
  } else if (m_game.currency.m_vipbuyvitflag.noon) {
    m_game.EventNotice("fuel_none");
  }
  OpenPageLater(m_game, VitalityPage::kPage, true);
  return 1;
}

int LevelStart::Event_Close(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  // Mended: while the fuel is being paid the dialog cannot be left; the race starts from it.
  if (m_paying) return 1;
  CloseDialog();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int LevelStart::EventKeyUp(int key) {
  if (key != 27 || m_paying) return 1;
  if (!RunEscFunc(m_game.ui, kLevelStartEsc)) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

// ---- use_item ----

std::span<const ControlEvent> UseItem::ControlEvents() const { return kUseItemEvents; }
std::span<const platform::LayoutName> UseItem::LayoutNames() const { return kUseItemNames; }

int UseItem::EventActive(platform::UiControl& /*object*/) {
  m_active = true;
  ShowLevel("lvitem_dt_vitality_count", "ani_gk", false);
  return 1;
}

int UseItem::Event_Start(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  // Mended: armed as the level start is, so a start with too little fuel can be tried again
  // once fuel was added.
  if (!m_active) return 1;
  if (!PayFuel(false)) OpenPageLater(m_game, VitalityPage::kPage, true);
  return 1;
}

int UseItem::Event_Close(std::string_view, int, int) {
  if (!IsOpenPage()) return 0;
  if (m_paying) return 1;
  CloseDialog();
  return 1;
}

int UseItem::EventKeyUp(int key) {
  if (key == 27 && !m_paying) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

}  // namespace tarvik
