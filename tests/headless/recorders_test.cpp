// The camera, effect and sound recorders keep what the race asks of them.

#include <gtest/gtest.h>

#include "headless/av/recorders.h"

namespace tarvik::headless {
namespace {

// Activate replaces the current profile and blend but adds to the activation list, so the second
// call decides Profile() and Blend() while both calls stay counted. Clearing the targets leaves
// that list as it is.
TEST(Recorders, CameraKeepsProfileBlendFovAndTargets) {
  CameraRecorder camera;
  EXPECT_EQ(camera.Profile(), "");
  camera.Activate("GameCamera_2", 2);
  camera.Activate("Camera_heli_start", 5);
  camera.SetFov(60);
  camera.AddTarget({3, 1});
  camera.AddTarget({7, 2});
  EXPECT_EQ(camera.Profile(), "Camera_heli_start");
  EXPECT_EQ(camera.Blend(), 5);
  EXPECT_EQ(camera.Fov(), 60);
  EXPECT_EQ(camera.Targets(), (std::vector<platform::EntityId>{{3, 1}, {7, 2}}));
  camera.ClearTargets();
  EXPECT_TRUE(camera.Targets().empty());
  EXPECT_EQ(camera.Activations().size(), 2u);
}

// The three ways of playing append to one history in call order. A plain Play leaves the unit
// unset, which tells an effect at a position from one on a unit.
TEST(Recorders, EffectsOnUnitsAndAtPositions) {
  EffectsRecorder effects;
  effects.Play("scene/effects/nos/exp_coin.zdx", 1, 2, 3);
  effects.PlayOnUnit({4, 1}, "scene/effects/nos/baozha.zdx", {0, 2.5, 1});
  effects.PlayAttached({4, 1}, "item_effect", "scene/effects/nos/exp_nos.zdx", 0);
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(effects.History().size(), 3u);
  EXPECT_EQ(effects.History()[0].position, (Vec3{1, 2, 3}));
  EXPECT_FALSE(effects.History()[0].unit);
  EXPECT_EQ(effects.History()[1].unit, (platform::EntityId{4, 1}));
  EXPECT_EQ(effects.History()[1].position, (Vec3{0, 2.5, 1}));
  EXPECT_EQ(effects.History()[2].attachment, "item_effect");
  EXPECT_EQ(effects.Played().back(), "scene/effects/nos/exp_nos.zdx");
}

TEST(Recorders, LoopedChannelsWithVolumeAndFade) {
  SoundRecorder sound;
  const platform::SoundChannel siren = sound.Play("audio/effect/police.ogg", true);
  const platform::SoundChannel nos = sound.PlayOnUnit({2, 1}, "audio/effect/nos.ogg", true);
  EXPECT_TRUE(sound.IsPlaying(siren));
  EXPECT_TRUE(sound.IsPlaying(nos));
  EXPECT_EQ(sound.Played().back().unit, (platform::EntityId{2, 1}));
  EXPECT_EQ(sound.Volume(siren), 1);
  sound.SetVolume(siren, 0.3);
  EXPECT_EQ(sound.Volume(siren), 0.3);
  // The channel counts as stopped as soon as the fade is requested; the 0.5 seconds are recorded,
  // not waited out.
  sound.FadeOut(nos, 0.5);
  EXPECT_FALSE(sound.IsPlaying(nos));
  ASSERT_EQ(sound.Fades().size(), 1u);
  EXPECT_EQ(sound.Fades()[0].seconds, 0.5);
}

}  // namespace
}  // namespace tarvik::headless
