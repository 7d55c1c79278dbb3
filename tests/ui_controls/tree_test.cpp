// The tree view: its indented layout, nodes that expand and collapse under the finger, leaves
// that are selected, and the free drag of the whole tree.

#include <gmock/gmock.h>

#include "controls_support.h"
#include "ui/controls/tree_view.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads a small tree page, drives it with simulated touches and checks three results: layout
// positions, item states and the events the items send. SetUp builds the page and listens to its
// items; each test then finds controls by name through Find, item and tree. Positions are measured
// from the parent's centre with y upwards, so the 300 by 400 tree has its left edge at -150 and
// its top at 200. Events gather in heard until Take empties it, so each Take covers only what
// happened since the last one.
constexpr const char* kTree = R"(
  <control name="tree" script="treecontrol" w="300" h="400">
    <control name="node_a" script="treeitem" w="100" h="30">
      <property key="normal" value="plus"/><property key="expand" value="minus"/>
      <control name="leaf_a1" script="treeitem" w="80" h="20"><property key="isnode" value="false"/></control>
      <control name="leaf_a2" script="treeitem" w="80" h="20"><property key="isnode" value="false"/></control>
    </control>
    <control name="node_b" script="treeitem" w="100" h="30"/>
  </control>)";

class TreeTest : public ControlsTest {
 protected:
  void SetUp() override {
    LoadPage(kTree);
    // The listeners need the loaded controls, so this follows LoadPage. The tree itself is not in
    // the list; only events of its items are compared.
    for (const char* name : {"node_a", "leaf_a1", "leaf_a2", "node_b"}) Hear(name);
  }
  TreeItem& item(std::string_view name) { return ScriptOf<TreeItem>(name); }
  TreeControl& tree() { return ScriptOf<TreeControl>("tree"); }
};

TEST_F(TreeTest, ItemsStartCollapsedWithTheirSubItemsHiddenAndKnowTheirTree) {
  EXPECT_FALSE(item("node_a").IsExpand());
  EXPECT_EQ(Find("node_a").Symbol(), "plus");
  EXPECT_FALSE(Find("leaf_a1").IsVisible());
  EXPECT_TRUE(item("node_a").IsCanExpand());
  EXPECT_FALSE(item("leaf_a1").IsCanExpand());
  EXPECT_EQ(item("node_a").GetTreeControl(), &Find("tree"));
  EXPECT_EQ(item("leaf_a2").GetTreeControl(), &Find("tree"));
  // The root counts as expanded from the start, which is why node_a and node_b show while the
  // leaves stay hidden.
  EXPECT_TRUE(tree().IsExpand());
  EXPECT_TRUE(world.platform().log.Contains("treeitem leaf_a1: init"));
  EXPECT_TRUE(world.platform().log.Contains("treeitem leaf_a1: tree tree"));
  EXPECT_TRUE(world.platform().log.Contains("treeitem node_a: collapse"));
}

TEST_F(TreeTest, TheLayoutIndentsSubItemsAndACollapsedNodeTakesNoSpace) {
  tree().CalcLayout();
  // From Margin inside the left edge and Margin above the top edge.
  EXPECT_EQ(Find("node_a").LayoutPos(), (platform::Vec2{-150 + 4 + 50, 200 + 4 - 15}));
  // node_a takes its height of 30 plus an interval of 4, so node_b's top is at 204 - 34 = 170 and
  // its centre 15 lower, at 155. The hidden leaves add nothing.
  EXPECT_EQ(Find("node_b").LayoutPos(), (platform::Vec2{-96, 204 - 34 - 15}));

  // Expanding lays out again: the leaves indented by HorzInterval, VertInterval below the node,
  // and the items below move down by the leaves' height.
  Begin(Find("node_a").ScreenPos());
  End(Find("node_a").ScreenPos());
  EXPECT_TRUE(item("node_a").IsExpand());
  EXPECT_EQ(Find("node_a").Symbol(), "minus");
  EXPECT_TRUE(Find("leaf_a1").IsVisible());
  // A leaf is placed relative to its node's centre: 20 in from the node's left edge at -50, plus
  // half the leaf's width of 80, gives x = 10. Downwards it is half the node, the interval and
  // half the leaf: -29.
  EXPECT_EQ(Find("leaf_a1").LayoutPos(), (platform::Vec2{20 - 50 + 40, -4 - 15 - 10}));
  EXPECT_EQ(Find("leaf_a2").LayoutPos(), (platform::Vec2{10, -4 - 15 - 24 - 10}));
  EXPECT_EQ(Find("node_b").LayoutPos(), (platform::Vec2{-96, 204 - 34 - 48 - 15}));
  EXPECT_THAT(heard.Take(), ElementsAre("TREE_EXPAND 0 0"));

  // The touch has only begun here, yet the node has already collapsed: the toggle happens on
  // press, and the End in the earlier pair added no second event.
  Begin(Find("node_a").ScreenPos());
  EXPECT_THAT(heard.Take(), ElementsAre("TREE_UNEXPAND 0 0"));
  EXPECT_FALSE(Find("leaf_a1").IsVisible());
  EXPECT_EQ(Find("node_b").LayoutPos(), (platform::Vec2{-96, 155}));
}

TEST_F(TreeTest, TouchingALeafSelectsItEveryTimeAndDeselectsNoOther) {
  item("node_a").Expand(true);
  // Drops anything heard during the expansion, so that the list below holds touches only.
  heard.Take();
  Begin(Find("leaf_a1").ScreenPos());
  End(Find("leaf_a1").ScreenPos());
  Begin(Find("leaf_a1").ScreenPos());
  // The second press on leaf_a1 has not ended, so this one uses another touch number.
  Begin(Find("leaf_a2").ScreenPos(), 2);
  const std::string a1 = std::to_string(Find("leaf_a1").Id());
  EXPECT_THAT(heard.Take(), ElementsAre("TREE_SELECT_CHANGE " + a1 + " 0", "TREE_SELECT_CHANGE " + a1 + " 0",
                                        "TREE_SELECT_CHANGE " + std::to_string(Find("leaf_a2").Id()) + " 0"));
  // Both leaves stay selected, since selecting one does not reset the state of the other.
  EXPECT_EQ(item("leaf_a1").m_state, TreeItem::TREEITEM_SELECTED);
  EXPECT_EQ(item("leaf_a2").m_state, TreeItem::TREEITEM_SELECTED);
  EXPECT_TRUE(item("node_a").IsExpand());

  // A node that may not expand acts as a leaf.
  item("node_b").EnableExpand(false);
  Begin(Find("node_b").ScreenPos(), 3);
  EXPECT_EQ(item("node_b").m_state, TreeItem::TREEITEM_SELECTED);
  EXPECT_THAT(heard.Take(), ElementsAre("TREE_SELECT_CHANGE " + std::to_string(Find("node_b").Id()) + " 0"));
}

TEST_F(TreeTest, DraggingMovesTheContentFreelyBeyondItsEdgesAndItStaysWhereItWasLeft) {
  tree().CalcLayout();
  // Collapsed items fill only the top left corner, down to y = 140, so this point starts a drag of
  // the tree rather than pressing an item.
  const platform::Vec2 empty = At("tree", 100, -150);  // no item there
  Begin(empty);
  EXPECT_EQ(tree().m_state, TreeControl::TREE_MOVING);
  Move({empty.x + 30, empty.y - 50});
  EXPECT_EQ(Find("tree").ScrollPos(), (platform::Vec2{30, -50}));
  // The scroll follows the total distance from where the touch began, not the sum of the moves:
  // -900 and 700, without the earlier 30 and -50.
  Move({empty.x - 900, empty.y + 700});
  End({empty.x - 900, empty.y + 700});
  EXPECT_EQ(Find("tree").ScrollPos(), (platform::Vec2{-900, 700}));
  EXPECT_EQ(tree().m_state, TreeControl::TREE_NORMAL);
  // Thirty frames would reveal any glide or spring back after release.
  Frames(30);
  EXPECT_EQ(Find("tree").ScrollPos(), (platform::Vec2{-900, 700}));
  // The next drag starts from there; its items moved with it.
  const platform::Vec2 node = Find("node_a").ScreenPos();
  EXPECT_EQ(node.x, 640 - 96 - 900);
  EXPECT_THAT(heard.Take(), IsEmpty());
}

}  // namespace
}  // namespace tarvik::testing
