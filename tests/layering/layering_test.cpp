// The layers of the source tree, read from its includes: the game logic reads no files, keeps no
// random generator and links no library of its own; the platform seam and the headless platform
// stay below the game; the traffic layouts stay a data layer below race and traffic.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();

struct Include {
  fs::path file;  // relative to the root
  int line = 0;
  bool quoted = false;
  std::string path;
};

// Every #include of the .h and .cpp files under `folder` (relative to the root).
std::vector<Include> IncludesUnder(const fs::path& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const fs::path ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string text; std::getline(in, text);) {
      ++number;
      std::smatch m;
      if (std::regex_search(text, m, kInclude)) {
        out.push_back({fs::relative(entry.path(), kRoot), number, m[1] == "\"", m[2]});
      }
    }
  }
  EXPECT_FALSE(out.empty()) << "no includes read under " << folder;
  return out;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& p) { return text.rfind(p, 0) == 0; });
}

std::string Where(const Include& inc) { return inc.file.string() + ":" + std::to_string(inc.line) + ": " + inc.path; }

// A folder whose own includes may name only the listed folders.
struct Layer {
  std::string folder;
  std::vector<std::string> allowed;   // include path prefixes
  std::vector<std::string> except{};  // subfolders that are not this layer
};

void PrintTo(const Layer& layer, std::ostream* os) { *os << layer.folder; }

class LayerTest : public testing::TestWithParam<Layer> {};

TEST_P(LayerTest, IncludesOnlyTheLayersBelow) {
  const Layer& layer = GetParam();
  for (const Include& inc : IncludesUnder(layer.folder)) {
    if (!inc.quoted || StartsWithAny(inc.file.generic_string(), layer.except)) continue;
    EXPECT_TRUE(StartsWithAny(inc.path, layer.allowed)) << Where(inc);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerTest,
    testing::Values(
        // The seam names nothing of the game.
        Layer{"src/platform", {"common/", "platform/"}},
        // The layouts are data that the level catalogue, the road streamer and the spawner read.
        Layer{"src/traffic/layouts", {"common/", "data/tables/", "traffic/layouts/"}},
        // The automatic driver plays the game; the rest of the headless platform only implements the seam.
        Layer{"headless", {"common/", "platform/", "headless/"}, {"headless/driver/"}}),
    [](const testing::TestParamInfo<Layer>& layer) {
      std::string name = layer.param.folder;
      std::replace(name.begin(), name.end(), '/', '_');
      return name;
    });

// Standard C++ only: every quoted include is a file of src/, no library header, and nothing that
// reads files, streams to a console, reads the clock or draws random numbers of its own (the
// platform does all of that).
TEST(GameLogicTest, IncludesOnlyItselfAndTheStandardLibrary) {
  const std::vector<std::string> forbidden = {"fstream", "filesystem", "iostream", "istream", "ostream",
                                              "random",  "chrono",     "ctime",    "thread",  "cstdlib"};
  for (const Include& inc : IncludesUnder("src")) {
    if (inc.quoted) {
      EXPECT_TRUE(fs::exists(kRoot / "src" / inc.path)) << Where(inc) << " is not a file of src/";
    } else {
      EXPECT_EQ(inc.path.find_first_of("./"), std::string::npos) << Where(inc) << " is no standard header";
      EXPECT_EQ(std::find(forbidden.begin(), forbidden.end(), inc.path), forbidden.end()) << Where(inc);
    }
  }
}

}  // namespace
}  // namespace tarvik
