#pragma once
// Faces that write down what other layers asked of them, for tests that run without the real
// page (or control) behind a face.

#include <string>
#include <string_view>
#include <vector>

#include "screens/frontdoor/faces/game_bar.h"
#include "screens/race/faces/revive.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"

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
