/*
 * Keeps each object's effective active and destroying states in step with its own switches and its
 * parent's state, and runs component lifecycle hooks when the active state changes. A change is
 * computed against the parent, stored, then carried down the subtree. Hooks can re-enter this
 * code, so flags are stored before hooks run and are read again afterwards. In a dormant world the
 * flags still change, but no hooks run.
 */
#include "engine/scene/Object.hpp"

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/World.hpp"

namespace engine {

std::shared_ptr<Object> share_object(Object* object) {
    return object->shared_from_this();
}

std::shared_ptr<Component> share_component(Component* component) {
    return component->shared_from_this();
}

std::shared_ptr<Transform> share_transform(Transform* transform) {
    // Shares the object's ownership while pointing at the transform, which is a member of the
    // object and has no count of its own.
    return std::shared_ptr<Transform>(transform->object().shared_from_this(), transform);
}

Object::Object(Key, World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::set_active(bool active) {
    if (active_self_ == active || (active && destroying_)) return;
    active_self_ = active;
    hierarchy_changed();
}

void Object::hierarchy_changed() {
    const Transform* parent = transform_.parent();
    // With the parent off, switching a child on gives true && false = false: nothing propagates
    // until the parent comes on.
    bool now = active_self_ && (!parent || parent->object().active_in_hierarchy_);
    if (now != active_in_hierarchy_) propagate_activation(now);
}

// Parents before children, components in the order they were added. A hook may
// switch the object again; the walk then stops here and the newer switch wins.
// A hook may also move a child away: the walk leaves it to its new parent.
void Object::propagate_activation(bool active) {
    active_in_hierarchy_ = active;
    if (!world_->dormant() && !(active && destroying_)) {
        // The copy keeps the loop valid and its components alive if a hook adds or removes some. A
        // component added during activation is handled by add_component, since the active flag is
        // already set.
        std::vector<std::shared_ptr<Component>> snapshot = components_;
        for (const auto& component : snapshot) {
            if (active_in_hierarchy_ != active) return;
            if (component->destroyed_) continue;
            if (active && world_->activation_held_) {
                world_->held_activations_.emplace_back(*component);
            } else if (active) {
                activate_component(*component);
            } else {
                deactivate_component(*component);
            }
        }
        // The last component's hook may have switched it too.
        if (active_in_hierarchy_ != active) return;
        if (!active) {
            for (const auto& component : snapshot) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                    world_->scheduler().stop_all(*behaviour);
                }
            }
        }
    }
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() != &transform_) continue;
        Object& object = child->object();
        if (object.active_self_ && object.active_in_hierarchy_ != active)
            object.propagate_activation(active);
    }
}

void Object::activate_component(Component& component) {
    if (!component.awoken_) {
        component.awoken_ = true;
        component.awake();
    }
    // Checked after awake(), which may have disabled or destroyed the component or switched the
    // object off. Setting on_ before the hook prevents a nested call from repeating on_enable.
    if (component.enabled_ && active_in_hierarchy_ && !component.destroyed_ && !component.on_) {
        component.on_ = true;
        component.on_enable();
    }
}

void Object::deactivate_component(Component& component) {
    // Pairs each on_disable with an earlier on_enable; a component that was never on gets neither.
    if (!component.on_) return;
    component.on_ = false;
    component.on_disable();
}

void Object::request_destroy() {
    destroy_requested_ = true;
    update_destroying();
}

// Called when the request or the parent changes: a subtree takes its root's state.
void Object::update_destroying() {
    const Transform* parent = transform_.parent();
    bool now = destroy_requested_ || (parent && parent->object().destroying_);
    if (now == destroying_) return;
    // Stored before the recursion because each child reads its parent's flag. A child with its own
    // request stays destroying when the parent is spared.
    destroying_ = now;
    for (Transform* child : transform_.children())
        child->object().update_destroying();
}

Component& Object::add_component(std::shared_ptr<Component> component, ComponentFactory factory) {
    // The owner must be set before registration and activation, whose hooks may use it.
    component->object_ = this;
    component->factory_ = factory;
    components_.push_back(component);
    world_->register_component(*component);
    if (!world_->dormant() && active_in_hierarchy_ && !destroying_) {
        if (world_->activation_held_) {
            world_->held_activations_.emplace_back(*component);
        } else {
            activate_component(*component);
        }
    }
    return *component;
}

void Object::remove_component(Component& component) {
    // Drops this object's share of ownership; the reference may dangle afterwards if no other
    // owner remains.
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

} // namespace engine
