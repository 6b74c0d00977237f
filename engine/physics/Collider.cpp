/*
 * Ties a collider's enabled state to its place in the physics world, and checks its data
 * beforehand.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

Rigidbody* Collider::attached_rigidbody() const {
    return attached_;
}

void Collider::describe(Fields& f) {
    f("is_trigger", is_trigger)("center", center, Range::world())("layer", layer);
}

std::string Collider::data_problem() const {
    // A flat axis leaves a shape without volume, which the physics cannot resolve.
    Vec3 scale = transform().lossy_scale();
    // An empty string means no problem. Negative scales pass, since only an exact 0 is refused.
    if (scale.x != 0 && scale.y != 0 && scale.z != 0) return {};
    return "a collider needs a scale that is not 0 on any axis, found [" +
           Range::number_text(scale.x) + ", " + Range::number_text(scale.y) + ", " +
           Range::number_text(scale.z) + "]";
}

void Collider::on_enable() {
    PhysicsWorld::of(world()).add_collider(*this);
}

void Collider::on_disable() {
    // With physics_ null there is no world to leave, so this does nothing.
    if (physics_) physics_->remove_collider(*this);
}

} // namespace engine
