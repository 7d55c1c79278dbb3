#pragma once
// `pause`, the page "pause" that the HUD opens over a held race: continue (also the back key),
// exit to the lobby, restart through the garage, and the options dialog.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class PausePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "pause";
  explicit PausePage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Exit(std::string_view msg, int p0, int p1);
  int Event_Restart(std::string_view msg, int p0, int p1);
  int Event_Option(std::string_view msg, int p0, int p1);

 private:
  // The music goes on when the setting is on now (the options may have changed it).
  void ResumeMusic();
  // The analytics notice of a race left: the level's name with "failLevel".
  void NoticeLeft();

  PageControl m_box{*this, "minibox_1", {"ani_pause"}};
};

}  // namespace tarvik
