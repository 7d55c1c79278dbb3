// The layers the screens sit in, read from the sources: the UI kit and everything below the game
// logic include nothing of the screens; core, race and traffic reach a page only through its
// face (src/screens/<group>/faces/); a face includes no page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";

struct Include {
  std::string file;  // below src/
  std::string header;
};

// Every `#include "screens/…"` of the sources below src/<dir>.
std::vector<Include> ScreenIncludes(const std::string& dir) {
  static const std::regex kLine(R"re(^\s*#\s*include\s*"(screens/[^"]+)")re");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, kLine)) found.push_back({fs::relative(entry.path(), kSource).string(), m[1]});
    }
  }
  return found;
}

bool IsFace(const std::string& header) {
  static const std::regex kFace(R"(^screens/[a-z_]+/faces/[a-z_]+\.h$)");
  return std::regex_match(header, kFace);
}

TEST(IncludeRules, TheSourcesAreWhereTheRulesLook) {
  ASSERT_TRUE(fs::is_directory(kSource / "screens")) << kSource;
  // The rules below see the includes they are about.
  EXPECT_FALSE(ScreenIncludes("race").empty());
}

TEST(IncludeRules, TheUiKitAndTheLayersBelowIncludeNoScreen) {
  for (const char* dir : {"ui", "platform", "common", "data"}) {
    if (!fs::is_directory(kSource / dir)) continue;
    for (const Include& i : ScreenIncludes(dir)) ADD_FAILURE() << i.file << " includes " << i.header;
  }
}

TEST(IncludeRules, CoreRaceAndTrafficIncludeOnlyFaces) {
  for (const char* dir : {"core", "race", "traffic"}) {
    for (const Include& i : ScreenIncludes(dir)) {
      EXPECT_TRUE(IsFace(i.header)) << i.file << " includes " << i.header << ", which is no face";
    }
  }
}

TEST(IncludeRules, AFaceIncludesNoPage) {
  for (const Include& i : ScreenIncludes("screens")) {
    if (i.file.find("/faces/") == std::string::npos) continue;
    EXPECT_TRUE(IsFace(i.header)) << i.file << " includes " << i.header;
  }
}

}  // namespace
}  // namespace tarvik
