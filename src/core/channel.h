#pragma once
// Edition flags, fixed at start from the edition name the platform reports.

#include <string>
#include <string_view>

namespace tarvik {

class Game;

class Channel {
 public:
  explicit Channel(Game& game) : m_game(game) {}

  void InitChannel(std::string_view name);

  std::string m_channel;
  int m_iap_index = 2;   // price set 1 to 3
  double m_vitality = 4;  // fuel cost of a race
  bool m_bTqLogo = false;
  bool m_bVelmoraLogo = true;
  bool m_bExitBtn = true;
  bool m_bRestoreBtn = false;
  bool m_bRate = true;
  bool m_bRateGift = true;
  bool m_bVelmoraAd = true;
  bool m_bExchange = true;
  bool m_bAppStore = false;
  bool m_bGooglePlus = false;
  bool m_bSnsFbTw = false;
  bool m_bVideo = false;
  bool m_bAdFree = false;
  bool m_bChinaViersion = false;
  bool m_bZIRE = false;
  bool m_bTQALL = false;
  bool m_bKeng = false;
  bool m_bFontSize = false;

 private:
  Game& m_game;
};

}  // namespace tarvik
