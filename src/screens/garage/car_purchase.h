#pragma once
// Buying a car for cash or crystals: the price a player pays at the current VIP level, and the
// purchase of the car the garage shows, the same from the garage's unlock button and from the
// purchase confirmation dialog.

#include <optional>
#include <string_view>

namespace tarvik {

class Game;
class Garage;

// A car's price as charged: the listed pair each at the VIP shop discount.
struct CarCost {
  double cash = 0;
  double crystal = 0;
  double listedCash = 0;  // before the discount: which store tab a short balance opens
};

// The price of a car that is bought; nothing for a car without a price, or one that is built from
// fragments (it is assembled, never bought).
std::optional<CarCost> CarPurchaseCost(Game& game, std::string_view car);

enum class PurchaseResult {
  Bought,
  Short,     // nothing paid; the store opened on the short currency's tab
  Owned,     // the player owns the car already: nothing paid
  NotForSale,
};

// The purchase of the garage's shown car: pays, unlocks it, makes it the current car and the
// garage's last owned car, refreshes the garage, saves and starts the car show.
PurchaseResult BuyShownCar(Game& game, Garage& garage);

}  // namespace tarvik
