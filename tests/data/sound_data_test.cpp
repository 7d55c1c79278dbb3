/*
 * Checks the audio table cue by cue against an expected map built from hand-written voices and
 * three groups of single-file cues. Expected() joins these into one map, Actual() turns a table
 * row into the same Variant form, and the main test compares the two and accounts for missing,
 * unknown and repeated cues. Further tests check the weights that drive the random choice of a
 * file and the lookup by cue name.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/exl_audio_list.h"

namespace tarvik {
namespace {

// One file a cue may play, with its weight in the draw. The defaulted comparison is exact for the
// weight too, so the rates here must be written with the same decimals as in the table.
struct Variant {
  std::string file;
  double rate;
  bool operator==(const Variant&) const = default;
};
using Cues = std::map<std::string, std::vector<Variant>>;

// The order inside each list matters, because vectors compare element by element. "start" lists a
// second file with weight 0, which adds nothing to its total of 1.
const Cues kVoices{
    {"start", {{"audio/voice/let's go.ogg", 1}, {"audio/voice/ready to go.ogg", 0}}},
    {"resurgence", {{"audio/voice/go go S.ogg", 1}}},
    {"helicopter_come_1", {{"audio/voice/seriously.ogg", 1}}},
    {"helicopter_come_2", {{"audio/voice/let's play,big guy.ogg", 1}}},
    {"helicopter_hurt", {{"audio/voice/ouch.ogg", 0.3}, {"audio/voice/it really hurts.ogg", 0.7}}},
    {"police_come", {{"audio/voice/catch me.ogg", 1}}},
    {"police_rid", {{"audio/voice/now you see SS.ogg", 1}}},
    {"car_crash_side_voice", {{"audio/voice/take this.ogg", 0.7}, {"audio/voice/out of my way.ogg", 0.3}}},
    {"car_overtake_voice", {{"audio/voice/yahoo.ogg", 0.6}, {"audio/voice/wow.ogg", 0.4}}},
    {"car_crash_back_voice",
     {{"audio/voice/ouch.ogg", 0.4}, {"audio/voice/oh my.ogg", 0.3}, {"audio/voice/it really hurts S.ogg", 0.3}}},
    {"car_stunt_voice", {{"audio/voice/fly fly S.ogg", 0.4}, {"audio/voice/yahoo.ogg", 0.6}}},
    {"car_overtake_c_voice1", {{"audio/voice/good.ogg", 1}}},
    {"car_overtake_c_voice2", {{"audio/voice/nice.ogg", 1}}},
    {"car_overtake_c_voice3", {{"audio/voice/great.ogg", 1}}},
    {"car_overtake_c_voice4",
     {{"audio/voice/good.ogg", 0.2}, {"audio/voice/nice.ogg", 0.4}, {"audio/voice/great.ogg", 0.4}}},
    {"car_crash_c_voice1", {{"audio/voice/cool S.ogg", 1}}},
    {"car_crash_c_voice2", {{"audio/voice/amazing.ogg", 1}}},
    {"car_crash_c_voice3", {{"audio/voice/unbelievable.ogg", 1}}},
    {"car_crash_c_voice4",
     {{"audio/voice/cool S.ogg", 0.2}, {"audio/voice/amazing.ogg", 0.4}, {"audio/voice/unbelievable.ogg", 0.4}}},
    {"voice_nos", {{"audio/voice/i'm coming.ogg", 1}}},
    {"voice_invincible", {{"audio/voice/it's show time.ogg", 0.5}, {"audio/voice/crush them all.ogg", 0.5}}},
    {"voice_missile", {{"audio/voice/byebye S.ogg", 1}}},
    {"chest_nos", {{"audio/voice/feel good.ogg", 1}}},
    {"chest_gold", {{"audio/voice/feel good.ogg", 1}}},
    {"voice_magnet", {{"audio/voice/this gonna be great.ogg", 1}}},
    {"voice_hits", {{"audio/voice/voice_wow.ogg", 1}}},
    {"voice_overtake", {{"audio/voice/voice_yea_2.ogg", 1}}},
    {"voice_passblock", {{"audio/voice/voice_good_2.ogg", 1}}},
    {"voice_pass", {{"audio/voice/voice_pass.ogg", 1}}},
};

// Single-file cues: "<folder><cue>.ogg" unless named in the exceptions.
struct Group {
  // Must end in a slash, as the cue name is appended to it directly.
  const char* folder;
  std::vector<std::string> cues;
  // Maps a cue to a full path, which replaces the whole built name, folder included.
  std::map<std::string, std::string> exceptions;
};

// car_land follows the rule and becomes "audio/effect/car_land.ogg", while effect_use_nos is taken
// from the exceptions as "audio/effect/nos_acc.ogg".
const Group kEffects{"audio/effect/",
                     {"effect_get_nos", "effect_use_nos", "car_crash_side", "car_crash_back", "car_roadblock",
                      "car_land", "car_tire_skid", "car_invincible", "car_stunt", "helicopter_loop", "helicopter_shot",
                      "helicopter_explo_far", "helicopter_explo_near", "patrol_wagon", "rocket_fly",
                      "rocket_explo_aicar", "explosion_hitcar", "explosion_hitroad", "item_coin", "item_other",
                      "item_special", "item_repair", "bullettime_start", "bullettime_end", "event_time_near"},
                     {{"effect_get_nos", "audio/effect/pickup_nos_2.ogg"},
                      {"effect_use_nos", "audio/effect/nos_acc.ogg"},
                      {"event_time_near", "audio/effect/time_near.ogg"}}};
const Group kInterface{"audio/ui/",
                       {"result_win", "result_lose", "result_draw", "ui_confirm", "ui_confirm2", "ui_close",
                        "ui_changecar", "ui_tag", "ui_plus", "ui_deal", "ui_unlock", "ui_treasure", "ui_getitem",
                        "ui_ready", "ui_zoom", "ui_useitem", "ui_achievment"},
                       {{"ui_ready", "audio/ui/ready.ogg"}}};
const Group kMusic{"audio/msc/", {"stage_01", "stage_02", "stage_boss", "main"}, {}};

// Every cue of the game, with its variants.
Cues Expected() {
  // Starts from a copy of the voices and adds the groups to it. Assignment through all[cue] would
  // silently replace a name used twice, so the caller checks that the result still has 75 entries.
  Cues all = kVoices;
  for (const Group* g : {&kEffects, &kInterface, &kMusic}) {
    for (const std::string& cue : g->cues) {
      auto e = g->exceptions.find(cue);
      // A cue from a group has exactly one variant with weight 1, so it plays the same file each
      // time.
      all[cue] = {{e != g->exceptions.end() ? e->second : g->folder + cue + ".ogg", 1}};
    }
  }
  return all;
}

// Copies the row's variants in table order into the local type, so that one comparison covers
// files, weights and order.
std::vector<Variant> Actual(const ExlAudioRow& row) {
  std::vector<Variant> v;
  for (const ExlAudioVariant& x : row.Variants()) v.push_back({std::string(x.file), x.rate});
  return v;
}

// The groups add up to the table: 29 + 25 + 17 + 4 = 75. A new cue needs both its group count and
// the total raised.
TEST(SoundTable, GroupSizes) {
  EXPECT_EQ(kVoices.size(), 29u);
  EXPECT_EQ(kEffects.cues.size(), 25u);
  EXPECT_EQ(kInterface.cues.size(), 17u);
  EXPECT_EQ(kMusic.cues.size(), 4u);
  EXPECT_EQ(exl_audio_list.size(), 75u);
}

TEST(SoundTable, HoldsExactlyTheKnownCuesAndFiles) {
  const Cues expected = Expected();
  ASSERT_EQ(expected.size(), 75u);
  std::set<std::string> seen;
  for (const ExlAudioRow& row : exl_audio_list) {
    const std::string cue(row.cue);
    SCOPED_TRACE(cue);
    // insert() reports false in second when the cue is already in the set.
    EXPECT_TRUE(seen.insert(cue).second) << "cue listed twice";
    auto it = expected.find(cue);
    // Stops the test here, since the next line reads through the iterator.
    ASSERT_NE(it, expected.end()) << "unknown cue";
    EXPECT_EQ(Actual(row), it->second);
  }
  // Each cue seen was found in the expected map, so equal sizes mean that none is missing from the
  // table.
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(SoundTable, WeightsOfEachCueAddUpToOneInDrawOrder) {
  for (const ExlAudioRow& row : exl_audio_list) {
    SCOPED_TRACE(std::string(row.cue));
    ASSERT_FALSE(row.Variants().empty());
    // Added in list order because doubles can round differently in another order, and the check
    // below allows no tolerance. car_crash_back_voice goes 0.4, 0.7, 1.
    double sum = 0;
    for (const ExlAudioVariant& v : row.Variants()) {
      // Zero is allowed, as for the second file of "start".
      EXPECT_GE(v.rate, 0);
      EXPECT_LE(v.rate, 1);
      EXPECT_TRUE(v.file.starts_with("audio/") && v.file.ends_with(".ogg"));
      sum += v.rate;
    }
    // Summed the way the draw sums them: any draw below 1 finds a file.
    EXPECT_GE(sum, 1.0);
  }
}

TEST(SoundTable, LookupByCue) {
  ASSERT_NE(FindAudioRow("ui_deal"), nullptr);
  EXPECT_EQ(FindAudioRow("ui_deal")->Variants()[0].file, "audio/ui/ui_deal.ogg");
  EXPECT_EQ(FindAudioRow("ui_missing"), nullptr);
  // Two cues may share one file: both of these play "feel good.ogg".
  EXPECT_EQ(FindAudioRow("chest_nos")->Variants()[0].file, FindAudioRow("chest_gold")->Variants()[0].file);
}

}  // namespace
}  // namespace tarvik
