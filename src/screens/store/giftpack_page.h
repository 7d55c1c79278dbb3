#pragma once
// `giftpack`, the pack list "giftpack": every car pack (with the publisher's welfare pack while it
// is not bought) or every item pack, by tab. Rows request their product; the dialog stays open,
// and a car pack's delivery closes it.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "screens/garage/giftpack.h"

namespace tarvik {

class Game;
struct ExlItemPackRow;

class GiftPackPage final : public GiftPack {
 public:
  static constexpr std::string_view kPage = "giftpack";

  explicit GiftPackPage(Game& game) : GiftPack(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Empties "list_pack", adds the rows of the current tab and lays the list out; also called by
  // a delivery of the welfare pack while the page is closed.
  void UpdateList() override;

  int Event_CarBag(std::string_view msg, int p0, int p1);
  int Event_ItemBag(std::string_view msg, int p0, int p1);
  int Event_BuyCar(std::string_view msg, int p0, int p1);
  int Event_BuyItems(std::string_view msg, int p0, int p1);
  int Event_BuyFuli(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  struct CarRow {
    platform::UiControl* row = nullptr;
    platform::UiControl *title = nullptr, *name = nullptr, *pic = nullptr, *itemspack = nullptr,
                        *itemcount = nullptr, *extra = nullptr, *gold = nullptr, *gold_count = nullptr,
                        *crystal = nullptr, *crystal_count = nullptr, *oldprice = nullptr, *price = nullptr,
                        *price_large = nullptr, *label = nullptr, *adfree = nullptr, *buy = nullptr,
                        *vipexp = nullptr;
  };
  struct ItemRow {
    platform::UiControl* row = nullptr;
    std::array<platform::UiControl*, 5> names{}, icons{}, counts{};
    platform::UiControl *title = nullptr, *exp = nullptr, *oldprice = nullptr, *price = nullptr,
                        *price_large = nullptr, *label = nullptr, *buy = nullptr, *vipexp = nullptr,
                        *adfree = nullptr;
  };
  std::vector<CarRow> m_carRows;
  ItemRow m_fiveRow;
  std::vector<ItemRow> m_fourRows;

 private:
  void AddCarRows();
  void AddItemRows();
  CarRow& CarAt(std::size_t i);
  ItemRow& FourAt(std::size_t i);
  ItemRow MakeItemRow(platform::UiControl* row, bool five);
  void FillItemRow(ItemRow& r, const ExlItemPackRow& pack, bool five);
  void AddRow(platform::UiControl* row);

  platform::UiControl* m_list = nullptr;
  platform::UiControl* m_car_template = nullptr;
  platform::UiControl* m_five_template = nullptr;
  platform::UiControl* m_four_template = nullptr;
  platform::UiControl* m_fuli = nullptr;
  platform::UiControl* m_btn_carbag = nullptr;
  platform::UiControl* m_btn_itembag = nullptr;
};

}  // namespace tarvik
