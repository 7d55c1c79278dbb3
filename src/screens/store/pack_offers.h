#pragma once
// The single-offer dialogs of real-money bundles: the car pack "carbag", the four-item pack
// "itembagfour", the five-item pack "itembagfive" (opened by the race when an item slot is empty,
// over the held race), the welfare pack "iapone" and the double-crystal offer "iap_doublecry".
// They show an offer and request it; `OnPurchased` of `currency` credits what is delivered.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

struct ExlItemPackRow;

// `carbag`: the car pack chosen with `Set_CarBag_Index`.
class CarBagPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "carbag";
  explicit CarBagPage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_product = 0;  // the pack shown; 0 when none could be shown

 protected:
  // The back key does exactly what a tap on the close button does.
  int OnBack() override;

 private:
  PageControl m_title{*this, "win_title_carbag"};
  PageControl m_carname{*this, "win_carname_carbag"};
  PageControl m_carpic{*this, "win_carpic_carbag"};
  PageControls<3> m_windows{*this, "win_items_"};
  PageControls<3> m_counts{*this, "st_count_"};
  PageControl m_adfree{*this, "adfree_car"};
  PageControl m_oldprice{*this, "st_oldprice_carbag"};
  PageControl m_hand{*this, "ani_hand_carbag", {"ani_hand"}};
  PageControl m_price{*this, "st_price_carbag"};
  PageControl m_price_large{*this, "st_price_carbag_"};
  PageControl m_label{*this, "st_buy_carbag"};
};

// What the two item pack offers share: a pack's items in N numbered slots, its price and its buy
// button, which sends the pack's id.
template <std::size_t N>
class ItemBagOffer : public Page<> {
 public:
  struct Names {
    std::string_view title, icon, name, count, adfree, oldprice, buy, price, price_large, label;
  };

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_product = 0;  // the pack shown; 0 when none could be shown

 protected:
  ItemBagOffer(Game& game, const PageSpec& spec, const Names& names);
  // Shows the chosen item pack; its total upgrade experience.
  double Fill();
  // Whether the opening closes the reward hint dialog first (the four-item offer does).
  bool m_bCloseHint = false;
  // After a request or a close (the five-item offer resumes the race).
  virtual void Closed() {}

  PageControl m_title;
  PageControls<N> m_icons;
  PageControls<N> m_itemNames;
  PageControls<N> m_counts;
  PageControl m_adfree;
  PageControl m_oldprice;
  PageControl m_buy;
  PageControl m_price;
  PageControl m_price_large;
  PageControl m_label;
};

// `itembagfour`: the item pack chosen with `Set_ItemBag_Index` (packs 2 to 4) and its total
// upgrade experience.
class ItemBagFourPage final : public ItemBagOffer<4> {
 public:
  static constexpr std::string_view kPage = "itembagfour";
  explicit ItemBagFourPage(Game& game);

  int EventActive(platform::UiControl& object) override;

 private:
  PageControl m_totalexp{*this, "st_itemtotalexp"};
};

// `itembagfive`: always item pack 1. The race is held while it is open; every way out resumes it.
class ItemBagFivePage final : public ItemBagOffer<5> {
 public:
  static constexpr std::string_view kPage = "itembagfive";
  explicit ItemBagFivePage(Game& game);

  int EventActive(platform::UiControl& object) override;

 private:
  void Closed() override;
};

// `iapone`: the one-time welfare pack (product 50); it stays open after the request, and the
// delivery closes it.
class IapOnePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "iapone";
  static constexpr int kWelfareProduct = 50;
  explicit IapOnePage(Game& game);

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);
};

// `iap_doublecry`: the crystal product of the open double-crystal window, with its time left.
class IapDoubleCryPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "iap_doublecry";
  explicit IapDoubleCryPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  // The window shown (1-based position), 0 once none is open; the product it offers, 0 for none.
  int m_window = 0;
  int m_product = 0;

 private:
  // Follows the open window: its product, price and digits when it changes; the offer stops when
  // the window ends.
  void ShowWindow(int window);

  PageControl m_time{*this, "st_remainTime_iap"};
  PageControl m_price{*this, "sy_price_double"};
  PageControl m_buy{*this, "btn_buy_doublecry"};
  PageControls<3> m_buyNum{*this, "buy_num"};
  PageControls<3> m_sendNum{*this, "send_num"};
};

}  // namespace tarvik
