/*
 * Declares the recording probe's ports, logs its notes, and reads them back from the platform log
 * as a journal.
 */
#include "graph/graph_fixture.h"

#include "common/number_text.h"

namespace tarvik::testing {

namespace {

const InputPort kProbeInputs[] = {
    In<&Probe::Pulse>("Pulse", "Pulse"),
    In<&Probe::Number>("Number", "Number", PortKind::Float),
    In<&Probe::Text>("Text", "Text", PortKind::String),
    In<&Probe::Flag>("Flag", "Flag", PortKind::Bool),
    In<&Probe::Position>("Position", "Position", PortKind::Vector3),
    In<&Probe::Emit>("Emit", "Emit"),
};
const OutputPort kProbeOutputs[] = {{"Out", PortKind::Any}, {"Value", PortKind::Float}};

}  // namespace

const NodeEvents Probe::kEvents{kProbeInputs, kProbeOutputs, {}};

std::string Probe::Describe(double d) { return NumberText(d); }

void Probe::Note(const std::string& what) {
  m_game.Log(Module() + " " + what);
  // The hook runs after the note is logged, so whatever it causes appears in the journal behind
  // the pulse.
  if (what == "Pulse" && on_pulse) on_pulse();
}

GraphWorld::GraphWorld() {
  for (const char* name : {"probe", "probe_a", "probe_b"}) game().graph_nodes.Register<Probe>(name);
}

std::vector<std::string> GraphWorld::Journal() {
  std::vector<std::string> lines;
  for (const std::string& line : platform().log.Lines()) {
    const std::size_t space = line.find(' ');
    // Notes have their space before any colon; "probe: no input Missing" has the colon first and
    // is dropped. Without a colon find gives npos, which is greater than any position.
    if (line.starts_with("probe") && space != std::string::npos && line.find(':') > space) lines.push_back(line);
  }
  return lines;
}

}  // namespace tarvik::testing
