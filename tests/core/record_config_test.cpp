/*
 * Checks that the camera, sound and music settings survive a save and a load, reach the platform's
 * sound, and choose the right camera profile. Some tests go through the store with Save, Restart
 * and Boot; others hand a table straight to Load. Sound and music are checked twice over, as
 * fields of the record and as the volumes the headless platform recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/records/record_config.h"
#include "core/records/record_account.h"
#include "screens/rewards/option_page.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik {
namespace {

class RecordConfigTest : public ::testing::Test {
 protected:
  Game& game() { return world.game(); }
  RecordConfig& config() { return game().record_config; }
  const headless::SoundRecorder& sound() { return world.platform().sound; }
  // Saves into an empty table and leaves the store alone, so two states can be compared as whole
  // tables.
  Table SaveTable() {
    Table t;
    config().Save(t);
    return t;
  }
  testing::GameWorld world;
};

TEST_F(RecordConfigTest, SaveLoadSaveRoundTripThroughTheStore) {
  world.Boot();
  game().record_account.m_tutorial_step = 3;  // saving is on once the buy-car step is done
  config().m_camera = 2;
  config().m_sound = 0;
  config().m_music = 1;
  game().Save();
  // A copy, so that it still holds the saved values after the restart.
  const Table first = world.stored().at("record_config");
  EXPECT_EQ(first.GetNumber("camera"), 2);
  EXPECT_EQ(first.GetNumber("sound"), 0);
  EXPECT_EQ(first.GetNumber("music"), 1);

  world.Restart();
  world.Boot();
  EXPECT_EQ(config().GetCamera(), 2);
  EXPECT_EQ(SaveTable(), first);
  // The restored volumes reach the platform at start-up.
  EXPECT_EQ(sound().SoundVolume(), 0);
  EXPECT_EQ(sound().MusicVolume(), 1);
}

TEST_F(RecordConfigTest, MissingKeysKeepDefaults) {
  Table older;
  older.Set("camera", 3);
  config().Load(older);
  EXPECT_EQ(config().m_camera, 3);
  EXPECT_EQ(config().m_sound, 1);
  EXPECT_EQ(config().m_music, 1);
  EXPECT_TRUE(world.platform().log.Contains("record_config: missing key sound"));
  EXPECT_FALSE(world.platform().log.Contains("record_config: missing key camera"));

  // Starts again from the defaults; otherwise the camera would still be 3 from the load above.
  world.Restart();
  config().Load(Table{});
  EXPECT_EQ(config().m_camera, 1);
  EXPECT_EQ(config().m_sound, 1);
  EXPECT_EQ(config().m_music, 1);
}

TEST_F(RecordConfigTest, BrokenValuesAreLoggedAndIgnored) {
  Table t;
  // Three ways to be wrong: a number past the last camera, a text where a number belongs, and a
  // negative volume. Each key is refused by itself and its default of 1 stays.
  t.Set("camera", 7);
  t.Set("sound", "loud");
  t.Set("music", -1);
  config().Load(t);
  EXPECT_EQ(config().m_camera, 1);
  EXPECT_EQ(config().m_sound, 1);
  EXPECT_EQ(config().m_music, 1);
  const headless::HeadlessLog& log = world.platform().log;
  EXPECT_TRUE(log.Contains("record_config: ignored key camera"));
  EXPECT_TRUE(log.Contains("record_config: ignored key sound"));
  EXPECT_TRUE(log.Contains("record_config: ignored key music"));
}

TEST_F(RecordConfigTest, LoadAppliesVolumesThroughTheOptionsPage) {
  // With the page logic registered, loading must find it, which the missing log line at the end
  // confirms.
  game().ui.RegisterScript("option", std::make_shared<OptionPage>(game()));
  Table t;
  t.Set("sound", 1);
  t.Set("music", 0);
  config().Load(t);
  EXPECT_EQ(sound().SoundVolume(), 1);
  EXPECT_EQ(sound().MusicVolume(), 0);
  EXPECT_FALSE(world.platform().log.Contains("ui: no page logic: option"));
}

// No page logic is registered here, yet the loaded volumes must still reach the platform.
TEST_F(RecordConfigTest, LoadAppliesVolumesWithoutTheOptionsPage) {
  Table t;
  t.Set("sound", 0);
  t.Set("music", 0);
  config().Load(t);
  EXPECT_EQ(sound().SoundVolume(), 0);
  EXPECT_EQ(sound().MusicVolume(), 0);
}

TEST_F(RecordConfigTest, ChangeCameraStepsAndWraps) {
  EXPECT_EQ(config().GetCamera(), 1);
  EXPECT_EQ(config().ChangeCamera(), 2);
  EXPECT_EQ(config().ChangeCamera(), 3);
  EXPECT_EQ(config().ChangeCamera(), 1);
  EXPECT_EQ(config().GetCamera(), 1);
}

TEST_F(RecordConfigTest, CurrentCameraFollowsTheScreenShape) {
  struct Case {
    int camera;
    int width;
    int height;
    const char* profile;
    const char* log;
  };
  // A screen wider than high uses the profile three further on: camera 2 at 800 by 480 gives
  // GameCamera_5. The log text differs too, with a colon only for the wide profiles.
  const Case cases[] = {
      {1, 480, 800, "GameCamera_1", "load camera1"},  {2, 480, 800, "GameCamera_2", "load camera2"},
      {3, 480, 800, "GameCamera_3", "load camera3"},  {1, 800, 480, "GameCamera_4", "load camera:4"},
      {2, 800, 480, "GameCamera_5", "load camera:5"}, {3, 800, 480, "GameCamera_6", "load camera:6"},
      {2, 600, 600, "GameCamera_2", "load camera2"},  // not wider than high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    world.platform().ui.SetScreen(c.width, c.height);
    config().m_camera = c.camera;
    EXPECT_EQ(config().GetCurCamera(), c.profile);
    // Looks at the last line only, so nothing that logs may come between GetCurCamera and this
    // check.
    EXPECT_EQ(world.platform().log.Lines().back(), c.log);
  }
}

TEST_F(RecordConfigTest, SteppingFromThreeNamesTheFirstProfile) {
  // Stepping on from 3 wraps to 1, which is profile 1 on the high screen and 1 + 3 = 4 on the wide
  // one.
  config().m_camera = 3;
  config().ChangeCamera();
  world.platform().ui.SetScreen(480, 800);
  EXPECT_EQ(config().GetCurCamera(), "GameCamera_1");
  world.platform().ui.SetScreen(800, 480);
  EXPECT_EQ(config().GetCurCamera(), "GameCamera_4");
}

}  // namespace
}  // namespace tarvik
