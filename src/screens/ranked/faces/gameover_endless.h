#pragma once
// The endless result page "gameover_endless", as far as the race results fill it.

#include <map>
#include <string>

#include "ui/ui.h"

namespace tarvik {

class GameoverEndless : public PageScript {
 public:
  // item key -> count of the endless item rewards, before the VIP multiplier
  std::map<std::string, int, std::less<>> m_itemList;
};

}  // namespace tarvik
