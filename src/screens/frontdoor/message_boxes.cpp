#include "screens/frontdoor/message_boxes.h"

#include "data/car_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kTutorialTextEvents[] = {Bind<&TutorialTextPage::Event_Click>("button_tutorial_text")};
constexpr PageSpec kTutorialTextSpec{.page = TutorialText::kPage, .events = kTutorialTextEvents};

const ControlEvent kOkBoxEvents[] = {Bind<&OkBoxPage::Event_Ok>("btn_ok")};
// Its callers play the box's clip through the facade.
const platform::LayoutName kOkBoxUses[] = {{"ani_ok_box", "ani_stu"}};
constexpr PageSpec kOkBoxSpec{.page = OkBox::kPage, .events = kOkBoxEvents, .uses = kOkBoxUses};

const ControlEvent kTrialEvents[] = {Bind<&TrialOkBox::Event_Ok>("btn_ok_trial")};
constexpr PageSpec kTrialSpec{.page = TrialOkBox::kPage, .events = kTrialEvents};

}  // namespace

// ---------------------------------------------------------------- tutorial_text

TutorialTextPage::TutorialTextPage(Game& game) : Page(game, kTutorialTextSpec) {}

void TutorialTextPage::SetText(std::string_view key) { m_label.SetTextKey(key); }

int TutorialTextPage::Event_Click(std::string_view, int, int) {
  if (m_bDialog) ClosePage();
  return 1;
}

// The back key does exactly what a tap does.
int TutorialTextPage::OnBack() {
  m_game.ui.PressButton(kPage, "button_tutorial_text");
  return 1;
}

// ---------------------------------------------------------------- ok_box

OkBoxPage::OkBoxPage(Game& game) : Page(game, kOkBoxSpec) {}

void OkBoxPage::SetText(std::string_view key) { m_content.SetTextKey(key); }

int OkBoxPage::Event_Ok(std::string_view, int, int) {
  ClosePage();
  return 1;
}

int OkBoxPage::OnBack() {
  m_game.ui.PressButton(kPage, "btn_ok");
  return 1;
}

// ---------------------------------------------------------------- trial_ok_box

TrialOkBox::TrialOkBox(Game& game) : Page(game, kTrialSpec) {}

int TrialOkBox::EventActive(platform::UiControl&) {
  const CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(cars.m_trailCarIndex);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) {
    m_game.Log("trial_ok_box: no test-drive car is set; the name stays as laid out");
    return 1;
  }
  m_carName.SetTextKey(row->nametxt);
  return 1;
}

int TrialOkBox::Event_Ok(std::string_view, int, int) {
  ClosePage();
  // The car is read now: whatever the test-drive car is when the notice closes.
  const int index = m_game.car_data.m_trailCarIndex;
  // Mend: with no test-drive car set there is no car to show; the garage keeps the one it shows.
  if (!m_game.car_data.GetCarName(index)) {
    m_game.Log("trial_ok_box: no test-drive car is set; the garage keeps its car");
    return 1;
  }
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetCarByIndex(index);
  return 1;
}

int TrialOkBox::OnBack() {
  m_game.ui.PressButton(kPage, "btn_ok_trial");
  return 1;
}

}  // namespace tarvik
