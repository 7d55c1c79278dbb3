// The layout library (twins), the registry over the collections (order, replacement, pending
// keys, the "cn" lookup) and the validation of cells and references, on small made-up layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/layout_registry.h"
#include "traffic/layouts/startup_check.h"

namespace tarvik {
namespace {

// Builds libraries and registries from in-memory files and checks what they hold and which faults
// they report. LoadLayoutLibrary parses the files and resolves twins, LayoutRegistry::Build then
// joins that library with the ordered key lists of the collections, and CheckLayouts compares both
// with the references that levels make. The registry tests share a fixture that loads the library
// before it builds the registry. CheckLayoutCells needs neither and works on a single Layout.
std::vector<std::string> Keys(const LayoutRegistry& r) {
  std::vector<std::string> out;
  for (const RegisteredLayout& e : r.Entries()) out.push_back(e.key);
  return out;
}

TEST(LayoutLibraryTest, TwinTakesTheRowsOfItsSource) {
  const EmbeddedLayoutFile files[] = {
      {"data_a", "a.txt", "1 0 coin_5 0 dif=8\n2 grp_little1 0 0\n"},
      {"data_acn", "acn.txt", "same_as data_a\n"},
      {"data_acn2", "acn2.txt", "same_as data_acn\n"},  // a twin of a twin
  };
  const LayoutLibrary lib = LoadLayoutLibrary(files);
  ASSERT_TRUE(lib.errors.empty()) << lib.errors.front().Text();
  ASSERT_NE(lib.Find("data_acn"), nullptr);
  // The twin gets the same rows, dif values included, but keeps its own name. Its same_as also
  // stays set after the rows are filled in, so a twin can still be told from a layout with rows of
  // its own.
  EXPECT_EQ(lib.Find("data_acn")->rows, lib.Find("data_a")->rows);
  EXPECT_EQ(lib.Find("data_acn")->name, "data_acn");
  EXPECT_EQ(lib.Find("data_acn")->same_as, "data_a");
  // The chain is followed to its end: data_acn2 names data_acn, which has no rows in its own file,
  // and so gets those of data_a.
  EXPECT_EQ(lib.Find("data_acn2")->rows, lib.Find("data_a")->rows);
}

TEST(LayoutLibraryTest, RefusesBadFilesWithFileRowAndReason) {
  const EmbeddedLayoutFile files[] = {
      {"data_bad", "content/traffic_data/data_bad.txt", "1 0 0 0\n2 0 0\n"},
      {"data_lost", "content/traffic_data/data_lost.txt", "same_as data_nowhere\n"},
      {"data_x", "content/traffic_data/data_x.txt", "same_as data_y\n"},
      {"data_y", "content/traffic_data/data_y.txt", "same_as data_x\n"},
      {"data_ok", "content/traffic_data/data_ok.txt", "1 0 0 0\n"},
      {"data_ok", "content/traffic_data/data_ok2.txt", "1 0 0 0\n"},
  };
  const LayoutLibrary lib = LoadLayoutLibrary(files);
  std::vector<std::string> texts;
  for (const auto& e : lib.errors) texts.push_back(e.Text());
  // The order is part of the check. Faults found while reading come first, in file order, and
  // those of "same_as" follow. So data_ok2.txt, the last file, is reported before data_lost.txt,
  // the second. Both members of a loop get their own error.
  const std::vector<std::string> expected = {
      "content/traffic_data/data_bad.txt:2: row 2: a row holds three cells",
      "content/traffic_data/data_ok2.txt: a second file of the layout \"data_ok\"",
      "content/traffic_data/data_lost.txt: \"same_as data_nowhere\" names a layout that no file defines",
      "content/traffic_data/data_x.txt: its \"same_as\" chain comes back to itself",
      "content/traffic_data/data_y.txt: its \"same_as\" chain comes back to itself",
  };
  EXPECT_EQ(texts, expected);
  // A file with a fault leaves no entry behind, not even for its good rows. A second file under
  // the same name does not cost the layout its entry.
  EXPECT_EQ(lib.Find("data_bad"), nullptr);
  EXPECT_EQ(lib.Find("data_lost"), nullptr);
  EXPECT_NE(lib.Find("data_ok"), nullptr);
}

// GoogleTest constructs a new fixture for each test, so every test starts from a freshly built
// registry.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() {
    // No file defines data_later or data_missing. They are listed in the collections below and
    // stand for layouts still to be written.
    static constexpr EmbeddedLayoutFile kFiles[] = {
        {"data_a", "a", "1 0 0 0\n"},
        {"data_b", "b", "1 grp_little1 0 0\n"},
        {"data_bcn", "bcn", "1 0 coin_5 0\n"},
        {"data_c", "c", "1 0 0 item_nos\n2 0 0 0\n"},
    };
    library = LoadLayoutLibrary(kFiles);
    // data_a stands in both collections on purpose, to show which entry wins. The order of the
    // collections and of the keys within them decides the results below.
    collections = {{"first", {"data_a", "data_b", "data_later"}},
                   {"second", {"data_bcn", "data_c", "data_a", "data_missing"}}};
    registry.Build(library, collections);
  }
  LayoutLibrary library;
  std::vector<LayoutCollection> collections;
  LayoutRegistry registry;
};

TEST_F(RegistryTest, HoldsTheCollectionsInOrderAndALaterKeyReplaces) {
  // data_a of the second collection replaces the first one's and takes its place in the order.
  EXPECT_EQ(Keys(registry), (std::vector<std::string>{"data_b", "data_bcn", "data_c", "data_a"}));
  // The entry records the collection that registered the key last, so data_a belongs to "second".
  EXPECT_EQ(registry.Entry("data_a")->collection, "second");
  EXPECT_EQ(registry.Entry("data_b")->collection, "first");
  EXPECT_EQ(registry.Find("data_c")->RowCount(), 2);
  // Listed and present are two questions: Find gives null for a key without a layout, while
  // IsListed still knows the key.
  EXPECT_EQ(registry.Find("data_later"), nullptr);
  EXPECT_TRUE(registry.IsListed("data_later"));
  EXPECT_FALSE(registry.IsListed("data_z"));
  ASSERT_EQ(registry.NotAuthored().size(), 2u);
  EXPECT_EQ(registry.NotAuthored()[0].key, "data_later");
  EXPECT_EQ(registry.NotAuthored()[0].collection, "first");
  EXPECT_EQ(registry.NotAuthored()[1].key, "data_missing");
}

TEST_F(RegistryTest, DataEventsNameTheirLayoutByTheFirstTwoParts) {
  struct Case {
    const char* event;
    std::optional<std::string> key;
  };
  // The key is the first two parts joined again: "data_level2index1_10" splits into "data",
  // "level2index1" and "10", and the last is dropped. An event yields no key when the first part
  // is not "data" or the second is missing or empty.
  const Case cases[] = {
      {"data_level2index1_10", "data_level2index1"},
      {"data_coin30", "data_coin30"},
      {"data_ed_1_1", "data_ed"},  // the endless series cannot be named by an event
      {"data_", std::nullopt},
      {"data", std::nullopt},
      {"over", std::nullopt},
      {"endless_auto", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutRegistry::EventLayoutKey(c.event), c.key) << c.event;
}

TEST_F(RegistryTest, RegionalEditionPlaysTheTwinWhereThereIsOne) {
  EXPECT_EQ(registry.GetForEvent("data_b_10", false)->name, "data_b");
  // The event gives the key data_b. With the regional flag set, "cn" is added and data_bcn is
  // found, so it is preferred to the plain layout.
  EXPECT_EQ(registry.GetForEvent("data_b_10", true)->name, "data_bcn");
  EXPECT_EQ(registry.GetForEvent("data_c_10", true)->name, "data_c");  // no twin: the plain layout
  // Neither data_later nor a twin of it is present, so the fallback ends in null and a caller has
  // to allow for that.
  EXPECT_EQ(registry.GetForEvent("data_later_10", true), nullptr);
  EXPECT_EQ(registry.GetForEvent("over", false), nullptr);
}

TEST_F(RegistryTest, ReferencesToUnwrittenLayoutsAreNotAuthoredAndOthersAreFaults) {
  // This library replaces the fixture's, while the collections stay the same. data_stray is in no
  // collection, which makes it a fault.
  const EmbeddedLayoutFile extra[] = {{"data_a", "a", "1 0 0 0\n"}, {"data_stray", "stray", "1 0 0 0\n"}};
  const LayoutLibrary lib = LoadLayoutLibrary(extra);
  LayoutRegistry reg;
  reg.Build(lib, collections);
  const LayoutReference refs[] = {
      {"level 1_1", "data_a_8"},      // present
      {"level 1_4", "data_later_10"}, // listed, not written yet
      {"level 1_5", "data_later_10"}, // reported once
      {"level 1_6", "data_nowhere_10"},
      {"level 1_7", "scene_town"},
  };
  const LayoutCheck check = CheckLayouts(lib, reg, refs);
  // data_b, data_bcn, data_c and data_missing also lack a file in this library, but no reference
  // names them, so they are not reported. data_later is named twice and reported once, by its
  // first reference.
  ASSERT_EQ(check.not_authored.size(), 1u);
  EXPECT_EQ(check.not_authored[0].key, "data_later");
  EXPECT_EQ(check.not_authored[0].by, "level 1_4");
  std::vector<std::string> errors;
  for (const auto& e : check.errors) errors.push_back(e.Text());
  // Layouts that no collection registers come first, then the faulty references in the order they
  // were given.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "data_stray: no layout collection registers it",
                        "data_nowhere: level 1_6 names it, and no layout collection registers it",
                        "scene_town: level 1_7 names it, and it is no data event",
                    }));
  EXPECT_FALSE(check.ok());
}

struct CellCheck {
  const char* cell;
  const char* fault;  // part of the reason; nullptr when the cell is sound
};

TEST(LayoutCheckTest, RefusesCellsTheirRuleCannotRead) {
  // Counts in the reasons include the leading word: "police_0.7_0.6" has three parts where the
  // rule takes 4. The limits are tried from outside, as with a track share of 1.5 or a helicopter
  // value of 2. A cell that matches a rule and places nothing, such as "plat_magnet", is sound,
  // while "12" matches no rule and is refused.
  const CellCheck cases[] = {
      {"grp_little1", nullptr},
      {"grp_big3", nullptr},
      {"grp_tiny", "no car group"},
      {"police_0.7_0.6_250", nullptr},
      {"police_0.7_0.6", "takes 4"},
      {"police_0.7_x_250", "track shares"},
      {"police_1.5_0.6_250", "track shares"},
      {"police_0.7_0.6_0", "police speed"},
      {"ai_coin_carrier", nullptr},
      {"ai_tank", "no road object"},
      {"item_nos_big", nullptr},
      {"item_rocket", "no road object"},
      {"coin_15", nullptr},
      {"coin_", "whole number"},
      {"coin_0", "whole number"},
      {"coin_2.5", "whole number"},
      {"coin_5_5", "takes 2"},
      {"plat_nos_30_3", nullptr},
      {"plat_coin_30_3", nullptr},
      {"plat_nos_x_3", "numbers"},
      {"plat_rocket_30_3", "no road object"},
      {"plat_chest_wudi", nullptr},
      {"plat_chest_fly", "no chest function"},
      {"plat_coin_5", nullptr},
      {"plat_magnet_1", nullptr},
      {"plat_magnet_0", "whole number"},
      {"plat_magnet", nullptr},  // two parts: places nothing, as the table says
      {"plat_a_b_c_d", nullptr},
      {"11", nullptr},
      {"_1", nullptr},
      {"1_", nullptr},
      {"scene_town", nullptr},
      {"scene_moon", "no road scene"},
      {"turn_3", nullptr},
      {"turn_0", "whole number"},
      {"chest", nullptr},
      {"chest_repair", nullptr},
      {"chest_gold", "no chest function"},
      {"chest_coin_5", "one function"},
      {"clear", nullptr},
      {"warning", nullptr},
      {"helicopter_0.3", nullptr},
      {"helicopter_2", "0 to 1"},
      {"helicopter", "takes 2"},
      {"cleer", "matches no cell code"},
      {"12", "matches no cell code"},
  };
  for (const CellCheck& c : cases) {
    Layout l;
    l.name = "data_t";
    // The cell under test stands in the middle of row 1 between two empty ones, so an issue must
    // name row 1, cell 2, counted from 1.
    l.rows.push_back({1, {LayoutCell::Empty(), LayoutCell::Text(c.cell), LayoutCell::Empty()}, std::nullopt});
    const auto issues = CheckLayoutCells(l);
    if (!c.fault) {
      EXPECT_TRUE(issues.empty()) << c.cell << ": " << issues.front().Text();
      // A sound cell has no issue to look at, so the checks below, which need exactly one, are
      // skipped.
      continue;
    }
    // One bad cell must give one issue, even where several parts could be faulted. The assertion
    // also guards the indexing below.
    ASSERT_EQ(issues.size(), 1u) << c.cell;
    EXPECT_EQ(issues[0].row, 1);
    EXPECT_EQ(issues[0].cell, 2);
    EXPECT_NE(issues[0].reason.find(c.fault), std::string::npos) << c.cell << ": " << issues[0].reason;
  }
}

TEST(LayoutCheckTest, FormsThatPlaceNothingAreSound) {
  Layout l;
  l.name = "data_t";
  l.rows.push_back({1, {LayoutCell::Bare(6), LayoutCell::None(), LayoutCell::Empty()}, std::nullopt});
  EXPECT_TRUE(CheckLayoutCells(l).empty());
  l.rows.clear();
  // A row that places nothing is fine, but a layout without rows is a fault of the whole layout,
  // so its text names no row or cell.
  ASSERT_EQ(CheckLayoutCells(l).size(), 1u);
  EXPECT_EQ(CheckLayoutCells(l)[0].Text(), "data_t: has no rows");
}

}  // namespace
}  // namespace tarvik
