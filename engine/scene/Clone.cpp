// World::clone: deep copies of object trees.

#include "engine/scene/detail/FieldSnapshot.hpp"
#include "engine/scene/World.hpp"

#include "engine/core/Log.hpp"

#include <unordered_map>

namespace engine {

namespace {

struct Copy {
    Object* original;
    Object* copy;
};

// Copies the objects only, parent before children, and records each pair; components follow once
// every tree exists.
void copy_tree(World& world, Object& original, Transform* parent, bool root,
               std::vector<Copy>& copies) {
    Object& copy = world.create_object(original.name(), parent);
    copy.set_tag(original.tag());
    // Children can take their own flag at once, because the switched-off root keeps them inactive
    // in the hierarchy.
    copy.set_active(root ? false : original.active_self()); // the root wakes up last
    const Transform& from = original.transform();
    copy.transform().set_local_pose(from.local_position(), from.local_rotation());
    copy.transform().set_local_scale(from.local_scale());
    copies.push_back({&original, &copy});
    for (Transform* child : from.children())
        copy_tree(world, child->object(), &copy.transform(), false, copies);
}

// The copies are built with their roots switched off, so that every component
// has its fields (and each root its pose) before any awake or on_enable runs.
std::vector<Object*> clone_switched_off(World& world, const std::vector<Object*>& originals,
                                        Transform* parent) {
    std::vector<Copy> copies;
    std::vector<Object*> roots;
    for (Object* original : originals) {
        // A root's pair is pushed before those of its descendants, so this index finds it after
        // the whole tree is copied.
        std::size_t first = copies.size();
        copy_tree(world, *original, parent, true, copies);
        roots.push_back(copies[first].copy);
    }

    std::unordered_map<Object*, Object*> copy_of;
    // An object copied twice in one call maps to its later copy.
    for (const Copy& c : copies)
        copy_of[c.original] = c.copy;
    // References into the copied trees turn to the copies, and others keep their target. The map
    // spans all originals, so clones made in one call can refer to each other.
    ObjectRemap remap = [&](Object* target) {
        auto found = copy_of.find(target);
        return found == copy_of.end() ? target : found->second;
    };

    std::vector<std::pair<Component*, Component*>> components;
    for (const Copy& c : copies) {
        for (const auto& component : c.original->components()) {
            if (!component->factory()) {
                log_error("cannot clone a component of '", c.original->name(),
                          "' made without a type");
                continue;
            }
            Component& copy = component->factory()(*c.copy);
            // Set while the root is still off, so a disabled component's copy is not switched on
            // when the root wakes.
            copy.set_enabled(component->enabled());
            components.emplace_back(component.get(), &copy);
        }
    }
    // A separate pass, because a field may refer to an object whose components come later in the
    // list.
    for (auto [from, to] : components)
        write_fields(*to, read_fields(*from), remap);
    return roots;
}

} // namespace

Object& World::clone(Object& original, Transform* parent) {
    Object& root = *clone_switched_off(*this, {&original}, parent).front();
    // Switching the root on is what wakes the copy; the clone of a switched-off original stays
    // off.
    root.set_active(original.active_self());
    return root;
}

Object& World::clone(Object& original, Vec3 position, Quat rotation, Transform* parent) {
    Object& root = *clone_switched_off(*this, {&original}, parent).front();
    root.transform().set_pose(position, rotation);
    root.set_active(original.active_self());
    return root;
}

std::vector<Object*> World::clone(const std::vector<Object*>& originals) {
    std::vector<Object*> roots = clone_switched_off(*this, originals, nullptr);
    // Roots match the originals index by index. Every tree has its fields before the first root
    // wakes, but an awake here may still meet a later clone that is switched off.
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i]->set_active(originals[i]->active_self());
    return roots;
}

} // namespace engine
