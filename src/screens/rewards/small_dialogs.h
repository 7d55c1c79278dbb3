#pragma once
// The small dialogs beside the options: the rating offer "sendsj" (`rateforcrystal`), and three
// pages no page of the game opens: the quit confirmation `quitgame`, the older rating dialog
// `rate` and the record dialog `recordpage`.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

// "sendsj": rating the game pays 5 crystals the first time.
class RateForCrystalPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "sendsj";
  explicit RateForCrystalPage(Game& game);

  int Event_GotoRate(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

 protected:
  // The page has no key handler: keys are not its.
  int OnKey(int /*key*/) override { return 0; }
};

class QuitGamePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "quitgame";
  explicit QuitGamePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_Sure(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);
};

class RatePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "rate";
  explicit RatePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_Rate(std::string_view msg, int p0, int p1);
  int Event_Later(std::string_view msg, int p0, int p1);
};

class RecordDialogPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "recordpage";
  explicit RecordDialogPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_Close(std::string_view msg, int p0, int p1);
};

}  // namespace tarvik
