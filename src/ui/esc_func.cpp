#include "ui/esc_func.h"

#include "ui/ui.h"

namespace tarvik {

bool EscModes::RunEscFunc(Ui& ui, std::span<const Mode> modes, const std::function<void(int p0)>& handler) {
  if (m_escFunc == kEscBack) return false;
  for (const Mode& mode : modes) {
    if (mode.name != m_escFunc) continue;
    // Reset first: what the press runs may set a new mode.
    if (mode.reset) ResetEscFunc();
    if (mode.page.empty()) {
      if (!handler) return false;
      handler(mode.p0);
    } else {
      ui.PressButton(mode.page, mode.control);
    }
    return true;
  }
  return false;
}

}  // namespace tarvik
