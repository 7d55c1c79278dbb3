#pragma once
// A Game on a headless platform whose random source is scripted first and seeded after, for the
// row generator and the endless scheduler.

#include <memory>

#include "game/game.h"
#include "headless/headless_platform.h"
#include "traffic/endless_scheduler.h"
#include "traffic/trafficgenerator.h"

namespace tarvik::testing {

class EndlessWorld {
 public:
  explicit EndlessWorld(std::uint64_t seed = 1) {
    auto random = std::make_unique<headless::ScriptedRandom>(seed);
    m_random = random.get();
    m_platform = std::make_unique<headless::HeadlessPlatform>(nullptr, std::move(random));
    m_game = std::make_unique<Game>(m_platform->View());
  }
  Game& game() { return *m_game; }
  headless::ScriptedRandom& random() { return *m_random; }
  TrafficGenerator& gen() { return m_game->trafficgenerator; }
  TrafficDataEndless& scheduler() { return m_game->traffic_data_endless; }

 private:
  headless::ScriptedRandom* m_random = nullptr;
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  std::unique_ptr<Game> m_game;
};

// A spawner's spacing: a fixed distance, or one drawn between two bounds from the game's random.
class TestSpacing final : public RowSpacing {
 public:
  explicit TestSpacing(double dist) : m_dist(dist) {}
  double GetDist() override {
    ++calls;
    return m_dist;
  }
  int calls = 0;

 private:
  double m_dist;
};

}  // namespace tarvik::testing
