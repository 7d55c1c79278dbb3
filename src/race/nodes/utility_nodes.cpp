#include "race/nodes/utility_nodes.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/audio.h"
#include "game/game.h"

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

const NodeEvents EventGraph::kEvents{kEventGraphInputs, {}, {}};
const NodeEvents ParamBool::kEvents{kParamBoolInputs, kParamBoolOutputs, {}};
const NodeEvents ParamNum::kEvents{kParamNumInputs, kParamNumOutputs, {}};
const NodeEvents AudioPlayer::kEvents{kAudioPlayerInputs, {}, {}};

std::optional<double> NumberInText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

void EventGraph::Event_Remove(std::string_view file) { m_game.platform.entities.RemoveGraph(file); }

void ParamNum::EventSet(std::string_view text) {
  if (auto number = NumberInText(text)) {
    Fire("Out", *number);
  } else {
    Log("Set: no number in \"" + std::string(text) + "\"; nothing fired");
  }
}

void AudioPlayer::OnPlayVoice(std::string_view cue) {
  // The timeline's voice lock; until a timeline holds one, no voice is locked out.
  bool unlocked = false;
  m_game.audio.PlayVoice(cue, unlocked);
}

void AudioPlayer::OnPlaySound(std::string_view cue) { m_game.audio.PlaySound(cue, false); }

}  // namespace tarvik
