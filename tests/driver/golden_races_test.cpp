// Golden races: the result and the trace of a few whole races are committed under
// tests/golden/races/ and compared line by line, so that a change of behaviour shows as a diff
// that a commit updates on purpose.
//
// TARVIK_UPDATE_GOLDEN=1 rewrites the files from this build. On a difference the actual output
// is written beside the expected file as "<file>.actual" (ignored by git), and the first line that
// differs is reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "whole_races.h"

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

fs::path GoldenDir() { return fs::path(TARVIK_SOURCE_DIR) / "tests" / "golden" / "races"; }

bool Updating() {
  const char* value = std::getenv("TARVIK_UPDATE_GOLDEN");
  return value && *value && std::string_view(value) != "0";
}

std::optional<std::string> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << "cannot write " << file;
}

// The first line where two texts part, from 1, with both versions of it.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string lineA, lineB;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "the texts differ only in their line ends";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(n) + ":\n  expected: " + (moreA ? lineA : "(end)") +
             "\n  actual:   " + (moreB ? lineB : "(end)");
    }
  }
}

void Compare(const fs::path& expected, const std::string& actual) {
  fs::path beside = expected;
  beside += ".actual";
  std::error_code ignored;
  if (Updating()) {
    Write(expected, actual);
    fs::remove(beside, ignored);
    return;
  }
  const std::optional<std::string> want = Read(expected);
  if (want == actual) {
    fs::remove(beside, ignored);
    return;
  }
  Write(beside, actual);
  if (!want) {
    ADD_FAILURE() << "no golden file " << expected << "; the output is in " << beside
                  << " (TARVIK_UPDATE_GOLDEN=1 writes the golden files)";
    return;
  }
  ADD_FAILURE() << expected.filename() << " changed; the actual output is in " << beside << "\n"
                << FirstDifference(*want, actual);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class GoldenRaces : public ::testing::TestWithParam<WholeRace> {};

TEST_P(GoldenRaces, TheRacePlaysAsItsGoldenFiles) {
  const WholeRace& race = GetParam();
  const PlayedWholeRace played = PlayWholeRace(race);
  const std::string name(race.name);
  Compare(GoldenDir() / (name + ".json"), played.json + "\n");
  Compare(GoldenDir() / (name + ".trace"), Lines(played.trace));
}

INSTANTIATE_TEST_SUITE_P(Races, GoldenRaces, ::testing::ValuesIn(kWholeRaces),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tarvik::testing
