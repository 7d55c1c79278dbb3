/*
 * Prices a car and sells the one the garage shows. BuyShownCar makes all its checks first, so a
 * refusal leaves the balances and the car records as they were. Only then does it pay, unlock the
 * car, refresh the garage, save and start the show.
 */
#include "screens/garage/car_purchase.h"

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "core/vip_data.h"
#include "data/car_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"

namespace tarvik {

std::optional<CarCost> CarPurchaseCost(Game& game, std::string_view car) {
  const ExlCarRow* row = game.car_data.GetCarRow(car);
  // An assemble value above 0 marks a car built from fragments. The empty result reaches the
  // player as NotForSale.
  if (!row || row->assemble > 0) return std::nullopt;
  const ExlCarPriceRow* price = game.price_data.GetCarPrice(car);
  if (!price) return std::nullopt;
  return CarCost{.cash = game.vip_data.ShopPrice(price->cash),
                 .crystal = game.vip_data.ShopPrice(price->crystal),
                 .listedCash = price->cash};
}

PurchaseResult BuyShownCar(Game& game, Garage& garage) {
  const int index = garage.m_car_index;
  const std::optional<std::string_view> car = game.car_data.GetCarName(index);
  if (!car) {
    game.Log("garage: no car ", index, " to buy");
    return PurchaseResult::NotForSale;
  }
  // Mend: the purchase never sold a car twice; an owned car charges nothing.
  if (game.record_car.IsUnlockCar(*car)) {
    game.Log("garage: ", *car, " is owned already; nothing paid");
    return PurchaseResult::Owned;
  }
  const std::optional<CarCost> cost = CarPurchaseCost(game, *car);
  if (!cost) {
    game.Log("garage: ", *car, " is not sold for cash or crystals");
    return PurchaseResult::NotForSale;
  }
  Currency& currency = game.currency;
  // Each balance may equal its price exactly: 500 cash covers a cost of 500. A price of 0 in one
  // currency is covered by a balance of 0.
  if (!(cost->cash <= currency.m_cash && cost->crystal <= currency.m_crystal)) {
    garage_ui::OpenStore(game, cost->listedCash > 0 ? Shop::kGoldTab : Shop::kCrystalTab);
    return PurchaseResult::Short;
  }
  // Both are covered, so both payments go through.
  currency.PayCash(cost->cash);
  currency.PayCrystal(cost->crystal);
  game.EventNotice("purchase_car", *car);
  game.record_car.UnlockCar(*car);
  game.car_data.SetCarIndex(index);
  // Comes after the unlock and the change of current car, so the panels are refreshed from the new
  // state.
  garage.UpdateInfo();
  garage.m_lastcarindex = index;
  // Saved once payment and unlock are both done, so the save holds the two together.
  game.Save();
  garage_ui::StartCarShow(game);
  return PurchaseResult::Bought;
}

}  // namespace tarvik
