#pragma once
// Histories that tests read (log lines, sounds played, notices sent) without growing for ever in
// a long run: once a history holds its limit, the older half is dropped, so memory stays bounded
// and appending stays cheap. The limits are far above what one test looks at.

#include <cstddef>
#include <utility>
#include <vector>

namespace tarvik::headless {

inline constexpr std::size_t kLogLineLimit = 8192;
inline constexpr std::size_t kRecordedLimit = 1024;

template <class T, class... Args>
void PushBounded(std::vector<T>& history, std::size_t limit, std::size_t& dropped, Args&&... args) {
  if (history.size() >= limit) {
    const std::size_t drop = history.size() - limit / 2;
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped += drop;
  }
  history.emplace_back(std::forward<Args>(args)...);
}

}  // namespace tarvik::headless
