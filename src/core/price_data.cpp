/*
 * Picks one price set for the game and answers price questions from it. Set() looks the set up on
 * first use and keeps the pointer, and the price getters and finders read through it, while
 * GetCarData goes to the car catalogue instead. Rows are returned as pointers into the set, with
 * nullptr for no match, so callers must test them. Pack choices are plain 1-based numbers that are
 * checked when the pack is read, not when it is chosen.
 */
#include "core/price_data.h"

#include <string>

#include "common/number_text.h"
#include "core/channel.h"
#include "data/car_data.h"
#include "game/game.h"

namespace tarvik {

namespace {
// This set must exist: Set() returns a reference and has no further fallback.
constexpr int kDefaultSet = 2;
}  // namespace

const ExlPriceSet& PriceData::Set() const {
  // The pointer is mutable so that const getters can fill it. Once it is set, a later change of
  // m_iap_index has no effect.
  if (!m_price_data) {
    const int wanted = m_game.channel.m_iap_index;
    m_price_data = GetPriceSet(wanted);
    if (!m_price_data) {
      m_game.Log("price_data: no price set " + NumberText(wanted) + "; using set " + NumberText(kDefaultSet));
      m_price_data = GetPriceSet(kDefaultSet);
    }
  }
  return *m_price_data;
}

std::span<const DoubleCrystalWindow> PriceData::GetDoubleCrystalData() const { return Set().double_crystal; }

const ExlIapCrystalRow* PriceData::GetDoubleCrystalProduct(int window) const {
  const auto windows = GetDoubleCrystalData();
  if (window < 1 || window > static_cast<int>(windows.size())) return nullptr;
  // iap_index is a 1-based position in the crystal list, not a product id: window 2 with iap_index
  // 3 gives crystals[2].
  const int position = windows[static_cast<std::size_t>(window - 1)].iap_index;
  const auto crystals = GetCrystalIapData();
  if (position < 1 || position > static_cast<int>(crystals.size())) return nullptr;
  return &crystals[static_cast<std::size_t>(position - 1)];
}

const ExlVitalityPrice& PriceData::GetVitalityPriceData() const { return Set().vitality; }

int PriceData::GetMaxRevive() const {
  const int n = Set().life.maxRevive;
  m_game.Log("price_data:GetMaxRevive:", n);
  return n;
}

const ExlLifeData& PriceData::GetRevivePriceData() const { return Set().life; }

const ExlCarPriceRow* PriceData::GetCarPrice(std::string_view car) const {
  for (const ExlCarPriceRow& row : Set().car_price) {
    if (row.car == car) return &row;
  }
  m_game.Log("price_data:GetCarPrice: no price for car " + std::string(car));
  return nullptr;
}

const ExlIapGoldData& PriceData::GetGoldIapData() const { return Set().iap2_gold; }
std::span<const ExlIapCrystalRow> PriceData::GetCrystalIapData() const { return Set().iap_crystal; }
std::span<const ExlCarPackRow> PriceData::GetCarPack() const { return Set().car_pack; }
std::span<const ExlItemPackRow> PriceData::GetItemPack() const { return Set().item_pack; }

std::optional<double> PriceData::GetCarData(std::string_view car, std::string_view column) const {
  return m_game.car_data.GetCarDataByName(car, column);
}

const ExlCarPackRow* PriceData::Get_CarBag_Data() const {
  const auto packs = GetCarPack();
  // The initial index 0 means nothing is chosen and fails the lower bound; index 1 gives packs[0].
  if (m_car_bag_data_index < 1 || m_car_bag_data_index > static_cast<int>(packs.size())) {
    m_game.Log("price_data:Get_CarBag_Data: no car pack " + NumberText(m_car_bag_data_index));
    return nullptr;
  }
  return &packs[static_cast<std::size_t>(m_car_bag_data_index - 1)];
}

const ExlItemPackRow* PriceData::Get_ItemBag_Data() const {
  const auto packs = GetItemPack();
  if (m_item_gag_data_index < 1 || m_item_gag_data_index > static_cast<int>(packs.size())) {
    m_game.Log("price_data:Get_ItemBag_Data: no item pack " + NumberText(m_item_gag_data_index));
    return nullptr;
  }
  return &packs[static_cast<std::size_t>(m_item_gag_data_index - 1)];
}

const ExlIapCrystalRow* PriceData::FindCrystalProduct(int id) const {
  for (const ExlIapCrystalRow& row : GetCrystalIapData()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const ExlIapGoldRow* PriceData::FindGoldProduct(int id) const {
  const ExlIapGoldRow& product = GetGoldIapData().product;
  // The gold data holds a single product, so one comparison replaces the search.
  return product.id == id ? &product : nullptr;
}

const ExlCarPackRow* PriceData::FindCarPack(int id) const {
  for (const ExlCarPackRow& row : GetCarPack()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const ExlItemPackRow* PriceData::FindItemPack(int id, int* position) const {
  const auto packs = GetItemPack();
  for (std::size_t i = 0; i < packs.size(); ++i) {
    if (packs[i].id == id) {
      // Written on a match only; on a miss the caller's variable keeps its value. The first pack
      // gives 1, the numbering Get_ItemBag_Data expects.
      if (position) *position = static_cast<int>(i) + 1;
      return &packs[i];
    }
  }
  return nullptr;
}

}  // namespace tarvik
