#pragma once
// The endless scheduler's scene lists `TRAFFIC_DATA_SCENE`, by block number 1 to 5 (index 0 is
// block 1); a repeated entry weighs more in its draw. The road streamer preloads every scene they
// name at the start of an endless race.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

inline constexpr std::array<std::string_view, 2> kEndlessScenes1{"scene_shiqiang", "scene_town"};
inline constexpr std::array<std::string_view, 3> kEndlessScenes2{"scene_shiqiang", "scene_town", "scene_desert"};
inline constexpr std::array<std::string_view, 4> kEndlessScenes3{"scene_senlin", "scene_shiqiang", "scene_town",
                                                                 "scene_shandao"};
inline constexpr std::array<std::string_view, 4> kEndlessScenes4{"scene_desert", "scene_bridge", "scene_shandao",
                                                                 "scene_shandao"};
inline constexpr std::array<std::string_view, 7> kEndlessScenes5{"scene_desert",  "scene_bridge", "scene_shandao",
                                                                 "scene_shandao", "scene_shandao", "scene_xuedi",
                                                                 "scene_xiagu"};

inline constexpr std::array<std::span<const std::string_view>, 5> TRAFFIC_DATA_SCENE{
    kEndlessScenes1, kEndlessScenes2, kEndlessScenes3, kEndlessScenes4, kEndlessScenes5};

}  // namespace tarvik
