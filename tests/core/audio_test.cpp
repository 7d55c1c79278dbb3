/*
 * Checks how a cue name becomes a sound file, a playing channel, a music track or a voice line. A
 * test pushes random draws in the order the audio code takes them, calls Audio, then reads the
 * sound recorder, the log and the count of draws taken. That count matters as much as the file: a
 * surplus or missing draw would shift the values that later choices receive. Voice lines also
 * share a caller-owned flag, which refuses new lines while it is true and is set when one plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/audio.h"
#include "data/tables/exl_audio_list.h"
#include "game/game.h"
#include "headless/headless_platform.h"

namespace tarvik {
namespace {

// A game on a platform whose draws the test scripts.
class AudioTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because afterwards the platform owns the source and
  // `random` is empty. The game is built last, since it needs the view of a finished platform.
  AudioTest() {
    auto random = std::make_unique<headless::ScriptedRandom>();
    draws = random.get();
    platform = std::make_unique<headless::HeadlessPlatform>(nullptr, std::move(random));
    game = std::make_unique<Game>(platform->View());
  }
  Audio& audio() { return game->audio; }
  const headless::SoundRecorder& sound() const { return platform->sound; }

  // Not owned: it points into the platform, so it is valid only as long as `platform` is. `game`
  // is declared after `platform` and is therefore destroyed first, while the platform it uses
  // still exists.
  headless::ScriptedRandom* draws = nullptr;
  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
};

struct Pick {
  const char* cue;
  double draw;
  const char* file;
};

// The largest draw below 1.
const double kTop = std::nextafter(1.0, 0.0);

// The comparison is strict. With running sums 0.4, 0.7 and 1.0, a draw of 0.39 is below 0.4 and
// takes the first file, while 0.4 itself does not lie below 0.4 and moves on to the second.
TEST_F(AudioTest, PicksTheFirstVariantWhoseRunningSumExceedsTheDraw) {
  const Pick picks[] = {
      {"car_crash_back_voice", 0.65, "audio/voice/oh my.ogg"},  // running sums 0.4, 0.7, 1.0
      {"car_crash_back_voice", 0.0, "audio/voice/ouch.ogg"},
      {"car_crash_back_voice", 0.39, "audio/voice/ouch.ogg"},
      {"car_crash_back_voice", 0.4, "audio/voice/oh my.ogg"},
      {"car_crash_back_voice", 0.71, "audio/voice/it really hurts S.ogg"},
      {"car_crash_back_voice", kTop, "audio/voice/it really hurts S.ogg"},
      {"helicopter_hurt", 0.29, "audio/voice/ouch.ogg"},
      {"helicopter_hurt", 0.3, "audio/voice/it really hurts.ogg"},
      {"car_overtake_c_voice4", 0.19, "audio/voice/good.ogg"},
      {"car_overtake_c_voice4", 0.2, "audio/voice/nice.ogg"},
      {"car_overtake_c_voice4", 0.61, "audio/voice/great.ogg"},
      // A variant of rate 0 is never chosen.
      {"start", 0.0, "audio/voice/let's go.ogg"},
      {"start", kTop, "audio/voice/let's go.ogg"},
      {"chest_nos", 0.5, "audio/voice/feel good.ogg"},
      {"chest_gold", 0.5, "audio/voice/feel good.ogg"},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(std::string(p.cue) + " at " + std::to_string(p.draw));
    draws->Push(p.draw);
    // The draw counter runs on across the loop, so each row is measured against its own starting
    // count.
    const std::size_t before = draws->Drawn();
    EXPECT_EQ(audio().GetSoundFile(p.cue), std::optional<std::string_view>(p.file));
    EXPECT_EQ(draws->Drawn(), before + 1);  // exactly one draw per choice
  }
}

// Guards the rate table itself. If a cue's rates added up to less than the top draw, no running
// sum would exceed it and the lookup would return no file.
TEST_F(AudioTest, EveryCuePlaysSomethingEvenAtTheTopDraw) {
  for (const ExlAudioRow& row : exl_audio_list) {
    SCOPED_TRACE(std::string(row.cue));
    draws->Push(kTop);
    EXPECT_TRUE(audio().GetSoundFile(row.cue).has_value());
  }
}

TEST_F(AudioTest, PlaySoundPlaysTheDrawnFileOnceOrLooped) {
  draws->Push(0.8);
  const platform::SoundChannel once = audio().PlaySound("car_overtake_voice", false);
  draws->Push(0.1);
  const platform::SoundChannel looped = audio().PlaySound("patrol_wagon", true);

  // Fatal on purpose: the lines below index the list and would read past its end if a sound were
  // missing.
  ASSERT_EQ(sound().Played().size(), 2u);
  EXPECT_EQ(sound().Played()[0].file, "audio/voice/wow.ogg");
  EXPECT_FALSE(sound().Played()[0].loop);
  EXPECT_EQ(sound().Played()[1].file, "audio/effect/patrol_wagon.ogg");
  EXPECT_TRUE(sound().Played()[1].loop);
  // Channel 0 means that nothing was played, as the missing-cue test shows, so a real channel has
  // to differ from it.
  EXPECT_NE(once, 0);
  EXPECT_NE(looped, once);
  EXPECT_TRUE(sound().IsPlaying(looped));
}

TEST_F(AudioTest, MissingCueIsLoggedAndPlaysNothing) {
  EXPECT_EQ(audio().PlaySound("no_such_cue", true), 0);
  audio().PlayMusic("no_such_music");
  bool flag = false;
  EXPECT_FALSE(audio().PlayVoice("no_such_voice", flag));

  EXPECT_FALSE(flag);  // nothing played, so the lock stays open
  EXPECT_TRUE(sound().Played().empty());
  EXPECT_TRUE(sound().Music().empty());
  // An exact count, so that a failed lookup reported twice for one call would fail here.
  EXPECT_EQ(platform->log.Count("!!!!!!!!!!!!error!!!!!!!!!!!!!can not find sound:no_such_cue"), 1u);
  EXPECT_TRUE(platform->log.Contains("!!!!!!!!!!!!error!!!!!!!!!!!!!can not find sound:no_such_music"));
  EXPECT_TRUE(platform->log.Contains("!!!!!!!!!!!!error!!!!!!!!!!!!!can not find sound:no_such_voice"));
}

// An unknown cue must leave the random sequence untouched, otherwise a misspelt name would change
// later choices.
TEST_F(AudioTest, MissingCueTakesNoDraw) {
  audio().GetSoundFile("no_such_cue");
  EXPECT_EQ(draws->Drawn(), 0u);
}

TEST_F(AudioTest, MusicRepeatsTheDrawnFile) {
  draws->Push(0.5);
  audio().PlayMusic("main");
  EXPECT_EQ(sound().Music(), "audio/msc/main.ogg");
  EXPECT_TRUE(sound().Played().empty());  // music is not a sound channel
}

// The flag is tested before anything else: neither the chance nor the file choice may use up a
// draw when the lock is taken.
TEST_F(AudioTest, VoiceLockRefusesWithoutDrawing) {
  bool flag = true;
  EXPECT_FALSE(audio().PlayVoice("car_stunt_voice", flag));
  EXPECT_EQ(draws->Drawn(), 0u);
  EXPECT_TRUE(sound().Played().empty());
  EXPECT_TRUE(flag);
}

TEST_F(AudioTest, VoicePlaysOnceAndTakesTheLock) {
  bool flag = false;
  // The order of these two pushes matters. The first draw, 0.2, is below the chance of 0.5 and
  // lets the line through; swapped, 0.5 would meet the chance of 0.5 and the line would be
  // refused.
  draws->Push(0.2);  // chance test
  draws->Push(0.5);  // file choice
  EXPECT_TRUE(audio().PlayVoice("car_stunt_voice", flag, 0.5));
  EXPECT_TRUE(flag);
  ASSERT_EQ(sound().Played().size(), 1u);
  EXPECT_EQ(sound().Played()[0].file, "audio/voice/yahoo.ogg");
  EXPECT_FALSE(sound().Played()[0].loop);

  // Until the timeline clears the lock, further lines are dropped.
  EXPECT_FALSE(audio().PlayVoice("car_overtake_voice", flag));
  EXPECT_EQ(sound().Played().size(), 1u);
  flag = false;
  // No draw is scripted for this call, so the test looks at the number of sounds and not at the
  // file.
  EXPECT_TRUE(audio().PlayVoice("car_overtake_voice", flag));
  EXPECT_EQ(sound().Played().size(), 2u);
}

TEST_F(AudioTest, VoiceChanceFailsAtOrAboveTheChance) {
  struct Case {
    double chance;
    double draw;
  };
  // Playing needs a draw strictly below the chance. A draw of 0.5 against 0.5 therefore fails, and
  // a chance of 0 fails even for the lowest draw, 0.
  const Case cases[] = {{0.5, 0.5}, {0.5, 0.9}, {0, 0}, {0, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chance) + " / " + std::to_string(c.draw));
    bool flag = false;
    draws->Push(c.draw);
    EXPECT_FALSE(audio().PlayVoice("voice_invincible", flag, c.chance));
    EXPECT_FALSE(flag);
  }
  EXPECT_TRUE(sound().Played().empty());
  EXPECT_EQ(draws->Remaining(), 0u);  // one draw each, none for a file
}

}  // namespace
}  // namespace tarvik
