// `tarvik levels`: the level catalogue as one JSON document, for designers to read.

#include <algorithm>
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
#include "traffic/layouts/layout_registry.h"

namespace tarvik::app {

namespace {

// Whole numbers print without a fraction.
nlohmann::json Number(double v) {
  // Within this bound the cast is exact, so 60.0 prints as 60 and 1.5 keeps its fraction.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

// Calls itself for tables, so nested events keep their shape. A table always becomes an object,
// even when its keys are 1, 2, 3, and a value of no known kind becomes null.
nlohmann::json EventJson(const Value& v) {
  if (const std::string* s = v.AsString()) return *s;
  if (auto d = v.AsNumber()) return Number(*d);
  if (auto b = v.AsBool()) return *b;
  if (const Table* t = v.AsTable()) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [key, item] : *t) o[key] = EventJson(item);
    return o;
  }
  return nullptr;
}

nlohmann::json Task(std::string_view name, double goal) {
  return {{"task", std::string(name)}, {"goal", Number(goal)}};
}

// The layouts a row's data events play, by the names `tarvik layouts` takes ("data_level1index4",
// not the event "data_level1index4_10"), in track order; with `regional` the "cn" twins that the
// regional edition plays instead.
std::vector<std::string> RowLayouts(const LevelRow& row, const LayoutRegistry& registry, bool regional) {
  std::vector<std::string> out;
  // Values that are not text, and texts that name no layout, are passed over without a word, since
  // a track also holds other events.
  auto add = [&](const Value& v) {
    const std::string* text = v.AsString();
    std::optional<std::string> key = text ? LayoutRegistry::EventLayoutKey(*text) : std::nullopt;
    if (!key) return;
    if (regional) {
      *key += "cn";
      if (!registry.Find(*key)) return;
    }
    // Several events may play parts of one layout, so a name is added just once, at the place of
    // its first use.
    if (std::find(out.begin(), out.end(), *key) == out.end()) out.push_back(*key);
  };
  // A step holds either one event or a table of them; tables are opened one level deep and no
  // further.
  for (const auto& [step, event] : row.event_track) {
    if (const Table* list = event.AsTable()) {
      for (const auto& [key, item] : *list) add(item);
    } else {
      add(event);
    }
  }
  return out;
}

// The main keys give the ordinary figures. Differences for the regional edition are gathered
// apart, so a reader can lay them over the main ones.
nlohmann::json RowJson(const LevelRow& row, const LayoutRegistry& registry) {
  nlohmann::json j;
  j["order"] = row.levelOrder;
  j["name"] = row.m_name;
  j["type"] = row.m_type;
  j["index"] = row.m_index;
  j["start_scene"] = row.m_levelData;
  j["unlock_stars"] = row.m_unlockCount;
  j["time_limit"] = Number(row.m_timeLimit);
  j["dist_limit"] = Number(row.m_distLimit);
  j["tasks"] = nlohmann::json::array();
  for (int t = 1; t <= 3; ++t) j["tasks"].push_back(Task(row.GetTask(t), row.GetTaskGoal(t)));
  // Step 0 is shown on its own as "layout_event" and appears again in "event_track", which lists
  // every step.
  const Value* step0 = row.GetEvent(0);
  j["layout_event"] = step0 ? EventJson(*step0) : nlohmann::json(nullptr);
  j["layouts"] = RowLayouts(row, registry, false);
  nlohmann::json track = nlohmann::json::array();
  for (const auto& [step, event] : row.event_track) track.push_back({{"step", step}, {"event", EventJson(event)}});
  j["event_track"] = track;
  j["relative_speed"] = Number(row.m_relativeSpeed);
  j["rewards"] = {{"team_exp", Number(row.m_reward_teamExp)},
                  {"base_gold", Number(row.m_reward_baseGold)},
                  {"task_gold", Number(row.m_reward_Gold)}};
  // What the regional edition plays instead.
  nlohmann::json regional = nlohmann::json::object();
  if (row.m_timeLimit_cn) regional["time_limit"] = Number(*row.m_timeLimit_cn);
  // These two arrays of pointers must stay in the same order, since one position picks both the
  // task and its goal. Position 0 is printed as "task1".
  const std::optional<std::string>* tasks_cn[] = {&row.m_task1_cn, &row.m_task2_cn, &row.m_task3_cn};
  const std::optional<double>* goals_cn[] = {&row.m_task1_goal_cn, &row.m_task2_goal_cn, &row.m_task3_goal_cn};
  for (int t = 0; t < 3; ++t) {
    // Only the task decides whether an entry is written: a regional goal without a regional task
    // is not shown, and a task without a goal gets 0.
    if (*tasks_cn[t]) regional["task" + std::to_string(t + 1)] = Task(**tasks_cn[t], goals_cn[t]->value_or(0));
  }
  if (const std::vector<std::string> twins = RowLayouts(row, registry, true); !twins.empty()) regional["layouts"] = twins;
  // The key is left out altogether when nothing differs, so its presence alone marks a level with
  // regional changes.
  if (!regional.empty()) j["regional"] = regional;
  return j;
}

// Only the level data is set up, not the whole game. The layout registry used for the names is
// part of it, so it must be ready before the first row is written.
int RunLevels() {
  headless::HeadlessPlatform platform;
  auto game = std::make_unique<Game>(platform.View());
  game->level_data.Init();
  const LevelData& levels = game->level_data;
  nlohmann::json out;
  out["levels"] = nlohmann::json::array();
  for (const auto& [order, row] : levels.m_orgData) out["levels"].push_back(RowJson(*row, levels.m_traffic_data));
  nlohmann::json counts = nlohmann::json::object();
  // Types are numbers in the game, but JSON keys must be text; the value is how many levels are
  // listed under that type.
  for (const auto& [type, orders] : levels.m_raceIndex) counts[std::to_string(type)] = orders.size();
  out["counts_by_type"] = counts;
  std::cout << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void AddLevelsCommand(CLI::App& app) {
  CLI::App* cmd = app.add_subcommand(
      "levels", "Print the level list as JSON; \"layouts\" names each race's traffic layouts as tarvik layouts takes them");
  // Takes no options, so unlike its sister commands it has no state to keep alive for the
  // callback.
  cmd->callback([] {
    const int rc = RunLevels();
    if (rc != 0) throw CLI::RuntimeError(rc);
  });
}

}  // namespace tarvik::app
