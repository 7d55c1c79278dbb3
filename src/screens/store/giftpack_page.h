#pragma once
// `giftpack`, the pack list "giftpack": every car pack (with the publisher's welfare pack while it
// is not bought) or every item pack, by tab. Rows request their product; the dialog stays open,
// and a car pack's delivery closes it.

#include <array>
#include <string_view>
#include <vector>

#include "screens/store/faces/giftpack.h"
#include "ui/page.h"

namespace tarvik {

class Game;
struct ExlItemPackRow;

class GiftPackPage final : public Page<GiftPack> {
 public:
  static constexpr std::string_view kPage = "giftpack";

  explicit GiftPackPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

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
  int m_type = 0;           // remembered tab: 0 before the first opening, then 1 or 2
  std::vector<int> m_rows;  // product id of each row, in order
  std::vector<CarRow> m_carRows;
  ItemRow m_fiveRow;
  std::vector<ItemRow> m_fourRows;

 protected:
  void OnInit(platform::UiControl& page) override;

 private:
  void AddCarRows();
  void AddItemRows();
  CarRow& CarAt(std::size_t i);
  ItemRow& FourAt(std::size_t i);
  ItemRow MakeItemRow(platform::UiControl* row, bool five);
  void FillItemRow(ItemRow& r, const ExlItemPackRow& pack, bool five);
  void AddRow(platform::UiControl* row);

  // The three templates stay in the list as laid out; each row kind's parts are found inside it.
  PageControl m_list{*this, "list_pack"};
  PageControl m_car_template{*this, "item_car_pack", {"ani_guang"}};
  PageControl m_five_template{*this, "item_gift_pack_five"};
  PageControl m_four_template{*this, "item_gift_pack_four"};
  PageControl m_fuli{*this, "gift_fuli"};
  PageControl m_fuli_label{*this, m_fuli, "st_buy_pack_fuli"};
  PageControl m_btn_carbag{*this, "btn_carbag"};
  PageControl m_btn_itembag{*this, "btn_itembag"};
};

}  // namespace tarvik
