// `tarvik ui`: the loaded layouts or one page's tree as JSON.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tarvik {
namespace {

struct Output {
  int code = -1;
  std::string out;
};

// Standard output and exit code of the program; standard error is dropped.
Output Tarvik(const std::string& args) {
  // The binary folder is a macro joined in as a string literal, and args goes to the shell as
  // written, so a caller must quote paths that may hold spaces.
  const std::string cmd = "'" TARVIK_BINARY_DIR "/tarvik' " + args + " 2>/dev/null";
  Output r;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  // Reads until the pipe is empty before closing it; closing early could end the program on a
  // broken pipe and change its exit code.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  const int status = ::pclose(pipe);
  // Only a normal exit gives a code. After a signal, or when the pipe never opened, it stays at
  // -1, so a crash cannot pass for an expected 1 or 2.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The result points into doc, so doc must outlive it: pass a named document, not a temporary. Null
// means that no page has the name.
const nlohmann::json* PageNamed(const nlohmann::json& doc, const std::string& name) {
  for (const nlohmann::json& page : doc["pages"]) {
    if (page["name"] == name) return &page;
  }
  return nullptr;
}

TEST(UiCommand, PrintsEveryPageWithItsScriptAndControls) {
  const Output r = Tarvik("ui --edition ios");
  ASSERT_EQ(r.code, 0);
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  // Arrays compare in order, so this also fixes the order in which the two collections are listed.
  EXPECT_EQ(doc["collections"], (nlohmann::json{"ui/tarvik.zui", "ui/moregame/moregame.zui"}));
  const nlohmann::json* battle = PageNamed(doc, "Battle");
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ((*battle)["script"], "hud");
  EXPECT_FALSE((*battle)["controls"].empty());
  ASSERT_NE(PageNamed(doc, "adgame"), nullptr);
  EXPECT_EQ((*PageNamed(doc, "option"))["built"], true);

  const nlohmann::json google = nlohmann::json::parse(Tarvik("ui --edition googleplay").out);
  EXPECT_EQ(google["collections"].size(), 1u);
  EXPECT_EQ(PageNamed(google, "adgame"), nullptr);
}

TEST(UiCommand, PrintsOnePagesTreeAndRefusesAnUnknownPage) {
  const Output r = Tarvik("ui --page public_bar");
  ASSERT_EQ(r.code, 0);
  const nlohmann::json page = nlohmann::json::parse(r.out);
  EXPECT_EQ(page["name"], "public_bar");
  ASSERT_FALSE(page["controls"].empty());
  const nlohmann::json& bar = page["controls"][0];
  EXPECT_EQ(bar["name"], "gamebar");
  EXPECT_EQ(bar["script"], "gamebar");
  EXPECT_EQ(bar["animations"][0]["name"], "ani_add_coin");
  EXPECT_EQ(Tarvik("ui --page nosuch").code, 2);
}

TEST(UiCommand, ReadsTheCollectionsFromAFolderAndReportsABadOne) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tarvik_ui_" + std::to_string(::getpid()));
  fs::create_directories(dir / "ui");
  // The page names a script called nosuch. The run has to end with 1, unlike the 2 given for an
  // unknown page on the command line.
  std::ofstream(dir / "ui" / "tarvik.zui") << "<collection>\n<page name=\"mainpage\" script=\"nosuch\"/>\n</collection>\n";
  const Output r = Tarvik("ui --edition googleplay --assets '" + dir.string() + "'");
  EXPECT_EQ(r.code, 1);
  // The check above is an EXPECT, so the folder is removed even when it fails.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tarvik
