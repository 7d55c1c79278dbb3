#pragma once
// A game on the headless platform with a recording test module, `probe`, and graph files
// given as text.

#include <functional>
#include <string>
#include <vector>

#include "headless/graph/graph_runtime.h"
#include "race/nodes/graph_node.h"
#include "race/nodes/node_registry.h"
#include "support/game_fixture.h"

namespace tarvik::testing {

// Logs every call as "<module> <what>"; registered as "probe", "probe_a" and "probe_b" so that
// a test can tell its nodes apart in the journal.
class Probe : public NodeModule<Probe> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Pulse() { Note("Pulse"); }
  void Number(double d) { Note("Number " + Describe(d)); }
  void Text(std::string_view s) { Note("Text " + std::string(s)); }
  void Flag(bool b) { Note(b ? "Flag true" : "Flag false"); }
  void Position(const Vec3& v) { Note("Position " + PortValue(v).Describe()); }
  void Emit() { Fire("Out", true); }
  void Update(double) override {
    ++updates;
    if (on_update) on_update();
  }

  std::function<void()> on_pulse;   // run inside the Pulse handler, after noting it
  std::function<void()> on_update;  // run inside Update
  int updates = 0;

 protected:
  void OnInit() override { Note("Init"); }

 private:
  static std::string Describe(double d);
  void Note(const std::string& what);
};

class GraphWorld : public GameWorld {
 public:
  GraphWorld();

  headless::GraphRuntime& graphs() { return platform().entities.graphs; }
  void AddGraph(const std::string& file, const std::string& body) { graphs().AddFile(file, body); }
  template <class T = Probe>
  T* Node(const std::string& file, const std::string& id) {
    return static_cast<T*>(graphs().FindNode(file, id));
  }
  // The probes' notes ("probe_a Pulse"), in order; not the node base's own log lines.
  std::vector<std::string> Journal();
  int Violations() { return platform().entities.Violations(); }
};

}  // namespace tarvik::testing
