#pragma once
// `startgame`, the start screen "mainpage": the game's start-up once per run, the menu music,
// the buttons the edition allows, the way into the game (the lobby, or a first player's first
// race), the quit flow, the social pane, the back key and the developer shortcuts.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class Game;

class StartGame final : public Page<> {
 public:
  static constexpr std::string_view kPage = "mainpage";
  // Taps on the hidden skip button that change nothing; each one after them skips.
  static constexpr int kSkipTaps = 10;

  explicit StartGame(Game& game);

  int EventActive(platform::UiControl& object) override;

  // Closes the start page; the game's own EnterGame runs the first time only.
  void EnterGame();
  // The quit flow: the studio's promotion dialog when it has games to show, else the phone exits.
  void OnExit();

  // Bound handlers; each returns 1.
  int Event_Start(std::string_view msg, int p0, int p1);
  int Event_Option(std::string_view msg, int p0, int p1);
  int Event_Rate(std::string_view msg, int p0, int p1);
  int Event_Evaluate(std::string_view msg, int p0, int p1);
  int Event_Leaderboard(std::string_view msg, int p0, int p1);
  int Event_Restore(std::string_view msg, int p0, int p1);
  int Event_Twitter(std::string_view msg, int p0, int p1);
  int Event_Facebook(std::string_view msg, int p0, int p1);
  int Event_Racing1(std::string_view msg, int p0, int p1);
  int Event_Racing2(std::string_view msg, int p0, int p1);
  int Event_QuitGame(std::string_view msg, int p0, int p1);
  int Event_Exchange(std::string_view msg, int p0, int p1);
  int Event_Open_ad_sns(std::string_view msg, int p0, int p1);
  int Event_Sns(std::string_view msg, int p0, int p1);
  int Event_ICloud(std::string_view msg, int p0, int p1);
  int Event_SkipTutorial(std::string_view msg, int p0, int p1);

  // Per run, never saved.
  bool m_bStart = false;       // start-up has run
  bool m_bEnterGame = false;   // the game's EnterGame has run
  bool m_bgooglelogin = true;  // the game-services login has not been offered yet
  int m_skip_count = 0;

 protected:
  // The social pane closes first; otherwise a save and the quit flow (no sound).
  int OnBack() override;
  // Developer keys 115 and 116.
  int OnKey(int key) override;

 private:
  void Confirm();
  void OpenDialog(std::string_view page);

  PageControl m_btn_quitgame{*this, "btn_quitgame"};
  PageControl m_btn_restore{*this, "btn_restore"};
  PageControl m_btn_start{*this, "btn_start"};
  PageControl m_btn_free{*this, "btn_free"};
  PageControl m_btn_exchange{*this, "btn_exchange"};
  PageControl m_btn_rate{*this, "btn_rate"};
  PageControl m_btn_icloud{*this, "btn_icloud"};
  PageControl m_btn_sns{*this, "btn_sns"};
  PageControl m_st_rate_gift{*this, "st_rate_gift"};
  PageControl m_st_rate_text{*this, "st_rate_text"};
  PageControl m_pane_sns{*this, "pane_sns", {"ani_fb"}};
};

}  // namespace tarvik
