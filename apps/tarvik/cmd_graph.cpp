// `tarvik graph check [FILE...]`: loads graph files (by default every shipped one) and prints
// each with its nodes and links, or its errors, as JSON; exits non-zero when any fails.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "apps/tarvik/commands.h"
#include "game/game.h"
#include "headless/graph/embedded_files.h"
#include "headless/graph/graph_file.h"
#include "headless/headless_platform.h"

namespace tarvik::app {

namespace {

using Json = nlohmann::json;

// Whole numbers print without a fraction.
Json Number(double v) {
  // NaN fails the first test and infinity the second, so neither reaches the cast, which would be
  // undefined for them.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

// Tries each kind in turn and takes the first that answers; a vector becomes an array of three
// numbers and a value of none of these kinds becomes null.
Json ValueJson(const PortValue& v) {
  if (auto b = v.AsBool()) return *b;
  if (auto d = v.AsNumber()) return Number(*d);
  if (auto s = v.AsText()) return std::string(*s);
  if (auto p = v.AsVector()) return Json::array({Number(p->x), Number(p->y), Number(p->z)});
  return nullptr;
}

// The keys depend on the kind of node: a module node carries "module" and no "builtin", while the
// others carry "builtin" plus whatever setting they have. An entry node has none.
Json NodeJson(const headless::NodeDef& node) {
  Json j{{"id", node.id}, {"line", node.line}};
  switch (node.builtin) {
    case headless::Builtin::None: j["module"] = node.module; break;
    case headless::Builtin::Delay: j["seconds"] = Number(node.seconds); break;
    case headless::Builtin::Sequence: j["outputs"] = node.outputs.size(); break;
    case headless::Builtin::Literal:
      // A literal's kind is that of its first output, so such a node must have at least one.
      j["kind"] = std::string(PortKindName(node.outputs[0].kind));
      j["value"] = ValueJson(node.constant);
      break;
    case headless::Builtin::Entry: break;
  }
  if (node.builtin != headless::Builtin::None) j["builtin"] = std::string(headless::BuiltinName(node.builtin));
  return j;
}

Json GraphJson(const headless::GraphDef& graph) {
  Json nodes = Json::array();
  for (const auto& node : graph.nodes) nodes.push_back(NodeJson(node));
  Json links = Json::array();
  for (const auto& link : graph.links) {
    // Links store positions, not names: "from" and "to" index the node list, "output" and "input"
    // the ports of those nodes. They are used unchecked, so this may be called only with a graph
    // the loader accepted. Output 0 of node "a", if named "done", prints as "a.done".
    const auto& from = graph.nodes[static_cast<std::size_t>(link.from)];
    const auto& to = graph.nodes[static_cast<std::size_t>(link.to)];
    Json j{{"from", from.id + "." + from.outputs[static_cast<std::size_t>(link.output)].name},
           {"to", to.id + "." + to.inputs[static_cast<std::size_t>(link.input)].name},
           {"line", link.line}};
    if (link.constant) j["value"] = ValueJson(*link.constant);
    links.push_back(j);
  }
  return {{"nodes", nodes}, {"links", links}};
}

// A file on disk, else a shipped file of that path ("graph/game_start.xml").
std::optional<std::string> ReadGraphFile(const std::string& path) {
  std::error_code ec;
  // A folder or a missing path is not a regular file and falls through to the shipped files, as
  // does a file that cannot be opened. A file on disk thus wins over a shipped one of the same
  // path.
  if (std::filesystem::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (auto text = headless::FindGraphFile(path)) return std::string(*text);
  return std::nullopt;
}

// Checks every file even after a failure, so one run shows all the errors. The reasons appear both
// in the JSON and as plain lines on standard error.
int RunGraphCheck(std::vector<std::string> files) {
  headless::HeadlessPlatform platform;
  // A game is built because the loader asks it which script events a module has; it is never
  // started.
  Game game(platform.View());
  if (files.empty()) {
    for (const headless::EmbeddedFile& f : headless::GraphFiles()) files.emplace_back(f.path);
  }
  bool ok = true;
  Json out{{"files", Json::array()}};
  for (const std::string& file : files) {
    Json j{{"file", file}};
    headless::GraphLoad load;
    if (auto text = ReadGraphFile(file)) {
      load = headless::LoadGraph(file, *text, [&game](std::string_view m) { return game.ScriptEvents(m); });
    } else {
      load.errors.push_back({file, 0, "no such graph file"});
    }
    j["ok"] = static_cast<bool>(load.graph);
    if (load.graph) {
      // Merges "nodes" and "links" into the entry beside "file" and "ok".
      j.update(GraphJson(*load.graph));
    } else {
      ok = false;
      Json errors = Json::array();
      for (const auto& e : load.errors) {
        errors.push_back({{"line", e.line}, {"reason", e.reason}});
        std::cerr << e.Text() << '\n';
      }
      j["errors"] = errors;
    }
    out["files"].push_back(j);
  }
  out["ok"] = ok;
  std::cout << out.dump(2) << '\n';
  return ok ? 0 : 1;
}

}  // namespace

void AddGraphCommand(CLI::App& app) {
  CLI::App* graph = app.add_subcommand("graph", "event graph files");
  // Makes plain `tarvik graph` a usage error instead of a silent success.
  graph->require_subcommand(1);
  CLI::App* check = graph->add_subcommand("check", "load graph files and print them, or their errors, as JSON");
  // The list outlives this function through the callback's copy of the pointer; the parser fills
  // it later.
  auto files = std::make_shared<std::vector<std::string>>();
  check->add_option("FILE", *files, "graph files on disk or shipped paths (default: every shipped graph file)");
  check->callback([files] {
    const int rc = RunGraphCheck(*files);
    if (rc != 0) throw CLI::RuntimeError(rc);
  });
}

}  // namespace tarvik::app
