#pragma once
// `gamelobby`, the lobby "gamemodel": the current car in the showroom (turned by dragging), the
// top bar, the reward marker with its automatic openings, the buttons to every part of the game,
// the double-crystal offer, the back key with its tutorial modes.

#include <string>
#include <string_view>

#include "screens/frontdoor/faces/lobby.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

class Game;

class GameLobby final : public Page<Lobby> {
 public:
  // A draw of 1 to 100 above this may open the reward hint.
  static constexpr int kHintDraw = 70;

  explicit GameLobby(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;

  void UpdataRewardFlag() override;
  void SetEscFunc(std::string_view mode) override { m_esc.SetEscFunc(mode); }
  const std::string& EscFunc() const { return m_esc.m_escFunc; }

  // Bound handlers; each returns 1 (Event_Return leaves a click of a bar that another page holds
  // to that page's handler).
  int Event_Return(std::string_view msg, int p0, int p1);
  int Event_Shop(std::string_view msg, int p0, int p1);
  int Event_Item(std::string_view msg, int p0, int p1);
  int Event_Team(std::string_view msg, int p0, int p1);
  int Event_Reward(std::string_view msg, int p0, int p1);
  int Event_Treasure(std::string_view msg, int p0, int p1);
  int Event_Vip(std::string_view msg, int p0, int p1);
  int Event_Garage(std::string_view msg, int p0, int p1);
  int Event_Stage(std::string_view msg, int p0, int p1);
  int Event_Endless(std::string_view msg, int p0, int p1);
  int Event_OpenGiftPack(std::string_view msg, int p0, int p1);
  int Event_OpenDoubleCry(std::string_view msg, int p0, int p1);
  int Event_Leaderborad(std::string_view msg, int p0, int p1);
  int Event_Pk(std::string_view msg, int p0, int p1);
  int Event_Wanted(std::string_view msg, int p0, int p1);

  bool m_bFirst = true;  // the sign-in has not opened the reward centre by itself this run

 protected:
  // The top bar, found once in "public_bar".
  void OnInit(platform::UiControl& page) override;
  // Key 27 presses the button its mode names, else goes back to the start screen.
  int OnBack() override;

 private:
  void ShowCar();
  void Confirm();
  // Opens the garage in a mode after closing the lobby.
  void OpenGarage(int mode);
  // The reward centre's tab for its next opening.
  void SetRewardTab(int tab);
  void OpenRewardHint();

  EscModes m_esc;
  platform::UiControl* m_bar = nullptr;
  platform::UiControl* m_btn_return_bar = nullptr;
  PageControl m_reward_flag{*this, "reward_flag"};
  PageControl m_st_RemainTime{*this, "st_RemainTime"};
  PageControl m_btn_opendoublecry{*this, "btn_opendoublecry"};
  PageControl m_btn_team{*this, "btn_team"};
  PageControl m_ani_hand_reward{*this, "ani_hand_reward", {"ani_hand"}};
  bool m_bSetCapture = false;
  int m_touch = 0;
  double m_lastX = 0, m_lastY = 0;
  double m_width = 0, m_height = 0;
  std::string m_shownRemainTime;
};

}  // namespace tarvik
