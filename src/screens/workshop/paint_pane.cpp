#include "screens/workshop/paint_pane.h"

#include <algorithm>

#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "core/vip_data.h"
#include "data/car_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "platform/showroom.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"
#include "ui/controls/buttons.h"
#include "ui/controls/sliders.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

using Control = platform::UiControl;

const ControlEvent kEvents[] = {
    Bind<&PaintPane::Event_Close>("btn_close_paint"),
    Bind<&PaintPane::Event_Color>("btn_color1"),
    Bind<&PaintPane::Event_Color>("btn_color2"),
    Bind<&PaintPane::Event_Color>("btn_color3"),
    Bind<&PaintPane::Event_Color>("btn_color4"),
    Bind<&PaintPane::Event_Color>("btn_color5"),
    Bind<&PaintPane::Event_Color>("btn_color6"),
    Bind<&PaintPane::Event_ColorSlider>("slider_color1"),
    Bind<&PaintPane::Event_ColorSlider>("slider_color2"),
    Bind<&PaintPane::Event_ColorSlider>("slider_color3"),
    Bind<&PaintPane::Event_PowerSlider>("slider_color4"),
    Bind<&PaintPane::Event_Paint>("btn_select_color"),
};

// The shared top bar's return button, which the garage lets through while the pane is shown.
const ControlEvent kForeign[] = {Bind<&PaintPane::Event_Close>("btn_return_bar")};

const platform::LayoutName kUses[] = {{"", "ani_penqi"}, {"", "ani_penqi1"}};

constexpr PageSpec kSpec{.page = "penqi", .events = kEvents, .foreign = kForeign, .uses = kUses};

constexpr std::string_view kGold = "gold";
constexpr std::string_view kCrystal = "crystal";
// The lowest a colour channel goes, so that no colour turns black.
constexpr double kMinChannel = 0.05;
constexpr double kPowerBase = 0.5;

double RankColourPrice(int rank) {
  const ExlPaintPrice& p = exl_simple_value_data.simple_value.paint;
  switch (rank) {
    case 1:
      return p.price1;
    case 2:
      return p.price2;
    case 3:
      return p.price3;
    default:
      return p.price4;
  }
}

}  // namespace

PaintPane::PaintPane(Game& game) : PageBase(game, kSpec) {}

void PaintPane::EventInit(Control& object) {
  m_object = &object;
  FindParts(object);
  m_bClosing = true;
}

void PaintPane::SetIds() {
  // Buttons and sliders take their own control id at their EventInit, which runs after the pane's.
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (Control* c = m_slots[i]) {
      if (auto* button = dynamic_cast<SymbolButton*>(c->Script())) button->SetID(static_cast<int>(i + 1));
    }
  }
  for (std::size_t i = 0; i < m_sliders.size(); ++i) {
    if (Control* c = m_sliders[i]) {
      if (auto* slider = dynamic_cast<Slider*>(c->Script())) {
        slider->SetID(static_cast<int>(i + 1));
        slider->SetRange(i < 3 ? kColourRange : kPowerRange);
      }
    }
  }
}

const ExlCarRow* PaintPane::Row() const {
  return m_record ? m_game.car_data.GetCarRow(m_record->name) : nullptr;
}

int PaintPane::Rank() const { return m_record ? m_game.car_data.GetCarRank(m_record->name).value_or(1) : 1; }

double PaintPane::PayAmount() const { return m_game.vip_data.PaintPrice(m_paintPayPrice); }

int PaintPane::EventActive(Control& /*object*/) {
  SetIds();
  // 1.
  m_paintPayPrice = 0;
  const Garage* garage = m_game.ui.Script<Garage>("car_shop");
  m_car_index = garage ? garage->m_car_index : m_game.car_data.GetCarIndex();
  const std::optional<std::string_view> car = m_game.car_data.GetCarName(m_car_index);
  m_record = car ? m_game.record_car.GetRecordByName(*car) : nullptr;
  m_buy.Show(car && m_game.record_car.IsUnlockCar(*car));
  UpdateInfo();
  return 1;
}

void PaintPane::UpdateInfo() {
  // 2.1.
  m_garage = &m_game.platform.showroom;
  m_bClosing = false;
  ShowPrice();
  const ExlCarRow* row = Row();
  const ExlCarColorRow* paint = m_record ? m_game.car_data.GetCarColor(m_record->name) : nullptr;
  if (!row || !paint) return;
  // 2.2.
  for (std::size_t i = 0; i < m_colors.size(); ++i) {
    const ExlCarColor& c = paint->colors[i];
    m_colors[i] = {c.R / 255, c.G / 255, c.B / 255, c.factor.value_or(1)};
  }
  for (std::size_t i = 0; i < m_images.size(); ++i) m_images[i] = paint->painting[i].img;
  // 2.3.
  if (m_object) {
    m_object->SetVisible(true);
    m_object->PlayAnimation("ani_penqi", false, false);
  }
  for (std::size_t i = 0; i < m_swatches.size(); ++i) {
    if (Control* swatch = m_swatches[i]) {
      swatch->SetTint({m_colors[i][0], m_colors[i][1], m_colors[i][2], 1}, false);
      swatch->SetImage("penqibai");
    }
  }
  // 2.4. At rank 4 the last three slots are the paintings.
  const bool paintings = Rank() == 4;
  m_paint_start = paintings ? m_ColorCount - kPaintings : 0;
  const std::array<bool, kPaintings> bought{m_record->paint1, m_record->paint2, m_record->paint3};
  TextBuffer<16> text;
  for (std::size_t n = 0; n < kPaintings; ++n) {
    if (paintings) {
      if (Control* swatch = m_swatches[static_cast<std::size_t>(m_paint_start) + n]) {
        swatch->SetTint({}, false);
        swatch->SetImage(text.Join("paint", n + 1));
      }
    }
    if (m_locks[n]) m_locks[n]->SetVisible(paintings && !bought[n]);
  }
  // 2.5.
  m_paint = m_record->paint;
  m_color = m_record->color.value_or(m_colors[0]);
  UpdateState();
}

void PaintPane::UpdateState() {
  for (std::size_t i = 0; i < m_sliders.size(); ++i) {
    Control* c = m_sliders[i];
    auto* slider = c ? dynamic_cast<Slider*>(c->Script()) : nullptr;
    if (slider) slider->SetRatio(i < 3 ? m_color[i] : m_color[3] - kPowerBase);
  }
}

void PaintPane::ApplyColor() {
  if (m_garage) m_garage->SetBodyColor(m_color[0] * m_color[3], m_color[1] * m_color[3], m_color[2] * m_color[3]);
}

void PaintPane::ShowPrice() {
  TextBuffer<24> text;
  m_price.SetText(text.Join(PayAmount()));
  if (m_currency) m_currency->SetSymbol(m_paintPayType == kGold ? "gold_dot" : "sj_dot");
}

void PaintPane::PriceAsColour() {
  m_paintPayType = kGold;
  m_paintPayPrice = RankColourPrice(Rank());
}

void PaintPane::SelectColor(int slot) {
  const ExlCarRow* row = Row();
  if (!row || !m_garage) return;
  const double height = m_game.car_data.GetHeightOffset(m_record->name).value_or(0);
  if (m_paint_start > 0 && slot > m_paint_start) {
    m_paint = slot - m_paint_start;
    m_garage->SetCarBody(row->paint_num, height);
    m_garage->SetBodyImage(row->paint_num, m_images[static_cast<std::size_t>(m_paint - 1)]);
    return;
  }
  m_paint = 0;
  m_garage->SetCarBody(static_cast<int>(m_game.car_data.GetCarDataByName(m_record->name, "objNum").value_or(0)),
                       height);
  m_color = m_colors[static_cast<std::size_t>(slot - 1)];
  UpdateState();
  ApplyColor();
}

int PaintPane::Event_Color(std::string_view, int p0, int) {
  if (p0 < 1 || p0 > m_ColorCount || !m_record) return 1;
  m_game.audio.PlaySound("ui_confirm", false);
  SelectColor(p0);
  if (m_paint_start > 0 && p0 > m_paint_start) {
    const std::array<bool, kPaintings> bought{m_record->paint1, m_record->paint2, m_record->paint3};
    m_paintPayType = kCrystal;
    m_paintPayPrice = bought[static_cast<std::size_t>(p0 - m_paint_start - 1)]
                          ? 0
                          : exl_simple_value_data.simple_value.coating.price;
  } else {
    PriceAsColour();
  }
  ShowPrice();
  return 1;
}

int PaintPane::Event_ColorSlider(std::string_view, int p0, int p1) {
  if (p0 < 1 || p0 > 3 || !m_record) return 1;
  // Mend: after a painting was chosen, a slider switched the price to the colour's cash price
  // (when a plain colour was stored) but the buy still stored the painting, marked bought for
  // cash; and with a painting stored it kept the painting's price and stored the painting over
  // the colour shown. Moving a colour slider now makes the choice a colour: shown on the body of
  // the car's rank, charged as a colour and stored as one.
  if (m_paint != 0) {
    m_paint = 0;
    if (const ExlCarRow* row = Row(); row && m_garage) {
      m_garage->SetCarBody(static_cast<int>(m_game.car_data.GetCarDataByName(m_record->name, "objNum").value_or(0)),
                           m_game.car_data.GetHeightOffset(m_record->name).value_or(0));
    }
  }
  PriceAsColour();
  ShowPrice();
  m_color[static_cast<std::size_t>(p0 - 1)] = std::max(kMinChannel, p1 / static_cast<double>(kColourRange));
  ApplyColor();
  return 1;
}

int PaintPane::Event_PowerSlider(std::string_view, int, int p1) {
  // The price stays as it was.
  m_color[3] = p1 / static_cast<double>(kPowerRange) + kPowerBase;
  ApplyColor();
  return 1;
}

int PaintPane::Event_Paint(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  if (m_bClosing || !m_record) return 1;
  // Mend: the buy button is hidden for a car the player does not own, but a simulated click still
  // paid; the record of a car not owned is never saved, so the paint would be paid for and lost.
  if (!m_game.record_car.IsUnlockCar(m_record->name)) {
    m_game.Log("paint: ", m_record->name, " is not owned; nothing paid");
    return 1;
  }
  const bool gold = m_paintPayType == kGold;
  Currency& currency = m_game.currency;
  if (!(gold ? currency.PayCash(PayAmount()) : currency.PayCrystal(PayAmount()))) {
    garage_ui::OpenStore(m_game, gold ? Shop::kGoldTab : Shop::kCrystalTab);
    return 1;
  }
  if (m_paint >= 1 && m_paint <= kPaintings) {
    bool& bought = m_paint == 1 ? m_record->paint1 : m_paint == 2 ? m_record->paint2 : m_record->paint3;
    bought = true;
    m_record->paint = m_paint;
  } else {
    m_record->paint = 0;
    m_record->color = m_color;
  }
  m_game.EventNotice("color", m_record->name);
  m_game.SaveAfterFrame();
  // The pane closes as on its close button, without the close sound.
  StartClosing();
  return 1;
}

int PaintPane::Event_Close(std::string_view, int, int) {
  if (m_bClosing) return 1;
  StartClosing();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

void PaintPane::StartClosing() {
  m_bClosing = true;
  if (!m_object) return;
  m_object->PlayAnimation("ani_penqi1", false, false);
  m_object->SetAnimationEndCallback(this, [this](Control&, std::string_view) { Event_AnimOver(); });
}

void PaintPane::Event_AnimOver() {
  if (!m_object) return;
  m_object->RemoveAnimationEndCallback(this);
  if (Control* parent = m_object->Parent()) parent->RemoveChild(*m_object);
  m_object->SetVisible(false);
  ShowRecord();
}

void PaintPane::ShowRecord() {
  const ExlCarRow* row = Row();
  if (!row || !m_garage) return;
  const double height = m_game.car_data.GetHeightOffset(m_record->name).value_or(0);
  if (m_record->paint >= 1 && m_record->paint <= kPaintings) {
    m_garage->SetCarBody(row->paint_num, height);
    m_garage->SetBodyImage(row->paint_num, m_images[static_cast<std::size_t>(m_record->paint - 1)]);
    return;
  }
  m_garage->SetCarBody(static_cast<int>(m_game.car_data.GetCarDataByName(m_record->name, "objNum").value_or(0)), height);
  if (m_record->color) {
    const Colour& c = *m_record->color;
    m_garage->SetBodyColor(c[0] * c[3], c[1] * c[3], c[2] * c[3]);
  }
}

int PaintPane::EventKeyUp(int key) {
  if (key != kBackKey) return 1;
  // The confirmation over the pane takes the key while it is shown.
  if (m_confirm && m_confirm->IsVisible() && m_confirm->Script()) return m_confirm->Script()->EventKeyUp(key);
  return Event_Close("BN_CLICK", 0, 0);
}

}  // namespace tarvik
