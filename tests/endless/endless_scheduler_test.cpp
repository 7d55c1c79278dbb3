// The endless event scheduler: when blocks are written, the deletion window, the frame of every
// block by its number, scenes under low memory and their cycle, and the endless reward draw.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/script_utils.h"
#include "data/level_data.h"
#include "endless_fixture.h"
#include "race/levelinfo.h"

namespace tarvik {
namespace {

using testing::EndlessWorld;

// The tests drive the scheduler in two ways. The fixture places a LevelRow in the race state
// before AutoBegin, plays the timeline with Enter, and reads back with At what Update wrote or
// deleted. The frame tests call BuildBlock instead and inspect the entries of one block, indexed
// by position within the block. The reward tests draw items straight from the scheduler, with
// either a seeded or a scripted random source behind it.
class EndlessSchedulerTest : public ::testing::Test {
 protected:
  explicit EndlessSchedulerTest(std::uint64_t seed = 1) : w(seed) { Start(); }
  void Start() {
    row = std::make_shared<LevelRow>();
    row->SetEvent(0, Value("endless_auto"));
    w.game().levelinfo.m_levelData = row;
    w.scheduler().AutoBegin();
  }
  // The timeline enters steps from..to.
  void Enter(int from, int to) {
    // Steps are entered one at a time, because each Update decides anew whether the next block is
    // due.
    for (int s = from; s <= to; ++s) w.scheduler().Update(s);
  }
  std::string At(int pos) const {
    const Value* v = row->GetEvent(pos);
    if (!v) return "<none>";
    if (const std::string* s = v->AsString()) return *s;
    return v->AsNumber() == 0.0 ? "0" : "<number>";
  }

  EndlessWorld w;
  std::shared_ptr<LevelRow> row;
};

TEST_F(EndlessSchedulerTest, BlocksAreWrittenTwentyStepsAhead) {
  Enter(1, 1);
  // m_curPos is the first position not yet written: block 1 fills 1 to 60.
  EXPECT_EQ(w.scheduler().m_curPos, 61);
  Enter(2, 41);
  EXPECT_EQ(w.scheduler().m_curPos, 61) << "61 - 41 = 20 is not below 20";
  Enter(42, 42);
  // 61 - 42 = 19 is below 20, so block 2 is written. The same happens at step 102, where 121 - 102
  // = 19.
  EXPECT_EQ(w.scheduler().m_curPos, 121);
  Enter(43, 101);
  EXPECT_EQ(w.scheduler().m_curPos, 121);
  Enter(102, 102);
  EXPECT_EQ(w.scheduler().m_curPos, 181);
  // Three blocks are written by now, and m_level holds the number of the next one.
  EXPECT_EQ(w.scheduler().m_level, 4);
  EXPECT_EQ(At(0), "endless_auto");
}

TEST_F(EndlessSchedulerTest, StoppedSchedulerWritesNothing) {
  w.scheduler().m_bBegin = false;
  Enter(1, 50);
  EXPECT_EQ(At(1), "<none>");
}

TEST_F(EndlessSchedulerTest, TheTrackKeepsTheFirstBlockAndTheLastTwo) {
  // The blocks are written at steps 1, 42, 102 and 162. With the fourth, block 2 at 61 to 120
  // drops out.
  Enter(1, 162);  // blocks 1 to 4 (positions 1 to 240)
  EXPECT_EQ(w.scheduler().m_curPos, 241);
  EXPECT_EQ(At(61), "<none>");
  EXPECT_EQ(At(120), "<none>");
  EXPECT_NE(At(121), "<none>");
  EXPECT_NE(At(240), "<none>");
  // At step 222, 241 - 222 = 19 brings in block 5 at 241 to 300, and block 3 at 121 to 180 goes.
  Enter(163, 222);  // block 5
  EXPECT_EQ(At(180), "<none>");
  EXPECT_NE(At(181), "<none>");
  for (int p = 1; p <= 60; ++p) EXPECT_NE(At(p), "<none>") << p;
  // Position 0 with its starting event, the 60 of block 1, and the 120 of blocks 4 and 5.
  EXPECT_EQ(row->event_track.size(), 1u + 60u + 120u);
}

TEST_F(EndlessSchedulerTest, FirstBlock) {
  // Scripted: the car rate, the reward's "mag" test, both turn tests pass, a section order.
  for (double u : {0.0, 0.0, 0.0, 0.0}) w.random().Push(u);
  Enter(1, 1);
  EXPECT_EQ(At(1), "autotrfc_grp_little1_8");
  EXPECT_EQ(At(2), "func_SetNailLv_5");
  EXPECT_EQ(At(3), "traffic_10_0.5_0.1_0.33_0_0.33");
  EXPECT_EQ(At(20), "blocklv_9");
  // An odd block has no chase at 31, no boss at 51 and no scene at 54, yet these positions are
  // filled with 0 rather than left out.
  EXPECT_EQ(At(31), "0");
  EXPECT_EQ(At(51), "0");
  EXPECT_EQ(At(54), "0");
  EXPECT_EQ(At(56), "data_coin30mag");
  EXPECT_EQ(At(58), "auto_begin");
  EXPECT_EQ(At(10), "0") << "the first block has no turn even when its test passes";
  EXPECT_EQ(At(40), "0");
}

// The frame of blocks 1 to 16 over many seeds.
TEST(EndlessBlockFrameTest, EveryBlockHoldsItsFrame) {
  // Every fourth block has a boss, and its layout stays the same from block 12 on.
  const std::map<int, std::string> boss{{4, "data_helicopter6"}, {8, "data_helicopter9"}, {12, "data_helicopter10"},
                                        {16, "data_helicopter10"}};
  const std::set<std::string> carRates{"traffic_10_0.5_0.1_0.33_0_0.33", "traffic_10_1_0.2_0_0.33_0.33",
                                       "traffic_10_1.5_0.3_0.33_0_0.33"};
  const std::set<std::string> nailRates{"traffic_0_0.5_0_0_10_0", "traffic_0_0.5_0_0.2_10_0",
                                        "traffic_0_0.5_0_0.5_10_0"};
  struct Chase {
    std::string nos, min, max;
  };
  // Only even blocks have a chase. The values are text because they are compared with the fields
  // of the event string.
  const std::map<int, Chase> chase{{2, {"1", "260", "300"}},   {4, {"3", "280", "350"}},  {6, {"6", "300", "400"}},
                                   {8, {"8", "310", "460"}},   {10, {"9", "310", "480"}}, {12, {"10", "310", "520"}},
                                   {14, {"10", "310", "540"}}, {16, {"10", "310", "600"}}};
  // Entry 0 is padding, so the block number is the index; the same goes for dif below.
  const std::array<const char*, 17> reward{"", "data_coin30", "data_coin30", "data_coin30", "data_coin50",
                                           "data_coin50", "data_coin50", "data_coin60", "data_coin60",
                                           "data_coin60", "data_coin70", "data_coin70", "data_coin70",
                                           "data_coin70", "data_coin70", "data_coin70", "data_coin70"};
  const std::array<int, 17> dif{0, 9, 10, 11, 11, 12, 12, 13, 14, 14, 14, 14, 14, 14, 14, 14, 14};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // One world per seed, with its blocks built in ascending order as in a race, since the
    // scheduler carries state such as the scene list from block to block.
    EndlessWorld w(seed);
    ScriptUtils& u = w.game().utils;
    for (int b = 1; b <= 16; ++b) {
      const auto& e = w.scheduler().BuildBlock(b);
      SCOPED_TRACE("seed " + std::to_string(seed) + " block " + std::to_string(b));
      EXPECT_EQ(e[20], "blocklv_" + std::to_string(dif[static_cast<std::size_t>(b)]));
      EXPECT_EQ(e[1], b == 1 ? "autotrfc_grp_little1_8" : "auto_begin");
      // Block 1 has func_SetNailLv_5 at 2, which moves its car rate to 3.
      EXPECT_TRUE(carRates.count(e[b == 1 ? 3 : 2]));
      if (b % 2 == 0) {
        EXPECT_EQ(e[30], "clear");
        const Chase& c = chase.at(b);
        // Fields count from 1: the word police, then normal, nos, dist, min and max. Normal and
        // dist are drawn at random and so checked against inclusive ranges; the others are fixed
        // by the block number.
        const auto normal = std::stod(*u.GetStringData(e[31], 2));
        const auto dist = std::stod(*u.GetStringData(e[31], 4));
        EXPECT_EQ(*u.GetStringData(e[31], 1), "police");
        EXPECT_TRUE(normal >= 15 && normal <= 25);
        EXPECT_TRUE(dist >= 2 && dist <= 4);
        EXPECT_EQ(*u.GetStringData(e[31], 3), c.nos);
        EXPECT_EQ(*u.GetStringData(e[31], 5), c.min);
        EXPECT_EQ(*u.GetStringData(e[31], 6), c.max);
        EXPECT_EQ(e[54].rfind("scene_", 0), 0u);
      } else {
        EXPECT_EQ(e[31], "");
        EXPECT_EQ(e[54], "");
      }
      if (boss.count(b)) {
        EXPECT_EQ(e[51], boss.at(b));
        EXPECT_EQ(e[52], "auto_begin");
      } else {
        EXPECT_EQ(e[51], "");
      }
      EXPECT_TRUE(e[56] == reward[static_cast<std::size_t>(b)] || e[56] == std::string(reward[static_cast<std::size_t>(b)]) + "mag");
      EXPECT_EQ(e[58], "auto_begin");
      const std::string turn = b == 1 ? "" : b <= 4 ? "turn_1" : b <= 8 ? "turn_2" : b <= 12 ? "turn_3" : "turn_4";
      EXPECT_TRUE(e[10] == "" || e[10] == turn);
      EXPECT_TRUE(e[40] == "" || e[40] == turn);
      // Blocks 2 to 4 may lack either turn, but from block 5 on both must be there.
      if (b >= 5) {
        EXPECT_TRUE(e[10] == turn && e[40] == turn) << "turn chance 1";
      }
      // The three sections, one of each kind, in slots starting at 15, 28 and 38.
      std::multiset<std::string> kinds;
      // Each pair is a section's first position and the position of its closing event.
      const std::array<std::pair<int, int>, 3> slots{{{15, 27}, {28, 37}, {38, 48}}};
      for (std::size_t k = 0; k < 3; ++k) {
        const auto [s, end] = slots[k];
        const std::string& open = e[static_cast<std::size_t>(s)];
        // A nail section needs the two positions before its start. For one starting at 28 these
        // are 26 and 27, and 27 is also where the first section closes, so the nail level replaces
        // the usual closing event there.
        const bool nextIsNail = k < 2 && nailRates.count(e[static_cast<std::size_t>(slots[k + 1].first)]);
        if (nailRates.count(open)) {
          kinds.insert("nail");
          EXPECT_EQ(e[static_cast<std::size_t>(s - 2)], "clear");
          EXPECT_EQ(e[static_cast<std::size_t>(s - 1)], "func_SetNailLv_5");
          EXPECT_TRUE(nextIsNail || carRates.count(e[static_cast<std::size_t>(end)]));
        } else {
          kinds.insert(open.find("jingche") != std::string::npos ? "police" : "big");
          EXPECT_EQ(open.rfind("autotrfc_grp_", 0), 0u);
          EXPECT_EQ(e[static_cast<std::size_t>(end)], nextIsNail ? "func_SetNailLv_5" : "autotrfc_grp_all");
        }
      }
      // A multiset, so that two sections of the same kind would show up as a duplicate and fail.
      EXPECT_EQ(kinds, (std::multiset<std::string>{"big", "nail", "police"}));
    }
  }
}

TEST(EndlessBlockFrameTest, LowMemoryWritesNoScene) {
  EndlessWorld w(3);
  w.game().MEMORY_LOW = true;
  // Odd blocks have no scene anyway; the even ones are where the flag makes the difference.
  for (int b = 1; b <= 12; ++b) EXPECT_EQ(w.scheduler().BuildBlock(b)[54], "") << b;
}

TEST(EndlessBlockFrameTest, ScenesCycleThroughEightBeforeStartingAfresh) {
  EndlessWorld w(11);
  w.scheduler().AutoBegin();
  std::size_t longest = 0;
  // Only even blocks pick a scene, so each of these 30 builds adds one.
  for (int b = 2; b <= 60; b += 2) {
    const std::size_t before = w.scheduler().SceneList().size();
    w.scheduler().BuildBlock(b);
    const std::size_t after = w.scheduler().SceneList().size();
    // The list grows from 1 to 8; the next pick empties it and leaves only itself, giving size 1.
    EXPECT_EQ(after, before == 8 ? 1u : before + 1);
    longest = std::max(longest, after);
  }
  EXPECT_EQ(longest, 8u);
}

TEST(EndlessRewardTest, DrawsFromTheClampedRowByTickets) {
  EndlessWorld w(5);
  TrafficDataEndless& s = w.scheduler();
  // The scheduler is already the race's reward draw once the game is constructed, without
  // AutoBegin.
  EXPECT_EQ(w.game().levelinfo.m_endlessRewardDraw, &s);
  std::map<std::string, int> first;
  for (int i = 0; i < 20000; ++i) first[*s.GetRewardItem(0)]++;
  EXPECT_EQ(first.size(), 3u);
  // The tolerances are several standard deviations wide: for a share of 0.70 over 20000 draws one
  // deviation is about 0.003.
  EXPECT_NEAR(first["evo_kit_b"] / 20000.0, 0.70, 0.015);
  EXPECT_NEAR(first["item_nos_use"] / 20000.0, 0.05, 0.01);
  EXPECT_NEAR(first["money_1"] / 20000.0, 0.25, 0.015);
  const std::set<std::string> last{"evo_kit_s", "item_missile", "item_magnet_use", "frg_m6", "frg_koeni"};
  std::set<std::string> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(*s.GetRewardItem(12));
  // Equality works both ways: each item of the row must turn up within 5000 draws, and nothing
  // else may.
  EXPECT_EQ(seen, last);
}

TEST(EndlessRewardTest, ScriptedTicketsHitTheRowsEdges) {
  EndlessWorld w;
  TrafficDataEndless& s = w.scheduler();
  // Each draw takes one value in the order pushed, and the ticket is the whole part of value *
  // 100, plus 1. Tickets 1 to 70 give evo_kit_b, 71 opens item_nos_use, and 100 is the last of
  // money_1.
  w.random().Push(0.0);     // ticket 1 of 100
  w.random().Push(0.6999);  // ticket 70
  w.random().Push(0.70);    // ticket 71
  w.random().Push(0.9999);  // ticket 100
  EXPECT_EQ(*s.GetRewardItem(1), "evo_kit_b");
  EXPECT_EQ(*s.GetRewardItem(1), "evo_kit_b");
  EXPECT_EQ(*s.GetRewardItem(1), "item_nos_use");
  EXPECT_EQ(*s.GetRewardItem(1), "money_1");
}

}  // namespace
}  // namespace tarvik
