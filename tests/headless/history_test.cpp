// The headless histories stay bounded in a long run and keep what tests read: the latest entries.

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "headless/base/history.h"
#include "headless/headless_platform.h"

namespace tarvik {
namespace {

TEST(History, DropsTheOlderHalfOnceFull) {
  std::vector<int> history;
  std::size_t dropped = 0;
  for (int i = 1; i <= 10; ++i) headless::PushBounded(history, 4, dropped, i);
  EXPECT_LE(history.size(), 4u);
  EXPECT_EQ(history.back(), 10);
  EXPECT_EQ(dropped + history.size(), 10u);
  // What is kept is the latest run, in order.
  for (std::size_t i = 1; i < history.size(); ++i) EXPECT_EQ(history[i], history[i - 1] + 1);
}

TEST(History, TheLogKeepsItsLatestLinesWithinItsLimit) {
  headless::HeadlessLog log;
  const std::size_t written = 3 * headless::kLogLineLimit + 5;
  for (std::size_t i = 0; i < written; ++i) log.Write("line " + std::to_string(i));
  EXPECT_LE(log.Lines().size(), headless::kLogLineLimit);
  EXPECT_GE(log.Lines().size(), headless::kLogLineLimit / 2);
  EXPECT_EQ(log.Lines().back(), "line " + std::to_string(written - 1));
  EXPECT_EQ(log.Dropped() + log.Lines().size(), written);
  EXPECT_TRUE(log.Contains("line " + std::to_string(written - 2)));
}

TEST(History, RecordersAndThePhoneStayBounded) {
  headless::HeadlessPlatform platform;
  for (std::size_t i = 0; i < 3 * headless::kRecordedLimit; ++i) {
    platform.sound.Play("audio/ui/ui_deal.mp3", false);
    platform.effects.Play("scene/effects/x.zdx", 0, 0, 0);
    platform.camera.Activate("GameCamera_1", 0);
    platform.entities.StartGraph("graph/car_show.xml");
    platform.phone.Notice("start_game", std::nullopt);
    platform.phone.Request(SE_GAME_START);
    platform.phone.Purchase(0);
  }
  EXPECT_LE(platform.sound.Played().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.effects.Played().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.camera.Activations().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.entities.StartedGraphs().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.phone.Notices().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.phone.Requests().size(), headless::kRecordedLimit);
  EXPECT_LE(platform.phone.Purchases().size(), headless::kRecordedLimit);
  // The names are kept once: every entry, the oldest kept included, views the same copy, and a
  // name passed in from a buffer that is gone stays readable.
  EXPECT_EQ(platform.sound.Played().front().file.data(), platform.sound.Played().back().file.data());
  EXPECT_EQ(platform.effects.Played().front().data(), platform.effects.History().back().file.data());
  {
    std::string passing = "audio/effect/passing_by.ogg";
    platform.sound.Play(passing, false);
    passing.assign(passing.size(), '?');
  }
  EXPECT_EQ(platform.sound.Played().back().file, "audio/effect/passing_by.ogg");
  // Channels keep counting: the recorder's state is not its history.
  EXPECT_EQ(platform.sound.Play("audio/ui/ui_deal.mp3", true), static_cast<platform::SoundChannel>(3 * headless::kRecordedLimit + 2));
}

TEST(History, AnOffLogKeepsNothing) {
  headless::HeadlessPlatform platform;
  Game game(platform.View());
  platform.log.SetEnabled(false);
  game.Log("a line");
  game.Log("AddCash..", 5);
  EXPECT_TRUE(platform.log.Lines().empty());
  platform.log.SetEnabled(true);
  game.Log("currency:PayCash:", 2000.5, "/", 12);
  EXPECT_EQ(platform.log.Lines().back(), "currency:PayCash:2000.5/12");
}

}  // namespace
}  // namespace tarvik
