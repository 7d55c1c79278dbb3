#pragma once
// The lobby "gamemodel" as other screens see it: the reward centre refreshes its reward marker
// when it closes, and the tutorials set its back-key mode.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class Lobby : public PageScript {
 public:
  static constexpr std::string_view kPage = "gamemodel";

  // The reward marker, and the reward centre or hint it opens by itself.
  virtual void UpdataRewardFlag() {}
  // The back-key mode ("esc_back", "esc_reward", "esc_endless") until the next opening.
  virtual void SetEscFunc(std::string_view /*mode*/) {}
};

}  // namespace tarvik
