#pragma once
// The layout registry (`level_data.m_traffic_data`): every layout of the four collections under
// its key, in collection order, and the keys a collection lists whose layout is not authored yet.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/traffic_collections.h"

namespace tarvik {

struct RegisteredLayout {
  std::string key;
  std::string_view collection;  // the collection that registered it (the last one, on a repeat)
  std::shared_ptr<const Layout> layout;
};

// A key that a collection lists but that no layout file defines yet.
struct PendingLayout {
  std::string key;
  std::string_view collection;
};

class LayoutRegistry {
 public:
  // Takes every key of every collection, in order, from the library; an entry of a later
  // collection replaces one of the same key and moves to its place in the order.
  void Build(const LayoutLibrary& library, std::span<const LayoutCollection> collections);

  // The layout under that key; nullptr when the registry lacks it.
  const Layout* Find(std::string_view key) const;
  std::shared_ptr<const Layout> Get(std::string_view key) const;
  const RegisteredLayout* Entry(std::string_view key) const;
  // A collection lists the key, whether its layout is authored or not.
  bool IsListed(std::string_view key) const { return m_listed.contains(key); }

  // The key a data event names: its first two "_" parts ("data_level2index1_10" gives
  // "data_level2index1"); nothing when the text is no data event.
  static std::optional<std::string> EventLayoutKey(std::string_view event);
  // The layout a data event plays: in the regional edition the "<key>cn" twin when there is
  // one, else the plain key. nullptr when the registry has neither.
  std::shared_ptr<const Layout> GetForEvent(std::string_view event, bool regional) const;

  const std::vector<RegisteredLayout>& Entries() const { return m_entries; }
  const std::vector<PendingLayout>& NotAuthored() const { return m_pending; }
  int Size() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<RegisteredLayout> m_entries;               // in collection order
  std::map<std::string, std::size_t, std::less<>> m_index;  // key -> position in m_entries
  std::map<std::string, std::string_view, std::less<>> m_listed;  // every listed key -> collection
  std::vector<PendingLayout> m_pending;
};

}  // namespace tarvik
