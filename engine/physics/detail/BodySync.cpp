/*
 * Finds moves by code by comparing each transform with the pose remembered from the last push or
 * write-back. Those remembered poses are the state both halves share: push renews them before the
 * step and write_back after it, so the simulation's own motion is not taken for a teleport. Body
 * poses in Bullet stand at the centre of mass, so they are shifted on the way in and back on the
 * way out.
 */
#include "engine/physics/detail/BodySync.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BodySettings.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/physics/detail/PhysicsLayout.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

void BodySync::push(const PhysicsLayout& layout, float dt) {
    for (auto& b : layout.bodies()) {
        // Settings go first because they may move the centre of mass, and triggers last because
        // they are placed from the body's new Bullet pose.
        apply_settings(bullet_, *b, dt);
        push_body(*b, dt);
        place_triggers(*b);
    }
    for (ColliderEntry* e : layout.statics()) {
        const Transform& t = *e->transform;
        Vec3 position = t.position();
        Quat rotation = t.rotation();
        if (position == e->last_position && rotation == e->last_rotation) continue;
        e->last_position = position;
        e->last_rotation = rotation;
        e->object->setWorldTransform(e->static_pose(position, rotation));
        // BulletWorld turns off the refresh of every box on each step, so a moved object needs its
        // own refreshed here.
        bullet_.world.updateSingleAabb(e->object.get());
    }
}

void BodySync::push_body(BodyEntry& b, float dt) {
    btRigidBody& body = *b.body;
    const Transform& t = *b.transform;
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    bool moved = position != b.last_position || rotation != b.last_rotation;
    btVector3 code_velocity(0, 0, 0);
    btVector3 code_angular(0, 0, 0);
    if (moved) {
        // Step velocities serve only collisions, which need a solid collider on the body.
        if (!b.solids.empty()) {
            btTransform from = to_bt(b.last_position, b.last_rotation);
            // A move of 1 unit along x with dt 0.02 gives 50 units a second; a dynamic body
            // already moving at 3 that way gets a step velocity of 53.
            btTransformUtil::calculateVelocity(from, to_bt(position, rotation), dt, code_velocity,
                                               code_angular);
        }
        body.setWorldTransform(body_pose(position, rotation, b.rigidbody->center_of_mass));
        body.activate();
        // Bullet derives a kinematic body's velocity from the gap between these two poses, so the
        // old one must stay for it to push what it touches. A dynamic body takes both along, which
        // keeps the teleport a plain jump.
        if (!b.rigidbody->is_kinematic)
            body.setInterpolationWorldTransform(body.getWorldTransform());
        if (b.in_world) bullet_.world.updateSingleAabb(&body);
        b.last_position = position;
        b.last_rotation = rotation;
    }
    if (b.rigidbody->is_kinematic) {
        b.step_velocity = code_velocity;
        b.step_angular_velocity = code_angular;
    } else {
        b.step_velocity = body.getLinearVelocity() + code_velocity;
        b.step_angular_velocity = body.getAngularVelocity() + code_angular;
    }
    // Taken after the push, so it matches the pose the step starts from.
    b.step_center = body.getWorldTransform().getOrigin();
    follow_child_solids(b, position, rotation);
}

// Solid colliders on child objects follow their transforms within the body;
// `position` and `rotation`: the body transform's, as it stands.
void BodySync::follow_child_solids(BodyEntry& b, Vec3 position, Quat rotation) {
    bool reshaped = false;
    for (ColliderEntry* e : b.solids) {
        const Transform& ct = *e->transform;
        if (&ct == b.transform) continue;
        Quat inverse = rotation.inverse();
        // The world offset is turned into the body's axes, so a child that merely rides along
        // keeps the same value, apart from rounding.
        Vec3 rp = inverse * (ct.position() - position);
        Quat rr = inverse * ct.rotation();
        if (rp == e->relative_position && rr == e->relative_rotation) continue;
        e->relative_position = rp;
        e->relative_rotation = rr;
        e->offset = b.offset_of(*e);
        // False puts off the compound's box, which is rebuilt once after the loop however many
        // children moved.
        b.compound->updateChildTransform(e->child, e->offset, false);
        reshaped = true;
    }
    if (reshaped) {
        b.compound->recalculateLocalAabb();
        if (b.in_world) bullet_.world.updateSingleAabb(b.body.get());
    }
}

void BodySync::place_triggers(BodyEntry& b) {
    const Transform& t = *b.transform;
    for (ColliderEntry* e : b.triggers) {
        const Transform& ct = *e->transform;
        if (&ct != &t) { // on a child object: it may have moved within the body
            Vec3 position = t.position();
            Quat inverse = t.rotation().inverse();
            e->relative_position = inverse * (ct.position() - position);
            e->relative_rotation = inverse * ct.rotation();
            e->offset = b.offset_of(*e);
        }
        btTransform to = b.body->getWorldTransform() * e->offset;
        // A trigger not yet placed starts and ends at the same pose, so its first sweep has no
        // length.
        e->last_world = e->placed ? e->object->getWorldTransform() : to;
        if (e->placed && to == e->last_world) continue; // still in place: its box stands
        e->object->setWorldTransform(to);
        bullet_.world.updateSingleAabb(e->object.get());
    }
}

void BodySync::write_back(const PhysicsLayout& layout) {
    for (auto& b : layout.bodies()) {
        if (b->rigidbody->is_kinematic) continue;
        // Undoes the centre of mass shift: with an offset of (0, 1, 0) and no rotation, a Bullet
        // pose at height 5 puts the transform at 4.
        btTransform pose =
            b->body->getWorldTransform() * translation(-b->rigidbody->center_of_mass);
        Vec3 position = from_bt(pose.getOrigin());
        Quat rotation = from_bt(pose.getRotation());
        Transform& t = *b->transform;
        if (position == b->last_position && rotation == b->last_rotation) continue;
        t.set_pose(position, rotation);
        // Read back, so rounding through parents does not look like a move by code.
        b->last_position = t.position();
        b->last_rotation = t.rotation();
    }
}

} // namespace engine
