#pragma once
// Value kinds of race counters and stats: how a value is shown.

namespace tarvik {

inline constexpr int DATA_TYPE_TIME = 0;
inline constexpr int DATA_TYPE_DIST = 1;
inline constexpr int DATA_TYPE_COUNT = 2;
inline constexpr int DATA_TYPE_BOOL = 3;
inline constexpr int DATA_TYPE_RATE = 4;
inline constexpr int DATA_TYPE_KMH = 6;
inline constexpr int DATA_TYPE_TIME_SCD = 7;
inline constexpr int DATA_TYPE_NUMBER = 8;
// The race score's own kind; the pages tell it apart from every other kind.
inline constexpr int DATA_TYPE_SCORE = 9;

}  // namespace tarvik
