#pragma once
// The edition's price set, the chosen pack offers and the open double-crystal window.

#include <span>

namespace tarvik {

class Game;

struct DoubleCrystalWindow {
  int iap_index = 0;  // the crystal product the offer sells
  double begin_time = 0;  // seconds of total play
  double end_time = 0;
};

class PriceData {
 public:
  explicit PriceData(Game& game) : m_game(game) {}

  std::span<const DoubleCrystalWindow> GetDoubleCrystalData() const;
  void Set_ItemBag_Index(int n) { m_item_gag_data_index = n; }

  int m_doublecystalIndex = 0;
  int m_car_bag_data_index = 0;
  int m_item_gag_data_index = 0;

 private:
  Game& m_game;
};

}  // namespace tarvik
