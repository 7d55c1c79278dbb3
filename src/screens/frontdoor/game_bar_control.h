#pragma once
// `gamebar`, the top bar "gamebar" of the never-opened page "public_bar": cash, crystals and fuel,
// the store and fuel buttons, the fuel info panel with its hour window and countdown, and the
// free-fuel prompt. Pages that show it move it into themselves when they open (AdoptGameBar) and
// bind its back button "btn_return_bar" to their own back handler.
//
// Its readouts follow the balances every frame; a text is written only when its value changes.

#include <memory>
#include <optional>
#include <string_view>

#include "screens/frontdoor/faces/game_bar.h"
#include "ui/page_script.h"

namespace tarvik {

class Game;

class GameBarControl final : public ControlScript, public GameBar, public std::enable_shared_from_this<GameBarControl> {
 public:
  static constexpr std::string_view kHolderPage = "public_bar";
  static constexpr std::string_view kControl = "gamebar";
  static constexpr double kInfoSeconds = 5;    // the fuel info panel stays this long after a tap
  static constexpr double kFreeFuelBelow = 6;  // the free-fuel prompt shows below this fuel

  explicit GameBarControl(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  // The bar's activation, when the page holding it opens.
  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Plays one of the bar's own animations ("ani_add_coin", "ani_add_crystal", "ani_tili").
  void PlayAnimation(std::string_view name, bool from_start) override;

  // "ani_none" from its start, the hour window hidden, the readouts refreshed, and the bar made
  // the one purchases play their animations on.
  void Activate();
  // The three balances and the free-fuel prompt.
  void Refresh();

  // Bound handlers; each returns 1.
  int Event_Vitality(std::string_view msg, int p0, int p1);
  int Event_OpenVitPage(std::string_view msg, int p0, int p1);
  int Event_CrystalShop(std::string_view msg, int p0, int p1);
  int Event_CashShop(std::string_view msg, int p0, int p1);

  bool m_showflag = false;   // the fuel info panel is shown
  double m_vitshowtime = 0;  // seconds it stays

 private:
  // The hour window and the countdown of the info panel.
  void UpdateInfoPanel();
  void OpenShop(int tab);

  Game& m_game;
  platform::UiControl* m_st_cash = nullptr;
  platform::UiControl* m_st_crystal = nullptr;
  platform::UiControl* m_st_vitality_gamebar = nullptr;
  platform::UiControl* m_ani_add_vitality = nullptr;
  platform::UiControl* m_info = nullptr;  // "noname_18"
  platform::UiControl* m_showtimeframe = nullptr;
  platform::UiControl* m_vitnextrestore = nullptr;
  platform::UiControl* m_nextrestorevitsec = nullptr;
  // What the texts show now, so that they are written only when it changes.
  std::optional<double> m_shownCash, m_shownCrystal, m_shownFuel;
  int m_shownHourBand = -1;
  int m_shownCountdown = -1;  // seconds, -1 while the full-tank caption shows
};

// The top bar control "gamebar" of the page "public_bar"; nothing (logged) when the layout lacks it.
platform::UiControl* FindGameBar(Game& game);
// Moves the top bar into `page` (taking it off the page that held it), switches its input on with
// its children, and runs its activation when it came from another page (a bar already there was
// activated with the page).
void AdoptGameBar(platform::UiControl& page, platform::UiControl& bar);

}  // namespace tarvik
