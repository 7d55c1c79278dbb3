/*
 * Loads the game's layout collections on a headless platform and prints them as JSON, either as a
 * summary of the pages or as the full tree of one page. RunUi applies the edition and the assets
 * folder to the platform, starts the game's user interface, and then searches the platform's log
 * for layouts that were refused. Only when none was does it build a document, through ControlTree
 * for a single page or Flatten for the summary. The document is printed once at the very end, so a
 * failed run leaves standard output empty and explains itself on standard error.
 */
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "headless/ui/tree_dump.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik::app {

namespace {

// An empty string means the option was not given: no page prints the summary, and no assets folder
// leaves the platform's asset root unset.
struct UiOptions {
  std::string edition;
  std::string page;
  std::string assets;
};

// Eight lowercase digits with leading zeros, so 0xff00 becomes "0000ff00". The buffer has room for
// these and the terminator.
nlohmann::ordered_json Hex(std::uint32_t color) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%08x", color);
  return buf;
}

// One control with its subtree and everything the layout set on it.
nlohmann::ordered_json ControlTree(const headless::HeadlessControl& c) {
  nlohmann::ordered_json j;
  j["name"] = c.Name();
  j["id"] = c.Id();
  j["kind"] = c.m_kind;
  if (!c.m_scriptKind.empty()) j["script"] = c.m_scriptKind;
  // Both steps may give null: a control need not have a script, and a script need not have
  // properties.
  if (platform::ScriptProperties* props = c.m_script ? c.m_script->GetProperties() : nullptr) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : props->All()) {
      // The value is a variant; visiting it stores the held alternative under its own JSON type,
      // so numbers do not turn into strings.
      std::visit([&p, &key](const auto& v) { p[key] = v; }, value);
    }
    if (!p.empty()) j["properties"] = p;
  }
  j["visible"] = c.m_visible;
  j["input"] = c.m_input;
  j["tint"] = {c.m_tint.r, c.m_tint.g, c.m_tint.b, c.m_tint.a};
  if (!c.m_symbol.empty()) j["symbol"] = c.m_symbol;
  if (!c.m_image.empty()) j["image"] = c.m_image;
  if (!c.m_material.empty()) j["material"] = c.m_material;
  // The key tells the two uses of m_text apart: "text" holds a key to look up, "literal" holds the
  // words themselves.
  if (!c.m_text.empty()) j[c.m_textIsKey ? "text" : "literal"] = c.m_text;
  // Opaque white at both ends counts as unset and is left out. If either differs, both are
  // written, so the pair can be read by position: top, then bottom.
  if (c.m_topColor != 0xffffffffu || c.m_bottomColor != 0xffffffffu) {
    j["colors"] = {Hex(c.m_topColor), Hex(c.m_bottomColor)};
  }
  if (!c.m_font.empty()) j["font"] = c.m_font;
  if (c.m_fontSize != 0) j["fontsize"] = c.m_fontSize;
  j["pos"] = {c.m_pos.x, c.m_pos.y};
  j["size"] = {c.m_size.x, c.m_size.y};
  if (c.m_scale != 1) j["scale"] = c.m_scale;
  if (c.m_scrollLimit != platform::Vec2{}) j["scroll_limit"] = {c.m_scrollLimit.x, c.m_scrollLimit.y};
  if (!c.m_clips.empty()) {
    nlohmann::ordered_json clips = nlohmann::ordered_json::array();
    for (const headless::AnimationClip& clip : c.m_clips) {
      nlohmann::ordered_json a{{"name", clip.name}, {"duration", clip.duration}};
      if (clip.end == headless::AnimationClip::End::Hide) a["end"] = "hide";
      if (clip.end == headless::AnimationClip::End::Rewind) a["end"] = "rewind";
      for (const auto& play : clip.children) {
        // push_back turns the missing entry into an array on first use, so a clip that starts no
        // other clips has no "plays" key at all. "controls" below grows the same way.
        a["plays"].push_back({{"target", play.target}, {"animation", play.animation}, {"at", play.at}});
      }
      clips.push_back(std::move(a));
    }
    j["animations"] = std::move(clips);
  }
  if (!c.Children().empty()) {
    for (const headless::HeadlessControl* child : c.Children()) j["controls"].push_back(ControlTree(*child));
  }
  return j;
}

// Lists the descendants of `c` in one flat array, each parent directly before its own subtree,
// without `c` itself. A page holding A and C, with B inside A, gives A, B, C; the nesting is lost,
// and ControlTree is the one that keeps it.
void Flatten(const headless::HeadlessControl& c, nlohmann::ordered_json& out) {
  for (const headless::HeadlessControl* child : c.Children()) {
    nlohmann::ordered_json entry{{"name", child->Name()}};
    if (!child->m_scriptKind.empty()) entry["script"] = child->m_scriptKind;
    out.push_back(std::move(entry));
    Flatten(*child, out);
  }
}

namespace fs = std::filesystem;

// The folder of --assets as an absolute path, or why it cannot be one: a relative name is taken
// from the current folder, and the message says so.
std::optional<fs::path> AssetFolder(const std::string& assets, std::string& error) {
  std::error_code ec;
  // Normalising is purely textual: "." and ".." are folded away, but symbolic links are not
  // resolved.
  const fs::path root = fs::absolute(assets, ec).lexically_normal();
  std::string named = root.string();
  if (fs::path(assets).is_relative()) named += " (" + assets + " from the current folder " + fs::current_path(ec).string() + ")";
  if (!fs::exists(root, ec)) {
    error = "the assets folder " + named + " does not exist";
    return std::nullopt;
  }
  if (!fs::is_directory(root, ec)) {
    error = "the assets folder " + named + " is not a folder";
    return std::nullopt;
  }
  return root;
}

// Why a collection of the folder did not load: the loader's line, with the file's own cause
// where it could not be read.
std::string LayoutProblem(std::string_view line, const fs::path& root) {
  constexpr std::string_view kUnread = ": can not read the file under ";
  const std::size_t cut = line.find(kUnread);
  // Without an assets folder there is nothing on disk to examine, and a line without the marker
  // already names its own cause. In both cases the loader's line is passed on as it is.
  if (root.empty() || cut == std::string_view::npos) return std::string(line);
  // The text before the marker is the file's name relative to the assets folder.
  const std::string file(line.substr(0, cut));
  const fs::path path = root / file;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    return file + ": no such file in " + root.string() +
           (fs::exists(root / "ui", ec) ? "" : " (the folder holds no ui/ folder of layout files)");
  }
  if (fs::is_directory(path, ec)) return file + ": is a folder, not a layout file, in " + root.string();
  std::ifstream in(path);
  // A stream tells only that opening failed; the reason comes from errno, so no call that could
  // change it belongs between the two.
  if (!in) return file + ": cannot be read in " + root.string() + ": " + std::strerror(errno);
  // The file opens now, so no better cause was found and the loader's own line stands.
  return std::string(line);
}

int RunUi(const UiOptions& o) {
  headless::HeadlessPlatform platform;
  // The edition and the asset root must be in place before UiInit, which brings the layouts in.
  platform.ui.SetEdition(o.edition);
  fs::path root;
  if (!o.assets.empty()) {
    std::string error;
    const std::optional<fs::path> folder = AssetFolder(o.assets, error);
    if (!folder) {
      std::cerr << "tarvik ui: " << error << '\n';
      return kExitUsage;
    }
    root = *folder;
    platform.ui.SetAssetRoot(root.string());
  }
  Game game(platform.View());
  game.UiInit();
  // Every collection that did not load, in load order: the first is most often the cause.
  bool refused = false;
  for (const std::string& line : platform.log.Lines()) {
    constexpr std::string_view kLayout = "layout: ";
    if (!std::string_view(line).starts_with(kLayout)) continue;
    std::cerr << "tarvik ui: " << LayoutProblem(std::string_view(line).substr(kLayout.size()), root) << '\n';
    refused = true;
  }
  if (refused || !platform.ui.LastError().empty()) {
    // LastError is a fallback, told only when no layout line was, so that one problem is not
    // reported twice.
    if (!refused) std::cerr << "tarvik ui: " << platform.ui.LastError() << '\n';
    return kExitFailed;
  }
  nlohmann::ordered_json doc;
  if (!o.page.empty()) {
    const headless::HeadlessControl* page = platform.ui.FindPage(o.page);
    if (!page) {
      std::cerr << "tarvik ui: no page \"" << o.page << "\" in the layouts of edition \"" << o.edition << "\"\n";
      return kExitUsage;
    }
    doc = ControlTree(*page);
  } else {
    doc["edition"] = o.edition;
    doc["collections"] = platform.ui.LoadedLayouts();
    doc["layout_size"] = {platform.ui.LayoutWidth(), platform.ui.LayoutHeight()};
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const headless::HeadlessControl* page : platform.ui.Pages()) {
      nlohmann::ordered_json p{{"name", page->Name()}};
      p["script"] = page->m_scriptKind;
      // A page without a script needs nothing built, so it counts as built; otherwise the script
      // registry is asked.
      p["built"] = page->m_scriptKind.empty() || game.ui.scripts().IsBuilt(page->m_scriptKind);
      nlohmann::ordered_json controls = nlohmann::ordered_json::array();
      Flatten(*page, controls);
      p["controls"] = std::move(controls);
      pages.push_back(std::move(p));
    }
    doc["pages"] = std::move(pages);
  }
  std::cout << doc.dump(2) << '\n';
  return kExitOk;
}

}  // namespace

void AddUiCommand(CLI::App& app) {
  auto options = std::make_shared<UiOptions>();
  CLI::App* cmd = app.add_subcommand("ui", "Print the loaded layout collections (pages, controls, scripts) or one "
                                           "page's tree as JSON");
  cmd->add_option("--page", options->page, "Print this page's whole tree with every setting");
  cmd->add_option("--edition", options->edition, "Edition whose collections load (googleplay loads no cross-promotion)");
  cmd->add_option("--assets", options->assets,
                  "Read the collections from this folder (holding ui/tarvik.zui) instead of the built-in copies");
  cmd->callback([options] {
    if (const int rc = RunUi(*options); rc != 0) throw CLI::RuntimeError(rc);
  });
}

}  // namespace tarvik::app
