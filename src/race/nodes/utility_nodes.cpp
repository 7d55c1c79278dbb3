/*
 * Small nodes that pass each input straight on to the entity system, an output port or the audio
 * code, and keep no values between inputs.
 */
#include "race/nodes/utility_nodes.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "game/game.h"
#include "race/car/race_links.h"

namespace tarvik {

namespace {

// PortKind::String marks an input whose text reaches the handler as its argument; inputs listed
// without a kind have handlers that take none.
const InputPort kEventGraphInputs[] = {
    In<&EventGraph::Event_Remove>("RemoveGraph", "Event_Remove", PortKind::String),
};

const InputPort kParamBoolInputs[] = {
    In<&ParamBool::Event_SetTrue>("SetTrue", "Event_SetTrue"),
    In<&ParamBool::Event_SetFalse>("SetFalse", "Event_SetFalse"),
};
// The name must match the literal given to Fire, here "output".
const OutputPort kParamBoolOutputs[] = {{"output", PortKind::Bool}};

const InputPort kParamNumInputs[] = {
    In<&ParamNum::EventSet>("Set", "EventSet", PortKind::String),
};
const OutputPort kParamNumOutputs[] = {{"Out", PortKind::Float}};

const InputPort kAudioPlayerInputs[] = {
    In<&AudioPlayer::OnPlayVoice>("PlayVoice", "OnPlayVoice", PortKind::String),
    In<&AudioPlayer::OnPlaySound>("PlaySound", "OnPlaySound", PortKind::String),
};


}  // namespace

const NodeEvents EventGraph::kEvents{kEventGraphInputs, {}, {}};
const NodeEvents ParamBool::kEvents{kParamBoolInputs, kParamBoolOutputs, {}};
const NodeEvents ParamNum::kEvents{kParamNumInputs, kParamNumOutputs, {}};
const NodeEvents AudioPlayer::kEvents{kAudioPlayerInputs, {}, {}};

// The path may name this node's own graph, so nothing after the call may rely on the node.
void EventGraph::Event_Remove(std::string_view file) { m_game.platform.entities.RemoveGraph(file); }

void ParamNum::EventSet(std::string_view text) {
  // Tests whether a number was found, not its value, so "0" still fires 0.
  if (auto number = NumberInText(text)) {
    Fire("Out", *number);
  } else {
    Log("Set: no number in \"" + std::string(text) + "\"; nothing fired");
  }
}

void AudioPlayer::OnPlayVoice(std::string_view cue) { PlayRaceVoice(m_game, cue); }

void AudioPlayer::OnPlaySound(std::string_view cue) { m_game.audio.PlaySound(cue, false); }

}  // namespace tarvik
