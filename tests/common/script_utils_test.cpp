/*
 * Checks text splitting, random choices, small list, vector and arithmetic helpers, and the
 * independence of copied modules. The fixture builds a fresh Game for each test, so the split memo
 * and the log start anew. Most random tests queue exact draws, call a helper, then compare both
 * the result and the number of draws used, because an extra draw would shift what later callers
 * receive. The statistical tests queue nothing and judge many calls by their counts. Positions and
 * part numbers count from 1 throughout, and a missing answer is nullopt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "common/script_utils.h"
#include "game/game.h"
#include "headless/headless_platform.h"

namespace tarvik {
namespace {

// A Game over a scripted random source, so that each test can set the exact draws.
class UtilsTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, whatever the order written here: the game needs the
  // platform's view and utils refers into the game. Keep the three declared in this order.
  UtilsTest()
      : m_platform(nullptr, std::make_unique<headless::ScriptedRandom>()),
        m_game(m_platform.View()),
        utils(m_game.utils) {}

  // The cast is unchecked. It holds because the constructor hands the platform a ScriptedRandom;
  // another source there would make this undefined behaviour.
  headless::ScriptedRandom& random() { return static_cast<headless::ScriptedRandom&>(*m_platform.random); }
  // Draws are used in the order pushed. Queue them right before the call under test, since any
  // draw in between would take the first one.
  void Push(std::initializer_list<double> draws) {
    for (double u : draws) random().Push(u);
  }
  headless::HeadlessLog& log() { return m_platform.log; }

  headless::HeadlessPlatform m_platform;
  Game m_game;
  ScriptUtils& utils;
};

std::optional<std::string> S(const char* s) { return std::string(s); }

// ---- splitting --------------------------------------------------------------------------

struct PartCase {
  const char* text;
  char sep;
  int n;
  // nullopt stands both for a part out of range and for an empty part; the splitter does not tell
  // them apart.
  std::optional<std::string> part;
};

TEST_F(UtilsTest, SinglePartsFollowTheSeparatorRules) {
  const PartCase cases[] = {
      {"scene_desert", '_', 2, S("desert")},
      {"scene_desert", '_', 1, S("scene")},
      {"scene_desert", '_', 3, std::nullopt},
      {"scene_desert", '_', 0, std::nullopt},
      {"scene_desert", '_', -1, std::nullopt},
      {"a__b", '_', 2, std::nullopt},  // empty part between two separators
      {"a__b", '_', 3, S("b")},        // the part after it is found normally
      {"1_", '_', 1, S("1")},
      {"1_", '_', 2, std::nullopt},
      {"_1", '_', 1, std::nullopt},
      {"_1", '_', 2, S("1")},
      {"11", '_', 1, S("11")},
      {"11", '_', 2, std::nullopt},
      {"", '_', 1, std::nullopt},
      {"3/10", '/', 2, S("10")},
      {"3/10", '_', 1, S("3/10")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " part " + std::to_string(c.n));
    EXPECT_EQ(utils.GetStringData(c.text, c.n, c.sep), c.part);
    // The second ask is answered by the memo and must agree.
    EXPECT_EQ(utils.GetStringData(c.text, c.n, c.sep), c.part);
  }
}

// Empty parts count here although asking for them yields nothing: "1_" has two parts, yet its part
// 2 is nullopt. A loop up to the count must therefore expect gaps.
TEST_F(UtilsTest, PartCountIsSeparatorsPlusOne) {
  EXPECT_EQ(ScriptUtils::GetStringPartCount(""), 1);
  EXPECT_EQ(ScriptUtils::GetStringPartCount("11"), 1);
  EXPECT_EQ(ScriptUtils::GetStringPartCount("1_"), 2);
  EXPECT_EQ(ScriptUtils::GetStringPartCount("a__b"), 3);
  EXPECT_EQ(ScriptUtils::GetStringPartCount("a/b_c", '/'), 2);
}

struct RangeCase {
  const char* text;
  int n;
  int m;
  std::optional<std::string> joined;
};

// A range is all or nothing: 2 to 5 of "a_b_c" gives nullopt rather than a shortened "b_c". The
// separators between the joined parts are kept.
TEST_F(UtilsTest, RangesJoinPartsOrYieldNothing) {
  const RangeCase cases[] = {
      {"data_level1index4_10", 1, 2, S("data_level1index4")},
      {"autotrfc_grp_jingche5", 2, 3, S("grp_jingche5")},
      {"a_b_c", 1, 3, S("a_b_c")},      // the whole text back
      {"a_b_c", 2, 5, std::nullopt},    // runs past the last part
      {"a__c", 1, 3, std::nullopt},     // an empty part inside the range
      {"a_b_c", 2, 2, S("b")},
      {"a_b_c", 3, 2, std::nullopt},    // an empty range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.n) + ".." + std::to_string(c.m));
    // The type of the third argument picks the overload: an int is the last part of a range, a
    // char is the separator. Mixing them up compiles and splits differently.
    EXPECT_EQ(utils.GetStringData(c.text, c.n, c.m), c.joined);
  }
  EXPECT_EQ(utils.GetStringData("x/y/z", 2, 3, '/'), S("y/z"));
}

// A whole number loses its fraction in text, so 5.0 splits as "5". The point in 0.5 is no
// separator, which leaves a single part.
TEST_F(UtilsTest, NumbersAreSplitInTheirTextForm) {
  EXPECT_EQ(utils.GetStringData(5.0, 1), S("5"));
  EXPECT_EQ(utils.GetStringData(0.5, 1), S("0.5"));
  EXPECT_EQ(utils.GetStringData(0.5, 2), std::nullopt);
  EXPECT_EQ(utils.GetStringData(0.5, 1, 1), S("0.5"));
}

// Part 2 of this text is "b/c" by underscore and "c_d" by slash. Asking in turns would expose a
// memo that is keyed by text and part number alone.
TEST_F(UtilsTest, EachSeparatorKeepsItsOwnMemoEntries) {
  const char* text = "a_b/c_d";
  EXPECT_EQ(utils.GetStringData(text, 2), S("b/c"));
  EXPECT_EQ(utils.GetStringData(text, 2, '/'), S("c_d"));
  EXPECT_EQ(utils.GetStringData(text, 2), S("b/c"));
  EXPECT_EQ(utils.GetStringData(text, 2, '/'), S("c_d"));
  EXPECT_EQ(utils.GetStringData(text, 1, '/'), S("a_b"));
}

TEST_F(UtilsTest, MemoStoresOnlyFoundPartsAndAnswersFromIt) {
  utils.GetStringData("x__y", 1);
  utils.GetStringData("x__y", 2);  // empty: not stored
  utils.GetStringData("x__y", 9);  // missing: not stored
  EXPECT_EQ(utils.StringList.size(), 1u);
  const std::string text = "scene_desert";
  const std::string copy = text;
  const auto first = utils.GetStringDataSingle(text, 2);
  const auto again = utils.GetStringDataSingle(copy, 2);
  ASSERT_TRUE(first && again);
  // The same text again is a lookup, not a new entry, and the part lies in the text asked about.
  EXPECT_EQ(utils.StringList.size(), 2u);
  EXPECT_EQ(*again, "desert");
  // "scene_" takes six characters, so the part starts at offset 6 of the copy's own buffer. The
  // memo can hold positions but must not hand out a view of an earlier caller's text, which may be
  // gone.
  EXPECT_EQ(again->data(), copy.data() + 6);
  EXPECT_EQ(first->data(), text.data() + 6);
}

TEST_F(UtilsTest, MemoIsBoundedAndPartsOutliveItsReset) {
  const std::string kept = "turn_3";
  const auto part = utils.GetStringDataSingle(kept, 2);
  // Far more distinct texts than a race splits: the memo never grows past its bound.
  for (std::size_t i = 0; i < 3 * ScriptUtils::kSplitMemoLimit; ++i) {
    const std::string text = "coin_" + std::to_string(i);
    ASSERT_EQ(utils.GetStringData(text, 2), std::to_string(i));
    ASSERT_LE(utils.StringList.size(), ScriptUtils::kSplitMemoLimit);
  }
  ASSERT_TRUE(part);
  EXPECT_EQ(*part, "3");  // a view into the caller's text, untouched by the memo's reset
  EXPECT_EQ(utils.GetStringDataSingle(kept, 2), "3");
}

// The number is an offset from the marker's own part. In "police_0.7_0.6_260" the marker is part
// 1, so offset 2 reads part 3, "0.6". A negative offset reads backwards, and one that leaves the
// text gives nullopt.
TEST_F(UtilsTest, MarkerSearch) {
  EXPECT_EQ(utils.GetStringDataFromPart("police_0.7_0.6_260", "police", 2), "0.6");
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "func", 1), "SetNailLv");
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "func", 2), "4");
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "nope", 1), std::nullopt);
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "func", 3), std::nullopt);
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "SetNailLv", -1), "func");
  EXPECT_EQ(utils.GetStringDataFromPart("func_SetNailLv_4", "func", -1), std::nullopt);
  EXPECT_EQ(utils.GetStringDataFromPart("a/b_c/d", "b_c", 1, '/'), "d");
  // The first equal part counts.
  EXPECT_EQ(ScriptUtils::GetIndexOfStringPart("x_a_x_b", "x"), 1);
  EXPECT_EQ(ScriptUtils::GetIndexOfStringPart("a_x_b", "x"), 2);
  // An empty marker matches nothing, not even the empty part between two separators.
  EXPECT_EQ(ScriptUtils::GetIndexOfStringPart("a__b", ""), std::nullopt);
  EXPECT_EQ(ScriptUtils::GetIndexOfStringPart("", "x"), std::nullopt);
}

// ---- random choices ---------------------------------------------------------------------

TEST_F(UtilsTest, RandomIntFollowsTheFloorFormula) {
  struct Case {
    int a, b;
    double u;
    int expected;
  };
  // The results follow a + floor(u * (b - a + 1)). For -1 to 1 and u = 0.34 that is -1 +
  // floor(1.02) = 0. With u = 1.0 the formula alone would give 5 for 1 to 4, so the result has to
  // be held at b.
  const Case cases[] = {
      {1, 1, 0.0, 1},    {1, 1, 0.99, 1},   {-1, 1, 0.0, -1},  {-1, 1, 0.34, 0},
      {-1, 1, 0.67, 1},  {-1, 1, 0.999, 1}, {1, 500, 0.999, 500}, {3, 2, 0.7, 3},  // b = a - 1 gives a
      {1, 4, 1.0, 4},    // a source outside [0, 1) stays inside the range
  };
  for (const auto& c : cases) {
    Push({c.u});
    EXPECT_EQ(utils.RandomInt(c.a, c.b), c.expected) << c.a << ".." << c.b << " u=" << c.u;
  }
  // Nothing is left over, so ranges with one possible result, such as 1 to 1, use up their draw
  // too. Skipping it would shift the draws that follow.
  EXPECT_EQ(random().Remaining(), 0u);
}

TEST_F(UtilsTest, RandomIntFromMinusOneToOneIsEven) {
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) seen[utils.RandomInt(-1, 1)]++;
  ASSERT_EQ(seen.size(), 3u);
  // The standard deviation of each count is about 26, so a margin of 150 lets chance pass but
  // catches an end value that gets only half its share.
  for (const auto& [v, count] : seen) EXPECT_NEAR(count, 1000, 150) << v;
}

// A chance succeeds when the draw lies below it: 0.3 passes for 0.5 and fails for 0.2. The float
// is 2 + 0.25 * (6 - 2) = 3.
TEST_F(UtilsTest, ChanceAndFloatGoThroughThePlatform) {
  Push({0.3, 0.3, 0.25});
  EXPECT_TRUE(utils.RandChance(0.5));
  EXPECT_FALSE(utils.RandChance(0.2));
  EXPECT_DOUBLE_EQ(utils.RandomFloat(2, 6), 3);
}

TEST_F(UtilsTest, RandomMember) {
  const std::vector<int> empty;
  EXPECT_EQ(utils.GetRandomMember(empty), std::nullopt);
  // An empty list must not use a draw, or the scripted values below would be off by one.
  EXPECT_EQ(random().Drawn(), 0u);
  Push({0.0, 0.5, 0.99});
  const std::vector<std::string> list{"a", "b", "c", "d"};
  EXPECT_EQ(utils.GetRandomMember(list), "a");
  EXPECT_EQ(utils.GetRandomMember(list), "c");
  EXPECT_EQ(utils.GetRandomMember(list), "d");
}

TEST_F(UtilsTest, MemberExceptValue) {
  // Spelled exactly as the logged line; changing the spelling here alone would bring the counts to
  // zero.
  const char* kError = "error!!!!!!!!!GetRandomMemberExcpetValue:the table have only this value!!!";
  // A list with nothing but the excluded value has to be answered before drawing, because
  // redrawing could never succeed. An empty list is reported in the same way.
  EXPECT_EQ(utils.GetRandomMemberExcpetValue(std::vector<int>{0, 0}, 0), std::nullopt);
  EXPECT_EQ(log().Count(kError), 1u);
  EXPECT_EQ(utils.GetRandomMemberExcpetValue(std::vector<int>{0}, 0), std::nullopt);
  EXPECT_EQ(utils.GetRandomMemberExcpetValue(std::vector<int>{}, 0), std::nullopt);
  EXPECT_EQ(log().Count(kError), 3u);
  EXPECT_EQ(random().Drawn(), 0u);
  // A single other element needs no draw.
  EXPECT_EQ(utils.GetRandomMemberExcpetValue(std::vector<int>{7}, 0), 7);
  EXPECT_EQ(random().Drawn(), 0u);
  // Draws repeat until the element differs: 0.5 lands on the value, 0.9 on +1.
  Push({0.5, 0.5, 0.9});
  EXPECT_EQ(utils.GetRandomMemberExcpetValue(std::vector<int>{-1, 0, 1}, 0), 1);
  EXPECT_EQ(random().Drawn(), 3u);
  for (int i = 0; i < 200; ++i) EXPECT_NE(utils.GetRandomMemberExcpetValue(std::vector<int>{-1, 0, 1}, 0), 0);
}

TEST_F(UtilsTest, RandomItemCopiesEachWeightAndIgnoresTables) {
  // A weight becomes floor(weight * 100) copies, so 0.5 gives 50. The text "0.9" adds none
  // although it reads as a number, which the total of 100 confirms.
  Table weights;
  weights.Set("a", 0.5);
  weights.Set("b", 0.5);
  weights.Set("nested", Table{});
  weights.Set("text", "0.9");
  auto count = [](const std::vector<std::string>& list, const char* key) {
    return std::count(list.begin(), list.end(), key);
  };
  const auto all = utils.RandomItem(weights);
  EXPECT_EQ(all.size(), 100u);
  EXPECT_EQ(count(all, "a"), 50);
  EXPECT_EQ(count(all, "b"), 50);
  // Leaving a name out does not rescale the rest: b keeps its 50 copies and the list shrinks.
  const auto without_a = utils.RandomItem(weights, "a");
  EXPECT_EQ(without_a.size(), 50u);
  EXPECT_EQ(count(without_a, "b"), 50);
}

TEST_F(UtilsTest, RandomItemUsesDoubleArithmeticForCopies) {
  // floor(0.29 × 100) is 28 in double precision; 0.1 gives 10.
  const WeightEntry weights[] = {{"x", 0.29}, {"y", 0.1}, {"neg", -0.5}, {"zero", 0.0}};
  const auto list = utils.RandomItem(std::span<const WeightEntry>(weights));
  EXPECT_EQ(std::count(list.begin(), list.end(), "x"), 28);
  EXPECT_EQ(std::count(list.begin(), list.end(), "y"), 10);
  // This is 28 + 10: zero and negative weights add no copies, and rounding instead of flooring
  // would give 39.
  EXPECT_EQ(list.size(), 38u);
}

TEST_F(UtilsTest, RandomItemShufflesWithOneDrawPerPosition) {
  // Each weight makes one copy. The swap partner is drawn from the whole list at every position,
  // not just from the rest: the second draw, 0.0, picks position 1, behind position 2.
  const WeightEntry weights[] = {{"a", 0.01}, {"b", 0.01}, {"c", 0.01}};
  // Draws give positions 3, 1, 3: swap 1↔3 (c b a), 2↔1 (b c a), 3↔3 (b c a).
  Push({0.9, 0.0, 0.9});
  const auto list = utils.RandomItem(std::span<const WeightEntry>(weights));
  EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(random().Drawn(), 3u);
}

TEST_F(UtilsTest, RandomNumberTakesOneDrawAndWritesNoLogLine) {
  // The draw selects one of 500 steps, (1 + floor(u * 500)) / 500, so 0.5 gives 251 / 500 = 0.502.
  // The last step would be exactly 1 and is given as 0.999999, which keeps the result strictly
  // between 0 and 1.
  const struct {
    double draw;
    double result;
  } cases[] = {{0.0, 0.002}, {0.5, 0.502}, {0.9979, 0.998}, {0.9999, 0.999999}};
  std::size_t drawn = 0;
  for (const auto& c : cases) {
    random().Push(c.draw);
    EXPECT_DOUBLE_EQ(utils.RandomNumber(), c.result) << c.draw;
    EXPECT_EQ(random().Drawn(), ++drawn);
  }
  EXPECT_FALSE(log().Contains("RandomNumber"));
}

TEST_F(UtilsTest, RandomNumberGivesEachOfTheFiveHundredStepsEqually) {
  constexpr int kSteps = 500;
  constexpr int kCalls = 250000;
  std::vector<int> counts(kSteps, 0);
  for (int i = 0; i < kCalls; ++i) {
    const double r = utils.RandomNumber();
    ASSERT_GT(r, 0);
    ASSERT_LT(r, 1);
    // Recovers the step number from the result. The replaced last value is matched by itself, and
    // as 0.999999 * 500 is 499.9995, it needs the wider tolerance below.
    const int step = r == 0.999999 ? kSteps : static_cast<int>(std::lround(r * kSteps));
    ASSERT_NEAR(r * kSteps, step, step == kSteps ? 0.001 : 1e-9) << r;
    ++counts[static_cast<std::size_t>(step - 1)];
  }
  // Chi-square with 499 degrees of freedom: mean 499, spread about 32.
  const double expected = static_cast<double>(kCalls) / kSteps;
  double chi2 = 0;
  for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
  EXPECT_LT(chi2, 650);
  // The lower bound matters as well: counts far more even than chance allows would mean that the
  // source cycles instead of drawing independently.
  EXPECT_GT(chi2, 350);
}

TEST_F(UtilsTest, RandOrderRedrawsTakenPositions) {
  const std::vector<std::string> list{"a", "b", "c"};
  // Before the loop: 2. Place 1 takes b; place 2 redraws (2 taken, then 1): a; place 3: 2, 1, 3: c.
  Push({0.5, 0.5, 0.0, 0.5, 0.0, 0.9});
  EXPECT_EQ(utils.CreateRandOrderTable(list), (std::vector<std::string>{"b", "a", "c"}));
  // One draw before the loop, two for place 2 and three for place 3. Unlike RandomItem, the number
  // of draws depends on the values drawn.
  EXPECT_EQ(random().Drawn(), 6u);
  EXPECT_TRUE(utils.CreateRandOrderTable(std::vector<int>{}).empty());
  std::vector<int> numbers{1, 2, 3, 4, 5, 6};
  auto shuffled = utils.CreateRandOrderTable(numbers);
  std::sort(shuffled.begin(), shuffled.end());
  // The order is left to the source here; sorting first shows only that no element is lost or
  // repeated.
  EXPECT_EQ(shuffled, numbers);
}

// ---- lists, vectors, arithmetic ---------------------------------------------------------

TEST(ListUtils, ContainGivesTheFirstPosition) {
  EXPECT_EQ(IsTableContain(std::vector<int>{4, 7, 7}, 7), 2);
  EXPECT_EQ(IsTableContain(std::vector<std::string>{"a", "b"}, "b"), 2);
  EXPECT_EQ(IsTableContain(std::vector<int>{4, 7}, 5), std::nullopt);
  EXPECT_EQ(IsTableContain(std::vector<int>{}, 5), std::nullopt);
}

TEST(ListUtils, DescendingOrderLetsTheLaterEqualValueWin) {
  const DescendingOrder d = CreateDescendingOrderTable({3, 5, 5, 1});
  EXPECT_EQ(d.values, (std::vector<double>{5, 5, 3, 1}));
  // These are the places in the input. The two fives stand at 2 and 3 and come out as 3, 2, so an
  // ordinary stable sort would not do.
  EXPECT_EQ(d.positions, (std::vector<int>{3, 2, 1, 4}));
  const DescendingOrder e = CreateDescendingOrderTable({});
  EXPECT_TRUE(e.values.empty() && e.positions.empty());
}

TEST(Vectors, ResultMayBeAnOperand) {
  Vec3 a{1, 2, 3};
  const Vec3 b{10, 20, 30};
  Vec3Add(a, a, b);
  EXPECT_EQ(a, (Vec3{11, 22, 33}));
  // Here the result is the second operand: 10 - 11 = -1. Each component must be read before it is
  // overwritten.
  Vec3Sub(a, b, a);
  EXPECT_EQ(a, (Vec3{-1, -2, -3}));
  Vec3Mul(a, a, -2);
  EXPECT_EQ(a, (Vec3{2, 4, 6}));
}

TEST(Arithmetic, BoundsAndTies) {
  // The bounds are crossed on purpose: 5 exceeds the upper bound 3 and gives 3, while testing the
  // lower bound first would give 10.
  EXPECT_EQ(Clampf(5, 10, 3), 3);  // upper bound first
  EXPECT_EQ(Clampf(-1, 0, 1), 0);
  EXPECT_EQ(Clampf(2, 0, 1), 1);
  EXPECT_EQ(Clampf(0.5, 0, 1), 0.5);
  EXPECT_EQ(Maxf(2, 1), 2);
  EXPECT_EQ(Maxf(1, 2), 2);
  // The fraction comes first, then the two ends: 10 + 0.25 * 10 = 12.5.
  EXPECT_DOUBLE_EQ(Lerp(0.25, 10, 20), 12.5);
  EXPECT_EQ(Lerp(0, 10, 20), 10);
  EXPECT_EQ(Lerp(1, 10, 20), 20);
}

// ---- deep copy --------------------------------------------------------------------------

// A copied module keeps its own lists and answers the same operations.
struct SampleModule {
  std::vector<int> m_list{1, 2};
  virtual ~SampleModule() = default;
  virtual int Speed() const { return 10; }
};
struct SampleVariant : SampleModule {
  int Speed() const override { return 20; }
};

TEST(DeepCopy, ACopyNeverReachesItsSource) {
  SampleVariant source;
  // The copy has to be declared as the variant. Copying into a SampleModule would slice it, and
  // Speed would answer 10 instead of 20.
  SampleVariant copy = source;
  copy.m_list.push_back(3);
  EXPECT_EQ(source.m_list, (std::vector<int>{1, 2}));
  EXPECT_EQ(copy.Speed(), source.Speed());
  EXPECT_EQ(copy.m_list.front(), 1);  // the variant starts with all of its base's data
}

}  // namespace
}  // namespace tarvik
