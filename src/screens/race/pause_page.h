#pragma once
// `pause`, the page "pause" that the HUD opens over a held race: continue (also the back key),
// exit to the lobby, restart through the garage, and the options dialog.

#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Game;

class PausePage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "pause";
  explicit PausePage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Exit(std::string_view msg, int p0, int p1);
  int Event_Restart(std::string_view msg, int p0, int p1);
  int Event_Option(std::string_view msg, int p0, int p1);

 private:
  // The music goes on when the setting is on now (the options may have changed it).
  void ResumeMusic();
  // The analytics notice of a race left: the level's name with "failLevel".
  void NoticeLeft();

  Game& m_game;
  platform::UiControl* m_box = nullptr;  // "minibox_1"
};

}  // namespace tarvik
