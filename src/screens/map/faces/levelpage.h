#pragma once
// What other pages call of the level list "lv_maplist" (page script `levelpage`): the chapter to
// list, set before opening, and the tutorial's hand and back-key mode.

#include <string_view>

#include "ui/esc_func.h"
#include "ui/page_script.h"

namespace tarvik {

class LevelPageFace : public PageScript, public EscModes {
 public:
  static constexpr std::string_view kPage = "lv_maplist";

  virtual void SetStage(int chapter) = 0;
  // true: the row of level 2 takes input again with normal tint; false: nothing.
  virtual void ShowTutorialHand(bool show) = 0;

  int m_stage = 1;  // the chapter shown
};

}  // namespace tarvik
