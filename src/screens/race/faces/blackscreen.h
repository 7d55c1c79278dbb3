#pragma once
// The fade page "blackscreen", as far as the race's game-over camera node and the race UI
// node need it.

#include "ui/ui.h"

namespace tarvik {

class BlackScreen : public PageScript {
 public:
  // Fades to black and stays.
  virtual void BlackIn() {}
  // Fades out from black and closes itself.
  virtual void BlackOut() {}
  // A quick black flash (the race UI node's input `Black`).
  virtual void Flash() {}
};

}  // namespace tarvik
