// The drop slots: every career level has an entry, every slot is a valid draw over real items.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "data/tables/exl_item_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Each test gets a fresh world, booted in SetUp before the test body runs, so levels() reads data
// that Boot() has already prepared and no test sees another's state.
class DropSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  LevelData& levels() { return world.game().level_data; }
  testing::GameWorld world;
};

using Slot = std::vector<std::pair<std::string, double>>;

// Copies a slot into plain pairs, which have the equality the expected lists need. The order of
// the items is kept, so a slot with the right items in another order still fails.
Slot AsPairs(const DropSlot& slot) {
  Slot out;
  for (const DropChance& c : slot) out.emplace_back(c.item, c.chance);
  return out;
}

TEST_F(DropSlotsTest, EveryCareerLevelHasValidSlots) {
  EXPECT_FALSE(levels().GetItemGrp(1)) << "the endless level draws nothing";
  // Orders 2 to 101 are the hundred career levels. Order 1 is the endless level, which must have
  // no entry at all.
  for (int order = 2; order <= 101; ++order) {
    SCOPED_TRACE(order);
    const DropEntry* entry = levels().GetItemGrp(order);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->empty());
    EXPECT_LE(entry->size(), 5u);
    for (const auto& [number, slot] : *entry) {
      EXPECT_GE(number, 1);
      EXPECT_LE(number, 5);
      EXPECT_FALSE(slot.empty()) << "slot " << number;
      double sum = 0;
      // Made anew for each slot, so an item may come back in another slot of the same entry, as
      // body_ssp_1 does in slots 1 and 2 of order 2, but not twice within one.
      std::set<std::string> seen;
      for (const DropChance& c : slot) {
        const ExlItemRow* item = FindItemRow(c.item);
        ASSERT_TRUE(item) << c.item;
        // Drops are parts, money items and evolve kits: no race items, no car fragments.
        EXPECT_TRUE(item->type >= ITEM_TYPE_EG && item->type <= ITEM_TYPE_INVO && item->type != ITEM_TYPE_COLLECTION)
            << c.item;
        EXPECT_GT(c.chance, 0) << c.item;
        EXPECT_TRUE(seen.insert(c.item).second) << "twice in one slot: " << c.item;
        sum += c.chance;
      }
      // A slot may add up to less than 1, like the lone money_1 at 0.3. The small margin allows
      // for rounding when fractions such as 0.5, 0.3 and 0.2 are added.
      EXPECT_LE(sum, 1 + 1e-9) << "slot " << number;
    }
  }
}

// Pins the first nine career entries exactly: item names, their order and their chances. Slots
// that recur are named once and shared, so changing one of these constants changes the expectation
// for each order that uses it.
TEST_F(DropSlotsTest, FirstCareerEntriesHoldTheirChances) {
  const Slot a1{{"eg_eg_1", 0.7}, {"body_ssp_1", 0.3}};
  const Slot a2{{"body_ssp_1", 0.5}, {"nos_kit_1", 0.3}, {"eg_eg_1", 0.2}};
  const Slot b1{{"body_ssp_1", 0.7}, {"eg_eg_1", 0.3}};
  const Slot b2{{"eg_eg_1", 0.5}, {"body_ssp_1", 0.3}, {"nos_kit_1", 0.2}};
  const Slot s3{{"nos_kit_1", 0.3}, {"oil_1", 0.4}, {"money_1", 0.3}};
  const Slot m3{{"money_1", 0.3}};
  const Slot m2{{"money_1", 0.2}};
  const Slot evo{{"evo_kit_b", 0.1}};
  const Slot m2evo{{"money_1", 0.2}, {"evo_kit_b", 0.1}};
  const std::map<int, std::vector<Slot>> expected{
      {2, {a1, a2, {{"nos_kit_1", 0.3}, {"oil_1", 0.4}, {"money_1", 0.2}}, m3, evo}},
      {3, {a1, a2, s3, m3, evo}},
      {4, {a1, a2, s3, m3, evo}},
      {5, {a1, a2, s3, m3, m2}},
      {6, {b1, b2, s3, {{"evo_kit_b", 0.1}, {"money_1", 0.2}}, m2evo}},
      {7, {b1, b2, s3, m3, m2evo}},
      {8, {b1, b2, s3, m3, m2evo}},
      {9, {b1, b2, s3, m3, m2}},
      {10, {b1, b2, s3, m3, m2evo}},
  };
  for (const auto& [order, slots] : expected) {
    SCOPED_TRACE(order);
    const DropEntry* entry = levels().GetItemGrp(order);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Slots are keyed from 1 while the expected list counts from 0, so its first element is
      // compared with slot 1.
      const int number = static_cast<int>(i) + 1;
      ASSERT_TRUE(entry->count(number)) << "slot " << number;
      EXPECT_EQ(AsPairs(entry->at(number)), slots[i]) << "slot " << number;
    }
  }
}

// Reads the number behind a known part prefix, so "nos_kit_3" gives 3. Items without such a
// prefix, like "money_1" or "evo_kit_b", give 0, which the caller takes as no part.
int PartTier(const std::string& item) {
  for (const char* prefix : {"eg_eg_", "body_ssp_", "nos_kit_", "oil_"}) {
    const std::string p(prefix);
    if (item.rfind(p, 0) == 0) return std::stoi(item.substr(p.size()));
  }
  return 0;
}

TEST_F(DropSlotsTest, PartTiersRiseWithTheChapters) {
  int prev_low = 1;
  int prev_high = 1;
  for (int type = 1; type <= 5; ++type) {
    // Starts above and below the real tiers so that the first part found sets both. A chapter
    // without parts would keep high at 0 and fail against prev_high, which is at least 1.
    int low = 99;
    int high = 0;
    for (int index = 1; index <= levels().GetLevelCount(type); ++index) {
      const DropEntry* entry = levels().GetItemGrp(levels().GetLevelData(type, index)->levelOrder);
      ASSERT_TRUE(entry);
      for (const auto& [number, slot] : *entry) {
        for (const DropChance& c : slot) {
          // Tier 0 is skipped here; otherwise a money item would pull the chapter's lowest tier
          // down to 0.
          if (const int tier = PartTier(c.item)) {
            low = std::min(low, tier);
            high = std::max(high, tier);
          }
        }
      }
    }
    EXPECT_GE(low, prev_low) << "chapter " << type;
    EXPECT_GE(high, prev_high) << "chapter " << type;
    prev_low = low;
    prev_high = high;
  }
  EXPECT_EQ(prev_high, 4) << "the last chapter drops the best parts";
}

}  // namespace
}  // namespace tarvik
