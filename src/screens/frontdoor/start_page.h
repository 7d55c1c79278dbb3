#pragma once
// `startgame`, the start screen "mainpage": the game's start-up once per run, the menu music,
// the buttons the edition allows, the way into the game (the lobby, or a first player's first
// race), the quit flow, the social pane, the back key and the developer shortcuts.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class Game;

class StartGame final : public PageScript {
 public:
  static constexpr std::string_view kPage = "mainpage";
  // Taps on the hidden skip button that change nothing; each one after them skips.
  static constexpr int kSkipTaps = 10;

  explicit StartGame(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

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

 private:
  void Confirm();
  void OpenDialog(std::string_view page);
  // Developer keys 115 and 116.
  void DeveloperKey(int key);

  Game& m_game;
  platform::UiControl* m_btn_quitgame = nullptr;
  platform::UiControl* m_btn_restore = nullptr;
  platform::UiControl* m_btn_start = nullptr;
  platform::UiControl* m_btn_free = nullptr;
  platform::UiControl* m_btn_exchange = nullptr;
  platform::UiControl* m_btn_rate = nullptr;
  platform::UiControl* m_btn_icloud = nullptr;
  platform::UiControl* m_btn_sns = nullptr;
  platform::UiControl* m_st_rate_gift = nullptr;
  platform::UiControl* m_st_rate_text = nullptr;
  platform::UiControl* m_pane_sns = nullptr;
};

}  // namespace tarvik
