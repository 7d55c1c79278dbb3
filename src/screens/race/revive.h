#pragma once
// The revive page's logic, as far as the platform's video callback needs it.

#include "ui/ui.h"

namespace tarvik {

class Revive : public PageScript {
 public:
  // The revive video was watched (true) or not (false).
  virtual void IsWatchVideo(bool watched) { m_bWatched = watched; }
  // Shows the revive offer and its countdown.
  virtual void ShowReviveBox() {}
  bool m_bWatched = false;
};

}  // namespace tarvik
