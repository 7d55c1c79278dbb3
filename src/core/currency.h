#pragma once
// Cash, crystals, fuel, VIP state, the purchase log and the treasure-draw timers.

#include <optional>
#include <string>
#include <vector>

#include "common/system_time.h"

namespace tarvik {

class Game;

struct VipBuyVitFlag {
  bool noon = false;
  bool afternoon = false;
  bool night = false;
};

class Currency {
 public:
  explicit Currency(Game& game) : m_game(game) {}

  void Init();
  double GetCash() const;
  double GetCrystal() const;
  void AddCash(double amount);
  void AddCrystal(double amount);
  bool PayCash(double amount);
  bool PayCrystal(double amount);
  void AddVitality(double amount);
  void BuyIap(int product_id);
  void OnPurchased(int product_id);
  void OnRestored(int product_id);
  void Like();
  void Follow();
  bool IsLike() const;
  bool IsFollow() const;

  double m_cash = 2000;
  double m_crystal = 0;
  double m_vitality = 120;
  double m_curmaxvitality = 120;
  double m_maxvitality = 120;
  double m_vitrecovermin = 2;
  double m_totaltime = 0;
  std::optional<SystemTime> m_saveLastTime;
  VipBuyVitFlag m_vipbuyvitflag;
  std::vector<double> m_vipleveldaygetvit{60, 100, 120, 160, 200, 260};
  double m_buyvittimes = 0;
  int m_vip = 0;
  int m_vipmax = 5;
  double m_vipexp = 0;
  int m_times = 0;
  std::vector<int> m_trades;
  double m_buycrystaltotal = 0;
  double m_treasure_gold_cd = 0;
  double m_treasure_crystal_cd = 0;
  double m_gold_cd_time = 10;
  double m_crystal_cd_time = 360;
  double m_gold_free = 0;

 private:
  Game& m_game;
};

}  // namespace tarvik
