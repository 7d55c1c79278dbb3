#pragma once
// A page or control of the platform's UI tree, as the logic sees it. Handles stay valid for the
// whole run: removing a control from its parent detaches it; the control lives on and can be
// added again (list rows are reused).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui_script.h"

namespace tarvik::platform {

struct Tint {
  double r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Tint&) const = default;
};

struct Vec2 {
  double x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

// Called when the control's current animation ends: the control and the animation's name.
using AnimationEndCallback = std::function<void(UiControl& control, std::string_view animation)>;

class UiControl {
 public:
  virtual ~UiControl() = default;

  // Identity and tree. Find is scoped to the descendants: first match in pre-order.
  virtual int Id() const = 0;
  virtual const std::string& Name() const = 0;
  virtual UiControl* Parent() const = 0;
  virtual int ChildCount() const = 0;
  virtual UiControl* Child(int index) const = 0;
  virtual UiControl* Find(std::string_view name) const = 0;
  // The page this control lies in, nothing for a detached control.
  virtual UiControl* Page() const = 0;
  virtual UiScript* Script() const = 0;

  // Tree edits. A clone copies this control's current state and subtree with fresh ids and fresh
  // script instances carrying this control's Property values; it starts detached.
  virtual UiControl* Clone() = 0;
  virtual void AddChild(UiControl& child) = 0;
  virtual void RemoveChild(UiControl& child) = 0;
  virtual void ClearChildren() = 0;
  // Moves the control under another parent (appended last).
  virtual void SetParent(UiControl& parent) = 0;

  // Look.
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsInputEnabled() const = 0;
  virtual void EnableInput(bool enable, bool children) = 0;
  virtual Tint GetTint() const = 0;
  virtual void SetTint(const Tint& tint, bool children) = 0;
  virtual const std::string& Symbol() const = 0;
  virtual void SetSymbol(std::string_view symbol) = 0;
  virtual const std::string& Material() const = 0;
  virtual void SetMaterial(std::string_view material) = 0;
  virtual const std::string& Image() const = 0;
  virtual void SetImage(std::string_view image) = 0;
  // A text id of the collection, or literal text (numbers and built texts).
  virtual const std::string& Text() const = 0;
  virtual bool IsTextKey() const = 0;
  virtual void SetTextKey(std::string_view key) = 0;
  virtual void SetText(std::string_view literal) = 0;
  virtual void SetFontOutline(double outline) = 0;
  virtual double FontOutline() const = 0;
  // Colours as 0xRRGGBBAA.
  virtual void SetFontGradient(std::uint32_t top, std::uint32_t bottom) = 0;
  virtual std::uint32_t FontTopColor() const = 0;
  virtual std::uint32_t FontBottomColor() const = 0;
  virtual void SetFontSize(double size) = 0;
  virtual double FontSize() const = 0;

  // Geometry. Layout values are in the collection's units, relative to the parent's centre, y up;
  // screen values are in touch coordinates (origin bottom left, y up).
  virtual Vec2 LayoutPos() const = 0;
  virtual void SetLayoutPos(Vec2 pos) = 0;
  virtual Vec2 LayoutSize() const = 0;
  virtual void SetLayoutSize(Vec2 size) = 0;
  virtual double Scale() const = 0;
  virtual void SetScale(double scale) = 0;
  virtual Vec2 ScreenPos() const = 0;
  virtual Vec2 ScreenSize() const = 0;
  virtual bool HitTest(double x, double y) const = 0;
  // Children are shifted by the scroll position (screen units).
  virtual Vec2 ScrollLimit() const = 0;
  virtual void SetScrollLimit(Vec2 limit) = 0;
  virtual Vec2 ScrollPos() const = 0;
  virtual void SetScrollPos(Vec2 pos) = 0;

  // Animations: named clips of this control. Play selects one; `restart` false keeps a clip that
  // already runs where it is.
  virtual bool HasAnimation(std::string_view name) const = 0;
  virtual bool PlayAnimation(std::string_view name, bool loop, bool restart) = 0;
  virtual void StopAnimation() = 0;
  virtual const std::string& CurrentAnimation() const = 0;
  // Time of the current clip as a share of its duration, 0 to 1.
  virtual void SetAnimationTime(double relative) = 0;
  virtual double AnimationTime() const = 0;
  virtual void PauseAnimation() = 0;
  virtual void ResumeAnimation() = 0;
  virtual bool IsAnimationOver() const = 0;
  // One end callback per owner; setting it again replaces it.
  virtual void SetAnimationEndCallback(const void* owner, AnimationEndCallback callback) = 0;
  virtual void RemoveAnimationEndCallback(const void* owner) = 0;

  // Touches. Capturing takes a touch from the control that held it (which is told).
  virtual void CaptureTouch(int touch) = 0;
  virtual void ReleaseTouch(int touch) = 0;
  virtual bool HasCapture(int touch) const = 0;
  // Hands an input event to this control's script as if the platform had routed it here.
  virtual int InjectTouch(int event_class, int code, int touch, double x, double y) = 0;

  // Notifications from this control: to every listener of its name, or to one control.
  virtual void Notify(std::string_view message, int p0, int p1) = 0;
  virtual void NotifyTo(UiControl& target, std::string_view message, int p0, int p1) = 0;
  // Run-time registration: this control's script hears messages from controls named `sender`.
  virtual void Listen(std::string_view sender, UiScript& script, NotifyHandler handler) = 0;
  virtual void StopListening(std::string_view sender) = 0;
};

}  // namespace tarvik::platform
