/*
 * Sets the edition's flags and numbers by comparing its name with a fixed list. Only the listed
 * fields are assigned and the rest keep their defaults, so it must run on a fresh object: a second
 * call would leave flags of the first edition behind.
 */
#include "core/channel.h"

#include "game/game.h"

namespace tarvik {

void Channel::InitChannel(std::string_view name) {
  // Stored for unlisted names too; those keep the defaults, such as price set 2 and a race cost of
  // 4.
  m_channel = std::string(name);
  m_game.Log("InitChannel: " + m_channel);
  if (name == "ios" || name == "ios_tq") {
    m_iap_index = 3;
    m_vitality = 5;
    m_bExitBtn = false;
    m_bRestoreBtn = true;
    m_bRate = false;
    m_bRateGift = false;
    m_bVelmoraAd = true;
    m_bExchange = false;
    m_bAppStore = true;
    m_bChinaViersion = true;
    // The two names differ only in this flag.
    if (name == "ios_tq") m_bVideo = true;
  } else if (name == "wp8") {
    m_iap_index = 2;
    m_vitality = 5;
    m_bAdFree = true;
    m_bChinaViersion = true;
  } else if (name == "googleplay") {
    m_iap_index = 2;
    m_vitality = 5;
    m_bVelmoraLogo = false;
    m_bRate = false;
    m_bVelmoraAd = false;
    m_bExchange = false;
    m_bGooglePlus = true;
    m_bSnsFbTw = true;
    m_bVideo = true;
  } else if (name == "android_tq") {
    m_iap_index = 1;
    m_vitality = 5;
    m_bTqLogo = true;
    m_bRate = false;
    m_bChinaViersion = true;
  }
}

}  // namespace tarvik
