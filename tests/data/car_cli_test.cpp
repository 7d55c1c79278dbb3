// The program's "cars" subcommand prints the catalogue the stat model sees.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

TEST(CarCliTest, CarsCommandPrintsTheTenCarsInCatalogueOrder) {
  const std::filesystem::path program = std::filesystem::path(TARVIK_BINARY_DIR) / "tarvik";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "program not built";
  // Only standard output reaches the pipe; error output is dropped so that it does not mix with
  // the test's own.
  FILE* pipe = popen((program.string() + " cars 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  // The pipe is read to its end before pclose, which waits for the program and returns its exit
  // status.
  ASSERT_EQ(pclose(pipe), 0);

  // With exceptions turned off, bad JSON gives a discarded value, so the next check can fail with
  // the raw output shown.
  const nlohmann::json doc = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << out;
  const nlohmann::json& cars = doc["cars"];
  ASSERT_EQ(cars.size(), 10u);
  const char* keys[] = {"scirocco", "r8",         "porsche911", "gtr", "bmw_m6", "lamborghini", "bugatti",
                        "koenigsegg", "pagani", "f1"};
  int last_grade = 0;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const nlohmann::json& car = cars[i];
    EXPECT_EQ(car["key"], keys[i]);
    EXPECT_EQ(car["index"], static_cast<int>(i) + 1);
    EXPECT_EQ(car["top_level"], 32);
    // Grades must rise strictly from car to car; two equal neighbours fail.
    EXPECT_GT(car["grade"].get<int>(), last_grade);
    last_grade = car["grade"].get<int>();
    EXPECT_TRUE(car["stats"].contains("speed"));
  }
  EXPECT_EQ(cars[0]["grade"], 995);
  EXPECT_EQ(cars[0]["price"]["cash"], 1000);
  EXPECT_EQ(cars[9]["price"]["crystal"], 300);
  EXPECT_EQ(cars[4]["assemble"], 100000);
  EXPECT_EQ(cars[7]["rank"], 4);
}

}  // namespace
