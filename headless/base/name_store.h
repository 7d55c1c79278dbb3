#pragma once
// Names kept once for the whole run, so that recorders hold views of them: a name seen before
// costs no allocation, which keeps a steady frame that plays sounds and effects allocation-free.

#include <set>
#include <string>
#include <string_view>

namespace tarvik::headless {

class NameStore {
 public:
  // A view of the stored copy of `name`, valid as long as the store.
  std::string_view Keep(std::string_view name) {
    auto it = m_names.find(name);
    if (it == m_names.end()) it = m_names.emplace(name).first;
    return *it;
  }

 private:
  std::set<std::string, std::less<>> m_names;
};

}  // namespace tarvik::headless
