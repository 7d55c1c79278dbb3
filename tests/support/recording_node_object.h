#pragma once
// A graph node's platform object that records the outputs fired through it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/node_object.h"

namespace tarvik::testing {

class RecordingNodeObject final : public platform::NodeObject {
 public:
  void ActivateOutput(std::string_view output, const PortValue&) override { outputs.emplace_back(output); }
  std::vector<std::string> outputs;
};

}  // namespace tarvik::testing
