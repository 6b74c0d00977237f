#pragma once
// Transform: an object's pose, its parent and its ordered children.
//
// Local pose is the truth; world pose is derived through the parents and cached
// until something above changes. Every object has exactly one Transform.

#include "engine/math/Mat4.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(Object& object) : object_(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *object_; }

    // --- Local pose (relative to the parent) ---
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_position(Vec3 position);
    void set_local_rotation(Quat rotation);
    void set_local_scale(Vec3 scale);
    void set_local_euler_angles(Vec3 angles) { set_local_rotation(Quat::euler(angles)); }
    void set_local_pose(Vec3 position, Quat rotation);

    // --- World pose ---
    Vec3 position() const { return local_to_world().translation_part(); }
    Quat rotation() const;
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    Vec3 lossy_scale() const;
    void set_position(Vec3 position);
    void set_rotation(Quat rotation);
    void set_euler_angles(Vec3 angles) { set_rotation(Quat::euler(angles)); }
    void set_pose(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    const Mat4& local_to_world() const;
    Mat4 world_to_local() const { return local_to_world().inverse(); }
    Vec3 transform_point(Vec3 p) const { return local_to_world().transform_point(p); }
    Vec3 inverse_transform_point(Vec3 p) const { return world_to_local().transform_point(p); }
    Vec3 transform_direction(Vec3 d) const { return rotation() * d; }
    Vec3 inverse_transform_direction(Vec3 d) const { return rotation().inverse() * d; }

    // --- Moving ---
    void translate(Vec3 offset, Space space = Space::Self);
    // Euler angles about the object's own axes (Self) or the world's (World).
    void rotate(Vec3 euler, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void look_at(Vec3 target, Vec3 up = Vec3::up());

    // --- Hierarchy ---
    Transform* parent() const { return parent_; }
    // Keeping the world pose recomputes the local pose under the new parent;
    // otherwise the local pose is kept and the object moves with its new parent.
    void set_parent(Transform* parent, bool keep_world_pose = true);
    std::size_t child_count() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by a relative path of names ("Body/Gun"), or null.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool is_child_of(const Transform& ancestor) const;
    std::size_t sibling_index() const;
    // Moves this transform to `index` among its parent's children (the last
    // place if beyond): children later in the order draw over earlier ones.
    // A root keeps its place.
    void set_sibling_index(std::size_t index);

    // --- Drawing between physics steps ---
    // The pose to draw at, interpolated between the last two physics steps for
    // transforms that physics-step code moved in the latest step (frame-time
    // moves since then shift both ends alike); the true pose otherwise.
    Mat4 interpolated_local_to_world(float alpha) const;

  private:
    friend class World;
    friend class Object;

    // Called with the new local pose just before it is stored.
    void moving_to(Vec3 position, Quat rotation);
    void mark_world_dirty() const;
    void attach_child(Transform& child);
    void detach_child(Transform& child);

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::list<Transform*>::iterator as_root_; // this root's place in World::roots

    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();

    mutable Mat4 world_matrix_ = Mat4::identity();
    mutable Quat world_rotation_;
    mutable bool world_dirty_ = true;

    // Local pose before the first change in the physics step numbered moved_in_step_.
    Vec3 step_start_position_;
    Quat step_start_rotation_;
    std::uint64_t moved_in_step_ = 0;
};

} // namespace engine
