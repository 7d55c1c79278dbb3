#pragma once
// Faces that write down what other layers asked of them, for tests that run without the real
// page (or control) behind a face.

#include <string>
#include <string_view>
#include <vector>

#include "screens/frontdoor/faces/game_bar.h"
#include "screens/garage/faces/garage.h"
#include "screens/race/faces/revive.h"
#include "screens/rewards/faces/reward_hint.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "screens/workshop/faces/upgrade.h"

namespace tarvik::testing {

// The top bar: the animations played, in order ("name" or "name (continued)").
class RecordingGameBar final : public GameBar {
 public:
  void PlayAnimation(std::string_view name, bool from_start) override {
    m_played.push_back(std::string(name) + (from_start ? "" : " (continued)"));
  }
  std::vector<std::string> m_played;
};

// The revive page: the answers to its video.
class RecordingRevive final : public Revive {
 public:
  void IsWatchVideo(bool watched) override { m_watched.push_back(watched); }
  std::vector<bool> m_watched;
};

// The garage: what the result pages, the purchase handling, the front door and the dialogs set
// on it, kept as set (the page itself consumes the post-race state when it opens). Not final: a
// test that presses the garage's buttons adds their bindings.
class RecordingGarage : public Garage {
 public:
  void SetMode(int mode) override { m_mode = mode; }
  void SetCarByIndex(int index) override {
    m_car_index = index;
    m_shown.push_back(index);
  }
  void UpdateFuli() override {}
  void SetState(int state) override { m_state = state; }
  void SetCarIndex(int index) override {
    m_car_index = index;
    m_shown.push_back(index);
  }
  void SetSpecificCar(int index) override { m_specific_car = index; }
  void UpdateInfo() override {}
  int Event_Paint(std::string_view, int, int) override {
    ++m_paints;
    return 1;
  }
  int Event_Return(std::string_view, int, int) override { return 1; }
  void EnableBar(bool) override {}
  void EnableBackBtn(bool) override {}
  void SetEscFunc(std::string_view) override {}
  void ResetEscFunc() override {}
  int PosCarPack() override { return 0; }

  int m_state = GARAGE_NONE;
  int m_specific_car = 0;
  std::vector<int> m_shown;  // every car asked to be shown, in order
  int m_paints = 0;
};

// The upgrade dialog: the part it was set to (`m_type`) and its back-key mode.
class RecordingUpgrade final : public Upgrade {
 public:
  void SetType(int group) override { m_type = group; }
  void SetEscFunc(std::string_view mode) override { m_esc = mode; }
  std::string m_esc;
};

// The hint dialog: the kind and subject it was last set to (0 and empty before any).
class RecordingRewardHint final : public RewardHint {
 public:
  void SetType(int type) override { m_type = type; }
  void SetType(int type, int car) override {
    m_type = type;
    m_car = car;
  }
  void SetType(int type, std::string_view item, std::string_view count) override {
    m_type = type;
    m_item = item;
    m_count = count;
  }
  int m_type = 0;
  int m_car = 0;
  std::string m_item;
  std::string m_count;
};

// The store dialog: the tabs it was set to, in order.
class RecordingShop final : public Shop {
 public:
  void ChangeType(int index) override { m_tabs.push_back(index); }
  std::vector<int> m_tabs;
};

// The fuel dialog: the windows it was set to show, in order.
class RecordingVitality final : public VitalityPage {
 public:
  void SetType(std::string_view type) override { m_types.emplace_back(type); }
  std::vector<std::string> m_types;
};

}  // namespace tarvik::testing
