#pragma once
// The edition's price set, the chosen pack offers and the open double-crystal window.

#include <optional>
#include <span>
#include <string_view>

#include "data/tables/exl_price_data.h"

namespace tarvik {

class Game;

class PriceData {
 public:
  explicit PriceData(Game& game) : m_game(game) {}

  // The edition's price set; chosen from the edition the first time it is asked for, so the
  // edition must be set before.
  const ExlPriceSet& Set() const;

  std::span<const DoubleCrystalWindow> GetDoubleCrystalData() const;
  // The crystal product that window `window` (1-based) offers and doubles: the crystal row at the
  // window's position. Nothing for a window or position out of range.
  const ExlIapCrystalRow* GetDoubleCrystalProduct(int window) const;
  const ExlVitalityPrice& GetVitalityPriceData() const;
  int GetMaxRevive() const;
  const ExlLifeData& GetRevivePriceData() const;
  // The car's price; nothing (and a log line) for a car without a price.
  const ExlCarPriceRow* GetCarPrice(std::string_view car) const;
  const ExlIapGoldData& GetGoldIapData() const;
  std::span<const ExlIapCrystalRow> GetCrystalIapData() const;
  std::span<const ExlCarPackRow> GetCarPack() const;
  std::span<const ExlItemPackRow> GetItemPack() const;
  // A column of the car catalogue; nothing for a car or column it lacks.
  std::optional<double> GetCarData(std::string_view car, std::string_view column) const;

  void Set_CarBag_Index(int n) { m_car_bag_data_index = n; }
  // The chosen car pack; nothing (and a log line) when none or an out-of-range one is chosen.
  const ExlCarPackRow* Get_CarBag_Data() const;
  void Set_ItemBag_Index(int n) { m_item_gag_data_index = n; }
  const ExlItemPackRow* Get_ItemBag_Data() const;

  // Store products of the set by id, first in list order; nothing when the set has no such id.
  const ExlIapCrystalRow* FindCrystalProduct(int id) const;
  const ExlIapGoldRow* FindGoldProduct(int id) const;
  const ExlCarPackRow* FindCarPack(int id) const;
  // The item pack and its position 1 to 4.
  const ExlItemPackRow* FindItemPack(int id, int* position = nullptr) const;

  mutable const ExlPriceSet* m_price_data = nullptr;
  int m_doublecystalIndex = 0;
  int m_car_bag_data_index = 0;
  int m_item_gag_data_index = 0;

 private:
  Game& m_game;
};

}  // namespace tarvik
