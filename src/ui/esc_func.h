#pragma once
// Back-key modes of the pages that tutorials lead. The mode `m_escFunc` is "esc_back" by default;
// on key 27 a known mode presses one named control (or calls the page's handler with a fixed
// p0), and "esc_back" or any unknown mode leaves the key to the page's own back handler.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

class Ui;

class EscModes {
 public:
  static constexpr std::string_view kEscBack = "esc_back";

  struct Mode {
    std::string_view name;
    std::string_view page;     // whose control is pressed; "" calls the page's handler instead
    std::string_view control;
    int p0 = 0;                // the handler's p0, for modes that call it
    bool reset = false;        // back to "esc_back" after acting
  };

  void SetEscFunc(std::string_view mode) { m_escFunc.assign(mode); }
  void ResetEscFunc() { m_escFunc.assign(kEscBack); }

  // Key 27 under the current mode: true when a known mode acted; false when the page's own back
  // handler must run.
  bool RunEscFunc(Ui& ui, std::span<const Mode> modes, const std::function<void(int p0)>& handler = {});

  std::string m_escFunc{kEscBack};
};

}  // namespace tarvik
