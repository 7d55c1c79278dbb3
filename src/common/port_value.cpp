/*
 * Translates port kinds to and from their names and reads the variant held by a PortValue. The As
 * readers give the content when the held type is exactly the one asked for, and nothing otherwise;
 * no type is converted into another. Kind derives the port kind from the active alternative, and
 * Fits and Describe build on that answer.
 */
#include "common/port_value.h"

#include <array>
#include <utility>

#include "common/number_text.h"

namespace tarvik {

namespace {

constexpr std::array<std::pair<PortKind, std::string_view>, 6> kKindNames{{
    {PortKind::Any, "any"},
    {PortKind::String, "string"},
    {PortKind::Float, "float"},
    {PortKind::Bool, "bool"},
    {PortKind::Entity, "entity"},
    {PortKind::Vector3, "vector3"},
}};

}  // namespace

std::string_view PortKindName(PortKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) return name;
  }
  return "any";
}

std::optional<PortKind> PortKindFromName(std::string_view name) {
  for (const auto& [k, n] : kKindNames) {
    if (n == name) return k;
  }
  return std::nullopt;
}

std::optional<bool> PortValue::AsBool() const {
  if (const bool* b = std::get_if<bool>(&m_v)) return *b;
  return std::nullopt;
}

std::optional<double> PortValue::AsNumber() const {
  if (const double* d = std::get_if<double>(&m_v)) return *d;
  return std::nullopt;
}

// The view points into the string held here, so it must not be used after this value is changed or
// destroyed.
std::optional<std::string_view> PortValue::AsText() const {
  if (const std::string* s = std::get_if<std::string>(&m_v)) return std::string_view(*s);
  return std::nullopt;
}

std::optional<EntityId> PortValue::AsEntity() const {
  if (const EntityId* e = std::get_if<EntityId>(&m_v)) return *e;
  return std::nullopt;
}

std::optional<Vec3> PortValue::AsVector() const {
  if (const Vec3* v = std::get_if<Vec3>(&m_v)) return *v;
  return std::nullopt;
}

PortKind PortValue::Kind() const {
  // The case numbers follow the order of the alternatives in m_v, so reordering that variant means
  // renumbering here. Index 0, the empty state, falls to the default.
  switch (m_v.index()) {
    case 1: return PortKind::Bool;
    case 2: return PortKind::Float;
    case 3: return PortKind::String;
    case 4: return PortKind::Entity;
    case 5: return PortKind::Vector3;
    default: return PortKind::Any;
  }
}

// The number 1 does not fit Bool, and a pulse fits nothing but Any.
bool PortValue::Fits(PortKind kind) const { return kind == PortKind::Any || Kind() == kind; }

std::string PortValue::Describe() const {
  switch (Kind()) {
    case PortKind::Bool: return *AsBool() ? "true" : "false";
    case PortKind::Float: return NumberText(*AsNumber());
    case PortKind::String: return "\"" + std::string(*AsText()) + "\"";
    case PortKind::Entity: return "entity " + NumberText(AsEntity()->id);
    case PortKind::Vector3: {
      const Vec3 v = *AsVector();
      return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
    }
    case PortKind::Any: break;
  }
  return "pulse";
}

}  // namespace tarvik
