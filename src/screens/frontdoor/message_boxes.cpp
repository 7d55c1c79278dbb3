#include "screens/frontdoor/message_boxes.h"

#include "data/car_data.h"
#include "game/game.h"
#include "screens/garage/garage.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kTutorialTextEvents[] = {Bind<&TutorialTextPage::Event_Click>("button_tutorial_text")};
const platform::LayoutName kTutorialTextNames[] = {{"label_tutorial_text", ""}, {"button_tutorial_text", ""}};

const ControlEvent kOkBoxEvents[] = {Bind<&OkBoxPage::Event_Ok>("btn_ok")};
const platform::LayoutName kOkBoxNames[] = {{"dt_ok_content", ""}, {"btn_ok", ""}, {"ani_ok_box", "ani_stu"}};

const ControlEvent kTrialEvents[] = {Bind<&TrialOkBox::Event_Ok>("btn_ok_trial")};
const platform::LayoutName kTrialNames[] = {{"dt_ok_trial_car_name", ""}, {"btn_ok_trial", ""}};

}  // namespace

// ---------------------------------------------------------------- tutorial_text

std::span<const ControlEvent> TutorialTextPage::ControlEvents() const { return kTutorialTextEvents; }
std::span<const platform::LayoutName> TutorialTextPage::LayoutNames() const { return kTutorialTextNames; }

void TutorialTextPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_label = m_game.ui.FindControl(object, "label_tutorial_text");
}

void TutorialTextPage::SetText(std::string_view key) {
  if (m_label) m_label->SetTextKey(key);
}

int TutorialTextPage::Event_Click(std::string_view, int, int) {
  if (m_bDialog) m_game.ui.Close(kPage);
  return 1;
}

int TutorialTextPage::EventKeyUp(int key) {
  if (key == 27) m_game.ui.PressButton(kPage, "button_tutorial_text");
  return 1;
}

// ---------------------------------------------------------------- ok_box

std::span<const ControlEvent> OkBoxPage::ControlEvents() const { return kOkBoxEvents; }
std::span<const platform::LayoutName> OkBoxPage::LayoutNames() const { return kOkBoxNames; }

void OkBoxPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_content = m_game.ui.FindControl(object, "dt_ok_content");
}

void OkBoxPage::SetText(std::string_view key) {
  if (m_content) m_content->SetTextKey(key);
}

int OkBoxPage::Event_Ok(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  return 1;
}

int OkBoxPage::EventKeyUp(int key) {
  if (key == 27) m_game.ui.PressButton(kPage, "btn_ok");
  return 1;
}

// ---------------------------------------------------------------- trial_ok_box

std::span<const ControlEvent> TrialOkBox::ControlEvents() const { return kTrialEvents; }
std::span<const platform::LayoutName> TrialOkBox::LayoutNames() const { return kTrialNames; }

void TrialOkBox::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_carName = m_game.ui.FindControl(object, "dt_ok_trial_car_name");
}

int TrialOkBox::EventActive(platform::UiControl&) {
  const CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(cars.m_trailCarIndex);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) {
    m_game.Log("trial_ok_box: no test-drive car is set; the name stays as laid out");
    return 1;
  }
  if (m_carName) m_carName->SetTextKey(row->nametxt);
  return 1;
}

int TrialOkBox::Event_Ok(std::string_view, int, int) {
  m_game.ui.Close(kPage);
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

int TrialOkBox::EventKeyUp(int key) {
  if (key == 27) m_game.ui.PressButton(kPage, "btn_ok_trial");
  return 1;
}

}  // namespace tarvik
