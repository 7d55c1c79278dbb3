/*
 * Builds a game on the headless platform, runs the set-up of its car data and car records without
 * starting the game itself, and prints every car it finds as one JSON document. The command's
 * callback does the set-up first, because CarsDocument only reads what the game object then holds.
 * A price, stat, grade or rank that the lookups do not give is left out of the car's entry, not
 * printed as null, so a reader must allow for missing keys.
 */
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/tarvik/commands.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/headless_platform.h"

namespace tarvik::app {

namespace {

// Whole numbers print without a fraction, as everywhere else in the game's texts.
nlohmann::ordered_json Num(double v) {
  // The bound keeps the cast within the range of long long; 250.0 prints as 250 and 2.5 stays as
  // it is.
  if (std::floor(v) == v && std::abs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

// The catalogue as a new player finds it: every car at its start levels.
nlohmann::ordered_json CarsDocument(Game& game) {
  CarData& cars = game.car_data;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Car indexes start at 1 and the count itself is included. An index with no name or no row is
  // skipped, so the list may be shorter than the count.
  for (int index = 1; index <= cars.GetCarCount(); ++index) {
    const std::optional<std::string_view> key = cars.GetCarName(index);
    const ExlCarRow* row = key ? cars.GetCarRow(*key) : nullptr;
    if (!row) continue;
    nlohmann::ordered_json car;
    car["key"] = std::string(row->name);
    car["index"] = row->index;
    if (const ExlCarPriceRow* price = game.price_data.GetCarPrice(row->name)) {
      car["price"] = {{"cash", Num(price->cash)}, {"crystal", Num(price->crystal)}};
    }
    car["assemble"] = Num(row->assemble);
    car["init_level"] = row->init_level;
    car["top_level"] = row->maxLv;
    nlohmann::ordered_json stats;
    for (std::string_view stat : {"speed", "accl", "nos", "ctrl", "str", "point"}) {
      if (const std::optional<double> v = cars.GetCarDataByName(row->name, stat)) stats[std::string(stat)] = Num(*v);
    }
    car["stats"] = stats;
    if (const std::optional<int> grade = cars.GetCarGrade(row->name)) car["grade"] = *grade;
    if (const std::optional<int> rank = cars.GetCarRank(row->name)) car["rank"] = *rank;
    list.push_back(std::move(car));
  }
  return nlohmann::ordered_json{{"cars", std::move(list)}};
}

}  // namespace

void AddCarsCommand(CLI::App& app) {
  CLI::App* cmd = app.add_subcommand("cars", "Print the car catalogue with stats at the start levels as JSON");
  cmd->callback([] {
    headless::HeadlessPlatform platform;
    Game game(platform.View());
    game.car_data.Init();
    game.record_car.Init();
    std::cout << CarsDocument(game).dump(2) << '\n';
  });
}

}  // namespace tarvik::app
