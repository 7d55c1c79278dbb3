// The four layout collections: their keys, their order, and the layouts they leave to come.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "traffic/layouts/traffic_collections.h"

namespace tarvik {
namespace {

TEST(TrafficCollectionsTest, FourCollectionsInMergeOrderWithTheirKeys) {
  const auto collections = LayoutCollections();
  ASSERT_EQ(collections.size(), 4u);
  EXPECT_EQ(collections[0].name, "exl_traffic_data");
  EXPECT_EQ(collections[1].name, "exl_traffic_data_tutorial");
  EXPECT_EQ(collections[2].name, "exl_traffic_data_vosk");
  EXPECT_EQ(collections[3].name, "exl_traffic_data_qim");

  // Reward and boss layouts of the endless scheduler and the four short layouts.
  EXPECT_EQ(collections[0].keys.size(), 15u);
  for (std::string_view key : EndlessSchedulerLayouts()) {
    EXPECT_NE(std::find(collections[0].keys.begin(), collections[0].keys.end(), key), collections[0].keys.end())
        << key;
  }
  EXPECT_EQ(collections[1].keys, (std::vector<std::string>{"data_tutor1", "data_tutor1cn", "data_tutor2", "data_tutor3"}));
  // Chapters 3 to 5 and the forty endless layouts; chapters 1 (races 4 to 10 with twins) and 2.
  EXPECT_EQ(collections[2].keys.size(), 115u);
  EXPECT_EQ(collections[2].keys.front(), "data_level3index1");
  EXPECT_EQ(collections[2].keys[74], "data_level5index25");
  EXPECT_EQ(collections[2].keys[75], "data_ed_1_1");
  EXPECT_EQ(collections[2].keys.back(), "data_ed_20_2");
  EXPECT_EQ(collections[3].keys.size(), 29u);
  EXPECT_EQ(collections[3].keys.front(), "data_level1index4");
  EXPECT_EQ(collections[3].keys[1], "data_level1index4cn");
  EXPECT_EQ(collections[3].keys.back(), "data_level2index15");

  // The shipped collections share no key.
  std::set<std::string> all;
  std::size_t total = 0;
  for (const auto& c : collections) {
    all.insert(c.keys.begin(), c.keys.end());
    total += c.keys.size();
  }
  EXPECT_EQ(all.size(), total);
  EXPECT_EQ(total, 15u + 4u + 115u + 29u);
}

TEST(TrafficCollectionsTest, EndlessSchedulerNamesRewardAndBossLayouts) {
  const auto names = EndlessSchedulerLayouts();
  const std::set<std::string_view> got(names.begin(), names.end());
  const std::set<std::string_view> expected = {"data_coin30",      "data_coin50",      "data_coin60",
                                               "data_coin70",      "data_coin30mag",   "data_coin50mag",
                                               "data_coin60mag",   "data_coin70mag",   "data_helicopter6",
                                               "data_helicopter9", "data_helicopter10"};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace tarvik
