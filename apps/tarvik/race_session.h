#pragma once
// The game on the headless platform over a fresh or given save, as `tarvik race` and `tarvik
// career` play it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/game.h"
#include "headless/headless_platform.h"

namespace tarvik::app {

struct RaceSessionOptions {
  std::string save;  // empty: a fresh save in memory
  std::string edition;
  std::string seed = "1";
  std::string date;  // empty: the real local clock; else YYYY-MM-DD, the run starting at noon
  bool trace = false;  // the log as JSON lines on standard error, and every notice with it
  std::string command;  // "race" or "career", for the notices on standard error
};

struct RaceSession {
  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
};

// Started, entered, and on a fresh save (none given, or a file that holds no records yet) its race
// tutorials done; nothing and the reason when the save cannot be used. The save's folder is made
// when it is missing, as `boot` makes it.
std::optional<RaceSession> OpenRaceSession(const RaceSessionOptions& o, std::string& error);

}  // namespace tarvik::app
