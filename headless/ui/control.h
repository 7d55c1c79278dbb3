/*
 * Holds the state of one node in a control tree, with small accessors that store values as given
 * and read them back. Nodes point at their parent and children without owning them, and reach
 * shared services through a reference to the manager. Playback is a pointer into the node's own
 * clip list plus a clock and flags: PlayAnimation sets them, repeated AdvanceAnimation calls move
 * them, and FireAnimationEnd follows a step that returned true.
 */
#pragma once
// One page or control of the headless UI tree. The manager owns every control for the whole run;
// a control removed from its parent is only detached.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui_control.h"

namespace tarvik::headless {

class HeadlessUiManager;

// A named animation clip: its length, what happens when it ends, and the clips it starts on
// descendants (by name) at given times.
struct AnimationClip {
  // Stay keeps the final time, Hide also makes the control invisible, and Rewind puts the time
  // back to 0. The clip counts as over in all three cases; a looping clip does not get this far.
  enum class End { Stay, Hide, Rewind };
  struct ChildPlay {
    // Looked up when the play is due, not when the clip is loaded, so the descendant has to be in
    // the tree by then.
    std::string target;
    std::string animation;
    // A time beyond the clip's duration is never reached. In a looping clip, a play at 0 starts
    // again on each round.
    double at = 0;  // seconds after the clip starts
    bool loop = false;
  };
  std::string name;
  // A clip of 0 seconds that does not loop ends on its first step, even one of 0 seconds.
  // AnimationTime then gives 1 and avoids the division.
  double duration = 0;  // seconds
  End end = End::Stay;
  std::vector<ChildPlay> children;
};

// Methods that take a UiControl cast it to this class unchecked, so controls of another
// implementation must not be mixed into the tree.
class HeadlessControl final : public platform::UiControl {
 public:
  HeadlessControl(HeadlessUiManager& ui, int id, std::string name) : m_ui(ui), m_id(id), m_name(std::move(name)) {}

  int Id() const override { return m_id; }
  const std::string& Name() const override { return m_name; }
  UiControl* Parent() const override { return m_parent; }
  int ChildCount() const override { return static_cast<int>(m_children.size()); }
  UiControl* Child(int index) const override;
  UiControl* Find(std::string_view name) const override;
  UiControl* Page() const override;
  platform::UiScript* Script() const override { return m_script.get(); }

  UiControl* Clone() override;
  void AddChild(UiControl& child) override;
  void RemoveChild(UiControl& child) override;
  void ClearChildren() override;
  // Goes through AddChild, so the same refusals apply, and a refused move leaves the old parent in
  // place.
  void SetParent(UiControl& parent) override { parent.AddChild(*this); }

  // This is the control's own flag: a child of a hidden parent can still report true.
  bool IsVisible() const override { return m_visible; }
  void SetVisible(bool visible) override { m_visible = visible; }
  bool IsInputEnabled() const override { return m_input; }
  void EnableInput(bool enable, bool children) override;
  platform::Tint GetTint() const override { return m_tint; }
  void SetTint(const platform::Tint& tint, bool children) override;
  const std::string& Symbol() const override { return m_symbol; }
  void SetSymbol(std::string_view symbol) override { m_symbol.assign(symbol); }
  const std::string& Material() const override { return m_material; }
  void SetMaterial(std::string_view material) override { m_material.assign(material); }
  const std::string& Image() const override { return m_image; }
  void SetImage(std::string_view image) override { m_image.assign(image); }
  const std::string& Text() const override { return m_text; }
  bool IsTextKey() const override { return m_textIsKey; }
  // Key and literal share m_text, so setting one replaces the other and the flag tells which is
  // held.
  void SetTextKey(std::string_view key) override { m_text.assign(key), m_textIsKey = true; }
  void SetText(std::string_view literal) override { m_text.assign(literal), m_textIsKey = false; }
  void SetFontOutline(double outline) override { m_outline = outline; }
  double FontOutline() const override { return m_outline; }
  void SetFontGradient(std::uint32_t top, std::uint32_t bottom) override { m_topColor = top, m_bottomColor = bottom; }
  std::uint32_t FontTopColor() const override { return m_topColor; }
  std::uint32_t FontBottomColor() const override { return m_bottomColor; }
  void SetFontSize(double size) override { m_fontSize = size; }
  double FontSize() const override { return m_fontSize; }

  platform::Vec2 LayoutPos() const override { return m_pos; }
  void SetLayoutPos(platform::Vec2 pos) override { m_pos = pos; }
  platform::Vec2 LayoutSize() const override { return m_size; }
  void SetLayoutSize(platform::Vec2 size) override { m_size = size; }
  double Scale() const override { return m_scale; }
  void SetScale(double scale) override { m_scale = scale; }
  platform::Vec2 ScreenPos() const override;
  platform::Vec2 ScreenSize() const override;
  bool HitTest(double x, double y) const override;
  platform::Vec2 ScrollLimit() const override { return m_scrollLimit; }
  void SetScrollLimit(platform::Vec2 limit) override { m_scrollLimit = limit; }
  platform::Vec2 ScrollPos() const override { return m_scroll; }
  // Shifts the children in ScreenPos, not this control. The value is not compared with
  // m_scrollLimit here.
  void SetScrollPos(platform::Vec2 pos) override { m_scroll = pos; }

  bool HasAnimation(std::string_view name) const override { return FindClip(name) != nullptr; }
  bool PlayAnimation(std::string_view name, bool loop, bool restart) override;
  // Without a clip FireAnimationEnd returns at once, so stopping runs no end callbacks. The paused
  // flag stays until the next play or resume.
  void StopAnimation() override { m_clip = nullptr, m_animTime = 0, m_over = false; }
  const std::string& CurrentAnimation() const override;
  void SetAnimationTime(double relative) override;
  double AnimationTime() const override;
  void PauseAnimation() override { m_paused = true; }
  void ResumeAnimation() override { m_paused = false; }
  bool IsAnimationOver() const override { return m_clip && m_over; }
  void SetAnimationEndCallback(const void* owner, platform::AnimationEndCallback callback) override;
  void RemoveAnimationEndCallback(const void* owner) override;

  void CaptureTouch(int touch) override;
  void ReleaseTouch(int touch) override;
  bool HasCapture(int touch) const override;
  int InjectTouch(int event_class, int code, int touch, double x, double y) override;

  void Notify(std::string_view message, int p0, int p1) override;
  void NotifyTo(UiControl& target, std::string_view message, int p0, int p1) override;
  void Listen(std::string_view sender, platform::UiScript& script, platform::NotifyHandler handler) override;
  void StopListening(std::string_view sender) override;

  // Headless side.
  HeadlessControl* ParentControl() const { return m_parent; }
  // This is the live list, so adding or removing children while iterating over it invalidates the
  // iteration.
  const std::vector<HeadlessControl*>& Children() const { return m_children; }
  bool IsPageRoot() const { return m_pageRoot; }
  HeadlessControl* Root();
  bool IsAncestorOf(const HeadlessControl& other) const;
  // Moves on the current clip; true when it ended in this step.
  bool AdvanceAnimation(double dt);
  // The opposite of the early return in AdvanceAnimation: true means a step would move the clock.
  bool Animating() const { return m_clip && !m_paused && !m_over; }
  // Runs the end callbacks of the clip that just ended.
  void FireAnimationEnd();
  std::shared_ptr<platform::UiScript> ScriptPtr() const { return m_script; }
  const AnimationClip* FindClip(std::string_view name) const;

  // Set by the layout loader (and copied by Clone).
  std::string m_kind = "pane";
  std::string m_scriptKind;
  // Shared because Listen hands the same pointer to bindings, which can then keep the script
  // alive.
  std::shared_ptr<platform::UiScript> m_script;
  // A page root can be neither cloned nor added to a parent, and Page gives null for a tree whose
  // top lacks this flag.
  bool m_pageRoot = false;
  bool m_modal = true;
  bool m_open = false;  // page roots: on the stack
  // m_clip points into this vector, so growing, clearing or replacing it while a clip is current
  // would leave that pointer dangling.
  std::vector<AnimationClip> m_clips;

 private:
  friend class HeadlessUiManager;
  void Detach();
  HeadlessControl* CopyTree();
  void StartChildPlays(double from, double to);

  HeadlessUiManager& m_ui;
  int m_id;
  std::string m_name;
  HeadlessControl* m_parent = nullptr;
  // The order matters: Find searches and CopyTree copies in it.
  std::vector<HeadlessControl*> m_children;

 public:
  bool m_visible = true;
  bool m_input = true;
  platform::Tint m_tint;
  std::string m_symbol, m_material, m_image, m_text;
  bool m_textIsKey = true;
  double m_outline = 0;
  std::uint32_t m_topColor = 0xffffffffu, m_bottomColor = 0xffffffffu;
  double m_fontSize = 0;
  std::string m_font;
  // m_pos is the offset from the parent's centre to this control's centre. Both it and m_size are
  // held before scaling.
  platform::Vec2 m_pos, m_size, m_scrollLimit, m_scroll;
  // Applies to this control's size and to everything below it, but not to its own offset: at 2, a
  // width of 50 doubles while the control stays where it is.
  double m_scale = 1;

 private:
  const AnimationClip* m_clip = nullptr;
  double m_animTime = 0;  // seconds into the current clip
  // m_over leaves m_clip set, so the name of a finished clip can still be read.
  bool m_loop = false, m_paused = false, m_over = false;
  // Kept in calling order. The owner pointer serves only as a key and is never dereferenced.
  std::vector<std::pair<const void*, platform::AnimationEndCallback>> m_endCallbacks;
};

}  // namespace tarvik::headless
