#include "engine/physics/detail/BodySettings.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet's own thresholds (0.8 units and 1 radian a second) would stop slow
// drifting bodies; these only let what has come to rest sleep.
constexpr float sleep_below_speed = 0.05f;
constexpr float sleep_below_turn = 0.05f;

float damping_for(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt; we want 1 / (1 + drag * dt) per step.
    float per_step = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(per_step, 1.0f / dt), 0.0f, 1.0f);
}

btVector3 axis_factors(int constraints, int first_bit) {
    auto free = [&](int axis) { return (constraints & (first_bit << axis)) ? 0.0f : 1.0f; };
    return btVector3(free(0), free(1), free(2));
}

int solid_mask(const BodyEntry& b) {
    return b.solids.empty() ? 0 : (BulletWorld::static_group | BulletWorld::body_group);
}

// A body whose one solid collider sits on its own object at its centre of mass
// uses that collider's shape; otherwise the compound of all its solids.
void choose_shape(BulletWorld& bullet, BodyEntry& b) {
    btCollisionShape* wanted = b.compound.get();
    if (b.solids.size() == 1 && b.solids.front()->transform == b.transform &&
        b.solids.front()->offset == btTransform::getIdentity())
        wanted = b.solids.front()->shape.get();
    if (b.body->getCollisionShape() == wanted) return;
    b.body->setCollisionShape(wanted);
    bullet.clean_pairs(*b.body); // pairs keep algorithms made for the old shape
}

// A kinematic body without solid colliders gives Bullet nothing to do (its
// triggers are objects of their own), so it stays out: bullets stay cheap.
void update_membership(BulletWorld& bullet, BodyEntry& b) {
    bool wanted = !b.body->isKinematicObject() || !b.solids.empty();
    if (wanted == b.in_world) return;
    if (wanted) {
        bullet.world.addRigidBody(b.body.get(), BulletWorld::body_group, solid_mask(b));
    } else {
        bullet.world.removeRigidBody(b.body.get());
    }
    b.in_world = wanted;
}

void set_kinematic(BulletWorld& bullet, BodyEntry& b, const BodySettings& wanted) {
    btRigidBody& body = *b.body;
    bool kinematic_changed = wanted.is_kinematic != b.applied.is_kinematic || b.applied.mass < 0;
    if (kinematic_changed && b.in_world) {
        bullet.world.removeRigidBody(&body);
        b.in_world = false;
    }
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(wanted.is_kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                               : flags);
}

void move_center_of_mass(BodyEntry& b) {
    for (ColliderEntry* e : b.solids) {
        e->offset = b.offset_of(*e);
        b.compound->updateChildTransform(e->child, e->offset, false);
    }
    for (ColliderEntry* e : b.triggers)
        e->offset = b.offset_of(*e);
    b.body->setWorldTransform(b.pose());
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
}

void set_motion(BulletWorld& bullet, btRigidBody& body, const BodySettings& wanted, float dt) {
    body.setDamping(damping_for(wanted.drag, dt), damping_for(wanted.angular_drag, dt));
    body.setLinearFactor(axis_factors(wanted.constraints, FreezePositionX));
    body.setAngularFactor(axis_factors(wanted.constraints, FreezeRotationX));
    // Bullet only filters what is added; a frozen axis must stop at once.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    // After joining: Bullet gives every dynamic body the world's gravity then.
    bool gravity = wanted.use_gravity && !wanted.is_kinematic;
    int body_flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(gravity ? body_flags : body_flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity ? bullet.world.getGravity() : btVector3(0, 0, 0));
    // Dynamic bodies at rest may sleep; new settings wake them. Kinematic ones
    // are moved by code every step and stay awake.
    if (wanted.is_kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        body.setSleepingThresholds(sleep_below_speed, sleep_below_turn);
    }
}

} // namespace

void apply_settings(BulletWorld& bullet, BodyEntry& b, float dt) {
    const Rigidbody& r = *b.rigidbody;
    BodySettings wanted{r.mass,        r.drag,         r.angular_drag, dt,
                        r.use_gravity, r.is_kinematic, r.constraints,  r.center_of_mass};
    if (wanted == b.applied) return;
    set_kinematic(bullet, b, wanted);
    if (wanted.center_of_mass != b.applied.center_of_mass) move_center_of_mass(b);
    b.applied = wanted;
    refresh_mass(bullet, b);
    set_motion(bullet, *b.body, wanted, dt);
}

void refresh_mass(BulletWorld& bullet, BodyEntry& b) {
    b.compound->recalculateLocalAabb();
    choose_shape(bullet, b);
    if (b.rigidbody->is_kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        float mass = std::max(b.rigidbody->mass, 1e-6f);
        btVector3 inertia(0.1f * mass, 0.1f * mass,
                          0.1f * mass); // a small ball while it has no shape
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
    // A body without solid colliders still moves, but touches nothing itself.
    btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (proxy) {
        proxy->m_collisionFilterMask = solid_mask(b);
        bullet.world.updateSingleAabb(b.body.get());
    }
    btScalar radius;
    btVector3 center;
    b.compound->getBoundingSphere(center, radius);
    b.body->setCcdMotionThreshold(b.solids.empty() ? 0 : 0.5f * radius);
    b.body->setCcdSweptSphereRadius(0.2f * radius);
    update_membership(bullet, b);
}

} // namespace engine
