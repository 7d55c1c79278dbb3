#pragma once
// `option`, the options dialog "option", as far as it is built: it applies the stored sound and
// music settings to the platform.

#include "screens/rewards/faces/option.h"
#include "ui/page.h"

namespace tarvik {

class OptionPage final : public Page<Option> {
 public:
  explicit OptionPage(Game& game);

  void UpdateSet() override;
};

}  // namespace tarvik
