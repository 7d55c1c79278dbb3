#pragma once
// `option`, the options dialog "option": three tabs, the settings (sound and music, saved at the
// close when changed), the help pages and the credits; and `about`, the credits pane that scrolls
// by itself, and `helplist`, a help list that no page uses.

#include <string_view>

#include "screens/rewards/faces/option.h"
#include "ui/page.h"

namespace tarvik {

class OptionPage final : public Page<Option> {
 public:
  static constexpr std::string_view kPage = "option";
  static constexpr int kHelpPages = 6;

  explicit OptionPage(Game& game);

  void UpdateSet() override;

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Set(std::string_view msg, int p0, int p1);
  int Event_Help(std::string_view msg, int p0, int p1);
  int Event_About(std::string_view msg, int p0, int p1);
  int Event_Sound(std::string_view msg, int p0, int p1);
  int Event_Music(std::string_view msg, int p0, int p1);
  int Event_HelpPrev(std::string_view msg, int p0, int p1);
  int Event_HelpNext(std::string_view msg, int p0, int p1);
  int Event_MoreGame(std::string_view msg, int p0, int p1);
  int Event_Touch(std::string_view msg, int p0, int p1);

  bool m_bSave = false;
  int m_help_index = 1;

 private:
  void Refresh();
  void ShowHelp();
  // Removes the four tab panes and puts `pane` into the holder.
  void ShowPane(const PageControl& pane);
  // A box's state as a setting: 1 on, 0 off.
  double BoxSetting(const PageControl& box) const;

  PageControl m_holder{*this, "pane_option"};
  PageControl m_paneSet{*this, "pane_set"};
  PageControl m_paneHelp{*this, "pane_help"};
  PageControl m_paneAbout{*this, "pane_about"};
  PageControl m_paneAbout2{*this, "pane_about2"};
  PageControl m_tabSet{*this, "rbtn_option"};
  PageControl m_sound{*this, "cb_sound"};
  PageControl m_music{*this, "cb_music"};
  PageControl m_helpPic{*this, "win_help_pic"};
  PageControl m_helpText{*this, "win_help_text"};
  PageControl m_moreGame{*this, "btn_moregame"};
};

// "about": the credits text "st_about" scrolls up through its pane at 40 units a second and
// starts over once past its end; a drag moves it too, never before its start.
class AboutPane final : public ControlScript {
 public:
  explicit AboutPane(Game& game) : m_game(game) {}

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  double m_speed = 40;
  double m_start = 0;
  double m_offset = 0;
  double m_max = 0;
  bool m_bInit = false;
  double m_lastY = 0;

 private:
  void Scroll();

  Game& m_game;
  int m_touch = -1;
};

// "helplist": at its first opening, one row of "li_help" per entry of the help table in
// "list_help", each as tall as its two texts and 20 more.
class HelpList final : public ControlScript {
 public:
  explicit HelpList(Game& game) : m_game(game) {}

  int EventActive(platform::UiControl& object) override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  bool m_bInit = false;

 private:
  Game& m_game;
};

}  // namespace tarvik
