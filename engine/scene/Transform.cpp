/*
 * Places a transform in a tree of parents and works out its world pose when asked. World-space
 * setters convert into the parent's space and end in the local setters; those for position and
 * rotation call moving_to() while the old pose is still stored, then store the new one and mark
 * the subtree stale. The next read of local_to_world() rebuilds what is stale, parents first.
 * Beside this, the pose from before a physics step's first move is kept, which
 * interpolated_local_to_world() blends with the current one for drawing.
 */
#include "engine/scene/Transform.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <iterator>

namespace engine {

// Remembers the pose at the start of the physics step that first moves this
// transform, so drawing can interpolate. A move made in frame time on a
// transform the latest step moved carries the remembered pose along by the same
// offset, so it stays smooth instead of being drawn as it is; any other move
// outside the steps is drawn as it is.
void Transform::moving_to(Vec3 position, Quat rotation) {
    const Clock& clock = object_->world().clock();
    if (clock.in_physics_step()) {
        // Only the first move in a step records the start. Going from 0 to 1 and then to 3 within
        // one step keeps 0.
        if (moved_in_step_ != clock.step_count()) {
            step_start_position_ = local_position_;
            step_start_rotation_ = local_rotation_;
            moved_in_step_ = clock.step_count();
        }
        return;
    }
    // Zero means no step has moved this transform yet.
    if (moved_in_step_ == 0 || moved_in_step_ != clock.step_count()) return;
    // With a start of 0 and a current position of 1, a move to 6 shifts the start to 5, so drawing
    // still covers a distance of 1.
    step_start_position_ += position - local_position_;
    // The turn from the old rotation to the new one, taken in local axes, is applied to the start
    // as well; normalizing keeps rounding errors from building up.
    step_start_rotation_ =
        (step_start_rotation_ * (local_rotation_.inverse() * rotation)).normalized();
}

// A dirty transform has only dirty descendants, so the walk stops at those.
void Transform::mark_world_dirty() const {
    world_dirty_ = true;
    for (Transform* child : children_) {
        if (!child->world_dirty_) child->mark_world_dirty();
    }
}

void Transform::set_local_position(Vec3 position) {
    moving_to(position, local_rotation_);
    local_position_ = position;
    mark_world_dirty();
}

void Transform::set_local_rotation(Quat rotation) {
    Quat normalized = rotation.normalized();
    moving_to(local_position_, normalized);
    local_rotation_ = normalized;
    mark_world_dirty();
}

void Transform::set_local_scale(Vec3 scale) {
    // Scale skips moving_to() because it is not interpolated: drawing uses the current value at
    // once.
    local_scale_ = scale;
    mark_world_dirty();
}

void Transform::set_local_pose(Vec3 position, Quat rotation) {
    Quat normalized = rotation.normalized();
    moving_to(position, normalized);
    local_position_ = position;
    local_rotation_ = normalized;
    mark_world_dirty();
}

const Mat4& Transform::local_to_world() const {
    if (world_dirty_) {
        Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
        // Asking the parent first cleans it before this transform is marked clean. That keeps the
        // rule mark_world_dirty() relies on: nothing clean lies below something dirty.
        world_matrix_ = parent_ ? parent_->local_to_world() * local : local;
        world_rotation_ = parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
        world_dirty_ = false;
    }
    return world_matrix_;
}

Quat Transform::rotation() const {
    // Called only to refresh world_rotation_, which is cached together with the matrix.
    local_to_world();
    return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
    // Combines scales up the chain without regard to rotation, so the skew that a turned child
    // gets under an unevenly scaled parent does not show in the result.
    return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

void Transform::set_position(Vec3 position) {
    set_local_position(parent_ ? parent_->inverse_transform_point(position) : position);
}

void Transform::set_rotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // leaves the local part.
    set_local_rotation(parent_ ? parent_->rotation().inverse() * rotation : rotation);
}

void Transform::set_pose(Vec3 position, Quat rotation) {
    if (!parent_) return set_local_pose(position, rotation);
    set_local_pose(parent_->inverse_transform_point(position),
                   parent_->rotation().inverse() * rotation);
}

void Transform::translate(Vec3 offset, Space space) {
    // A Self offset is turned but not scaled: its length is in world units even under a scaled
    // parent.
    Vec3 world_offset = space == Space::Self ? rotation() * offset : offset;
    set_position(position() + world_offset);
}

void Transform::rotate(Vec3 euler, Space space) {
    Quat turn = Quat::euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        set_local_rotation(local_rotation_ * turn);
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat turn = Quat::angle_axis(degrees, axis);
    if (space == Space::Self) {
        set_local_rotation(local_rotation_ * turn);
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::look_at(Vec3 target, Vec3 up) {
    Vec3 direction = target - position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (direction.sqr_length() > 0) set_rotation(Quat::look_rotation(direction, up));
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    // A cycle would leave root(), is_child_of() and the world matrix recursion without an end.
    if (parent && (parent == this || parent->is_child_of(*this))) {
        log_error("cannot parent '", object_->name(), "' under its own descendant '",
                  parent->object().name(), "'");
        return;
    }
    if (parent && &parent->object().world() != &object_->world()) {
        log_error("cannot parent '", object_->name(), "' under an object of another world");
        return;
    }
    // World values are read before the links change, because they are derived through the old
    // parent.
    Vec3 position = this->position();
    Quat rotation = this->rotation();
    Vec3 scale = lossy_scale();

    World& world = object_->world();
    // A transform is listed either among its parent's children or among the world's roots, so both
    // lists must change together with parent_.
    if (parent_) {
        parent_->detach_child(*this);
    } else {
        world.remove_root(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->attach_child(*this);
    } else {
        world.add_root(*this);
    }

    if (keep_world_pose) {
        Vec3 parent_scale = parent_ ? parent_->lossy_scale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's axis
        // is 0 no division is possible, and the world value is stored unchanged.
        local_scale_ = Vec3{parent_scale.x != 0 ? scale.x / parent_scale.x : scale.x,
                            parent_scale.y != 0 ? scale.y / parent_scale.y : scale.y,
                            parent_scale.z != 0 ? scale.z / parent_scale.z : scale.z};
        mark_world_dirty();
        set_pose(position, rotation);
    } else {
        // The local pose stays the same, but the world pose cached for this subtree came from the
        // old parent.
        mark_world_dirty();
    }
    object_->update_destroying();
    object_->hierarchy_changed();
}

void Transform::set_sibling_index(std::size_t index) {
    if (!parent_) return;
    std::vector<Transform*>& siblings = parent_->children_;
    // Removed first, so the index counts the remaining siblings: moving A to 2 in A, B, C, D gives
    // B, C, A, D.
    std::erase(siblings, this);
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::attach_child(Transform& child) {
    children_.push_back(&child);
}

void Transform::detach_child(Transform& child) {
    std::erase(children_, &child);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per turn, so "Body/Gun" looks for Body, then for Gun below it. Among equal
    // names the first child wins, with no return to try the others. An empty path gives this
    // transform itself.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto found = std::find_if(current->children_.begin(), current->children_.end(),
                                  [&](Transform* t) { return t->object().name() == name; });
        if (found == current->children_.end()) return nullptr;
        current = *found;
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::is_child_of(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not its own child; set_parent() tests that case
    // separately.
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::sibling_index() const {
    auto index_in = [this](const auto& siblings) {
        return static_cast<std::size_t>(
            std::distance(siblings.begin(), std::find(siblings.begin(), siblings.end(), this)));
    };
    return parent_ ? index_in(parent_->children_) : index_in(object_->world().roots());
}

Mat4 Transform::interpolated_local_to_world(float alpha) const {
    const Clock& clock = object_->world().clock();
    // Only a move in the latest step counts; an older start pose is out of date and is ignored.
    bool moved_last_step = moved_in_step_ != 0 && moved_in_step_ == clock.step_count();
    Mat4 local = moved_last_step
                     ? Mat4::trs(lerp(step_start_position_, local_position_, alpha),
                                 slerp(step_start_rotation_, local_rotation_, alpha), local_scale_)
                     : Mat4::trs(local_position_, local_rotation_, local_scale_);
    // Each ancestor decides for itself whether to blend, so a still child follows a moving parent
    // smoothly. The cached world matrix is not used, as it holds the true pose.
    return parent_ ? parent_->interpolated_local_to_world(alpha) * local : local;
}

} // namespace engine
