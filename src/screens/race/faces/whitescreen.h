#pragma once
// The fade page "white_screen", as far as the race UI node needs it.

#include "ui/ui.h"

namespace tarvik {

class WhiteScreen : public PageScript {
 public:
  // A white flash that closes itself.
  virtual void White() {}
};

}  // namespace tarvik
