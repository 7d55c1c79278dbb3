// The endless series in the layout registry: forty layouts under their own names, registered by
// exl_traffic_data_vosk after the career chapters, and out of reach of every level event.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "support/game_fixture.h"
#include "traffic/layouts/layout_registry.h"

namespace tarvik {
namespace {

std::vector<std::string> SeriesNames() {
  std::vector<std::string> out;
  for (int stage = 1; stage <= 20; ++stage) {
    for (int variant = 1; variant <= 2; ++variant) {
      out.push_back("data_ed_" + std::to_string(stage) + "_" + std::to_string(variant));
    }
  }
  return out;
}

bool IsSeriesName(std::string_view key) { return key.starts_with("data_ed_"); }

TEST(EndlessLayoutsRegistryTest, HoldsTheFortyUnderTheirNamesAfterTheCareerChapters) {
  testing::GameWorld world;
  world.Boot();
  const LayoutRegistry& registry = world.game().level_data.m_traffic_data;

  // Where each entry stands in the registry's order.
  std::vector<std::string> order;
  for (const RegisteredLayout& e : registry.Entries()) order.push_back(e.key);
  const auto at = [&](std::string_view key) {
    return static_cast<int>(std::find(order.begin(), order.end(), key) - order.begin());
  };
  int lastCareerOfVosk = -1;
  int firstQim = static_cast<int>(order.size());
  for (const RegisteredLayout& e : registry.Entries()) {
    if (e.collection == "exl_traffic_data_vosk" && !IsSeriesName(e.key)) lastCareerOfVosk = std::max(lastCareerOfVosk, at(e.key));
    if (e.collection == "exl_traffic_data_qim") firstQim = std::min(firstQim, at(e.key));
  }

  int present = 0;
  int rows = 0;
  int previous = -1;
  for (const std::string& name : SeriesNames()) {
    const RegisteredLayout* e = registry.Entry(name);
    const int stage = std::stoi(name.substr(8));
    if (e == nullptr) {
      // Stages 8 to 20 are written; the earlier stages join once their files do.
      EXPECT_LT(stage, 8) << name << " is not in the registry";
      EXPECT_TRUE(registry.IsListed(name)) << name;
      continue;
    }
    ++present;
    EXPECT_EQ(e->collection, "exl_traffic_data_vosk") << name;
    ASSERT_NE(e->layout, nullptr) << name;
    EXPECT_EQ(e->layout->name, name);
    EXPECT_GE(e->layout->RowCount(), 200) << name;
    EXPECT_LE(e->layout->RowCount(), 303) << name;
    rows += e->layout->RowCount();
    // In stage and variant order, after the career layouts of chapters 3 to 5, before chapters 1 and 2.
    const int position = at(name);
    EXPECT_GT(position, previous) << name;
    EXPECT_GT(position, lastCareerOfVosk) << name;
    EXPECT_LT(position, firstQim) << name;
    previous = position;
  }
  EXPECT_GE(present, 26);
  if (present == 40) {
    EXPECT_EQ(rows, 10645);
  }

  // Stages 13 to 20: sixteen entries, equal row for row, apart only in their names.
  const Layout* first = registry.Find("data_ed_13_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RowCount(), 300);
  for (const std::string& name : SeriesNames()) {
    if (std::stoi(name.substr(8)) < 13) continue;
    const Layout* l = registry.Find(name);
    ASSERT_NE(l, nullptr) << name;
    EXPECT_EQ(l->rows, first->rows) << name;
  }
  // The variants of stages 8 to 12 differ.
  for (int stage = 8; stage <= 12; ++stage) {
    const Layout* one = registry.Find("data_ed_" + std::to_string(stage) + "_1");
    const Layout* two = registry.Find("data_ed_" + std::to_string(stage) + "_2");
    ASSERT_TRUE(one != nullptr && two != nullptr) << stage;
    EXPECT_NE(one->rows, two->rows) << stage;
  }
}

// Every data event of the level rows and of the endless scheduler, in either edition, plays a layout
// outside the series; an event that spells a series name out asks for "data_ed", which is no layout.
TEST(EndlessLayoutsRegistryTest, NoLevelEventOfAnyEditionReachesThem) {
  for (const char* edition : {"", "android_tq"}) {
    SCOPED_TRACE(edition[0] == '\0' ? "plain edition" : edition);
    testing::GameWorld world(edition);
    world.Boot();
    const LevelData& levels = world.game().level_data;
    const std::vector<LayoutReference> refs = levels.GetLayoutReferences();
    ASSERT_FALSE(refs.empty());
    for (const LayoutReference& ref : refs) {
      const auto key = LayoutRegistry::EventLayoutKey(ref.event);
      ASSERT_TRUE(key.has_value()) << ref.by << ": " << ref.event;
      EXPECT_FALSE(IsSeriesName(*key)) << ref.by << ": " << ref.event;
      const auto played = levels.GetLayoutForEvent(ref.event);
      if (played) {
        EXPECT_FALSE(IsSeriesName(played->name)) << ref.by << ": " << ref.event;
      }
    }
    const char* spelled[] = {"data_ed_13_1", "data_ed_13_1_10", "data_ed_8_1_16", "data_ed_20_2_1", "data_ed"};
    for (const char* event : spelled) {
      EXPECT_EQ(LayoutRegistry::EventLayoutKey(event).value_or(""), "data_ed") << event;
      EXPECT_EQ(levels.GetLayoutForEvent(event), nullptr) << event;
    }
    EXPECT_EQ(levels.m_traffic_data.Find("data_ed"), nullptr);
    EXPECT_EQ(levels.m_traffic_data.Find("data_edcn"), nullptr);
  }
}

}  // namespace
}  // namespace tarvik
