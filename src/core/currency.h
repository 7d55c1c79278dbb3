#pragma once
// Cash, crystals, fuel, VIP state, the purchase log and the treasure-draw timers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system_time.h"

namespace tarvik {

class Game;
class GameBar;

struct VipBuyVitFlag {
  bool noon = false;
  bool afternoon = false;
  bool night = false;
};

class Currency {
 public:
  static constexpr int kWelfareProduct = 50;
  static constexpr int kRestoreProduct = 0;
  // The purchase log keeps its newest entries up to this many.
  static constexpr int kMaxTrades = 100000;
  // Store transactions remembered, newest last, so that a delivery made again is not credited again.
  static constexpr int kKeptDeliveries = 100;

  // A store delivery that was credited; `saved` once a durable save holds it.
  struct Delivery {
    std::string transaction;
    bool saved = false;
  };

  explicit Currency(Game& game) : m_game(game) {}

  // Edition fuel values and the free-fuel list; called by start-up before loading.
  void Init();
  double GetCash() const;
  double GetCrystal() const;
  // A negative, NaN or infinite amount (or one whose sum is not finite) is logged and changes
  // nothing.
  void AddCash(double amount);
  void AddCrystal(double amount);
  // True and subtracted when the balance covers a valid amount; otherwise false, nothing changed.
  bool PayCash(double amount);
  bool PayCrystal(double amount);
  // Adds fuel without regard to the cap.
  void AddVitality(double amount);
  // Asks the store for a product of the price set (0 restores); nothing is credited here.
  void BuyIap(int product_id);
  // Store callbacks: credit a delivered product, or restore a car pack's car; both save at once.
  // A delivery with a transaction is credited once, however often the store delivers it, and is
  // acknowledged to the store once a save holds it.
  void OnPurchased(int product_id) { OnPurchased(product_id, {}); }
  void OnPurchased(int product_id, std::string_view transaction);
  void OnRestored(int product_id);
  // A durable save landed: every delivery credited so far is saved, so the store is told.
  void AcknowledgeSaved();
  // Appends to the purchase log, keeping its newest kMaxTrades entries.
  void AddTrade(int product_id);
  // Store callbacks that arrived before start-up are held until the records are loaded, so that
  // loading cannot overwrite them; start-up calls this once the records are in.
  void DeliverPending();
  void Like();
  void Follow();
  bool IsLike() const;
  bool IsFollow() const;

  // The VIP level of an experience: the number of `vip_level` thresholds reached.
  int GetVipLevelByExp(double exp) const;
  // Recomputes `m_vip` from `m_vipexp` and logs both.
  void UpdateVip();
  // A car pack delivered while a race ran waits to be shown in the garage until the player is
  // back in the menus; the global update calls this every frame.
  void ShowWaitingPackCar();
  const std::string& WaitingPackCar() const { return m_waitingPackCar; }
  // Plays a top bar animation from its start; without a top bar only the animation is skipped.
  void PlayBarAnimation(std::string_view name);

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
  int m_buyvittimes = 0;
  int m_vip = 0;
  int m_vipmax = 5;
  double m_vipexp = 0;
  int m_times = 0;
  std::vector<int> m_trades;
  // Transactions of the store deliveries credited, newest last (saved by the account record).
  std::vector<Delivery> m_delivered;
  double m_buycrystaltotal = 0;
  double m_treasure_gold_cd = 0;
  double m_treasure_crystal_cd = 0;
  double m_gold_cd_time = 10;
  double m_crystal_cd_time = 360;
  int m_gold_free = 0;
  // The top bar registers itself here when activated; it may be gone by the next purchase.
  std::weak_ptr<GameBar> m_game_bar;

 private:
  struct PendingCallback {
    bool restore = false;
    int product_id = 0;
    std::string transaction;
  };

  bool AcceptAmount(std::string_view op, double amount, double balance) const;
  void AddVipExp(double amount);
  // Unlocks a restored car unless the player already owns it, so a restore never counts a car
  // twice.
  bool UnlockCarOnce(std::string_view car);
  std::optional<bool> IsCarOwned(std::string_view car) const;
  void ShowPackCar(std::string_view car);
  bool IsKnownProduct(int product_id) const;

  Game& m_game;
  std::vector<PendingCallback> m_pending;
  std::string m_waitingPackCar;  // "" when no car show waits
};

}  // namespace tarvik
