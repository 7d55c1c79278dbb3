// scene_detect: registered by Start, emptied by Over, fires IntoTunnel when the road streamer
// hands out the first link segment the player drives into.

#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "race/levelinfo.h"
#include "race/nodes/scene_detect.h"
#include "race/scenemanager.h"

namespace tarvik::testing {
namespace {

class SceneDetectTest : public ::testing::Test {
 protected:
  SceneDetect* Build() {
    world.AddGraph("graph/scene.xml",
                   "<graph>\n<node id=\"n\" module=\"scene_detect\"/>\n<node id=\"a\" module=\"probe_a\"/>\n"
                   "<link from=\"n.IntoTunnel\" to=\"a.Pulse\"/>\n</graph>");
    EXPECT_TRUE(world.platform().entities.StartGraph("graph/scene.xml"));
    return world.Node<SceneDetect>("graph/scene.xml", "n");
  }
  GraphWorld world;
};

TEST_F(SceneDetectTest, StartRegistersOverEmptiesAndTheStreamerFiresIntoTunnel) {
  SceneDetect* n = Build();
  LevelInfo& li = world.game().levelinfo;
  EXPECT_EQ(li.m_scene_detect.get(), nullptr);
  n->FireInput("Start");
  ASSERT_EQ(li.m_scene_detect.get(), n);

  // The first link segment is number 1 and the player is in segment 1.
  SceneManager& streamer = world.game().scenemanager;
  streamer.m_curScene = "senlin";
  streamer.HandleMsg("msg_switch_scene", "scene_desert");
  li.m_curSceneIndex = 1;
  EXPECT_EQ(streamer.GetNextScene(), kLinkScene.begin);
  EXPECT_TRUE(li.m_bInTunnel);
  EXPECT_EQ(world.Journal().back(), "probe_a Pulse");

  n->FireInput("Over");
  EXPECT_TRUE(li.m_scene_detect.Holds(nullptr));
}

}  // namespace
}  // namespace tarvik::testing
