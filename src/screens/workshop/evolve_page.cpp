/*
 * Runs the dialog in which the current car is raised to its next rank. Opening it reads the
 * current car into m_carname, and UpdateInfo then fills the controls from the car tables and the
 * car's record. Event_Evolve checks the car, the kits and the payment in turn, raises the three
 * part levels and hands the record to OnEvolve, which updates the task, requests the save and
 * refreshes the showroom and panels. It then closes the dialog through Event_Close, where m_bsucc
 * decides whether the car show follows. The developer keys join the same path at OnEvolve, without
 * payment.
 */
#include "screens/workshop/evolve_page.h"

#include <cmath>
#include <cstdio>

#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_task.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "platform/showroom.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"
#include "screens/workshop/faces/upgrade.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

using Control = platform::UiControl;
using garage_ui::EnableButtonOf;

const ControlEvent kEvents[] = {
    Bind<&EvolvePage::Event_Close>("btn_close_evolve"),
    Bind<&EvolvePage::Event_Evolve>("btn_evolve"),
    Bind<&EvolvePage::Event_UpEngine>("btn_upengine"),
    Bind<&EvolvePage::Event_UpUnderpan>("btn_upunderpan"),
    Bind<&EvolvePage::Event_UpNos>("btn_upnos"),
};

const platform::LayoutName kUses[] = {{"", "ani_jh"}};

constexpr PageSpec kSpec{
    .page = EvolvePage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&EvolvePage::Event_Close>()};

// The stats of the dialog's six lines, in their order; the sixth is the point rate.
constexpr std::array<std::string_view, EvolvePage::kStats - 1> kStatLabels{"speed", "accl", "nos", "ctrl", "str"};

// Packed as red, green, blue and alpha from the highest byte down, so the last ff is full alpha.
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kGreen = 0x00ff00ff;

void ShowDecimal(Control* c, double value) {
  if (!c) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  c->SetText(text);
}

// Rounds down, so a rate of 0.297 reads 29%, not 30%.
void ShowPercent(Control* c, double rate) {
  if (!c) return;
  TextBuffer<24> text;
  c->SetText(text.Join(std::floor(rate * 100), "%"));
}

void Show(Control* c, bool visible) {
  if (c) c->SetVisible(visible);
}

}  // namespace

EvolvePage::EvolvePage(Game& game) : Page(game, kSpec) {}

// Null while no car name is known, so callers must test it. The record is looked up again by name
// at each call, and changes made through the pointer go to the stored record.
CarRecord* EvolvePage::Record() const {
  if (m_carname.empty()) return nullptr;
  return m_game.record_car.GetRecordByName(m_carname);
}

int EvolvePage::EventActive(Control& object) {
  // 1.
  m_garage = &m_game.platform.showroom;
  object.PlayAnimation("ani_jh", false, true);
  Show(m_warning, false);
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> car = cars.GetCarName(cars.GetCarIndex());
  // With no current car the name becomes empty. Record then gives null and UpdateInfo stops before
  // it touches a value.
  m_carname.assign(car ? *car : std::string_view{});
  if (const ExlCarRow* row = cars.GetCarRow(m_carname)) {
    if (m_picture) m_picture->SetSymbol(row->icon);
    m_name.SetTextKey(row->nametxt);
  }
  // Must come before UpdateInfo, which greys this button at the top rank but never enables it.
  // Without this line a visit with a top-rank car would leave it grey for the next car.
  EnableButtonOf(m_btnEvolve, true);
  UpdateInfo();
  RecordAccount& account = m_game.record_account;
  if (!account.m_bTagEvolveGuide) {
    if (!m_game.platform.entities.StartGraph(GRAPH_TUTORIAL_EVOLVE)) {
      m_game.Log("evolve: can not start ", GRAPH_TUTORIAL_EVOLVE);
    }
    // Set even when the graph did not start, so a failed start is logged once and not tried again
    // at the next opening while the flag stands.
    account.m_bTagEvolveGuide = true;
  }
  return 1;
}

// Works from the record and the tables alone, so it can be repeated after any change. If the row
// or the record is not found, the controls keep what they showed before.
void EvolvePage::UpdateInfo() {
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> car = cars.GetCarName(cars.GetCarIndex());
  if (car) m_carname.assign(*car);
  const ExlCarRow* row = cars.GetCarRow(m_carname);
  const CarRecord* record = Record();
  if (!row || !record) return;
  const int rank = cars.GetCarRank(m_carname).value_or(1);
  // 1.
  for (std::size_t i = 0; i < kStatLabels.size(); ++i) {
    ShowDecimal(m_curValues[i], cars.GetCarDataByName(m_carname, kStatLabels[i]).value_or(0));
  }
  // A point rate held in the record wins; the rate from the car data is used only when the record
  // has none.
  ShowPercent(m_curValues[kStats - 1],
              record->point.value_or(cars.GetCarDataByName(m_carname, "point").value_or(0)));
  // 2.
  const int need = cars.EvolveNeedLevel(m_carname).value_or(0);
  m_game.Log("evolve: need level ", need);
  TextBuffer<32> text;
  const std::array<std::pair<Control*, Control*>, 3> parts{{{m_lvEngine, m_btnEngine},
                                                            {m_lvBody, m_btnBody},
                                                            {m_lvNos, m_btnNos}}};
  const std::array<int, 3> levels{record->lv_engine, record->lv_body, record->lv_nos};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto [label, button] = parts[i];
    const bool below = levels[i] < need;
    if (label) {
      label->SetText(text.Join("LV.", levels[i], "/", "LV.", need));
      label->SetFontGradient(below ? kRed : kGreen, below ? kRed : kGreen);
    }
    EnableButtonOf(button, below);
  }
  // 3.
  if (m_rankOrigin) m_rankOrigin->SetSymbol(CarData::GetRankIcon(rank).value_or(std::string_view{}));
  // 4.
  const bool top = rank >= kTopRank;
  // Sets visibility both ways: the controls hidden for a top-rank car come back when the dialog
  // next shows a lower one.
  for (Control* c : {m_rankNew.get(), m_kitPanel.get(), m_currency.get(), m_lvEngine.get(), m_lvBody.get(),
                     m_lvNos.get(), m_arrow.get()}) {
    Show(c, !top);
  }
  // There is no next rank to preview. Returning here also keeps rank 4 away from the lookups
  // below, which use rank - 1 as index: ranks 1 to 3 read entries 0 to 2.
  if (top) {
    EnableButtonOf(m_btnEvolve, false);
    for (Control* c : m_nextValues) {
      if (c) c->SetTextKey("w_evolution_07");
    }
    return;
  }
  // 5.
  const int next = row->evolve_lv[static_cast<std::size_t>(rank - 1)] + 2;
  const PartLevels after{.engine = next, .body = next, .nos = next};
  for (std::size_t i = 0; i < kStatLabels.size(); ++i) {
    ShowDecimal(m_nextValues[i], cars.GetCarDataByName(m_carname, kStatLabels[i], after).value_or(0));
  }
  if (m_rankNew) m_rankNew->SetSymbol(CarData::GetRankIcon(rank + 1).value_or(std::string_view{}));
  // Each level of each of the three parts adds point_dif to the base rate. From init_level 1 to
  // level 9 that is 8 * 3 = 24 steps; with a point_dif of 0.002 and a base of 0.1 the rate is
  // 0.148, shown as 14%.
  ShowPercent(m_nextValues[kStats - 1], (next - row->init_level) * 3 * row->point_dif + row->base.point);
  m_evolveitemcount = cars.GetCarEvolveItemCount(m_carname, rank).value_or(0);
  const std::optional<std::string_view> kit = cars.GetCarEvolveItem(m_carname, rank);
  const int owned = kit ? m_game.item_data.GetItemCount(*kit) : 0;
  m_kits.SetText(text.Join(owned, "/", m_evolveitemcount));
  const ExlItemRow* kitRow = kit ? m_game.item_data.GetItemRow(*kit) : nullptr;
  if (m_kitIcon) m_kitIcon->SetSymbol(kitRow ? kitRow->icon : std::string_view{});
  const ExlEvolutionPrice& price = exl_simple_value_data.simple_value.evolution_gold[static_cast<std::size_t>(rank - 1)];
  m_price.SetText(text.Join(price.price));
  // Any type other than "gold" counts as crystal, the same split Event_Evolve uses when it takes
  // the payment.
  if (m_currency) m_currency->SetSymbol(price.type == "gold" ? "gold_dot" : "sj_dot");
}

// The text stays set until the next warning; EventActive hides the control again at the next
// opening.
void EvolvePage::Warn(std::string_view textKey) {
  if (!m_warning) return;
  m_warning->SetTextKey(textKey);
  m_warning->SetVisible(true);
  m_warning->PlayAnimation("ani_blink", false, true);
}

// Every check that can refuse comes before the first change to the bag or the record, so a refused
// evolution leaves the kits and levels as they were.
int EvolvePage::Event_Evolve(std::string_view, int, int) {
  // 1.
  m_game.audio.PlaySound("ui_confirm", false);
  CarData& cars = m_game.car_data;
  CarRecord* record = Record();
  const ExlCarRow* row = cars.GetCarRow(m_carname);
  if (!record || !row) return 1;
  // 2.
  if (!cars.IsEvolvable(m_carname)) {
    Warn("w_evolution_02");
    return 1;
  }
  // 3. The kits of the rank the car stands at now (an evolvable car stands at rank 1 to 3).
  const int rank = cars.GetCarRank(m_carname).value_or(1);
  if (rank < 1 || rank >= kTopRank) return 1;
  const std::optional<std::string_view> kit = cars.GetCarEvolveItem(m_carname, rank);
  // Read again here rather than taken from the last UpdateInfo, so the check below and the later
  // subtraction use the same count.
  m_evolveitemcount = cars.GetCarEvolveItemCount(m_carname, rank).value_or(0);
  if (!kit || m_game.item_data.GetItemCount(*kit) < m_evolveitemcount) {
    m_game.Log("Evolve item count not enough!");
    Warn("w_evolution_06");
    return 1;
  }
  // 4.
  const ExlEvolutionPrice& price = exl_simple_value_data.simple_value.evolution_gold[static_cast<std::size_t>(rank - 1)];
  const bool gold = price.type == "gold";
  Currency& currency = m_game.currency;
  // The payment is the last step that can fail. Kits are taken only after it succeeds; otherwise
  // the store opens on the tab of the missing currency and this dialog stays open.
  if (!(gold ? currency.PayCash(price.price) : currency.PayCrystal(price.price))) {
    garage_ui::OpenStore(m_game, gold ? Shop::kGoldTab : Shop::kCrystalTab);
    return 1;
  }
  // 5.
  m_game.item_data.SubItemCount(*kit, m_evolveitemcount);
  // 6.
  record->lv_engine += 2;
  record->lv_body += 2;
  record->lv_nos += 2;
  // Three parts times two levels make the 6 steps of point_dif, in line with the preview in
  // UpdateInfo. A record without its own rate is left without one, and its rate keeps coming from
  // the car data.
  if (record->point) *record->point += 6 * row->point_dif;
  record->exp_engine = record->exp_body = record->exp_nos = 0;
  // 7.
  TextBuffer<40> notice;
  m_game.EventNotice("evovle", notice.Join(m_carname, "_", cars.GetCarRank(m_carname).value_or(rank)));
  // 8, 9.
  OnEvolve(*record);
  // Has to be set before Event_Close, which reads it to start the car show.
  m_bsucc = true;
  Event_Close("BN_CLICK", 0, 0);
  return 1;
}

// Expects the record to hold its new levels already, since the rank read here picks the task
// counter and the paint.
void EvolvePage::OnEvolve(CarRecord& record) {
  CarData& cars = m_game.car_data;
  const ExlCarRow* row = cars.GetCarRow(record.name);
  // 1.
  const int rank = cars.GetCarRank(record.name).value_or(1);
  if (rank == 2) m_evolvetype = "TASK_EVOLVE_B";
  if (rank == 3) m_evolvetype = "TASK_EVOLVE_A";
  if (rank == 4) {
    m_evolvetype = "TASK_EVOLVE_S";
    // Reaching the top rank puts the first painting on the car. This must precede the showroom
    // step, which reads record.paint to choose the body.
    record.paint = 1;
    record.paint1 = true;
  }
  // 2.
  m_game.record_task.ChangeStep("task_5", m_evolvetype);
  m_game.SaveAfterFrame();
  // 3.
  platform::Showroom& showroom = m_garage ? *m_garage : m_game.platform.showroom;
  if (row) {
    const double height = cars.GetHeightOffset(record.name).value_or(0);
    const ExlCarColorRow* colours = cars.GetCarColor(record.name);
    // Paint 1 to 3 picks painting entry 0 to 2 on the paintable body. Any other value, or a car
    // without a colour row, shows the body numbered by objNum.
    if (record.paint >= 1 && record.paint <= 3 && colours) {
      showroom.SetCarBody(row->paint_num, height);
      showroom.SetBodyImage(row->paint_num, colours->painting[static_cast<std::size_t>(record.paint - 1)].img);
    } else {
      showroom.SetCarBody(static_cast<int>(cars.GetCarDataByName(record.name, "objNum").value_or(0)), height);
    }
  }
  // 4.
  UpdateInfo();
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->UpdateInfo();
}

int EvolvePage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  // Cleared before the show starts, so one evolution gives one show and a plain close gives none.
  if (m_bsucc) {
    m_bsucc = false;
    garage_ui::StartCarShow(m_game);
  }
  return 1;
}

int EvolvePage::OpenUpgrade(int part) {
  // The part goes in before the dialog opens, because SetType applies to the next opening.
  if (Upgrade* upgrade = m_game.ui.Script<Upgrade>("item_upgrade")) upgrade->SetType(part);
  m_game.ui.OpenDialog("item_upgrade");
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int EvolvePage::Event_UpEngine(std::string_view, int, int) { return OpenUpgrade(Upgrade::kEngine); }
int EvolvePage::Event_UpUnderpan(std::string_view, int, int) { return OpenUpgrade(Upgrade::kBody); }
int EvolvePage::Event_UpNos(std::string_view, int, int) { return OpenUpgrade(Upgrade::kNos); }

// Goes through OnEvolve like a paid evolution, but leaves m_bsucc alone, so closing the dialog
// afterwards starts no car show on its account.
void EvolvePage::SetLevels(int level) {
  CarRecord* record = Record();
  if (!record) return;
  record->lv_engine = record->lv_body = record->lv_nos = level;
  record->exp_engine = record->exp_body = record->exp_nos = 0;
  OnEvolve(*record);
}

int EvolvePage::OnKey(int key) {
  // Mend: these keys changed the car and the bag without payment in every run; they are developer
  // shortcuts and act only with developer keys on.
  if (!m_game.options.developer_keys) return 1;
  switch (key) {
    case kKeyLevels23:
      SetLevels(23);
      break;
    case kKeyLevels14:
      SetLevels(14);
      break;
    case kKeyLevels7:
      SetLevels(7);
      break;
    case kKeyKits:
      // Kits change no level, so the dialog is refreshed without going through OnEvolve.
      for (std::string_view kit : {"evo_kit_s", "evo_kit_a", "evo_kit_b"}) m_game.item_data.AddItemCount(kit, 100);
      UpdateInfo();
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace tarvik
