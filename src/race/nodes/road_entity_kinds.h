#pragma once
// Road entity kinds: the `m_type` of the scripts that the spawner and others place on the road.

namespace tarvik {

inline constexpr int AI_TYPE_CAR = 1;     // every AI traffic car
inline constexpr int AI_TYPE_PLAT = 2;    // the ramp
inline constexpr int AI_TYPE_NAIL = 3;    // the road spikes
inline constexpr int AI_TYPE_POLICE = 4;  // the distance detector's police mode

}  // namespace tarvik
