#pragma once
// The entity system of the headless platform: the event-graph runtime and the race lifecycle
// (game initialisation, loading with a rising progress, start, pause, resume, stop).

#include "headless/base/history.h"
#include <string>
#include <vector>

#include "headless/graph/graph_runtime.h"
#include "platform/entity_system.h"
#include "platform/log.h"

namespace tarvik::headless {

// What a race stop asks of the road world; the road world connects itself.
class RaceContents {
 public:
  virtual ~RaceContents() = default;
  // Removes every vehicle unit and road item.
  virtual void RemoveAllUnitsAndItems() = 0;
  // The race starts: the first segments of the road are laid.
  virtual void BeginRoad() {}
};

class HeadlessEntitySystem final : public platform::EntitySystem {
 public:
  // Loading takes this many frames: the progress rises by 1/kLoadingFrames per frame.
  static constexpr int kLoadingFrames = 10;

  explicit HeadlessEntitySystem(platform::Log& log) : m_log(log), graphs(log) {}

  bool StartGraph(std::string_view file) override { return graphs.Start(file); }
  void RemoveGraph(std::string_view file) override { graphs.Remove(file); }
  bool IsGraphRunning(std::string_view file) const override { return graphs.IsRunning(file); }
  void Connect(platform::GameCallbacks* game) override { graphs.Connect(game); }

  void InitGame() override;
  void StartLoading() override;
  double GetLoadingProgress() const override { return m_progress; }
  void StartRace() override;
  void PauseRace() override;
  void ResumeRace() override;
  void StopRace() override;
  platform::RaceWorldState GetRaceState() const override { return m_state; }

  // Frame steps (headless/frame_loop.h): graph nodes and timers; deferred removals; loading.
  void UpdateGraphs(double dt, double race_dt) { graphs.Update(dt, race_dt); }
  void CollectEnded() { graphs.CollectEnded(); }
  void StepLoading();

  void SetContents(RaceContents* contents) { m_contents = contents; }
  bool IsPaused() const { return m_state == platform::RaceWorldState::Paused; }
  // Every lifecycle request in order: "init", "load", "start", "pause", "resume", "stop".
  const std::vector<std::string>& Requests() const { return m_requests; }
  const std::vector<std::string>& StartedGraphs() const { return graphs.StartedGraphs(); }
  // Lifecycle requests out of order, plus the graph runtime's violations.
  int Violations() const { return m_violations + graphs.Violations(); }

 private:
  // Records the request; false (logged, a violation) when the world is in none of `from`.
  bool Request(std::string_view name, std::initializer_list<platform::RaceWorldState> from);

  platform::Log& m_log;
  platform::RaceWorldState m_state = platform::RaceWorldState::Idle;
  bool m_initialised = false;
  double m_progress = 0;
  int m_loadingFrames = 0;
  RaceContents* m_contents = nullptr;
  std::vector<std::string> m_requests;  // bounded
  std::size_t m_droppedRequests = 0;
  int m_violations = 0;

 public:
  GraphRuntime graphs;
};

}  // namespace tarvik::headless
