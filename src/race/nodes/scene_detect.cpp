/*
 * Start puts a handle to the detector in a single race state slot and Over takes it out, so the
 * race state can reach whichever detector started last.
 */
#include "race/nodes/scene_detect.h"

#include "game/game.h"
#include "race/levelinfo.h"

namespace tarvik {

namespace {

const InputPort kSceneDetectInputs[] = {
    In<&SceneDetect::Event_Start>("Start", "Event_Start"),
    In<&SceneDetect::Event_Over>("Over", "Event_Over"),
};
const OutputPort kSceneDetectOutputs[] = {{"IntoTunnel", PortKind::Any}};

}  // namespace

const NodeEvents SceneDetect::kEvents{kSceneDetectInputs, kSceneDetectOutputs, {}};

void SceneDetect::Event_Start() { m_game.levelinfo.m_scene_detect = HandleOf(*this); }

void SceneDetect::Event_Over() {
  // Another detector registered since keeps its slot.
  NodeHandle<SceneDetect>& slot = m_game.levelinfo.m_scene_detect;
  // Start A, then B: Over on A finds B and leaves it.
  if (slot.Holds(this)) slot.reset();
}

}  // namespace tarvik
