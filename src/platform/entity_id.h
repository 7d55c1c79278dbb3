#pragma once
#include <cstdint>

namespace tarvik::platform {

// A value handle of a unit, item, missile or trigger of the road world: a slot index and the
// generation of the slot. A removed entity's handle is detected by the world, never dereferenced;
// generation 0 is no entity.
struct EntityId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  bool operator==(const EntityId&) const = default;
};

}  // namespace tarvik::platform
