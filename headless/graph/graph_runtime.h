#pragma once
// The event-graph runner of the headless platform: starts graphs by file with fresh node
// instances, delivers outputs along the graph's links, updates live nodes every frame and runs
// the built-in nodes. Handlers may start or remove graphs, their own included, while they run:
// updates walk the graphs present when the step began, and a removed graph is freed only by
// CollectEnded, the frame's deferred-removal step.

#include "headless/base/history.h"
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/graph/graph_file.h"
#include "platform/callbacks.h"
#include "platform/log.h"

namespace tarvik::headless {

class GraphRuntime {
 public:
  explicit GraphRuntime(platform::Log& log);
  ~GraphRuntime();
  GraphRuntime(const GraphRuntime&) = delete;
  GraphRuntime& operator=(const GraphRuntime&) = delete;

  // The game whose modules graphs bind. Changing it ends and frees every graph.
  void Connect(platform::GameCallbacks* game);

  // Loads (once per file) and starts a graph: fresh instances, Init of each before this
  // returns, entry pulses on the next frame. False, with a log line and a violation, when the
  // file does not load.
  bool Start(std::string_view file);
  // Ends every running instance of the file: no more updates, inputs or outputs.
  void Remove(std::string_view file);
  bool IsRunning(std::string_view file) const;

  // One frame: Update of every live node, then the built-in timers (entry pulses, delays on
  // race time). `race_dt` is the frame's race time: 0 while the race stands still.
  void Update(double dt, double race_dt);
  // Frees the graphs removed since the last call. Not while an update runs.
  void CollectEnded();

  // Graph file texts: a test or tool may add or replace files; otherwise the embedded files.
  void AddFile(std::string file, std::string text);
  std::optional<std::string_view> FileText(std::string_view file) const;
  // The file's graph or its errors (loaded once per file and connection).
  const GraphLoad& Load(std::string_view file);

  // Strict-mode violations: graphs that failed to load, undeclared outputs, values of the wrong
  // kind, runaway chains of links.
  int Violations() const { return m_violations; }
  // Every start request, in order, whether it started or not.
  const std::vector<std::string>& StartedGraphs() const { return m_requests; }
  std::vector<std::string> RunningGraphs() const;
  std::size_t LiveNodeCount() const;
  // The script of a node of a running graph, by node id (the newest running instance).
  platform::NodeScript* FindNode(std::string_view file, std::string_view id) const;

 private:
  struct Graph;
  struct Node;

  void End(Graph& graph);
  void Fire(Graph& graph, int node, int output, const PortValue& value);
  void Receive(Graph& graph, int node, int input, const PortValue& value);
  void Violation(const std::string& line);

  platform::Log& m_log;
  platform::GameCallbacks* m_game = nullptr;
  std::vector<std::unique_ptr<Graph>> m_graphs;
  std::map<std::string, GraphLoad, std::less<>> m_loaded;
  std::map<std::string, std::string, std::less<>> m_files;
  std::vector<std::string> m_requests;  // bounded
  std::size_t m_droppedRequests = 0;
  std::int64_t m_frame = 0;
  int m_depth = 0;
  int m_updating = 0;
  int m_violations = 0;
};

}  // namespace tarvik::headless
