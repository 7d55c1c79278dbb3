#include "ui/controls/tree_view.h"

#include "game/game.h"

namespace tarvik {

// ---------------------------------------------------------------- tree

TreeControl::TreeControl() {
  Properties.Declare("HorzInterval", 20.0);  // indent of each deeper level
  Properties.Declare("VertInterval", 4.0);   // gap between items, and above sub-items
  Properties.Declare("Margin", 4.0);
}

void TreeControl::CalcLayout() {
  if (!m_object) return;
  const platform::Vec2 size = m_object->ScreenSize();
  const double margin = Properties.Number("Margin");
  // The first item's top edge lies `Margin` above the tree's top edge (plus, not minus).
  CalcChildLayout(*m_object, -size.x / 2 + margin, size.y / 2 + margin);
}

double TreeControl::CalcChildLayout(platform::UiControl& control, double left, double top) {
  // A control that is no tree item shows no sub-items of the tree.
  const auto* node = dynamic_cast<const TreeNode*>(control.Script());
  if (!node || !node->IsExpand()) return 0;
  const double horz = Properties.Number("HorzInterval");
  const double vert = Properties.Number("VertInterval");
  double height = 0;
  for (int i = 0; i < control.ChildCount(); ++i) {
    platform::UiControl& item = *control.Child(i);
    const platform::Vec2 size = item.ScreenSize();
    item.SetLayoutPos({left + size.x / 2, top - height - size.y / 2});
    height += size.y + vert;
    if (item.ChildCount() > 0) height += CalcChildLayout(item, horz - size.x / 2, -vert - size.y / 2);
  }
  return height;
}

int TreeControl::EventTouchBegin(int touch, double x, double y) {
  m_state = TREE_MOVING;
  m_object->CaptureTouch(touch);
  m_DownX = x, m_DownY = y;
  m_OldScrollX = m_object->ScrollPos().x, m_OldScrollY = m_object->ScrollPos().y;
  return 1;
}

int TreeControl::EventTouchMove(int, double x, double y) {
  // Free on both axes: no limits, no inertia.
  if (m_state == TREE_MOVING) m_object->SetScrollPos({m_OldScrollX + x - m_DownX, m_OldScrollY + y - m_DownY});
  return 1;
}

int TreeControl::EventTouchEnd(int touch, double, double) {
  m_object->ReleaseTouch(touch);
  m_state = TREE_NORMAL;
  return 1;
}

// ---------------------------------------------------------------- item

TreeItem::TreeItem(Game& game) : m_game(game) {
  Properties.Declare("normal", std::string());  // symbol when collapsed
  Properties.Declare("expand", std::string());  // symbol when expanded
  Properties.Declare("isnode", true);
}

void TreeItem::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_game.Log("treeitem ", object.Name(), ": init");
  object.SetSymbol(Properties.Text("normal"));
  m_state = TREEITEM_NORMAL;
  m_bEnableExp = Properties.Flag("isnode");
  // Before the item knows its tree: the first layout comes with the next expand or collapse.
  Expand(false);
  platform::UiControl* parent = object.Parent();
  const auto* owner = parent ? dynamic_cast<const TreeNode*>(parent->Script()) : nullptr;
  SetTreeControl(owner ? owner->GetTreeControl() : nullptr);
}

void TreeItem::SetTreeControl(platform::UiControl* tree) {
  m_tree = tree;
  if (m_object) m_game.Log("treeitem ", m_object->Name(), ": tree ", tree ? tree->Name() : std::string("none"));
}

void TreeItem::Expand(bool expand) {
  if (!m_object) return;
  m_state = expand ? TREEITEM_EXPAND : TREEITEM_NORMAL;
  for (int i = 0; i < m_object->ChildCount(); ++i) m_object->Child(i)->SetVisible(expand);
  m_object->SetSymbol(Properties.Text(expand ? "expand" : "normal"));
  m_game.Log("treeitem ", m_object->Name(), expand ? ": expand" : ": collapse");
  m_object->Notify(expand ? "TREE_EXPAND" : "TREE_UNEXPAND", 0, 0);
  if (m_tree) {
    if (auto* tree = dynamic_cast<TreeControl*>(m_tree->Script())) tree->CalcLayout();
  }
}

int TreeItem::EventTouchBegin(int, double, double) {
  if (m_bEnableExp) {
    Expand(m_state == TREEITEM_NORMAL);  // an expanded or selected node collapses
  } else {
    // A leaf; selecting it deselects no other.
    m_state = TREEITEM_SELECTED;
    m_object->Notify("TREE_SELECT_CHANGE", m_object->Id(), 0);
  }
  return 1;
}

}  // namespace tarvik
