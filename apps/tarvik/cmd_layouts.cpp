// `tarvik layouts [--rows] [NAME...]`: the layout registry as one JSON document, for designers
// and tools to read.

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "apps/tarvik/commands.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "layout_check/layout_counts.h"

namespace tarvik::app {

namespace {

// An empty cell prints as 0, just like a number cell holding zero, whereas a missing cell prints
// as null, so the two can be told apart.
nlohmann::json CellJson(const LayoutCell& cell) {
  switch (cell.kind) {
    case CellKind::Empty: return 0;
    case CellKind::Code: return cell.code;
    case CellKind::Number:
      if (cell.number == std::floor(cell.number) && std::fabs(cell.number) < 1e15) {
        return static_cast<long long>(cell.number);
      }
      return cell.number;
    case CellKind::Missing: return nullptr;
  }
  return nullptr;
}

// The counts are always worked out from the rows, but the rows themselves are added only on
// request since they make up the bulk of the output.
nlohmann::json LayoutJson(const RegisteredLayout& e, bool rows) {
  const Layout& l = *e.layout;
  const LayoutCounts n = CountLayout(l);
  nlohmann::json j;
  j["name"] = e.key;
  j["collection"] = std::string(e.collection);
  // Present only for a layout that names another one here.
  if (!l.same_as.empty()) j["same_as"] = l.same_as;
  j["rows"] = l.RowCount();
  j["counts"] = {{"cars", n.cars},   {"nails", n.nails}, {"coins", n.coins},
                 {"items", n.items}, {"ramps", n.ramps}, {"events", n.events}};
  if (rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const LayoutRow& row : l.rows) {
      // Each row is an array whose order is fixed, as readers go by position. A row without a
      // "dif" still has a fifth entry, null, so all rows have the same length.
      list.push_back({row.number, CellJson(row.cells[0]), CellJson(row.cells[1]), CellJson(row.cells[2]),
                      row.dif ? nlohmann::json(*row.dif) : nlohmann::json(nullptr)});
    }
    j["row_list"] = list;
  }
  return j;
}

// Sets up the level data alone, which holds the registry, and builds the document from it. The
// exit code turns to 1 on an unknown name or a fault, yet the document is printed in full either
// way.
int RunLayouts(bool rows, bool check, const std::vector<std::string>& names) {
  headless::HeadlessPlatform platform;
  auto game = std::make_unique<Game>(platform.View());
  game->level_data.Init();
  const LayoutRegistry& registry = game->level_data.m_traffic_data;

  nlohmann::json out;
  out["layouts"] = nlohmann::json::array();
  int rc = 0;
  // Only the full listing has "not_authored"; when names are given, a layout not yet written is
  // reported on standard error instead.
  if (names.empty()) {
    for (const RegisteredLayout& e : registry.Entries()) out["layouts"].push_back(LayoutJson(e, rows));
    nlohmann::json pending = nlohmann::json::array();
    for (const PendingLayout& p : registry.NotAuthored()) {
      pending.push_back({{"name", p.key}, {"collection", std::string(p.collection)}});
    }
    out["not_authored"] = pending;
  } else {
    for (const std::string& name : names) {
      // A name that is not found does not stop the loop, so the layouts that were found still
      // appear, in the order asked for and as often as asked.
      if (const RegisteredLayout* e = registry.Entry(name)) {
        out["layouts"].push_back(LayoutJson(*e, rows));
      } else {
        std::cerr << "tarvik layouts: " << name
                  << (registry.IsListed(name) ? ": not authored yet" : ": no layout of that name") << '\n';
        rc = 1;
      }
    }
  }
  // The check covers all layouts, whatever names were given, and "faults" is present, though
  // perhaps empty, whenever it ran.
  if (check) {
    // The full check, which start-up leaves out: a fault fails the command.
    const LayoutCheck& found = game->level_data.CheckLayouts();
    nlohmann::json faults = nlohmann::json::array();
    for (const auto& e : found.parse_errors) faults.push_back(e.Text());
    for (const auto& e : found.errors) faults.push_back(e.Text());
    if (!faults.empty()) rc = 1;
    out["faults"] = faults;
  }
  // With rows the document goes on one line, because indenting would put every cell on a line of
  // its own.
  std::cout << out.dump(rows ? -1 : 2) << "\n";
  return rc;
}

}  // namespace

void AddLayoutsCommand(CLI::App& app) {
  CLI::App* cmd = app.add_subcommand("layouts", "print the traffic layout registry as JSON");
  // Flags and names live on the heap because the parser writes to them after this function has
  // ended.
  auto rows = std::make_shared<bool>(false);
  auto names = std::make_shared<std::vector<std::string>>();
  auto check = std::make_shared<bool>(false);
  cmd->add_flag("--rows", *rows, "Also print every row as [number, cell1, cell2, cell3, dif]");
  cmd->add_flag("--check", *check,
                "Also run the full check of every layout file (faults in \"faults\"; exit 1 when there is one)");
  cmd->add_option("names", *names, "Layouts to print (default: every registered layout)");
  cmd->callback([rows, check, names] {
    const int rc = RunLayouts(*rows, *check, *names);
    if (rc != 0) throw CLI::RuntimeError(rc);
  });
}

}  // namespace tarvik::app
