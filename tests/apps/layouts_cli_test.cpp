// The program's "layouts" subcommand prints the layout registry for designers and tools.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

struct Output {
  int code = -1;
  nlohmann::json doc;
};

Output RunLayouts(const std::string& args) {
  const std::filesystem::path program = std::filesystem::path(TARVIK_BINARY_DIR) / "tarvik";
  Output o;
  FILE* pipe = popen((program.string() + " layouts " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return o;
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.doc = nlohmann::json::parse(out, nullptr, false);
  return o;
}

class LayoutsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(TARVIK_BINARY_DIR) / "tarvik")) GTEST_SKIP() << "not built";
  }
};

TEST_F(LayoutsCliTest, ListsTheRegistryWithCounts) {
  // --check runs the full check that start-up leaves out.
  const Output o = RunLayouts("--check");
  ASSERT_EQ(o.code, 0);
  ASSERT_FALSE(o.doc.is_discarded());
  ASSERT_TRUE(o.doc.contains("faults"));
  EXPECT_TRUE(o.doc["faults"].empty());
  const nlohmann::json* tutor1 = nullptr;
  for (const auto& l : o.doc["layouts"]) {
    EXPECT_FALSE(l.contains("row_list"));
    if (l["name"] == "data_tutor1") tutor1 = &l;
  }
  ASSERT_NE(tutor1, nullptr);
  EXPECT_EQ((*tutor1)["collection"], "exl_traffic_data_tutorial");
  EXPECT_EQ((*tutor1)["rows"], 49);
  const nlohmann::json& n = (*tutor1)["counts"];
  // 29 single cars and the coin carrier; coin lines 5 + 10 + 10 + 3 x 10, ramps 3 x 5 coins.
  EXPECT_EQ(n["cars"], 30);
  EXPECT_EQ(n["coins"], 70);
  EXPECT_EQ(n["ramps"], 6);
  EXPECT_EQ(n["nails"], 0);
  EXPECT_EQ(n["events"], 2);
  // 9 rampage chests, 15 nitro cans, a magnet and a centre chest.
  EXPECT_EQ(n["items"], 26);
  // A listed layout stands either in the registry or among those not authored yet.
  int seen = 0;
  for (const char* list : {"layouts", "not_authored"}) {
    for (const auto& l : o.doc[list]) seen += l["name"] == "data_level3index1";
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(LayoutsCliTest, RowsNameCellsAsTheyStand) {
  const Output o = RunLayouts("--rows data_little2 data_little100");
  ASSERT_EQ(o.code, 0);
  ASSERT_EQ(o.doc["layouts"].size(), 2u);
  EXPECT_EQ(o.doc["layouts"][0]["name"], "data_little2");
  EXPECT_FALSE(o.doc.contains("not_authored"));
  const nlohmann::json& rows = o.doc["layouts"][1]["row_list"];
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], nlohmann::json::parse(R"([1, "ai_dakache", "item_platform", 0, null])"));
  EXPECT_EQ(rows[4], nlohmann::json::parse(R"([5, 0, "ai_fandou", 0, null])"));
  bool bare_six = false;
  for (const auto& row : o.doc["layouts"][0]["row_list"]) bare_six |= row[2] == 6;
  EXPECT_TRUE(bare_six) << "the bare number stays a number";
}

TEST_F(LayoutsCliTest, UnknownNamesFail) {
  const Output o = RunLayouts("data_tutor1 data_nowhere");
  EXPECT_EQ(o.code, 1);
  ASSERT_FALSE(o.doc.is_discarded());
  EXPECT_EQ(o.doc["layouts"].size(), 1u);
}

}  // namespace
