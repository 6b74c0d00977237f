#pragma once
// Object: a named, tagged node of the scene with one Transform and its components.
//
// Objects are made by World::create_object or World::clone and removed by
// World::destroy. Switching an object off (set_active(false)) switches off its
// whole subtree: their behaviours get on_disable, stop their every-frame and
// physics-step work and lose their running sequences. An object being
// destroyed can still be switched off (its components get on_disable then,
// not again at the destruction); switching it on again does nothing.
//
// Lookups return components in the order they were added, leaving out those
// given to World::destroy.

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class Object : public std::enable_shared_from_this<Object> {
    struct Key {};

  public:
    Object(Key, World& world, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    // Whether this object itself is switched on, and whether it and all its parents are.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // True from World::destroy of this object or of an ancestor until the object
    // is gone at the end of the frame; an object moved out of such a tree, and
    // not itself destroyed, is spared and reads false again.
    bool is_destroying() const { return destroying_; }

    // --- Components ---
    template <class T>
    T& add_component();
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // This object first, then its descendants depth first in child order.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    // This object first, then each parent up to the root.
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Adds a component made elsewhere (the data loader, cloning), with its lifecycle.
    Component& add_component(std::shared_ptr<Component> component, ComponentFactory factory);

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    void hierarchy_changed();
    void propagate_activation(bool active);
    void activate_component(Component& component);
    void deactivate_component(Component& component);
    void remove_component(Component& component);
    void request_destroy();
    void update_destroying();
    template <class T>
    void collect_in_children(std::vector<T*>& found, bool include_inactive, bool first_only) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_requested_ = false; // by World::destroy of this object
    bool destroying_ = false;        // requested here or above
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::list<std::shared_ptr<Object>>::iterator in_world_; // this object's place in World
};

// What a Ref<T> field points at on an object: the object, its transform, or
// its first component of type T.
template <class T>
T* find_target(Object& object) {
    if constexpr (std::is_same_v<T, Object>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else {
        return object.get_component<T>();
    }
}

// --- Template definitions ---

template <class T>
T& Object::add_component() {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentFactory factory = [](Object& object) -> Component& {
        return object.add_component<T>();
    };
    return static_cast<T&>(add_component(std::make_shared<T>(), factory));
}

template <class T>
T* Object::get_component() const {
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
void Object::collect_in_children(std::vector<T*>& found, bool include_inactive,
                                 bool first_only) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
            if (first_only) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->object().collect_in_children(found, include_inactive, first_only);
        if (first_only && !found.empty()) return;
    }
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    std::vector<T*> found;
    collect_in_children(found, include_inactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> found;
    collect_in_children(found, include_inactive, false);
    return found;
}

template <class T>
T* Object::get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->object().get_component<T>()) return found;
    }
    return nullptr;
}

} // namespace engine
