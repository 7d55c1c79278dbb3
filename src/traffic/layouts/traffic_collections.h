#pragma once
// The four layout collections, each a list of layout keys, in the order the layout registry
// merges them (a later key replaces an earlier one), and the layouts the endless scheduler names.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct LayoutCollection {
  std::string_view name;          // "exl_traffic_data" ...
  std::vector<std::string> keys;  // in the collection's own order
};

// exl_traffic_data, exl_traffic_data_tutorial, exl_traffic_data_vosk, exl_traffic_data_qim.
std::vector<LayoutCollection> LayoutCollections();

// The reward and boss layouts that the endless scheduler writes into the endless track.
std::span<const std::string_view> EndlessSchedulerLayouts();

}  // namespace tarvik
