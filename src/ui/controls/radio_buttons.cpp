#include "ui/controls/radio_buttons.h"

#include <string>

#include "game/game.h"
#include "ui/controls/control_look.h"

namespace tarvik {

namespace {
// The look Property of each state, symbols or materials alike.
constexpr std::string_view kLooks[] = {"normal", "selected", "disable"};
}  // namespace

// ---------------------------------------------------------------- both radio kinds

RadioBase::RadioBase(Game& game) : m_game(game) {
  Properties.Declare("normal", std::string());
  Properties.Declare("selected", std::string());
  Properties.Declare("disable", std::string());
  Properties.Declare("sound", std::string());
}

void RadioBase::EventInit(platform::UiControl& object) {
  m_object = &object;
  Show(RADIO_NORMAL);
  // A radio made while detached (a clone) has no group to hear yet.
  if (platform::UiControl* parent = object.Parent()) object.Listen(parent->Name(), *this, &RadioBase::OnParent);
}

int RadioBase::OnParent(platform::UiScript& self, std::string_view message, int, int) {
  if (message != "RADIO_SETCHECK") return 0;
  // The group sends p0 = 0, which is not true: the radio unchecks itself.
  static_cast<RadioBase&>(self).SetCheck(false);
  return 1;
}

void RadioBase::TellChecked(bool click) {
  const int id = m_object->Id();
  if (platform::UiControl* parent = m_object->Parent()) m_object->NotifyTo(*parent, "RADIO_CHECK", id, 0);
  if (click) m_object->Notify("BN_CLICK", id, 0);
}

void RadioBase::TellEnabled(bool enable) {
  m_object->Notify(enable ? "RADIO_ENABLE" : "RADIO_DISABLE", m_object->Id(), 0);
}

// ---------------------------------------------------------------- radiobutton

void RadioButton::Show(int state) {
  m_state = state;
  if (m_object) m_object->SetSymbol(Properties.Text(kLooks[state]));
}

void RadioButton::SetCheck(bool check, bool send_click) {
  if (!m_object) return;
  if (check && m_state == RADIO_NORMAL) {
    // The group unchecks the others before this one marks itself checked.
    TellChecked(send_click);
    Show(RADIO_CHECKED);
  } else if (!check && m_state == RADIO_CHECKED) {
    Show(RADIO_NORMAL);
  }
}

int RadioButton::EventTouchBegin(int, double, double) {
  if (m_state != RADIO_NORMAL) return 1;  // touching the checked tab does not click again
  SetCheck(true, true);
  if (!m_game.platform.ui.IsEditor()) PlaySoundProperty(m_game, Properties.Text("sound"));
  return 1;
}

void RadioButton::Enable(bool enable) {
  if (!m_object) return;
  if (enable) {
    if (m_state != RADIO_DISABLE) return;
    Show(RADIO_NORMAL);
  } else {
    Show(RADIO_DISABLE);
  }
  TellEnabled(enable);
}

// ---------------------------------------------------------------- mradiobutton

void MRadioButton::Show(int state) {
  m_state = state;
  if (m_object) m_object->SetMaterial(Properties.Text(kLooks[state]));
}

void MRadioButton::SetCheck(bool check) {
  if (!m_object) return;
  if (check) {
    TellChecked(true);
    Show(MATERIAL_RADIO_CHECKED);
  } else {
    Show(MATERIAL_RADIO_NORMAL);  // also from disabled: checking a sibling brings it back
  }
}

int MRadioButton::EventTouchBegin(int, double, double) {
  const bool was_normal = m_state == MATERIAL_RADIO_NORMAL;
  SetCheck(true);
  if (was_normal) PlaySoundProperty(m_game, Properties.Text("sound"));
  return 1;
}

void MRadioButton::Enable(bool enable) {
  if (!m_object) return;
  if (enable == (m_state != MATERIAL_RADIO_DISABLE)) return;
  Show(enable ? MATERIAL_RADIO_NORMAL : MATERIAL_RADIO_DISABLE);
  TellEnabled(enable);
}

// ---------------------------------------------------------------- groupbox

void GroupBox::EventInit(platform::UiControl& object) {
  m_object = &object;
  for (int i = 0; i < object.ChildCount(); ++i) object.Listen(object.Child(i)->Name(), *this, &GroupBox::OnChild);
}

void GroupBox::AddChild(platform::UiControl& control) {
  if (!m_object) return;
  m_object->AddChild(control);
  m_object->Listen(control.Name(), *this, &GroupBox::OnChild);
}

int GroupBox::OnChild(platform::UiScript& self, std::string_view message, int p0, int) {
  if (message != "RADIO_CHECK") return 0;
  auto& group = static_cast<GroupBox&>(self);
  platform::UiControl* sender = group.m_game.platform.ui.GetControl(p0);
  if (!sender || !group.m_object) return 0;
  // One child at a time; a child sharing the sender's name is not unchecked.
  platform::UiControl& box = *group.m_object;
  for (int i = 0; i < box.ChildCount(); ++i) {
    platform::UiControl* child = box.Child(i);
    if (child->Name() != sender->Name()) box.NotifyTo(*child, "RADIO_SETCHECK", 0, 0);
  }
  return 0;
}

}  // namespace tarvik
