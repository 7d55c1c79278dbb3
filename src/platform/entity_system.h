#pragma once
#include <string_view>

namespace tarvik::platform {

class GameCallbacks;

// Where the race world stands, as the race state drives it.
enum class RaceWorldState {
  Idle,     // before game initialisation, and after a stop
  Ready,    // game initialised, no race
  Loading,  // race loading; the loading progress rises over frames
  Loaded,   // loading complete, the race not yet started
  Running,
  Paused,
};

// The 3D world and its event graphs. Vehicle units and road items have their own interface.
class EntitySystem {
 public:
  virtual ~EntitySystem() = default;
  // Starts the event graph of a file ("graph/car_show.xml"); false when it cannot be started.
  virtual bool StartGraph(std::string_view file) = 0;
  virtual void RemoveGraph(std::string_view file) = 0;
  virtual bool IsGraphRunning(std::string_view file) const = 0;
  // The game whose scripts graphs bind; nothing ends every graph and lets the game go. The game
  // connects itself when it is built and disconnects when it goes.
  virtual void Connect(GameCallbacks* game) = 0;

  // The race lifecycle, in the order the race state makes the requests.
  // Once per run, before any race.
  virtual void InitGame() = 0;
  // Begins loading the race world; the progress rises from 0 to 1 over the following frames.
  virtual void StartLoading() = 0;
  // 0 to 1; 1 once loading is complete.
  virtual double GetLoadingProgress() const = 0;
  virtual void StartRace() = 0;
  virtual void PauseRace() = 0;
  virtual void ResumeRace() = 0;
  // Leaves the race: every vehicle unit and road item is removed.
  virtual void StopRace() = 0;
  virtual RaceWorldState GetRaceState() const = 0;
};

}  // namespace tarvik::platform
