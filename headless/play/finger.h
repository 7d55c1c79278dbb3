#pragma once
// A player's finger on the headless UI: it finds a control by name on the open pages, as a player
// sees them, and taps its centre through the real touch path (one touch down and up). A control
// that a player could not tap (hidden, disabled, under a dialog, on a page that is not open) is
// refused with the reason, and nothing is touched.

#include <string>
#include <string_view>

namespace tarvik::headless {

class HeadlessControl;
class HeadlessUiManager;

struct TapOutcome {
  bool ok = false;
  std::string error;  // why the tap was refused or went astray
};

class Finger {
 public:
  // `firstTouch`: the touch id of the first tap (each tap takes the next).
  explicit Finger(HeadlessUiManager& ui, int firstTouch = 1000) : m_ui(ui), m_nextTouch(firstTouch) {}

  // Taps the `nth` (from 1) visible control named `name`, counting the open pages from the top
  // down and each page's controls in tree order (clones share their template's name, as list rows
  // do).
  TapOutcome Tap(std::string_view name, int nth = 1);
  int NextTouch() const { return m_nextTouch; }
  // The control Tap would press; nothing, with the reason, when it would refuse.
  const HeadlessControl* Find(std::string_view name, int nth, std::string& why) const;

 private:
  // The reason the point is not the page's to take: a page above it that takes touches there.
  std::string CoveredBy(const HeadlessControl& page, double x, double y) const;

  HeadlessUiManager& m_ui;
  int m_nextTouch;  // a fresh touch id per tap, apart from the driver's fingers
};

}  // namespace tarvik::headless
