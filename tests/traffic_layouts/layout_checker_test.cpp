// The layout checker: every authored layout against every stated fact. Each kind of fact runs over
// the layouts it is stated for. A layout that has no file yet is reported as missing (a skipped
// case), never as passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/tables/exl_level_data.h"
#include "layout_check/layout_facts.h"
#include "layout_check/layout_rules.h"
#include "layout_check/layout_rules_endless_early.h"
#include "layout_check/layout_rules_ch3_late.h"
#include "layout_check/layout_source.h"

namespace tarvik::layout_check {
namespace {

const std::filesystem::path kFacts = std::filesystem::path(__FILE__).parent_path() / "facts";

const FactBook& Book() {
  static const FactBook book = LoadFactBook(kFacts);
  return book;
}

// The layouts the game holds: the embedded files, read by the game's own layout library.
const SourcedLayout& Authored(const std::string& name) {
  static const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  static std::map<std::string, SourcedLayout> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, FindAuthoredLayout(library, name)).first;
  return it->second;
}

void Report(const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    ADD_FAILURE() << f.layout << ": " << f.fact << ": expected " << f.expected << ", actual " << f.actual;
  }
}

// Skips the case with a "missing" message unless the layout is authored; fails on a broken file.
#define REQUIRE_AUTHORED(name)                                                        \
  const SourcedLayout& src = Authored(name);                                          \
  if (src.state == SourceState::Missing) GTEST_SKIP() << "missing: " << (name) << " is not authored yet"; \
  for (const std::string& e : src.errors) ADD_FAILURE() << e;                         \
  if (src.state != SourceState::Loaded) return;                                       \
  const CheckLayout& layout = src.layout

std::vector<std::string> CareerNames(bool withTwins) {
  std::vector<std::string> out;
  for (int ch = 1; ch <= 5; ++ch) {
    for (int m = 1; m <= 25; ++m) {
      if (ch == 1 && (m < 4 || m > 10)) continue;
      if (ch == 2 && m > 15) continue;
      const std::string name = "data_level" + std::to_string(ch) + "index" + std::to_string(m);
      out.push_back(name);
      if (withTwins && ch == 1) out.push_back(name + "cn");
    }
  }
  return out;
}

std::vector<std::string> EndlessNames() {
  std::vector<std::string> out;
  for (int st = 1; st <= 20; ++st) {
    for (int v = 1; v <= 2; ++v) out.push_back("data_ed_" + std::to_string(st) + "_" + std::to_string(v));
  }
  return out;
}

std::string CaseName(const testing::TestParamInfo<std::string>& info) { return info.param; }

// The layouts that a kind of fact is stated for: the keys of its table in the fact book.
template <class Facts>
std::vector<std::string> NamesOf(const std::map<std::string, Facts>& facts) {
  std::vector<std::string> out;
  for (const auto& [name, f] : facts) out.push_back(name);
  return out;
}

// --- The facts themselves: readable and consistent with one another. -----------------------------

TEST(LayoutFactsTest, EveryFactLineIsReadable) {
  EXPECT_TRUE(Book().errors.empty()) << Book().errors.front();
  EXPECT_EQ(Book().summaries.size(), 101u);
  EXPECT_EQ(Book().stages.size(), 40u);
  EXPECT_EQ(Book().chapters.size(), 5u);
}

// Sections and stage lines are stated for described layouts only, so no fact is held against a
// layout of no summary.
TEST(LayoutFactsTest, SectionsAndStagesBelongToDescribedLayouts) {
  for (const auto& [name, s] : Book().sections) EXPECT_TRUE(Book().summaries.contains(name)) << name;
  for (const auto& [name, s] : Book().stages) {
    EXPECT_TRUE(Book().summaries.contains(name)) << name;
    EXPECT_TRUE(IsEndless(name)) << name;
  }
}

// A twin's "as race ..." columns are its plain layout's; rows it adds carry no gap level.
TEST(LayoutFactsTest, TwinsTakeThePlainColumnsTheyRepeat) {
  const LayoutSummary& t4 = Book().summaries.at("data_level1index4cn");
  ASSERT_TRUE(t4.difs.has_value());
  EXPECT_EQ(t4.difs->size(), 85u);
  EXPECT_EQ((*t4.difs)[20], 9);
  EXPECT_EQ((*t4.difs)[56], std::nullopt);
  EXPECT_EQ(t4.events, Book().summaries.at("data_level1index4").events);
  EXPECT_EQ(*t4.carCells, 57);  // its own column
  const LayoutSummary& t7 = Book().summaries.at("data_level1index7cn");
  EXPECT_EQ(t7.carCells, Book().summaries.at("data_level1index7").carCells);
  EXPECT_EQ(t7.ramps, Book().summaries.at("data_level1index7").ramps);
  ASSERT_TRUE(t7.events.has_value());
  EXPECT_NE(std::find(t7.events->begin(), t7.events->end(), EventFact{30, "police_0.3_0.2_330"}), t7.events->end());
  EXPECT_EQ(Book().summaries.at("data_level1index6cn").sameRowsAs, "data_level1index6");
}

// The chapter tables agree with the summaries of their layouts where both give a figure.
TEST(LayoutFactsTest, ChapterTablesAgreeWithTheLayoutSummaries) {
  for (int ch = 1; ch <= 4; ++ch) {
    SCOPED_TRACE("chapter " + std::to_string(ch));
    std::map<std::string, int> sums;
    for (const auto& [name, s] : Book().summaries) {
      if (ChapterOf(name) != ch || IsTwin(name)) continue;
      sums["rows_sum"] += s.rows.value_or(0);
      sums["car_cells"] += s.carCells.value_or(0);
      sums["nail_cells"] += s.nailCells.value_or(0);
      sums["ramp_cells"] += s.rampCells.value_or(0);
      sums["coins"] += s.coins.value_or(0);
      sums["coin_lines"] += s.coinLines.value_or(0);
      for (const auto& [code, n] : s.cars.value_or(std::map<std::string, int>{})) sums["car " + code] += n;
      for (const auto& [code, n] : s.pickups.value_or(std::map<std::string, int>{})) {
        sums[code.rfind("chest_", 0) == 0 ? std::string("chest_fn") : code] += n;
      }
    }
    const auto& values = Book().chapters.at(ch).values;
    for (const auto& [key, n] : sums) {
      EXPECT_EQ(std::stoi(values.at(key)), n) << key;
    }
  }
}

// The stage table gives the same figures as the endless summaries.
TEST(LayoutFactsTest, StageTableAgreesWithTheEndlessSummaries) {
  for (const auto& [name, stage] : Book().stages) {
    SCOPED_TRACE(name);
    const LayoutSummary& s = Book().summaries.at(name);
    EXPECT_EQ(std::stoi(stage.values.at("rows")), *s.rows);
    EXPECT_EQ(std::stoi(stage.values.at("car_cells")), *s.carCells);
    EXPECT_EQ(std::stoi(stage.values.at("jingche")), s.cars->contains("ai_jingche2") ? s.cars->at("ai_jingche2") : 0);
    EXPECT_EQ(std::stoi(stage.values.at("nail_cells")), *s.nailCells);
    EXPECT_EQ(std::stoi(stage.values.at("coin_lines")), *s.coinLines);
    EXPECT_EQ(std::stoi(stage.values.at("coins")), *s.coins);
    EXPECT_EQ(std::stoi(stage.values.at("chests")), *s.chests);
    EXPECT_EQ(std::stoi(stage.values.at("ramp_cells")), *s.rampCells);
  }
}

// The level rows start each race's layout as the race table says, and every career row plays its own
// layout at its chapter's block level, then "over".
TEST(LayoutFactsTest, LevelRowsPlayTheirLayoutsAtTheChaptersBlockLevel) {
  std::map<std::string, const ExlLevelRow*> rows;
  for (const auto& table : ExlLevelTables()) {
    for (const ExlLevelRow& row : table) rows[std::string(row.m_name)] = &row;
  }
  std::ifstream in(kFacts / "races.txt");
  int listed = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string race, key, event, block, level, theme;
    if (!(words >> race) || race != "race") continue;
    words >> race >> key >> event >> block >> level >> key >> theme;
    std::replace(race.begin(), race.end(), '-', '_');
    SCOPED_TRACE(race);
    ++listed;
    ASSERT_TRUE(rows.contains(race));
    EXPECT_EQ(rows[race]->event_track[0], event);
    EXPECT_EQ(rows[race]->m_levelData, theme);
  }
  EXPECT_EQ(listed, 25);
  const std::map<int, std::vector<std::string>> blockLevels{{2, {"10"}}, {3, {"9"}}, {4, {"11"}}, {5, {"11", "12"}}};
  for (const auto& [name, row] : rows) {
    if (row->m_type < 1 || (row->m_type == 1 && row->m_index <= 3)) continue;
    SCOPED_TRACE(name);
    const std::string layout = "data_level" + std::to_string(row->m_type) + "index" + std::to_string(row->m_index);
    const std::string event(row->event_track[0]);
    ASSERT_EQ(event.rfind(layout + "_", 0), 0u) << event;
    if (const auto it = blockLevels.find(row->m_type); it != blockLevels.end()) {
      const std::string level = event.substr(layout.size() + 1);
      EXPECT_NE(std::find(it->second.begin(), it->second.end(), level), it->second.end()) << event;
    }
    EXPECT_EQ(row->event_track[1], "over");
  }
}

// --- One case per layout, over the layouts each kind of fact is stated for. -----------------------

// Every described layout has a summary.
class DescribedLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(DescribedLayoutTest, SummaryFacts) {
  const std::string& name = GetParam();
  REQUIRE_AUTHORED(name);
  const LayoutSummary& s = Book().summaries.at(name);
  const CheckLayout* same = nullptr;
  if (!s.sameRowsAs.empty() && Authored(s.sameRowsAs).state == SourceState::Loaded) same = &Authored(s.sameRowsAs).layout;
  Report(CheckSummary(s, layout, same));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DescribedLayoutTest, testing::ValuesIn(DescribedLayouts(Book())), CaseName);

// The layouts whose sections are transcribed.
class SectionedLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(SectionedLayoutTest, SectionFacts) {
  const std::string& name = GetParam();
  REQUIRE_AUTHORED(name);
  Report(CheckSections(Book().sections.at(name), layout, [](const std::string& other) -> const CheckLayout* {
    const SourcedLayout& o = Authored(other);
    return o.state == SourceState::Loaded ? &o.layout : nullptr;
  }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SectionedLayoutTest, testing::ValuesIn(NamesOf(Book().sections)), CaseName);

// The endless layouts of the stage table.
class StageLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(StageLayoutTest, StageFacts) {
  const std::string& name = GetParam();
  REQUIRE_AUTHORED(name);
  Report(CheckStage(Book().stages.at(name), layout));
}

INSTANTIATE_TEST_SUITE_P(Layouts, StageLayoutTest, testing::ValuesIn(NamesOf(Book().stages)), CaseName);

class CareerLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(CareerLayoutTest, CareerConventions) {
  REQUIRE_AUTHORED(GetParam());
  Report(CheckCareerConventions(layout));
}

TEST_P(CareerLayoutTest, ChapterConventions) {
  REQUIRE_AUTHORED(GetParam());
  Report(CheckChapterConventions(layout));
}

INSTANTIATE_TEST_SUITE_P(Layouts, CareerLayoutTest, testing::ValuesIn(CareerNames(true)), CaseName);

class EndlessLayoutTest : public testing::TestWithParam<std::string> {};

TEST_P(EndlessLayoutTest, EndlessConventions) {
  REQUIRE_AUTHORED(GetParam());
  Report(CheckEndlessConventions(layout));
}

INSTANTIATE_TEST_SUITE_P(Layouts, EndlessLayoutTest, testing::ValuesIn(EndlessNames()), CaseName);

// --- One case per set rule. ------------------------------------------------------------------------

// The authored layouts among `names`; skips with the list of the missing ones.
std::vector<const CheckLayout*> AllOrSkip(const std::vector<std::string>& names, std::string& missing) {
  std::vector<const CheckLayout*> out;
  for (const std::string& n : names) {
    const SourcedLayout& s = Authored(n);
    if (s.state == SourceState::Loaded) out.push_back(&s.layout);
    else missing += (missing.empty() ? "" : " ") + n;
  }
  return out;
}

class ChapterFiguresTest : public testing::TestWithParam<int> {};

TEST_P(ChapterFiguresTest, ChapterFigures) {
  const int ch = GetParam();
  std::vector<std::string> names;
  for (const auto& [name, s] : Book().summaries) {
    if (ChapterOf(name) == ch && !IsTwin(name)) names.push_back(name);
  }
  // In race order: some figures are stated for the first races of a chapter.
  const auto race = [](const std::string& n) { return std::stoi(n.substr(n.find("index") + 5)); };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return race(a) < race(b); });
  std::string missing;
  const std::vector<const CheckLayout*> plain = AllOrSkip(names, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckChapterFigures(ch, Book().chapters.at(ch), plain));
  Report(CheckChapterAggregates(ch, plain));
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterFiguresTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& i) { return "chapter" + std::to_string(i.param); });

// Races 3-1 to 3-12 state figures of their own over the twelve layouts; they hold as soon as the twelve
// are written, before the rest of the chapter.
TEST(LayoutSetTest, ChapterThreeRacesOneToTwelveFigures) {
  std::vector<std::string> names;
  for (int m = 1; m <= 12; ++m) names.push_back("data_level3index" + std::to_string(m));
  std::string missing;
  const std::vector<const CheckLayout*> twelve = AllOrSkip(names, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckChapterAggregates(3, twelve));
}

TEST(LayoutSetTest, CareerSetFigures) {
  std::vector<std::string> plain;
  std::vector<std::string> twins;
  for (const auto& [name, s] : Book().summaries) {
    if (ChapterOf(name) == 0) continue;
    (IsTwin(name) ? twins : plain).push_back(name);
  }
  std::string missing;
  const auto p = AllOrSkip(plain, missing);
  const auto t = AllOrSkip(twins, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckCareerSetFigures(p, t));
}

TEST(LayoutSetTest, EndlessSeriesFigures) {
  std::string missing;
  const auto series = AllOrSkip(EndlessNames(), missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckEndlessSeriesFigures(series));
}

// The figures stated over races 3-13 to 3-25 hold as soon as those thirteen are written.
TEST(LayoutSetTest, ChapterThreeLateRacesFigures) {
  std::vector<std::string> names;
  for (int m = 13; m <= 25; ++m) names.push_back("data_level3index" + std::to_string(m));
  std::string missing;
  const auto thirteen = AllOrSkip(names, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckLateChapter3Figures(thirteen));
}

// No layout of chapters 2 to 4 and of the endless stages 8 to 12 repeats the rows of another layout.
TEST(LayoutSetTest, NoLongRunStandsTwice) {
  std::vector<std::string> names;
  for (const auto& [name, s] : Book().summaries) {
    const bool ed8to12 = IsEndless(name) && std::stoi(name.substr(8)) >= 8 && std::stoi(name.substr(8)) <= 12;
    if ((ChapterOf(name) >= 2 && !IsTwin(name)) || ed8to12) names.push_back(name);
  }
  std::string missing;
  const auto layouts = AllOrSkip(names, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  for (const CheckLayout* l : layouts) {
    EXPECT_LE(LongestRepeatWithin(*l).length, 8) << l->name;
  }
}

// The ten layouts of endless stages 8 to 12 together, their runs held against every authored layout.
TEST(LayoutSetTest, EndlessStages8To12Figures) {
  std::vector<std::string> ten;
  for (int stage = 8; stage <= 12; ++stage) {
    for (int v = 1; v <= 2; ++v) ten.push_back("data_ed_" + std::to_string(stage) + "_" + std::to_string(v));
  }
  std::string missing;
  const auto layouts = AllOrSkip(ten, missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  std::vector<const CheckLayout*> others;
  for (const std::string& name : DescribedLayouts(Book())) {
    if (std::find(ten.begin(), ten.end(), name) != ten.end()) continue;
    // A twin with identical rows repeats its plain layout, and stages 13 to 20 carry one set of rows.
    if (IsTwin(name) || (IsEndless(name) && std::stoi(name.substr(8)) >= 13 && name != "data_ed_13_1")) continue;
    if (const SourcedLayout& s = Authored(name); s.state == SourceState::Loaded) others.push_back(&s.layout);
  }
  Report(CheckLateEndlessFigures(layouts, others));
}

// Endless stages 1 to 7: how the variants of a stage differ, the figures of stages 3 to 7 together
// and the runs of rows that they may share.
std::vector<std::string> EndlessStages(int first, int last) {
  std::vector<std::string> out;
  for (int st = first; st <= last; ++st) {
    for (int v = 1; v <= 2; ++v) out.push_back("data_ed_" + std::to_string(st) + "_" + std::to_string(v));
  }
  return out;
}

TEST(EndlessEarlyStagesTest, VariantsOfAStageDiffer) {
  std::string missing;
  const auto fourteen = AllOrSkip(EndlessStages(1, 7), missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckEndlessEarlyVariants(fourteen));
}

TEST(EndlessEarlyStagesTest, FiguresOfStages3To7) {
  std::string missing;
  const auto ten = AllOrSkip(EndlessStages(3, 7), missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  Report(CheckEndlessStages3To7Figures(ten));
}

// Against every layout the game holds, whichever of them are written.
TEST(EndlessEarlyStagesTest, NoLongRunOfStages3To7StandsTwice) {
  std::string missing;
  const auto ten = AllOrSkip(EndlessStages(3, 7), missing);
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing;
  std::vector<const CheckLayout*> others;
  for (const std::string& name : DescribedLayouts(Book())) {
    if (Authored(name).state == SourceState::Loaded) others.push_back(&Authored(name).layout);
  }
  Report(CheckEndlessStages3To7Runs(ten, others));
}

// A layout that follows the row plan of another is held against it once both are authored.
TEST(LayoutSetTest, RowPlansOfOtherLayouts) {
  std::string missing;
  int checked = 0;
  for (const auto& [name, sections] : Book().sections) {
    const bool plans = std::any_of(sections.facts.begin(), sections.facts.end(),
                                   [](const SectionFact& f) { return f.kind == "row_plan"; });
    if (!plans) continue;
    const SourcedLayout& src = Authored(name);
    if (src.state != SourceState::Loaded) {
      missing += (missing.empty() ? "" : " ") + name;
      continue;
    }
    std::vector<std::string> absent;
    Report(CheckRowPlans(sections, src.layout, [](const std::string& other) -> const CheckLayout* {
      const SourcedLayout& o = Authored(other);
      return o.state == SourceState::Loaded ? &o.layout : nullptr;
    }, absent));
    for (const std::string& a : absent) missing += (missing.empty() ? "" : " ") + a;
    checked += absent.empty() ? 1 : 0;
  }
  if (!missing.empty()) GTEST_SKIP() << "missing: " << missing << " (" << checked << " row plans checked)";
}

}  // namespace
}  // namespace tarvik::layout_check
