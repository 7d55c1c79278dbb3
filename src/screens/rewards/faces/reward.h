#pragma once
// The reward centre "reward" as the lobby sees it: the tab its next opening shows.

#include "ui/page_script.h"

namespace tarvik {

class RewardCentre : public PageScript {
 public:
  static constexpr int STATE_TASK = 1;
  static constexpr int STATE_ACHV = 2;
  static constexpr int STATE_SIGNIN = 3;

  // The tab to show: written by callers before they open the page; else the tab last shown.
  int m_state = STATE_TASK;
};

}  // namespace tarvik
