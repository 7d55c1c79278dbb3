#pragma once
// A collapsible tree made of nested controls: the tree lays its items out as an indented column
// and scrolls freely by dragging; an item is a node that expands and collapses the items nested
// in it, or a leaf that becomes selected when touched. Sizes are the controls' on-screen sizes,
// used as coordinates of the parent's frame (y up).

#include "ui/page_script.h"

namespace tarvik {

class Game;

// What the tree and its items answer about themselves.
class TreeNode : public ControlScript {
 public:
  virtual bool IsExpand() const = 0;
  virtual platform::UiControl* GetTreeControl() const = 0;
};

// "treecontrol".
class TreeControl final : public TreeNode {
 public:
  static constexpr int TREE_NORMAL = 0;
  static constexpr int TREE_MOVING = 1;  // a drag is running

  TreeControl();

  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;

  // Lays out every shown item again, from `Margin` inside the left edge and `Margin` above the
  // top edge.
  void CalcLayout();
  // Lays out the items inside `control` from a left and a top coordinate of its frame; the
  // height they take (0 when the control is collapsed).
  double CalcChildLayout(platform::UiControl& control, double left, double top);
  bool IsExpand() const override { return true; }  // the tree's own items are always shown
  platform::UiControl* GetTreeControl() const override { return m_object; }

  int m_state = TREE_NORMAL;
  double m_DownX = 0, m_DownY = 0;            // touch down point
  double m_OldScrollX = 0, m_OldScrollY = 0;  // scroll position at touch down
};

// "treeitem".
class TreeItem final : public TreeNode {
 public:
  static constexpr int TREEITEM_NORMAL = 0;  // collapsed
  static constexpr int TREEITEM_EXPAND = 1;
  static constexpr int TREEITEM_SELECTED = 2;

  explicit TreeItem(Game& game);

  // Collapsed, then joins the tree of its parent.
  void EventInit(platform::UiControl& object) override;
  int EventTouchBegin(int touch, double x, double y) override;

  // True expands; false collapses. Either way the tree lays out again when the item knows it.
  void Expand(bool expand);
  bool IsExpand() const override { return m_state == TREEITEM_EXPAND; }
  void EnableExpand(bool enable) { m_bEnableExp = enable; }
  bool IsCanExpand() const { return m_bEnableExp; }
  void SetTreeControl(platform::UiControl* tree);
  platform::UiControl* GetTreeControl() const override { return m_tree; }

  platform::UiControl* m_tree = nullptr;
  int m_state = TREEITEM_NORMAL;
  bool m_bEnableExp = true;  // expands on touch; a leaf is selected instead

 private:
  Game& m_game;
};

}  // namespace tarvik
