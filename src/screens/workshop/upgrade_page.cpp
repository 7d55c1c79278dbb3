#include "screens/workshop/upgrade_page.h"

#include <cmath>
#include <cstdio>

#include "core/audio.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "core/records/record_task.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"
#include "screens/workshop/evolve_page.h"
#include "screens/workshop/item_select_page.h"
#include "ui/controls/buttons.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

using Control = platform::UiControl;
using garage_ui::EnableButtonOf;
using workshop::Slot;

const ControlEvent kEvents[] = {
    Bind<&UpgradePage::Event_Close>("btn_close_upgrade"),
    Bind<&UpgradePage::Event_Upgrade>("btn_upgrade"),
    Bind<&UpgradePage::Event_AutoSelect>("btn_auto_select"),
    Bind<&UpgradePage::Event_Item>("btn_item1"),
    Bind<&UpgradePage::Event_Item>("btn_item2"),
    Bind<&UpgradePage::Event_Item>("btn_item3"),
    Bind<&UpgradePage::Event_Item>("btn_item4"),
};

// The picker's confirm button: the picker closes and lets the click on to here.
const ControlEvent kForeign[] = {Bind<&UpgradePage::Event_ItemSelect>("btn_itemselect")};

const platform::LayoutName kUses[] = {{"", "ani_sj"}};

constexpr PageSpec kSpec{.page = UpgradePage::kPage,
                         .events = kEvents,
                         .foreign = kForeign,
                         .uses = kUses,
                         .back = BackTo<&UpgradePage::Event_Close>()};

// Key 27 under the upgrade tutorial's modes; the page never sets the mode back itself.
constexpr EscModes::Mode kEscModes[] = {
    {.name = "esc_auto_item", .page = UpgradePage::kPage, .control = "btn_auto_select"},
    {.name = "esc_upgrade", .page = UpgradePage::kPage, .control = "btn_upgrade"},
    {.name = "esc_quit", .page = UpgradePage::kPage, .control = "btn_close_upgrade"},
};

constexpr std::string_view kBarClip = "ani_exp";

// A stat written with one decimal, or as its whole part.
void ShowStat(Control* c, double value, bool whole) {
  if (!c) return;
  char text[32];
  if (whole) {
    std::snprintf(text, sizeof text, "%.0f", std::floor(value));
  } else {
    std::snprintf(text, sizeof text, "%.1f", value);
  }
  c->SetText(text);
}

void ShowPercent(Control* c, double rate) {
  if (!c) return;
  TextBuffer<24> text;
  c->SetText(text.Join(std::floor(rate * 100), "%"));
}

void Show(Control* c, bool visible) {
  if (c) c->SetVisible(visible);
}

}  // namespace

UpgradePage::UpgradePage(Game& game) : Page(game, kSpec) {}

void UpgradePage::OnInit(Control& /*page*/) { ResetEscFunc(); }

void UpgradePage::SetSlotIds() {
  // The buttons take their own control id at their EventInit, which runs after the page's.
  for (std::size_t i = 0; i < m_slotButtons.size(); ++i) {
    if (Control* c = m_slotButtons[i]) {
      if (auto* button = dynamic_cast<SymbolButton*>(c->Script())) button->SetID(static_cast<int>(i + 1));
    }
  }
}

void UpgradePage::SetType(int group) {
  const std::optional<std::string_view> name = workshop::PartName(group);
  if (!name) {
    m_game.Log("upgrade:SetType: no part ", group);
    return;
  }
  if (group != m_type) m_items = {};
  m_type = group;
  m_type_name = *name;
  m_game.Log("upgrade:SetType ", *name);
}

CarRecord* UpgradePage::Record() const {
  if (m_name.empty()) return nullptr;
  return m_game.record_car.GetRecordByName(m_name);
}

int UpgradePage::EventActive(Control& object) {
  SetSlotIds();
  // 1. A count-up left running by an earlier close ends here.
  StopCountUp();
  Show(m_star, false);
  Show(m_upAni, false);
  for (Control* hand : {m_handClose.get(), m_handItem.get(), m_handButton.get()}) Show(hand, false);
  object.PlayAnimation("ani_sj", false, true);
  // 2.
  EnableButtonOf(m_btnUpgrade, true);
  // 3.
  TextBuffer<24> text;
  m_title.SetTextKey(text.Join("carup", m_type));
  if (m_icon) m_icon->SetSymbol(text.Join("hpupcar", m_type));
  // 4.
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> car = cars.GetCarName(cars.GetCarIndex());
  m_name.assign(car ? *car : std::string_view{});
  if (const ExlCarRow* row = cars.GetCarRow(m_name)) m_carName.SetTextKey(row->nametxt);
  // 5.
  const CarRecord* record = Record();
  m_lvCurrent = m_lvUpgrade = record && m_type != 0 ? workshop::PartLevel(*record, m_type) : 0;
  // 6.
  SetBars(0);
  UpdateInfo();
  m_itemsPane.Play("ani_none");
  return 1;
}

void UpgradePage::SetBars(double ratio) {
  for (Control* bar : {m_blue.get(), m_green.get()}) {
    if (!bar) continue;
    bar->PlayAnimation(kBarClip, false, false);
    bar->PauseAnimation();
    bar->SetAnimationTime(ratio);
  }
}

int UpgradePage::UpdateNexeleve() const {
  const CarData& cars = m_game.car_data;
  const CarRecord* record = Record();
  if (!record || m_type == 0) return m_lvCurrent;
  // Mend: the preview counted no level for a remainder exactly equal to the next need, while the
  // upgrade gains it; both now follow one rule (workshop::ApplyExperience).
  return workshop::ApplyExperience(cars, m_name, m_type_name, m_lvCurrent, workshop::PartExp(*record, m_type),
                                   GetSelectExp())
      .level;
}

void UpgradePage::UpdateInfo() {
  CarRecord* record = Record();
  if (!record || m_type == 0) return;
  CarData& cars = m_game.car_data;
  const ExlCarRow* row = cars.GetCarRow(m_name);
  if (!row) return;
  TextBuffer<32> text;
  const double selected = GetSelectExp();
  // 1.
  m_totalExp.SetText(text.Join(selected));
  // 2.
  ShowStats();
  // 3.
  m_value.SetText(text.Join("lv.", m_lvCurrent));
  // 4. The cap of the car's rank.
  if (!cars.IsUpgradable(m_name, m_lvCurrent)) {
    for (Control* c : m_upFlags) Show(c, false);
    for (Control* c : m_statNew) Show(c, false);
    for (Control* c : {m_itemsPane.get(), m_priceHolder.get(), m_lvTarget.get(), m_lvOrigin.get()}) Show(c, false);
    Show(m_max, true);
    if (m_lvIsMax) m_lvIsMax->SetSymbol("w_upgrade_07");
    Show(m_needExp, false);
    if (m_lvCurrent < row->evolve_lv[2] + 2) {
      m_uporevolve = kModeEvolve;
      if (m_caption) m_caption->SetSymbol("w_upgrade_09");
      Show(m_caption, true);
    } else {
      EnableButtonOf(m_btnUpgrade, false);
    }
    return;
  }
  // 5.
  for (Control* c : m_upFlags) Show(c, true);
  for (Control* c : {m_itemsPane.get(), m_priceHolder.get(), m_lvTarget.get(), m_lvOrigin.get()}) Show(c, true);
  Show(m_max, false);
  if (m_caption) m_caption->SetSymbol("uptext");
  Show(m_caption, true);
  if (m_lvIsMax) m_lvIsMax->SetSymbol("w_upgrade_01");
  m_uporevolve = kModeUp;
  m_lvOrigin.SetText(text.Join(m_lvCurrent));
  m_lvTarget.SetText(text.Join(m_lvCurrent + 1));
  // 6.
  const double table = cars.GetUpgradeExp(m_type_name, m_lvCurrent + 1).value_or(0);
  const double recorded = workshop::PartExp(*record, m_type);
  m_exp_need = table - recorded;
  m_expText.SetText(text.Join(m_exp_need));
  // 7.
  m_gold_need = workshop::UpgradePrice(selected);
  // 8. The preview; the need label stays while the selection reaches one level at most.
  if (selected >= m_exp_need) {
    const int target = UpdateNexeleve();
    m_lvTarget.SetText(text.Join(target));
    Show(m_needExp, target <= m_lvCurrent + 1);
  } else {
    Show(m_needExp, true);
  }
  // 9.
  if (IsNoItem()) {
    m_price.SetText("0");
  } else {
    m_price.SetText(text.Join(m_gold_need));
  }
  // 10.
  if (m_lvCurrent == m_lvUpgrade) {
    SetBars(table > 0 ? (recorded + selected) / table : 0);
    Show(m_expText, true);
  } else {
    CountUp();
  }
  // 11.
  ShowSlots();
}

void UpgradePage::ShowStats() {
  CarData& cars = m_game.car_data;
  const ExlCarRow* row = cars.GetCarRow(m_name);
  const std::span<const std::string_view> labels = cars.GetUpgradeData(m_name, m_type_name);
  if (!row) return;
  const bool whole = m_type == Upgrade::kNos;
  for (std::size_t i = 0; i < m_statNames.size() && i < labels.size(); ++i) {
    const std::string_view label = labels[i];
    Control* name = m_statNames[i];
    Control* origin = m_statOrigin[i];
    Control* next = m_statNew[i];
    if (name) name->SetTextKey(cars.GetCarDataSymbol(label).value_or(std::string_view{}));
    const bool shown = label != "gold";
    for (Control* c : {name, origin, next}) Show(c, shown);
    if (!shown) continue;
    if (label == "point") {
      const double point = cars.GetCarDataByName(m_name, "point").value_or(0);
      ShowPercent(origin, point);
      ShowPercent(next, point + row->point_dif);
      continue;
    }
    // This part at the shown level (and one higher), the other two at their recorded levels.
    std::optional<int> PartLevels::*const part =
        m_type == 1 ? &PartLevels::engine : m_type == 2 ? &PartLevels::body : &PartLevels::nos;
    PartLevels now;
    PartLevels up;
    now.*part = m_lvCurrent;
    up.*part = m_lvCurrent + 1;
    ShowStat(origin, cars.GetCarDataByName(m_name, label, now).value_or(0), whole);
    ShowStat(next, cars.GetCarDataByName(m_name, label, up).value_or(0), whole);
  }
}

void UpgradePage::ShowSlots() {
  TextBuffer<16> text;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Slot& slot = m_items[i];
    Show(m_slotAdds[i], slot.Empty());
    Show(m_slotIcons[i], !slot.Empty());
    Show(m_slotCounts[i], !slot.Empty());
    if (slot.Empty()) continue;
    const ExlItemRow* item = m_game.item_data.GetItemRow(slot.item);
    if (m_slotIcons[i] && item) m_slotIcons[i]->SetSymbol(item->icon);
    if (m_slotCounts[i]) m_slotCounts[i]->SetText(text.Join(slot.count));
  }
  const int filled = workshop::FilledCount(m_items);
  if (filled > 0) {
    m_itemsPane.Play("ani_item_place", false, false);
    m_game.Log("play item anim!!:", filled);
  }
}

// --- the count-up after an upgrade ---

void UpgradePage::CountUp() {
  if (m_blue) {
    m_blue->SetAnimationEndCallback(this, [this](Control& bar, std::string_view) {
      bar.RemoveAnimationEndCallback(this);
      ExpAnimOver();
    });
    // Each gained level is one fill of the blue bar; a refresh while it fills lets it go on.
    if (!m_bFilling) {
      m_blue->PlayAnimation(kBarClip, false, true);
      m_bFilling = true;
    }
  }
  if (m_upAni) {
    m_upAni->SetVisible(true);
    m_upAni->PlayAnimation("ani_cg", false, true);
    m_upAni->SetAnimationEndCallback(this, [this](Control& ani, std::string_view) {
      ani.RemoveAnimationEndCallback(this);
      ExpAnim();
    });
  }
  if (m_star) {
    m_star->SetVisible(true);
    m_star->PlayAnimation("ani_star", false, true);
  }
}

void UpgradePage::ExpAnimOver() {
  m_bFilling = false;
  SetBars(0);
  if (m_lvCurrent < m_lvUpgrade) ++m_lvCurrent;
  UpdateInfo();
}

void UpgradePage::ExpAnim() {
  Show(m_upAni, false);
  UpdateInfo();
}

void UpgradePage::StopCountUp() {
  m_bFilling = false;
  for (Control* c : {m_blue.get(), m_upAni.get()}) {
    if (c) c->RemoveAnimationEndCallback(this);
  }
  if (m_upAni) m_upAni->StopAnimation();
}

// --- the handlers ---

int UpgradePage::Event_Close(std::string_view, int, int) {
  // The keys go; the counts stay until the part changes.
  for (Slot& slot : m_items) slot.item = {};
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int UpgradePage::Event_AutoSelect(std::string_view, int, int) {
  AutoSelect();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

void UpgradePage::AutoSelect() {
  // Mend: the picks were written over the first slots and the slots after them kept what they
  // held, so one item could stand in two slots and be fed more often than it is owned; the
  // selection now replaces every slot.
  m_items = workshop::AutoSelect(m_game, m_type, m_exp_need);
  if (IsNoItem()) {
    const int rank = m_game.car_data.GetCarRank(m_name).value_or(1);
    m_game.price_data.Set_ItemBag_Index(rank <= 2 ? 2 : rank == 3 ? 3 : 4);
    garage_ui::Open(m_game, "itembagfour", true);
    return;
  }
  UpdateInfo();
}

int UpgradePage::Event_Item(std::string_view, int p0, int) {
  if (p0 < 1 || p0 > MAX_SELECT) {
    m_game.Log("upgrade:Event_Item: no slot ", p0);
    return 1;
  }
  Slot& slot = m_items[static_cast<std::size_t>(p0 - 1)];
  if (!slot.Empty()) {
    slot = {};
    UpdateInfo();
  } else if (auto* picker = m_game.ui.Script<ItemSelectPage>(ItemSelectPage::kPage)) {
    picker->SetType(m_type);
    picker->SetExpNeed(m_exp_need);
    m_game.ui.OpenDialog(ItemSelectPage::kPage);
    picker->InitSelect(m_items);
  }
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int UpgradePage::Event_ItemSelect(std::string_view, int, int) {
  const auto* picker = m_game.ui.Script<ItemSelectPage>(ItemSelectPage::kPage);
  m_items = {};
  if (picker) {
    std::size_t slot = 0;
    for (const ItemSelectPage::Select& s : picker->m_selects) {
      if (slot >= m_items.size()) break;
      m_items[slot++] = Slot{s.name, s.count};
    }
  }
  UpdateInfo();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int UpgradePage::LevelUp(CarRecord& record, double fed) {
  const ExlCarRow* row = m_game.car_data.GetCarRow(m_name);
  const int from = workshop::PartLevel(record, m_type);
  const workshop::Levelling to = workshop::ApplyExperience(m_game.car_data, m_name, m_type_name, from,
                                                           workshop::PartExp(record, m_type), fed);
  TextBuffer<48> notice;
  for (int level = from + 1; level <= from + to.gained; ++level) {
    m_game.EventNotice("upgrade", notice.Join(m_name, "_", m_type, "_", level));
    if (record.point && row) *record.point += row->point_dif;
  }
  workshop::SetPart(record, m_type, to.level, to.exp);
  return to.level;
}

int UpgradePage::Event_Upgrade(std::string_view, int, int) {
  // 1.
  if (m_uporevolve == kModeEvolve) {
    ClosePage();
    garage_ui::Open(m_game, "evolve", true);
    return 1;
  }
  // 2.
  m_game.audio.PlaySound("ui_confirm", false);
  if (IsNoItem()) return 1;
  CarRecord* record = Record();
  if (!record || m_type == 0) return 1;
  // A part at its last level buys nothing (the button is greyed there; a simulated click still
  // reaches this handler).
  if (!m_game.car_data.IsUpgradable(m_name, workshop::PartLevel(*record, m_type))) {
    m_game.Log("upgrade: ", m_name, " ", m_type_name, " stands at its cap; nothing paid");
    return 1;
  }
  // Mend: the counts were taken as they stood in the slots, which could hold more of an item than
  // the bag (an item in two slots, or one spent since); they are checked against the bag now, so
  // no item count falls below 0 and no experience is fed that the bag does not hold.
  if (workshop::CapToOwned(m_game, m_items)) {
    m_game.Log("upgrade: the slots held more than the bag; fed as the bag holds");
    if (IsNoItem()) {
      UpdateInfo();
      return 1;
    }
  }
  const double fed = GetSelectExp();
  m_gold_need = workshop::UpgradePrice(fed);
  // 3.
  if (!m_game.currency.PayCash(m_gold_need)) {
    garage_ui::OpenStore(m_game, Shop::kGoldTab);
    UpdateInfo();
    return 1;
  }
  // 4.
  m_lvUpgrade = LevelUp(*record, fed);
  // 5.
  for (Slot& slot : m_items) {
    if (slot.Empty()) continue;
    m_game.item_data.SubItemCount(slot.item, slot.count);
    slot.item = {};
  }
  // 6.
  UpdateInfo();
  // 7, 8.
  m_game.record_task.ChangeStep("task_3", "TASK_UPGRADE");
  m_game.SaveAfterFrame();
  // 9.
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->UpdateInfo();
  if (auto* evolve = m_game.ui.Script<EvolvePage>(EvolvePage::kPage)) evolve->UpdateInfo();
  return 1;
}

int UpgradePage::OnBack() {
  if (RunEscFunc(m_game.ui, kEscModes)) return 1;
  return Page::OnBack();
}

}  // namespace tarvik
