#pragma once
// Bases of the logic objects of pages and controls. A page script is one object per page script
// name, owned by the game; a control script is one instance per control (clones get their own).

#include "platform/ui_control.h"
#include "platform/ui_script.h"

namespace tarvik {

using platform::Bind;
using platform::ControlEvent;

class PageScript : public platform::UiScript {
 public:
  // Keeps the page control.
  void Init(platform::UiControl& object) override { m_object = &object; }

  platform::UiControl* m_object = nullptr;  // the page control, from Init on
};

class ControlScript : public platform::UiScript {
 public:
  void Init(platform::UiControl& object) override { m_object = &object; }
  platform::ScriptProperties* GetProperties() override { return &Properties; }

  platform::UiControl* m_object = nullptr;  // the control, from Init on
  // Per-control settings: each kind declares its keys and defaults in its constructor; the layout
  // sets the values of each control.
  platform::ScriptProperties Properties;
};

}  // namespace tarvik
