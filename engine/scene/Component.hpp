#pragma once
// Component: a piece of an object with an enabled flag and the lifecycle
// notifications every component gets:
//
//   awake        once, when the object is first active in the hierarchy
//                (at once for objects made active; when switched on for the rest)
//   on_enable    after awake, and each time the component becomes active and enabled
//   on_disable   each time it stops being active and enabled after an on_enable,
//                and at its destruction if it was still on: one on_disable for
//                each on_enable, whatever was switched in between
//   on_destroy   once, at the end of the frame in which it was destroyed
//
// A component given to World::destroy is no longer found by lookups
// (get_component, find_object_of_type, ...) from that call on, though it keeps
// running and Refs to it read as set until the end of the frame.
//
// Behaviour (Behaviour.hpp) adds the every-frame and physics-step hooks.

#include "engine/scene/Ref.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
class Object;
class Transform;
class World;
class Fields;
class Operations;

class Component;
// Makes a default component of the same type on another object (cloning, data files).
using ComponentFactory = Component& (*)(Object&);

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() : serial_(next_serial()) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Lists every field that data files set, clones copy and dumps show, once.
    virtual void describe(Fields&) {}
    // Lists the operations that data can call (widget events), once (Operations.hpp).
    virtual void operations(Operations&) {}
    // What is wrong with the loaded values that no one field's range can say
    // (a value that depends on another field or on the object); empty when
    // sound. Data loading reports it as a data error.
    virtual std::string data_problem() const { return {}; }
    // Whether an object may carry more than one component of this type.
    virtual bool allows_several_per_object() const { return false; }

    // This component as a Behaviour, or null: found without a cast in the
    // frame's hot paths (contacts, pointer routing).
    virtual Behaviour* as_behaviour() { return nullptr; }

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    ComponentFactory factory() const { return factory_; }
    // Rises with every component made: orders lists of components by creation.
    std::uint64_t serial() const { return serial_; }

  private:
    friend class Object;
    friend class World;
    friend class Behaviour;

    static std::uint64_t next_serial();

    std::uint64_t serial_;
    Object* object_ = nullptr;
    ComponentFactory factory_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;       // between an on_enable and its on_disable
    bool removing_ = false; // given to World::destroy, gone at the end of the frame
    bool destroyed_ = false;
};

} // namespace engine
