/*
 * Merges the collections' key lists with the loaded library into one ordered list, plus an index
 * from key to position. Build fills everything and the lookups only read it, all going through
 * Entry. Collection names are kept as views, so their text must outlive the registry.
 */
#include "traffic/layouts/layout_registry.h"

#include <set>

namespace tarvik {

void LayoutRegistry::Build(const LayoutLibrary& library, std::span<const LayoutCollection> collections) {
  m_entries.clear();
  m_index.clear();
  m_listed.clear();
  m_pending.clear();
  for (const LayoutCollection& c : collections) {
    for (const std::string& key : c.keys) {
      // Set before the library is asked, so a key without a layout still counts as listed.
      m_listed[key] = c.name;
      auto layout = library.Get(key);
      if (!layout) continue;
      // Positions must stay in step with the vector. With A, B, C at 0, 1, 2 and A repeated, the
      // erase moves B to 0 and C to 1, and A is added again at 2.
      if (auto old = m_index.find(key); old != m_index.end()) {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(old->second));
        // The entries after it moved up by one (the shipped collections never repeat a key).
        for (auto& [k, at] : m_index) at -= at > old->second ? 1 : 0;
      }
      m_index[key] = m_entries.size();
      m_entries.push_back({key, c.name, std::move(layout)});
    }
  }
  // In collection order, each key once, under the collection that listed it last.
  std::set<std::string_view> seen;
  for (const LayoutCollection& c : collections) {
    for (const std::string& key : c.keys) {
      if (!m_index.contains(key) && seen.insert(key).second) m_pending.push_back({key, m_listed[key]});
    }
  }
}

const RegisteredLayout* LayoutRegistry::Entry(std::string_view key) const {
  auto it = m_index.find(key);
  return it == m_index.end() ? nullptr : &m_entries[it->second];
}

const Layout* LayoutRegistry::Find(std::string_view key) const {
  const RegisteredLayout* e = Entry(key);
  return e ? e->layout.get() : nullptr;
}

std::shared_ptr<const Layout> LayoutRegistry::Get(std::string_view key) const {
  const RegisteredLayout* e = Entry(key);
  return e ? e->layout : nullptr;
}

std::optional<std::string> LayoutRegistry::EventLayoutKey(std::string_view event) {
  constexpr std::string_view kData = "data_";
  if (event.substr(0, kData.size()) != kData) return std::nullopt;
  // Without a second "_", `find` gives npos and the count stays huge, so `substr` takes the rest:
  // "data_coin30" yields "coin30".
  const std::string_view name = event.substr(kData.size(), event.find('_', kData.size()) - kData.size());
  if (name.empty()) return std::nullopt;
  return std::string(kData) + std::string(name);
}

std::shared_ptr<const Layout> LayoutRegistry::GetForEvent(std::string_view event, bool regional) const {
  const auto key = EventLayoutKey(event);
  if (!key) return nullptr;
  if (regional) {
    if (auto twin = Get(*key + "cn")) return twin;
  }
  return Get(*key);
}

}  // namespace tarvik
