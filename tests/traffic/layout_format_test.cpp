// The layout file format: what the parser reads, what it refuses and how, the writer's round
// trip, and the reading of cells by the cell-code table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_check/layout_writer.h"
#include "traffic/layouts/layout_format.h"

namespace tarvik {
namespace {

// Drives ParseLayout, FormatLayout and ReadCell with short literal inputs and compares the results
// field by field. Text goes through ParseLayout into a Layout of three-cell rows or into a list of
// errors, and FormatLayout takes a Layout back to text. ReadCell turns one cell into a CellCode
// with a rule, an object name and numbered parts, and the family predicates work on that code. The
// tests share no state, so they can run in any order.
TEST(LayoutFormatTest, ReadsRowsCellsAndDif) {
  const auto r = ParseLayout("data_x",
                             "# a comment line\n"
                             "\n"
                             "1  0 coin_5 0   dif=8   # trailing comment\n"
                             "2\tgrp_little1\t11\t_1\r\n"
                             "3  =6  -  1_\n");
  // The message is built only when the assertion fails, so errors.front() is not called on the
  // empty list of a good parse.
  ASSERT_TRUE(r.ok()) << r.errors.front().Text();
  const Layout& l = r.layout;
  EXPECT_EQ(l.name, "data_x");
  // Five lines give three rows, as the comment line and the blank line count for nothing. The
  // assertion is fatal because the lines below index into rows.
  ASSERT_EQ(l.RowCount(), 3);
  EXPECT_EQ(l.rows[0].number, 1);
  // A "0" in the file is read as Empty, not as the text "0".
  EXPECT_EQ(l.rows[0].cells[0], LayoutCell::Empty());
  EXPECT_EQ(l.rows[0].cells[1], LayoutCell::Text("coin_5"));
  EXPECT_EQ(l.rows[0].dif, 8);
  EXPECT_EQ(l.rows[1].cells[1], LayoutCell::Text("11"));  // the nail code is a text
  EXPECT_EQ(l.rows[1].cells[2], LayoutCell::Text("_1"));
  EXPECT_FALSE(l.rows[1].dif.has_value());
  // The "=" marks a bare number: "=6" becomes Bare(6), while "11" without it stays a text.
  EXPECT_EQ(l.rows[2].cells[0], LayoutCell::Bare(6));
  EXPECT_EQ(l.rows[2].cells[1], LayoutCell::None());
  EXPECT_TRUE(l.same_as.empty());
}

TEST(LayoutFormatTest, TwinFileNamesItsSource) {
  const auto r = ParseLayout("data_tutor1cn", "# the regional twin\nsame_as data_tutor1\n");
  ASSERT_TRUE(r.ok());
  // The parser only notes the name of the source. The rows stay empty here and are filled in when
  // LoadLayoutLibrary has all the files.
  EXPECT_EQ(r.layout.same_as, "data_tutor1");
  EXPECT_TRUE(r.layout.rows.empty());
}

// The place and reason expected of the first error in a text. A line or row of 0 means that the
// fault belongs to no single line or row.
struct BadFile {
  const char* text;
  int line;
  int row;
  const char* reason_part;
};

TEST(LayoutFormatTest, RefusesFaultsWithLineRowAndReason) {
  const BadFile cases[] = {
      {"x 0 0 0\n", 1, 0, "row number"},
      {"1 0 0 0\n3 0 0 0\n", 2, 3, "row 2 expected"},
      {"2 0 0 0\n", 1, 2, "row 1 expected"},
      {"1 0 0\n", 1, 1, "three cells"},
      {"1 0 0 0 7\n", 1, 1, "only \"dif=<level>\""},
      {"1 0 0 0 dif=17\n", 1, 1, "block level 1 to 16"},
      {"1 0 0 0 dif=0\n", 1, 1, "block level 1 to 16"},
      {"1 0 0 0 dif=8.5\n", 1, 1, "block level 1 to 16"},
      {"1 0 0 0 dif=8 dif=9\n", 1, 1, "twice"},
      {"1 =abc 0 0\n", 1, 1, "followed by a number"},
      {"# nothing\n", 0, 0, "no rows"},
      {"same_as\n", 1, 0, "one layout name"},
      {"same_as data_x\n", 1, 0, "itself"},
      {"same_as data_a\nsame_as data_b\n", 2, 0, "twice"},
      {"same_as data_a\n1 0 0 0\n", 0, 0, "no rows of its own"},
      {"same_as data-a\n", 1, 0, "not a layout name"},
  };
  for (const BadFile& c : cases) {
    const auto r = ParseLayout("data_x", c.text, "content/traffic_data/data_x.txt");
    ASSERT_FALSE(r.ok()) << c.text;
    // Only the first error is compared, so a text may raise further errors without failing here.
    const LayoutParseError& e = r.errors.front();
    EXPECT_EQ(e.file, "content/traffic_data/data_x.txt") << c.text;
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_EQ(e.row, c.row) << c.text;
    EXPECT_NE(e.reason.find(c.reason_part), std::string::npos) << c.text << " -> " << e.reason;
  }
}

TEST(LayoutFormatTest, ReportsEveryFaultOnceAndNamesItInText) {
  // One slip in numbering is one fault; later rows number on from it.
  const auto r = ParseLayout("data_x", "1 0 0 0\n2 0 0 0\n4 0 0 0\n5 0 0 0\n6 0 0 0 dif=99\n", "f.txt");
  // The 4 after row 2 is the first fault. Rows 5 and 6 follow on from 4 and add none, so only
  // dif=99 makes the second.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].Text(), "f.txt:3: row 4: row 3 expected (rows are numbered from 1 without a gap)");
  EXPECT_EQ(r.errors[1].Text(), "f.txt:5: row 6: \"dif=99\": dif is a block level 1 to 16");
}

TEST(LayoutFormatTest, WriterRoundTrips) {
  Layout l;
  l.name = "data_x";
  l.rows.push_back({1, {LayoutCell::Empty(), LayoutCell::Text("coin_10"), LayoutCell::Empty()}, 10});
  l.rows.push_back({2, {LayoutCell::Text("grp_little1"), LayoutCell::Bare(6), LayoutCell::None()}, std::nullopt});
  // Text("11") must not come back as a bare number, and the sign and fraction of -0.5 must
  // survive. The dif of 16 is the highest level that the parser takes.
  l.rows.push_back({3, {LayoutCell::Text("11"), LayoutCell::Bare(-0.5), LayoutCell::Text("police_0.7_0.6_250")}, 16});
  const std::string text = FormatLayout(l);
  const auto r = ParseLayout("data_x", text);
  ASSERT_TRUE(r.ok()) << text;
  // The whole layout is compared, name included, so the text has to be parsed under the name it
  // was built with.
  EXPECT_EQ(r.layout, l) << text;

  Layout twin;
  twin.name = "data_xcn";
  twin.same_as = "data_x";
  EXPECT_EQ(ParseLayout("data_xcn", FormatLayout(twin)).layout, twin);
}

// One cell with the rule it must match. The object is empty for rules that yield no object name.
struct CellCase {
  LayoutCell cell;
  CellRule rule;
  std::string object;
};

TEST(LayoutFormatTest, ReadsCellsByTheTableInItsOrder) {
  // For ramps the number of parts decides. "plat_nos_30_3" has four and is RampItemAt,
  // "plat_coin_5" has three and is RampItems, and two or five parts place nothing.
  // "plat_chest_wudi" also has three, so the chest rule must win over RampItems. "nos" and
  // "magnet" gain the prefix "item_", while "coin" stays as it is. "12" and "clearx" show that a
  // near match is no match.
  const CellCase cases[] = {
      {LayoutCell::Empty(), CellRule::Nothing, ""},
      {LayoutCell::Bare(6), CellRule::Nothing, ""},
      {LayoutCell::None(), CellRule::Nothing, ""},
      {LayoutCell::Text("0"), CellRule::Nothing, ""},
      {LayoutCell::Text("grp_little1"), CellRule::CarGroup, "grp_little1"},
      {LayoutCell::Text("police_0.7_0.6_250"), CellRule::Police, ""},
      {LayoutCell::Text("ai_coin_carrier"), CellRule::RoadObject, "ai_coin_carrier"},
      {LayoutCell::Text("item_nos"), CellRule::RoadObject, "item_nos"},
      {LayoutCell::Text("item_platform"), CellRule::RoadObject, "item_platform"},
      {LayoutCell::Text("coin_10"), CellRule::CoinLine, ""},
      {LayoutCell::Text("plat_nos_30_3"), CellRule::RampItemAt, "item_nos"},
      {LayoutCell::Text("plat_coin_30_3"), CellRule::RampItemAt, "coin"},
      {LayoutCell::Text("plat_chest_wudi"), CellRule::RampChest, ""},
      {LayoutCell::Text("plat_coin_5"), CellRule::RampItems, "coin"},
      {LayoutCell::Text("plat_magnet_1"), CellRule::RampItems, "item_magnet"},
      {LayoutCell::Text("plat_magnet"), CellRule::RampNothing, ""},
      {LayoutCell::Text("plat_a_b_c_d"), CellRule::RampNothing, ""},
      {LayoutCell::Text("plat"), CellRule::RampNothing, ""},
      {LayoutCell::Text("11"), CellRule::Nails, ""},
      {LayoutCell::Text("scene_town"), CellRule::Scene, ""},
      {LayoutCell::Text("turn_3"), CellRule::Turn, ""},
      {LayoutCell::Text("_1"), CellRule::NailLeft, ""},
      {LayoutCell::Text("1_"), CellRule::NailRight, ""},
      {LayoutCell::Text("chest"), CellRule::Chest, ""},
      {LayoutCell::Text("chest_wudi"), CellRule::Chest, ""},
      {LayoutCell::Text("clear"), CellRule::Clear, ""},
      {LayoutCell::Text("warning"), CellRule::Warning, ""},
      {LayoutCell::Text("helicopter_0.3"), CellRule::Helicopter, ""},
      {LayoutCell::Text("12"), CellRule::Nothing, ""},
      {LayoutCell::Text("clearx"), CellRule::Nothing, ""},
  };
  for (const CellCase& c : cases) {
    const CellCode code = ReadCell(c.cell);
    EXPECT_EQ(code.rule, c.rule) << FormatCell(c.cell);
    EXPECT_EQ(code.object, c.object) << FormatCell(c.cell);
  }
}

TEST(LayoutFormatTest, CellPartsAndFamilies) {
  const LayoutCell police = LayoutCell::Text("police_0.7_0.6_250");
  const CellCode p = ReadCell(police);
  EXPECT_EQ(p.part_count, 4);
  // Parts are counted from 1, so Part(1) is "police" and Part(4) the last. Asking past the end
  // gives an empty text.
  EXPECT_EQ(p.Part(2), "0.7");
  EXPECT_EQ(p.Part(4), "250");
  EXPECT_EQ(p.Part(5), "");
  EXPECT_TRUE(IsEventCell(p));

  const LayoutCell coin = LayoutCell::Text("coin_");  // the count part is missing
  // An empty part reads the same as one past the end; only part_count can tell the two apart.
  EXPECT_EQ(ReadCell(coin).Part(2), "");

  const LayoutCell car = LayoutCell::Text("ai_pika");
  const LayoutCell nos = LayoutCell::Text("item_nos");
  const LayoutCell group = LayoutCell::Text("grp_big");
  const LayoutCell nails = LayoutCell::Text("_1");
  EXPECT_TRUE(IsCarCell(ReadCell(car)));
  EXPECT_TRUE(IsCarCell(ReadCell(group)));
  EXPECT_FALSE(IsCarCell(ReadCell(nos)));
  EXPECT_TRUE(IsNailCell(ReadCell(nails)));
  // The families are separate: a nail cell is not an event cell, just as an item is not a car.
  EXPECT_FALSE(IsEventCell(ReadCell(nails)));
}

}  // namespace
}  // namespace tarvik
