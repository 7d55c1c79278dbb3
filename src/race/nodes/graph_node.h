#pragma once
// The shape of every event-graph node, road item and vehicle unit script: declared inputs
// (name, handler, value kind), outputs (name, kind) and entity events (name, handler);
// Init(obj) once at binding, Update(t) every frame, and an end after which the node is inert.
//
// A module declares its ports once, in a constant table:
//
//   const InputPort kInputs[] = {
//       In<&ParamBool::Event_SetTrue>("SetTrue", "Event_SetTrue"),
//       In<&ParamNum::EventSet>("Set", "EventSet", PortKind::String),
//   };
//
// A handler takes nothing (pulses), or one of bool, double, std::string_view, EntityId,
// const Vec3& or const PortValue&. The caller checks the value against the port's kind first.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/port_value.h"
#include "platform/node_object.h"
#include "platform/node_script.h"

namespace tarvik {

class Game;

// The port tables are the platform's (the graph runtime reads them); modules name them as ours.
using platform::EntityEventCall;
using platform::EntityEventPort;
using platform::EntityEventValues;
using platform::InputCall;
using platform::InputPort;
using platform::NodeEvents;
using platform::OutputPort;

namespace detail {

template <class T>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};

// Converts the checked value for a handler's parameter type; a value of another kind reads
// as the type's empty value.
template <class P>
auto ArgOf(const PortValue& v) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, PortValue>) {
    return std::cref(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v.AsBool().value_or(false);
  } else if constexpr (std::is_same_v<T, double>) {
    return v.AsNumber().value_or(0.0);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return v.AsText().value_or(std::string_view{});
  } else if constexpr (std::is_same_v<T, EntityId>) {
    return v.AsEntity().value_or(EntityId{});
  } else {
    static_assert(std::is_same_v<T, Vec3>, "unsupported handler parameter");
    return v.AsVector().value_or(Vec3{});
  }
}

template <auto Fn>
void CallInput(platform::NodeScript& node, const PortValue& value) {
  using C = typename MemberOf<decltype(Fn)>::Class;
  auto& self = static_cast<C&>(node);
  if constexpr (std::is_invocable_v<decltype(Fn), C&>) {
    (self.*Fn)();
  } else {
    [&]<class R, class P>(R (C::*)(P)) { (self.*Fn)(ArgOf<P>(value)); }(Fn);
  }
}

template <auto Fn>
int CallEntityEvent(platform::NodeScript& node, const EntityEventValues& values) {
  using C = typename MemberOf<decltype(Fn)>::Class;
  return (static_cast<C&>(node).*Fn)(values);
}

}  // namespace detail

// An input bound to a member handler of the module's class.
template <auto Fn>
constexpr InputPort In(std::string_view name, std::string_view handler, PortKind kind = PortKind::Any) {
  return InputPort{name, handler, kind, &detail::CallInput<Fn>};
}

// An entity event bound to a member handler `int (const EntityEventValues&)`.
template <auto Fn>
constexpr EntityEventPort OnEntity(std::string_view name, std::string_view handler) {
  return EntityEventPort{name, handler, &detail::CallEntityEvent<Fn>};
}

class GraphNode : public platform::NodeScript, public std::enable_shared_from_this<GraphNode> {
 public:
  explicit GraphNode(Game& game) : m_game(game) {}
  virtual ~GraphNode() = default;
  GraphNode(const GraphNode&) = delete;
  GraphNode& operator=(const GraphNode&) = delete;

  const NodeEvents& Events() const override = 0;

  // Binding: keeps the platform object and runs the module's own start-up. The platform calls
  // it once per instance; game code may call it again (the spawner does, for chests).
  void Init(platform::NodeObject& obj) final;
  // Every frame while the node lives, with the elapsed seconds; not gated on the race.
  void Update(double /*t*/) override {}

  // Calls the handler of a declared input. A value of the wrong kind, an unknown input or an
  // ended node is logged and changes nothing.
  void FireInput(std::string_view input, const PortValue& value = {});
  void FireInput(const InputPort& input, const PortValue& value) final;
  // Raises an entity event; the handler's answer (1 took it, 0 refused), 0 when not declared or
  // ended.
  int TakeEntityEvent(std::string_view event, const EntityEventValues& values);

  // Fires a declared output through the platform object. On an ended node it is a logged no-op.
  void Fire(std::string_view output, const PortValue& value = true);

  // The end of the node's graph, item or unit: no more updates, inputs or events, and the
  // platform object is let go. Called by the platform only.
  void End() final;
  bool IsEnded() const final { return m_ended; }

  // The module name the node was made from ("dist_detect").
  const std::string& Module() const { return m_module; }
  void SetModule(std::string_view module) { m_module = std::string(module); }

  platform::NodeObject* m_object = nullptr;

 protected:
  // The module's own start-up at binding.
  virtual void OnInit() {}
  void Log(std::string_view line) const;
  void Log(std::string_view line, std::string_view more) const;

  Game& m_game;

 private:
  std::string m_module;
  bool m_ended = false;
};

// The usual base of a module: its ports are the class's `static const NodeEvents kEvents`.
//
//   class ParamBool : public NodeModule<ParamBool> {
//    public:
//     using NodeModule::NodeModule;
//     static const NodeEvents kEvents;
//     …
template <class Self>
class NodeModule : public GraphNode {
 public:
  using GraphNode::GraphNode;
  const NodeEvents& Events() const override { return Self::kEvents; }
};

// A registration of a node on the race state. It keeps the instance alive (never a dangling
// pointer) and reads as empty once the node has ended, so a node of a removed graph is never
// reached again.
template <class T>
class NodeHandle {
 public:
  NodeHandle() = default;
  explicit NodeHandle(std::shared_ptr<T> node) : m_node(std::move(node)) {}

  // The node, or nothing when none is registered or it has ended.
  T* get() const {
    if (!m_node || static_cast<const GraphNode&>(*m_node).IsEnded()) return nullptr;
    return m_node.get();
  }
  explicit operator bool() const { return get() != nullptr; }
  // Whether this handle holds that very node (ended or not).
  bool Holds(const T* node) const { return m_node.get() == node; }
  void reset() { m_node.reset(); }

 private:
  std::shared_ptr<T> m_node;
};

// A handle on a node from inside it, for registrations made by its own handlers; empty for a
// node that no shared_ptr holds (the registry always makes shared ones).
template <class T>
NodeHandle<T> HandleOf(T& node) {
  return NodeHandle<T>(std::static_pointer_cast<T>(static_cast<GraphNode&>(node).weak_from_this().lock()));
}

}  // namespace tarvik
