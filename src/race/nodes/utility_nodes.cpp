#include "race/nodes/utility_nodes.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"

namespace tarvik {

namespace {

const InputPort kEventGraphInputs[] = {
    In<&EventGraph::Event_Remove>("RemoveGraph", "Event_Remove", PortKind::String),
};

const InputPort kParamBoolInputs[] = {
    In<&ParamBool::Event_SetTrue>("SetTrue", "Event_SetTrue"),
    In<&ParamBool::Event_SetFalse>("SetFalse", "Event_SetFalse"),
};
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

void EventGraph::Event_Remove(std::string_view file) { m_game.platform.entities.RemoveGraph(file); }

void ParamNum::EventSet(std::string_view text) {
  if (auto number = NumberInText(text)) {
    Fire("Out", *number);
  } else {
    Log("Set: no number in \"" + std::string(text) + "\"; nothing fired");
  }
}

void AudioPlayer::OnPlayVoice(std::string_view cue) {
  // The timeline's voice lock; with no timeline registered, no voice is locked out.
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) {
    m_game.audio.PlayVoice(cue, timeline->m_bVoicePlaying);
    return;
  }
  bool unlocked = false;
  m_game.audio.PlayVoice(cue, unlocked);
}

void AudioPlayer::OnPlaySound(std::string_view cue) { m_game.audio.PlaySound(cue, false); }

}  // namespace tarvik
