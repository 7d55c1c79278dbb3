#pragma once
// Faces that write down what other layers asked of them, for tests that run without the real
// page (or control) behind a face.

#include <string>
#include <string_view>
#include <vector>

#include "screens/frontdoor/faces/game_bar.h"
#include "screens/race/faces/revive.h"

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

}  // namespace tarvik::testing
