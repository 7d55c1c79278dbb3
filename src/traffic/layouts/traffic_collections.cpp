#include "traffic/layouts/traffic_collections.h"

#include <array>

namespace tarvik {

namespace {

constexpr std::array<std::string_view, 11> kEndlessLayouts{
    "data_coin30",    "data_coin50",    "data_coin60",    "data_coin70",       "data_coin30mag",    "data_coin50mag",
    "data_coin60mag", "data_coin70mag", "data_helicopter6", "data_helicopter9", "data_helicopter10"};

std::string Career(int chapter, int race) {
  return "data_level" + std::to_string(chapter) + "index" + std::to_string(race);
}

}  // namespace

std::span<const std::string_view> EndlessSchedulerLayouts() { return kEndlessLayouts; }

std::vector<LayoutCollection> LayoutCollections() {
  std::vector<LayoutCollection> out;

  // Written in the module itself: the endless reward and boss layouts and four short layouts.
  LayoutCollection& plain = out.emplace_back(LayoutCollection{"exl_traffic_data", {}});
  for (std::string_view key : kEndlessLayouts) plain.keys.emplace_back(key);
  for (const char* key : {"data_little100", "data_little1", "data_little2", "data_littleplatform1"}) {
    plain.keys.emplace_back(key);
  }

  // The tutorial races 1_1 to 1_3, with the regional twin of the first.
  out.push_back({"exl_traffic_data_tutorial", {"data_tutor1", "data_tutor1cn", "data_tutor2", "data_tutor3"}});

  // Career chapters 3 to 5 and the endless series.
  LayoutCollection& vosk = out.emplace_back(LayoutCollection{"exl_traffic_data_vosk", {}});
  for (int chapter = 3; chapter <= 5; ++chapter) {
    for (int race = 1; race <= 25; ++race) vosk.keys.push_back(Career(chapter, race));
  }
  for (int stage = 1; stage <= 20; ++stage) {
    for (int variant = 1; variant <= 2; ++variant) {
      vosk.keys.push_back("data_ed_" + std::to_string(stage) + "_" + std::to_string(variant));
    }
  }

  // Career chapters 1 (races 4 to 10, each module with its regional twin) and 2.
  LayoutCollection& qim = out.emplace_back(LayoutCollection{"exl_traffic_data_qim", {}});
  for (int race = 4; race <= 10; ++race) {
    qim.keys.push_back(Career(1, race));
    qim.keys.push_back(Career(1, race) + "cn");
  }
  for (int race = 1; race <= 15; ++race) qim.keys.push_back(Career(2, race));
  return out;
}

}  // namespace tarvik
