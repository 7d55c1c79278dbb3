#pragma once
// The single-offer dialogs of real-money bundles: the car pack "carbag", the four-item pack
// "itembagfour", the five-item pack "itembagfive" (opened by the race when an item slot is empty,
// over the held race), the welfare pack "iapone" and the double-crystal offer "iap_doublecry".
// They show an offer and request it; `OnPurchased` of `currency` credits what is delivered.

#include <array>
#include <span>
#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Game;

// `carbag`: the car pack chosen with `Set_CarBag_Index`.
class CarBagPage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "carbag";
  explicit CarBagPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_product = 0;  // the pack shown; 0 when none could be shown

 private:
  Game& m_game;
  platform::UiControl* m_title = nullptr;
  platform::UiControl* m_carname = nullptr;
  platform::UiControl* m_carpic = nullptr;
  std::array<platform::UiControl*, 3> m_windows{};
  std::array<platform::UiControl*, 3> m_counts{};
  platform::UiControl* m_adfree = nullptr;
  platform::UiControl* m_oldprice = nullptr;
  platform::UiControl* m_hand = nullptr;
  platform::UiControl* m_price = nullptr;
  platform::UiControl* m_price_large = nullptr;
  platform::UiControl* m_label = nullptr;
};

// What the two item pack offers share: a pack's items in numbered slots, its price and its buy
// button, which sends the pack's id.
class ItemBagOffer : public PageScript {
 public:
  struct Names {
    std::string_view page, title, icon, name, count, adfree, oldprice, buy, price, price_large, label, close;
    int slots = 0;
  };
  ItemBagOffer(Game& game, const Names& names) : m_game(game), m_names(names) {}

  void EventInit(platform::UiControl& object) override;
  int EventKeyUp(int key) override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_product = 0;  // the pack shown; 0 when none could be shown

 protected:
  // Shows the chosen item pack; its total upgrade experience.
  double Fill();
  // After a request or a close (the five-item offer resumes the race).
  virtual void Closed() {}

  Game& m_game;
  Names m_names;
  platform::UiControl* m_title = nullptr;
  std::array<platform::UiControl*, 5> m_icons{};
  std::array<platform::UiControl*, 5> m_itemNames{};
  std::array<platform::UiControl*, 5> m_counts{};
  platform::UiControl* m_adfree = nullptr;
  platform::UiControl* m_oldprice = nullptr;
  platform::UiControl* m_buy = nullptr;
  platform::UiControl* m_price = nullptr;
  platform::UiControl* m_price_large = nullptr;
  platform::UiControl* m_label = nullptr;
};

// `itembagfour`: the item pack chosen with `Set_ItemBag_Index` (packs 2 to 4) and its total
// upgrade experience.
class ItemBagFourPage final : public ItemBagOffer {
 public:
  static constexpr std::string_view kPage = "itembagfour";
  explicit ItemBagFourPage(Game& game);

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

 private:
  platform::UiControl* m_totalexp = nullptr;
};

// `itembagfive`: always item pack 1. The race is held while it is open; every way out resumes it.
class ItemBagFivePage final : public ItemBagOffer {
 public:
  static constexpr std::string_view kPage = "itembagfive";
  explicit ItemBagFivePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

 private:
  void Closed() override;
};

// `iapone`: the one-time welfare pack (product 50); it stays open after the request, and the
// delivery closes it.
class IapOnePage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "iapone";
  static constexpr int kWelfareProduct = 50;
  explicit IapOnePage(Game& game) : m_game(game) {}

  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

 private:
  Game& m_game;
};

// `iap_doublecry`: the crystal product of the open double-crystal window, with its time left.
class IapDoubleCryPage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "iap_doublecry";
  explicit IapDoubleCryPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Buy(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  // The window shown (1-based position), 0 once none is open; the product it offers, 0 for none.
  int m_window = 0;
  int m_product = 0;

 private:
  // Follows the open window: its product, price and digits when it changes; the offer stops when
  // the window ends.
  void ShowWindow(int window);

  Game& m_game;
  platform::UiControl* m_time = nullptr;
  platform::UiControl* m_price = nullptr;
  platform::UiControl* m_buy = nullptr;
  std::array<platform::UiControl*, 3> m_buyNum{};
  std::array<platform::UiControl*, 3> m_sendNum{};
};

}  // namespace tarvik
