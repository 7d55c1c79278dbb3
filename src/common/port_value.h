#pragma once
// Values that travel on event-graph wires and with entity events: a pulse (nothing), a boolean,
// a number, a text, an entity id or a position.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/vec3.h"

namespace tarvik {

// An entity of the platform's world; 0 is no entity.
struct EntityId {
  int id = 0;
  bool operator==(const EntityId&) const = default;
};

// The value kinds that ports declare. "any" is a pulse: its handler reads no value.
enum class PortKind { Any, String, Float, Bool, Entity, Vector3 };

std::string_view PortKindName(PortKind kind);
std::optional<PortKind> PortKindFromName(std::string_view name);

class PortValue {
 public:
  PortValue() = default;
  PortValue(bool b) : m_v(b) {}
  PortValue(double d) : m_v(d) {}
  PortValue(int i) : m_v(static_cast<double>(i)) {}
  PortValue(const char* s) : m_v(std::string(s)) {}
  PortValue(std::string s) : m_v(std::move(s)) {}
  PortValue(std::string_view s) : m_v(std::string(s)) {}
  PortValue(EntityId e) : m_v(e) {}
  PortValue(Vec3 v) : m_v(v) {}

  bool IsNil() const { return std::holds_alternative<std::monostate>(m_v); }
  std::optional<bool> AsBool() const;
  std::optional<double> AsNumber() const;
  // The text, or nothing for a value that is no text.
  std::optional<std::string_view> AsText() const;
  std::optional<EntityId> AsEntity() const;
  std::optional<Vec3> AsVector() const;

  // Whether an input of this kind can take the value: every value fits "any".
  bool Fits(PortKind kind) const;
  // The kind of the value itself; a pulse (nothing) is "any".
  PortKind Kind() const;
  // For logs and the graph check: "true", "3.5", "\"text\"", "entity 4", "(1, 2, 3)", "pulse".
  std::string Describe() const;

  bool operator==(const PortValue&) const = default;

 private:
  std::variant<std::monostate, bool, double, std::string, EntityId, Vec3> m_v;
};

}  // namespace tarvik
