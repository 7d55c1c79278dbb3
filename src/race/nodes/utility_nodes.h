#pragma once
// Small utility nodes of the event graphs: `event_graph` removes a graph, `param_bool` and
// `param_num` turn inputs into values, `audio_player` plays voice lines and sounds.

#include <string_view>

#include "race/nodes/graph_node.h"

namespace tarvik {

class EventGraph : public NodeModule<EventGraph> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Removes the running event graph of that file path (its own graph too).
  void Event_Remove(std::string_view file);
};

class ParamBool : public NodeModule<ParamBool> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Fire `output` every time, also when the value does not change.
  void Event_SetTrue() { Fire("output", true); }
  void Event_SetFalse() { Fire("output", false); }
};

class ParamNum : public NodeModule<ParamNum> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Fires `Out` with the number the text holds; a text with no number fires nothing and logs.
  void EventSet(std::string_view text);
};

class AudioPlayer : public NodeModule<AudioPlayer> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // A race voice line, dropped while another voice holds the timeline's voice lock.
  void OnPlayVoice(std::string_view cue);
  void OnPlaySound(std::string_view cue);
};

}  // namespace tarvik
