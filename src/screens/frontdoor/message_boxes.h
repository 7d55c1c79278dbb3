#pragma once
// The one-button text pages: the tutorial caption `tutorial_text`, the message box `ok_box` and
// the test-drive notice `trial_ok_box`. The back key presses the page's own button, so it does
// exactly what a tap does. None plays a sound.

#include <string_view>

#include "screens/frontdoor/faces/message_boxes.h"
#include "ui/page.h"

namespace tarvik {

class Game;

class TutorialTextPage final : public Page<TutorialText> {
 public:
  explicit TutorialTextPage(Game& game);

  void SetText(std::string_view key) override;
  void SetClickable(bool clickable) override { m_bDialog = clickable; }

  // Closes the caption when it is clickable; otherwise nothing.
  int Event_Click(std::string_view msg, int p0, int p1);

  bool m_bDialog = false;

 protected:
  int OnBack() override;

 private:
  PageControl m_label{*this, "label_tutorial_text"};
};

class OkBoxPage final : public Page<OkBox> {
 public:
  explicit OkBoxPage(Game& game);

  void SetText(std::string_view key) override;
  int Event_Ok(std::string_view msg, int p0, int p1);

 protected:
  int OnBack() override;

 private:
  PageControl m_content{*this, "dt_ok_content"};
};

class TrialOkBox final : public Page<> {
 public:
  static constexpr std::string_view kPage = "trial_ok_box";
  explicit TrialOkBox(Game& game);

  // Shows the name of the test-drive car.
  int EventActive(platform::UiControl& object) override;

  // Closes the notice, then shows the test-drive car in the garage.
  int Event_Ok(std::string_view msg, int p0, int p1);

 protected:
  int OnBack() override;

 private:
  PageControl m_carName{*this, "dt_ok_trial_car_name"};
};

}  // namespace tarvik
