#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Fields.hpp"

namespace engine {

Rigidbody* Collider::attached_rigidbody() const {
    return attached_;
}

void Collider::describe(Fields& f) {
    f("is_trigger", is_trigger)("center", center)("layer", layer);
}

void Collider::on_enable() {
    PhysicsWorld::of(world()).add_collider(*this);
}

void Collider::on_disable() {
    if (physics_) physics_->remove_collider(*this);
}

} // namespace engine
