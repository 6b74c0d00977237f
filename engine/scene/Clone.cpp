// World::clone: deep copies of object trees.

#include "engine/scene/FieldSnapshot.hpp"
#include "engine/scene/World.hpp"

#include "engine/core/Log.hpp"

#include <unordered_map>

namespace engine {

namespace {

struct Copy {
    Object* original;
    Object* copy;
};

void copy_tree(World& world, Object& original, Transform* parent, std::vector<Copy>& copies) {
    Object& copy = world.create_object(original.name(), parent);
    copy.set_tag(original.tag());
    copy.set_active(copies.empty() ? false : original.active_self()); // the root wakes up last
    const Transform& from = original.transform();
    copy.transform().set_local_pose(from.local_position(), from.local_rotation());
    copy.transform().set_local_scale(from.local_scale());
    copies.push_back({&original, &copy});
    for (Transform* child : from.children()) copy_tree(world, child->object(), &copy.transform(), copies);
}

// The copy is built switched off, so that every component has its fields (and
// the root its pose) before any awake or on_enable runs.
Object& clone_switched_off(World& world, Object& original, Transform* parent) {
    std::vector<Copy> copies;
    copy_tree(world, original, parent, copies);

    std::unordered_map<Object*, Object*> copy_of;
    for (const Copy& c : copies) copy_of[c.original] = c.copy;
    ObjectRemap remap = [&](Object* target) {
        auto found = copy_of.find(target);
        return found == copy_of.end() ? target : found->second;
    };

    std::vector<std::pair<Component*, Component*>> components;
    for (const Copy& c : copies) {
        for (const auto& component : c.original->components()) {
            if (!component->factory()) {
                log_error("cannot clone a component of '", c.original->name(), "' made without a type");
                continue;
            }
            Component& copy = component->factory()(*c.copy);
            copy.set_enabled(component->enabled());
            components.emplace_back(component.get(), &copy);
        }
    }
    for (auto [from, to] : components) write_fields(*to, read_fields(*from), remap);
    return *copies.front().copy;
}

} // namespace

Object& World::clone(Object& original, Transform* parent) {
    Object& root = clone_switched_off(*this, original, parent);
    root.set_active(original.active_self());
    return root;
}

Object& World::clone(Object& original, Vec3 position, Quat rotation, Transform* parent) {
    Object& root = clone_switched_off(*this, original, parent);
    root.transform().set_pose(position, rotation);
    root.set_active(original.active_self());
    return root;
}

} // namespace engine
