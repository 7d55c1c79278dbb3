#pragma once
// The level list "lv_maplist" (page script `levelpage`) as other pages reach it: the chapter to
// list, set before opening, and the tutorial's hand and back-key mode. `LevelListPage`
// (levelpage_page.h) is the page.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class LevelPage : public PageScript {
 public:
  static constexpr std::string_view kPage = "lv_maplist";

  virtual void SetStage(int chapter) = 0;
  // true: the row of level 2 takes input again with normal tint; false: nothing.
  virtual void ShowTutorialHand(bool show) = 0;
  // The back-key mode (the tutorial), kept until it is reset.
  virtual void SetEscFunc(std::string_view mode) = 0;
  virtual void ResetEscFunc() = 0;
};

}  // namespace tarvik
