#pragma once
// The one-button text pages as their callers see them: the tutorial caption "tutorial_text" and
// the message box "ok_box". Callers set the text, then open the page.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class TutorialText : public PageScript {
 public:
  static constexpr std::string_view kPage = "tutorial_text";
  // The caption's text id.
  virtual void SetText(std::string_view /*key*/) {}
  // Whether a tap (or the back key) closes the caption.
  virtual void SetClickable(bool /*clickable*/) {}
};

class OkBox : public PageScript {
 public:
  static constexpr std::string_view kPage = "ok_box";
  // The message's text id.
  virtual void SetText(std::string_view /*key*/) {}
};

}  // namespace tarvik
