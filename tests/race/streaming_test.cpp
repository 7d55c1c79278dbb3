// Road streaming on the headless world: a race of level 1_4 driven at 60 m/s through its segment
// end triggers; scene changes with their link segments and tunnel flag, turns, preloads, the
// start-up check, and the mends for unknown scenes and unusable turn counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/level_data.h"
#include "data/tables/exl_scene_data.h"
#include "race/race_state_fixture.h"
#include "race/scenemanager.h"
#include "race/segment_trigger.h"

namespace tarvik::testing {
namespace {

// Tests compare the laid road with these literal paths, so a path changed in the scene table has
// to be changed here as well.
constexpr std::string_view kSenlin = "scene/levels/senlin/senlin.lv";
constexpr std::string_view kSenlinTurn = "scene/levels/senlin_wan/senlin_wan.lv";
constexpr std::string_view kDesert = "scene/levels/desert/desert.lv";
constexpr std::string_view kTown = "scene/levels/town01/town01.lv";
constexpr std::string_view kTunnel = "scene/levels/tunnel_02/tunnel_02.lv";
constexpr std::string_view kTunnelTurn = "scene/levels/tunnel_wan/tunnel_wan.lv";

// What the player found as each segment began: its number and the race state's two flags.
struct SegmentSeen {
  int number;
  bool turning;
  bool tunnel;
};

// The segment numbers in these tests follow from the streamer's lead. Three segments are laid at
// the start and each end trigger adds one, so with the player in segment n, n + 2 are handed out
// and a message first shows in segment n + 3. Sent in segment 2, a turn begins at 5.
class Streaming : public ::testing::Test {
 protected:
  void SetUp() override { w.AddCareerLayout(); }

  // Level 1_4 begun, optionally in another start scene; the player drives at 60 m/s.
  void Begin(std::string_view startScene = "senlin") {
    w.info().SetLevel(1, 4);
    // Must come before StartLoading, which begins the road from this scene.
    w.info().m_levelData->m_levelData = std::string(startScene);
    w.info().StartLoading();
    w.Load();
    platform::World& world = w.platform().world;
    // Read after loading, when the race has its player.
    const platform::EntityId p = w.info().m_player;
    world.SetParameter(p, platform::START_SPEED, 60);
    world.SetParameter(p, platform::MAX_SPEED, 60);
    world.Start(p);
  }

  // Drives until the player is in segment `number`, noting each segment as it begins.
  void DriveTo(int number) {
    // The limit of 1800 frames is 60 s, or 3600 m at 60 m/s; it ends the loop if the triggers stop
    // coming. A number already reached drives no frame.
    for (int frame = 0; frame < 30 * 60 && w.info().m_curSceneIndex < number; ++frame) {
      const int before = w.info().m_curSceneIndex;
      w.Frame();
      if (w.info().m_curSceneIndex != before) {
        // Read after the frame that raised the index, so the flags are those the new segment set.
        // The segment the player starts in gets no entry.
        seen.push_back({w.info().m_curSceneIndex, w.info().m_bTurning, w.info().m_bInTunnel});
      }
    }
    // A failed ASSERT leaves only this method; the calling test carries on.
    ASSERT_EQ(w.info().m_curSceneIndex, number);
  }
  // Returns the first match. For a segment not driven into it records a failure and hands back the
  // first entry, so at least one must exist.
  const SegmentSeen& Seen(int number) {
    for (const SegmentSeen& s : seen) {
      if (s.number == number) return s;
    }
    ADD_FAILURE() << "segment " << number << " not seen";
    return seen.front();
  }
  // The file laid as segment `number` (from 1).
  std::string Laid(int number) { return w.platform().world.LaidSegments().at(static_cast<std::size_t>(number - 1)); }
  SceneManager& streamer() { return w.game().scenemanager; }

  RaceStateWorld w;
  std::vector<SegmentSeen> seen;
};

TEST_F(Streaming, SceneChangeMidRaceLaysTwoLinksAndHoldsTheTunnelFlagOverThem) {
  Begin();
  EXPECT_EQ(Laid(1), kSenlin);
  EXPECT_EQ(w.platform().world.LaidSegments().size(), 3u);
  DriveTo(3);
  // Five segments handed out so far: the change's links are the sixth and seventh.
  ASSERT_EQ(streamer().m_sceneIndex, 5);
  streamer().HandleMsg("msg_switch_scene", "scene_desert");
  // The current scene changes with the message, although two links and the segments already laid
  // still lie ahead of the player.
  EXPECT_EQ(streamer().m_curScene, "desert");
  DriveTo(10);
  EXPECT_EQ(Laid(5), kSenlin);
  EXPECT_EQ(Laid(6), kLinkScene.begin);
  EXPECT_EQ(Laid(7), kLinkScene.over);
  EXPECT_EQ(Laid(8), kDesert);
  EXPECT_EQ(Laid(9), kDesert);
  // The flag follows the segment the player is in, not the one being laid: it rises on entering 6
  // and falls on entering 8.
  for (int n = 4; n <= 10; ++n) EXPECT_EQ(Seen(n).tunnel, n == 6 || n == 7) << "segment " << n;
  EXPECT_TRUE(w.Logged("scenemanager: msg_scene_switch_over  to level_manager"));
  EXPECT_EQ(w.Violations(), 0);
}

TEST_F(Streaming, TurnOfThreeBendsExactlyThreeSegments) {
  Begin();
  DriveTo(2);
  ASSERT_EQ(streamer().m_sceneIndex, 4);
  // Four segments are handed out, so the three bends are 5, 6 and 7.
  streamer().HandleMsg("msg_turning", "turn_3");
  DriveTo(10);
  const std::vector<std::string>& laid = w.platform().world.LaidSegments();
  // Counted over the whole road, so a fourth bend further on would fail as well.
  EXPECT_EQ(std::count(laid.begin(), laid.end(), std::string(kSenlinTurn)), 3);
  for (int n = 5; n <= 7; ++n) EXPECT_EQ(Laid(n), kSenlinTurn);
  EXPECT_EQ(Laid(8), kSenlin);
  // The turning flag also goes by the player's segment: set in 5, 6 and 7, clear again from 8.
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(Seen(n).turning, n >= 5 && n < 8) << "segment " << n;
}

TEST_F(Streaming, SceneWithoutTurnFileIgnoresTurns) {
  Begin("town");
  DriveTo(2);
  // The town scene has no turn file, so the message is logged and dropped; no segment bends and
  // the flag stays down.
  streamer().HandleMsg("msg_turning", "turn_2");
  EXPECT_TRUE(w.Logged("No turning file!!!!!town"));
  DriveTo(8);
  for (const std::string& file : w.platform().world.LaidSegments()) EXPECT_EQ(file, kTown);
  for (const SegmentSeen& s : seen) EXPECT_FALSE(s.turning);
}

TEST_F(Streaming, TurnDuringChangeWaitsForTheLinksAndTakesTheNewScenesTurn) {
  Begin();
  DriveTo(2);
  streamer().HandleMsg("msg_switch_scene", "scene_tunnel");
  // Sent while the change is still pending. The links take 5 and 6 first, then the two bends take
  // 7 and 8 with the tunnel's turn file, not senlin's.
  streamer().HandleMsg("msg_turning", "turn_2");
  DriveTo(12);
  EXPECT_EQ(Laid(5), kLinkScene.begin);
  EXPECT_EQ(Laid(6), kLinkScene.over);
  EXPECT_EQ(Laid(7), kTunnelTurn);
  EXPECT_EQ(Laid(8), kTunnelTurn);
  EXPECT_EQ(Laid(9), kTunnel);
  // Into the tunnel scene the flag stays set.
  for (int n = 5; n <= 12; ++n) EXPECT_TRUE(Seen(n).tunnel) << "segment " << n;
}

TEST_F(Streaming, SceneChangeDuringTurnCancelsTheRestOfTheTurn) {
  Begin();
  DriveTo(2);
  streamer().HandleMsg("msg_turning", "turn_5");
  // Entering segment 3 lays segment 5, which uses one of the five bends; the change then drops the
  // other four.
  DriveTo(3);  // segment 5 was the first turn file
  streamer().HandleMsg("msg_switch_scene", "scene_desert");
  DriveTo(10);
  EXPECT_EQ(Laid(5), kSenlinTurn);
  EXPECT_EQ(Laid(6), kLinkScene.begin);
  EXPECT_EQ(Laid(7), kLinkScene.over);
  EXPECT_EQ(Laid(8), kDesert);
}

TEST_F(Streaming, UnknownSceneOrUnusableTurnCountChangesNothing) {
  Begin();
  DriveTo(2);
  // Zero, a negative count, a non-number, an empty count and a missing separator are each refused
  // with the same message.
  for (const char* turn : {"turn_0", "turn_-2", "turn_x", "turn_", "turn"}) {
    streamer().HandleMsg("msg_turning", turn);
    EXPECT_TRUE(w.Logged(std::string("error!!!scenemanager: no turn count in ") + turn + "; ignored")) << turn;
  }
  for (const char* scene : {"scene_mars", "scene_", "scene"}) {
    streamer().HandleMsg("msg_switch_scene", scene);
    EXPECT_TRUE(w.Logged(std::string("error!!!scenemanager: no scene in ") + scene + "; the road stays in senlin"));
  }
  // The list holds the last message received even though it was refused.
  EXPECT_EQ(streamer().m_msgList["msg_switch_scene"], "scene");
  DriveTo(8);
  for (const std::string& file : w.platform().world.LaidSegments()) EXPECT_EQ(file, kSenlin);
  EXPECT_EQ(w.Violations(), 0);
}

TEST_F(Streaming, SecondRaceStartsWithEveryMarkerAtZero) {
  Begin();
  DriveTo(2);
  // Sent in segment 2, so the links are 5 and 6 and the race is stopped halfway through the
  // change.
  streamer().HandleMsg("msg_switch_scene", "scene_desert");
  DriveTo(5);  // inside the first link segment
  EXPECT_TRUE(w.info().m_bInTunnel);
  w.info().Stop();
  Begin();
  // Back to the three segments of a fresh start; a marker left from the first race would put links
  // or a turn into the second.
  EXPECT_EQ(streamer().m_sceneIndex, 3);
  EXPECT_EQ(streamer().m_switchBegin, 0);
  EXPECT_EQ(streamer().m_targetScene, 0);
  // The first race noted a segment with the tunnel flag set, which would fail the loop below.
  seen.clear();
  DriveTo(8);
  for (const SegmentSeen& s : seen) EXPECT_FALSE(s.tunnel || s.turning) << "segment " << s.number;
  for (const std::string& file : w.platform().world.LaidSegments()) EXPECT_EQ(file, kSenlin);
}

TEST_F(Streaming, PreloadsTheStartSceneLinksAndEveryScenOfTheTrackUpToOver) {
  w.info().SetLevel(1, 4);
  // A reference to the live level row, so the new event track is in place when StartLoading reads
  // it.
  LevelRow& row = *w.info().m_levelData;
  // The layout of 1_4 with a scene cell, as a data event, then scene events, one past "over".
  std::vector<EmbeddedLayoutFile> files = RaceStateWorld::FilesWithout("data_level1index4");
  // FilesWithout leaves out the layout of this name, so the one added here is the only one. Its
  // scene cell is the sole source of xuedi in this test.
  files.push_back({.name = "data_level1index4", .path = "data_level1index4",
                   .text = "1 0 scene_xuedi 0\n2 turn_2 0 ai_dakache\n"});
  w.game().level_data.m_traffic_data.Build(LoadLayoutLibrary(files), LayoutCollections());
  // The steps cover a scene named directly, one reached through a layout, an unknown one, the end
  // mark, and a scene after the end mark that must not be loaded.
  row.event_track = {{0, Value(std::string("scene_desert"))},
                     {1, Value(std::string("data_level1index4_10"))},
                     {2, Value(std::string("scene_nowhere"))},
                     {3, Value(std::string("over"))},
                     {4, Value(std::string("scene_gorge"))}};
  w.info().StartLoading();
  w.Load();
  // The start scene and its turn come first, then the two links, then the track's scenes in step
  // order. The whole list is compared, so neither the unknown scene nor gorge may add a file.
  const std::vector<std::string> expected{
      std::string(kSenlin), std::string(kSenlinTurn), std::string(kLinkScene.begin), std::string(kLinkScene.over),
      std::string(kDesert), "scene/levels/desert_wan/desert_wan.lv", "scene/levels/xuedi/xuedi.lv"};
  EXPECT_EQ(w.platform().world.Preloads(), expected);
  EXPECT_TRUE(w.Logged("error!!!!!!!!!!!!!!!!scenemanager:PreLoadScene:can not find scene:nowhere"));
}

TEST_F(Streaming, EndlessRacePreloadsEveryScheduledSceneUnlessMemoryIsLow) {
  for (const bool low : {false, true}) {
    // Each memory setting gets its own world, so the preloads of one pass do not show up in the
    // other.
    RaceStateWorld endless;
    endless.game().MEMORY_LOW = low;
    endless.info().SetLevel(0, 1);
    // With no events left in the track, the preloaded scenes can only come from the endless
    // schedule.
    endless.info().m_levelData->event_track.clear();
    endless.game().scenemanager.Init();
    const std::string_view start = endless.game().scenemanager.m_curScene;
    if (low) {
      EXPECT_NE(std::find(RAND_SCENE_ENDLESS_LOW.begin(), RAND_SCENE_ENDLESS_LOW.end(), start),
                RAND_SCENE_ENDLESS_LOW.end());
    } else {
      EXPECT_NE(std::find(RAND_SCENE_ENDLESS.begin(), RAND_SCENE_ENDLESS.end(), start), RAND_SCENE_ENDLESS.end());
    }
    const std::vector<std::string>& preloads = endless.platform().world.Preloads();
    const auto has = [&](std::string_view file) {
      return std::find(preloads.begin(), preloads.end(), file) != preloads.end();
    };
    for (std::string_view scene : {"shiqiang", "town", "desert", "senlin", "shandao", "bridge", "xuedi", "xiagu"}) {
      // Holds in both directions: with enough memory all eight scenes are preloaded, with low
      // memory just the one the race starts in.
      EXPECT_EQ(has(FindSceneRow(scene)->forth), !low || scene == start) << scene << (low ? " low" : "");
    }
  }
}

TEST_F(Streaming, StartUpCheckRefusesLevelScenesTheTableLacks) {
  // Passes on the unchanged levels first, so the refusal below comes from the two edits.
  EXPECT_TRUE(streamer().CheckLevelScenes());
  LevelRow& row = *w.game().level_data.GetLevelData(1, 4);
  row.m_levelData = "moon";
  row.SetEvent(7, Value(std::string("scene_mars")));
  // Both errors are expected from this single call, so the check must go on after the first one it
  // finds.
  EXPECT_FALSE(streamer().CheckLevelScenes());
  EXPECT_TRUE(w.Logged("error!!!scenemanager: level 1_4 starts in no scene: moon"));
  EXPECT_TRUE(w.Logged("error!!!scenemanager: level 1_4 step 7 switches to no scene: scene_mars"));
}

TEST_F(Streaming, EndTriggerCountsThePlayerOnceAndRefusesWhenDisabled) {
  Begin();
  platform::World& world = w.platform().world;
  // Built by hand and given no unit, so it is entered only when the test calls it and no frames
  // need to run.
  SwitchLevel trigger(w.game(), "senlin");
  trigger.Init(platform::EntityId{});
  const int count = w.info().m_curSceneIndex;
  const std::size_t laid = w.platform().world.LaidSegments().size();
  const platform::EntityId traffic = world.CreateUnit({.model = "obj/ai_dakache/ai_dakache.zc", .group = "AI"});
  // A traffic car is accepted with true but does not move the count.
  EXPECT_TRUE(trigger.Enter(traffic));
  EXPECT_EQ(w.info().m_curSceneIndex, count);
  EXPECT_TRUE(trigger.Enter(w.info().m_player));
  // The second entry also returns true, yet the count and the road each grow by one in total.
  EXPECT_TRUE(trigger.Enter(w.info().m_player));
  EXPECT_EQ(w.info().m_curSceneIndex, count + 1);
  EXPECT_EQ(w.platform().world.LaidSegments().size(), laid + 1);

  SwitchLevel off(w.game(), "switchlevel");
  off.Init(platform::EntityId{});
  off.m_properties.bEnable = false;
  // A disabled trigger returns false even for the player and leaves the count alone.
  EXPECT_FALSE(off.Enter(w.info().m_player));
  EXPECT_EQ(w.info().m_curSceneIndex, count + 1);
}

}  // namespace
}  // namespace tarvik::testing
