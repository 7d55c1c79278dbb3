#pragma once
// `treasure`, the treasure page "treasure": single and ten draws for cash ("normal") and crystals
// ("luxury"), a free cash single every 10 minutes up to five a day and a free crystal single
// every 6 hours, with their countdowns. A dialog from the lobby, a window from the assembly
// dialog; the result page "luckpage" makes the draw.

#include <string_view>

#include "ui/page.h"
#include "ui/text_buffer.h"

namespace tarvik {

class LuckPage;

class TreasurePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "treasure";
  static constexpr int kFreeGoldPerDay = 5;
  // The symbols in place of a price or beside a countdown.
  static constexpr std::string_view kFreeSymbol = "w_treasure_06";
  static constexpr std::string_view kCrystalWaitSymbol = "w_treasure_08";

  explicit TreasurePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  void Update(double elapsed) override;

  int Event_Normal1(std::string_view msg, int p0, int p1);
  int Event_Normal10(std::string_view msg, int p0, int p1);
  int Event_Luxury1(std::string_view msg, int p0, int p1);
  int Event_Luxury10(std::string_view msg, int p0, int p1);
  // The top bar's back button, while the bar is on this page; the back key.
  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Back(std::string_view msg, int p0, int p1);

  // The free state as last computed by the frame update (and at activation).
  bool m_bgold_free = false;
  bool m_bcrystal_free = false;

 private:
  enum class Shown { Nothing, Free, Waiting, AllTaken };

  void OnInit(platform::UiControl& page) override;
  void ShowPrices();
  // The free state and its countdowns; texts are written only when what they show changes.
  void ShowFreeState(bool force);
  void ShowGold(bool force);
  void ShowCrystal(bool force);
  void ShowPrice(const PageControl& label, double price);
  void ShowFree(const PageControl& label);
  // The result page's logic; nothing (logged) when the page has none.
  LuckPage* Luck();
  void OpenDraw(LuckPage* luck, std::string_view type, int count, bool free);
  void OpenShop(int tab);
  void Leave();

  PageControl m_priceNormal1{*this, "st_price_normal1"};
  PageControl m_priceNormal10{*this, "st_price_normal10"};
  PageControl m_priceLuxury1{*this, "st_price_luxury1"};
  PageControl m_priceLuxury10{*this, "st_price_luxury10"};
  // Title 1: the cash countdown; title 3 with text 3: the free cash singles taken; text 2 with
  // title 2: the crystal countdown.
  PageControl m_goldTime{*this, "sy_free_title1"};
  PageControl m_crystalWait{*this, "st_time_normal2"};
  PageControl m_crystalTime{*this, "sy_free_title2"};
  PageControl m_goldCountTitle{*this, "sy_free_title3"};
  PageControl m_goldCount{*this, "st_time_normal3"};
  platform::UiControl* m_bar = nullptr;  // the top bar, adopted at each activation

  Shown m_goldShown = Shown::Nothing;
  int m_goldShownValue = -1;  // free singles taken, or minutes × 100 + seconds left
  Shown m_crystalShown = Shown::Nothing;
  double m_crystalShownValue = -1;  // whole seconds left
  TextBuffer<24> m_text;
};

}  // namespace tarvik
