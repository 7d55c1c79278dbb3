#pragma once
// The one-button text pages: the tutorial caption `tutorial_text`, the message box `ok_box` and
// the test-drive notice `trial_ok_box`. The back key presses the page's own button, so it does
// exactly what a tap does. None plays a sound.

#include <string_view>

#include "screens/frontdoor/faces/message_boxes.h"

namespace tarvik {

class Game;

class TutorialTextPage final : public TutorialText {
 public:
  explicit TutorialTextPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  void SetText(std::string_view key) override;
  void SetClickable(bool clickable) override { m_bDialog = clickable; }

  // Closes the caption when it is clickable; otherwise nothing.
  int Event_Click(std::string_view msg, int p0, int p1);

  bool m_bDialog = false;

 private:
  Game& m_game;
  platform::UiControl* m_label = nullptr;
};

class OkBoxPage final : public OkBox {
 public:
  explicit OkBoxPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  void SetText(std::string_view key) override;
  int Event_Ok(std::string_view msg, int p0, int p1);

 private:
  Game& m_game;
  platform::UiControl* m_content = nullptr;
};

class TrialOkBox final : public PageScript {
 public:
  static constexpr std::string_view kPage = "trial_ok_box";
  explicit TrialOkBox(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  // Shows the name of the test-drive car.
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Closes the notice, then shows the test-drive car in the garage.
  int Event_Ok(std::string_view msg, int p0, int p1);

 private:
  Game& m_game;
  platform::UiControl* m_carName = nullptr;
};

}  // namespace tarvik
