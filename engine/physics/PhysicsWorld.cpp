#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

#include <BulletCollision/CollisionShapes/btMinkowskiSumShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int static_group = 1 << 0;
constexpr int body_group = 1 << 1;
constexpr int collider_kind = 1; // btCollisionObject user index: user pointer is a ColliderEntry
constexpr int body_kind = 2;     // user pointer is a BodyEntry
// Solid pairs touch while Bullet keeps any contact point (its breaking
// threshold); triggers only when the shapes really overlap.
constexpr float solid_touch_distance = 0.02f;
constexpr float longest_ray = 1e6f;

int collider_ids = 0;

btTransform translation(Vec3 offset) {
    return btTransform(btQuaternion::getIdentity(), to_bt(offset));
}

float damping_for(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt; we want 1 / (1 + drag * dt) per step.
    float per_step = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(per_step, 1.0f / dt), 0.0f, 1.0f);
}

template <typename Entry>
void erase_entry(std::vector<std::unique_ptr<Entry>>& entries, const Entry& entry) {
    auto by_id = [](const std::unique_ptr<Entry>& e, std::uint64_t id) { return e->id < id; };
    entries.erase(std::lower_bound(entries.begin(), entries.end(), entry.id, by_id));
}

// The pose of a body's centre of mass: to_bt(position, rotation) * translation(com), cheaper.
btTransform body_pose(Vec3 position, Quat rotation, Vec3 center_of_mass) {
    btTransform pose = to_bt(position, rotation);
    pose.setOrigin(pose(to_bt(center_of_mass)));
    return pose;
}

btVector3 axis_factors(int constraints, int first_bit) {
    auto free = [&](int axis) { return (constraints & (first_bit << axis)) ? 0.0f : 1.0f; };
    return btVector3(free(0), free(1), free(2));
}

} // namespace

// --- Entries: our side of each Bullet object ---

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept at hand for every step
    std::uint64_t id = 0;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    // A static collider or a trigger has an object of its own; a solid collider
    // on a rigid body is child `child` of the body's compound.
    std::unique_ptr<btCollisionObject> object;
    BodyEntry* body = nullptr;
    int child = -1;
    btTransform offset = btTransform::getIdentity(); // shape in the body's frame
    Vec3 relative_position;                          // collider object in the body object's frame
    Quat relative_rotation;
    Vec3 last_position; // static colliders: the pose last pushed
    Quat last_rotation;
    btTransform last_world = btTransform::getIdentity(); // triggers on bodies: last placement
    bool placed = false;
    bool dirty = true;
    float sweep_distance = 0;
};

struct BodySettings {
    float mass = -1, drag = -1, angular_drag = -1, dt = -1;
    bool use_gravity = false, is_kinematic = false;
    int constraints = -1;
    Vec3 center_of_mass;
    bool operator==(const BodySettings&) const = default;
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the body's, kept at hand for every step
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids; // index = compound child
    std::vector<ColliderEntry*> triggers;
    BodySettings applied;
    bool in_world = false;
    Vec3 last_position;
    Quat last_rotation;
    // Just before the step, for collision relative velocities.
    btVector3 step_velocity, step_angular_velocity, step_center;
};

// A pair by its colliders' ids, the lower first.
struct PairKey {
    std::uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
};

struct PairInfo {
    PairKey key;
    ColliderEntry* a;
    ColliderEntry* b;
    bool trigger;
};

struct Contact {
    PairKey key;
    ColliderEntry* a;
    ColliderEntry* b;
    bool trigger;
    bool swept;          // found by a trigger's sweep, not by Bullet's step
    std::uint32_t order; // when it was found: ties keep the first
    float distance;
    btVector3 point;
    btVector3 normal; // towards a
};

// Per pair, Bullet's contacts come before swept ones, then the nearest, then the first found.
bool comes_before(const Contact& x, const Contact& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.swept != y.swept) return !x.swept;
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.order < y.order;
}

struct Event {
    enum Kind { Enter, Exit, Collide } kind;
    Collider* a;
    Collider* b;
    Object* a_body;
    Object* b_body;
    bool from_removal;
    Collision seen_by_a;
    Collision seen_by_b;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Sorted by id (ids only grow), so every step visits them in the same order.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<ColliderEntry*> statics; // colliders in the world without a rigid body
    std::uint64_t next_body_id = 1;
    bool layout_dirty = false;
    float last_dt = 0.02f;

    // Sorted by key, kept from step to step; the vectors are reused to spare allocations.
    std::vector<PairInfo> touching;
    std::vector<PairInfo> next_touching;
    std::vector<Contact> contacts; // this step's, one per pair once settled
    std::vector<Event> events;
    bool delivering = false;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }

    // --- Layout ---
    BodyEntry* find_owner(const Collider& collider) const;
    void attach(ColliderEntry& e);
    void detach(ColliderEntry& e);
    void flush_layout();
    void refresh_mass(BodyEntry& b);
    void apply_settings(BodyEntry& b, float dt);
    void update_membership(BodyEntry& b);
    void clean_pairs(btCollisionObject& object);
    btTransform body_transform(const BodyEntry& b) const;
    btTransform solid_offset(const BodyEntry& b, const ColliderEntry& e) const;

    // --- Stepping ---
    void push_poses(float dt);
    void push_body(BodyEntry& b, float dt);
    void place_triggers(BodyEntry& b);
    void sweep_triggers();
    void sweep_trigger(ColliderEntry& e, const btConvexShape& shape, const btTransform& from,
                       const btTransform& to);
    void write_back();
    void find_contacts();
    void settle_contacts();
    void compare_pairs();

    // --- Events ---
    ColliderEntry* resolve(const btCollisionObject* object, int child) const;
    void add_contact(ColliderEntry* a, ColliderEntry* b, float distance, btVector3 point,
                     btVector3 normal_towards_a, bool swept);
    Event make_event(Event::Kind kind, ColliderEntry& a, ColliderEntry& b, bool from_removal) const;
    Collision make_collision(const Contact& c, bool seen_by_a) const;
    void deliver();
    void deliver_to(const Event& event, bool side_a);
};

namespace {

Object* body_object(const ColliderEntry& e) {
    return e.body ? &e.body->rigidbody->object() : nullptr;
}

btVector3 point_velocity(const ColliderEntry& e, btVector3 point) {
    if (!e.body) return btVector3(0, 0, 0);
    const BodyEntry& b = *e.body;
    return b.step_velocity + b.step_angular_velocity.cross(point - b.step_center);
}

} // namespace

// --- Layout ---

BodyEntry* PhysicsWorld::Impl::find_owner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->object().get_components<Rigidbody>()) {
            if (body->entry_) return body->entry_;
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::body_transform(const BodyEntry& b) const {
    const Transform& t = b.rigidbody->transform();
    return body_pose(t.position(), t.rotation(), b.rigidbody->center_of_mass);
}

btTransform PhysicsWorld::Impl::solid_offset(const BodyEntry& b, const ColliderEntry& e) const {
    Vec3 center = scale(e.collider->center, e.collider->transform().lossy_scale());
    return translation(-b.rigidbody->center_of_mass) *
           to_bt(e.relative_position, e.relative_rotation) * translation(center);
}

void PhysicsWorld::Impl::clean_pairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                  &dispatcher);
    }
}

void PhysicsWorld::Impl::attach(ColliderEntry& e) {
    Collider& collider = *e.collider;
    BodyEntry* owner = find_owner(collider);
    e.trigger = collider.is_trigger;
    e.shape = collider.make_shape(collider.transform().lossy_scale(), owner || e.trigger);
    e.dirty = false;
    if (!e.shape) return;
    e.shape->setUserPointer(&e);
    e.body = owner;
    collider.attached_ = owner ? owner->rigidbody : nullptr;
    btVector3 low, high;
    e.shape->getAabb(btTransform::getIdentity(), low, high);
    btVector3 extent = high - low;
    e.sweep_distance = 0.5f * std::min({extent.x(), extent.y(), extent.z()});

    const Transform& t = collider.transform();
    if (owner) {
        const Transform& bt = owner->rigidbody->transform();
        Quat inverse = bt.rotation().inverse();
        e.relative_position = inverse * (t.position() - bt.position());
        e.relative_rotation = inverse * t.rotation();
        e.offset = solid_offset(*owner, e);
    }
    if (owner && !e.trigger) {
        e.child = owner->compound->getNumChildShapes();
        owner->compound->addChildShape(e.offset, e.shape.get());
        owner->solids.push_back(&e);
        refresh_mass(*owner);
        return;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserIndex(collider_kind);
    e.object->setUserPointer(&e);
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    Vec3 center = scale(collider.center, t.lossy_scale());
    if (owner) {
        e.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        e.object->setActivationState(DISABLE_DEACTIVATION);
        e.object->setIgnoreCollisionCheck(owner->body.get(), true);
        for (ColliderEntry* other : owner->triggers)
            e.object->setIgnoreCollisionCheck(other->object.get(), true);
        e.last_world = owner->body->getWorldTransform() * e.offset;
        e.object->setWorldTransform(e.last_world);
        e.placed = false;
        owner->triggers.push_back(&e);
        world.addCollisionObject(e.object.get(), body_group, static_group | body_group);
    } else {
        e.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        e.last_position = t.position();
        e.last_rotation = t.rotation();
        e.object->setWorldTransform(to_bt(e.last_position, e.last_rotation) * translation(center));
        world.addCollisionObject(e.object.get(), static_group, body_group);
        statics.push_back(&e);
        e.object->setActivationState(ISLAND_SLEEPING);
        world.updateSingleAabb(e.object.get());
    }
}

void PhysicsWorld::Impl::detach(ColliderEntry& e) {
    if (BodyEntry* b = e.body; b && e.child >= 0) {
        int index = e.child;
        b->compound->removeChildShapeByIndex(index); // moves the last child into `index`
        b->solids[static_cast<std::size_t>(index)] = b->solids.back();
        b->solids[static_cast<std::size_t>(index)]->child = index;
        b->solids.pop_back();
        clean_pairs(*b->body);
        refresh_mass(*b);
    }
    if (e.object) {
        if (e.body) {
            std::erase(e.body->triggers, &e);
        } else {
            std::erase(statics, &e);
        }
        world.removeCollisionObject(e.object.get());
        e.object.reset();
    }
    e.shape.reset();
    e.body = nullptr;
    e.child = -1;
    e.collider->attached_ = nullptr;
}

void PhysicsWorld::Impl::flush_layout() {
    if (!layout_dirty) return;
    layout_dirty = false;
    for (auto& e : colliders) {
        if (!e->dirty) continue;
        detach(*e);
        attach(*e);
    }
}

void PhysicsWorld::Impl::refresh_mass(BodyEntry& b) {
    b.compound->recalculateLocalAabb();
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
        proxy->m_collisionFilterMask = b.solids.empty() ? 0 : (static_group | body_group);
        world.updateSingleAabb(b.body.get());
    }
    btScalar radius;
    btVector3 center;
    b.compound->getBoundingSphere(center, radius);
    b.body->setCcdMotionThreshold(b.solids.empty() ? 0 : 0.5f * radius);
    b.body->setCcdSweptSphereRadius(0.2f * radius);
    update_membership(b);
}

// A kinematic body without solid colliders gives Bullet nothing to do (its
// triggers are objects of their own), so it stays out: bullets stay cheap.
void PhysicsWorld::Impl::update_membership(BodyEntry& b) {
    bool wanted = !b.body->isKinematicObject() || !b.solids.empty();
    if (wanted == b.in_world) return;
    if (wanted) {
        int mask = b.solids.empty() ? 0 : (static_group | body_group);
        world.addRigidBody(b.body.get(), body_group, mask);
    } else {
        world.removeRigidBody(b.body.get());
    }
    b.in_world = wanted;
}

void PhysicsWorld::Impl::apply_settings(BodyEntry& b, float dt) {
    const Rigidbody& r = *b.rigidbody;
    BodySettings wanted{r.mass,        r.drag,         r.angular_drag, dt,
                        r.use_gravity, r.is_kinematic, r.constraints,  r.center_of_mass};
    if (wanted == b.applied) return;
    btRigidBody& body = *b.body;
    bool kinematic_changed = wanted.is_kinematic != b.applied.is_kinematic || b.applied.mass < 0;
    if (kinematic_changed && b.in_world) {
        world.removeRigidBody(&body);
        b.in_world = false;
    }
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(wanted.is_kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                               : flags);
    if (wanted.center_of_mass != b.applied.center_of_mass) {
        for (ColliderEntry* e : b.solids) {
            e->offset = solid_offset(b, *e);
            b.compound->updateChildTransform(e->child, e->offset, false);
        }
        for (ColliderEntry* e : b.triggers)
            e->offset = solid_offset(b, *e);
        body.setWorldTransform(body_transform(b));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    b.applied = wanted;
    refresh_mass(b);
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
    body.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
}

// --- Stepping ---

void PhysicsWorld::Impl::push_body(BodyEntry& b, float dt) {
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
            btTransformUtil::calculateVelocity(from, to_bt(position, rotation), dt, code_velocity,
                                               code_angular);
        }
        body.setWorldTransform(body_pose(position, rotation, b.rigidbody->center_of_mass));
        if (!b.rigidbody->is_kinematic)
            body.setInterpolationWorldTransform(body.getWorldTransform());
        if (b.in_world) world.updateSingleAabb(&body);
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
    b.step_center = body.getWorldTransform().getOrigin();

    // Solid colliders on child objects follow their transforms within the body.
    bool reshaped = false;
    for (ColliderEntry* e : b.solids) {
        const Transform& ct = *e->transform;
        if (&ct == &t) continue;
        Quat inverse = rotation.inverse();
        Vec3 rp = inverse * (ct.position() - position);
        Quat rr = inverse * ct.rotation();
        if (rp == e->relative_position && rr == e->relative_rotation) continue;
        e->relative_position = rp;
        e->relative_rotation = rr;
        e->offset = solid_offset(b, *e);
        b.compound->updateChildTransform(e->child, e->offset, false);
        reshaped = true;
    }
    if (reshaped) {
        b.compound->recalculateLocalAabb();
        if (b.in_world) world.updateSingleAabb(&body);
    }
}

void PhysicsWorld::Impl::place_triggers(BodyEntry& b) {
    const Transform& t = *b.transform;
    for (ColliderEntry* e : b.triggers) {
        const Transform& ct = *e->transform;
        if (&ct != &t) { // on a child object: it may have moved within the body
            Vec3 position = t.position();
            Quat inverse = t.rotation().inverse();
            e->relative_position = inverse * (ct.position() - position);
            e->relative_rotation = inverse * ct.rotation();
            e->offset = solid_offset(b, *e);
        }
        btTransform to = b.body->getWorldTransform() * e->offset;
        e->last_world = e->placed ? e->object->getWorldTransform() : to;
        if (e->placed && to == e->last_world) continue; // still in place: its box stands
        e->object->setWorldTransform(to);
        world.updateSingleAabb(e->object.get());
    }
}

void PhysicsWorld::Impl::push_poses(float dt) {
    for (auto& b : bodies) {
        apply_settings(*b, dt);
        push_body(*b, dt);
        place_triggers(*b);
    }
    for (ColliderEntry* e : statics) {
        const Transform& t = *e->transform;
        Vec3 position = t.position();
        Quat rotation = t.rotation();
        if (position == e->last_position && rotation == e->last_rotation) continue;
        e->last_position = position;
        e->last_rotation = rotation;
        Vec3 center = scale(e->collider->center, t.lossy_scale());
        e->object->setWorldTransform(to_bt(position, rotation) * translation(center));
        world.updateSingleAabb(e->object.get());
    }
}

namespace {

// The objects whose boxes a trigger's box passes on its way, found as
// Bullet's own sweep finds them.
struct SweepCandidates : btBroadphaseRayCallback {
    const btCollisionObject* trigger;
    const btCollisionObject* own_body;
    std::vector<btCollisionObject*> found;

    SweepCandidates(btVector3 path, const btCollisionObject* trigger,
                    const btCollisionObject* own_body)
        : trigger(trigger), own_body(own_body) {
        btVector3 direction = path.normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] =
                direction[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = direction.dot(path);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        bool filtered = (proxy->m_collisionFilterGroup & (static_group | body_group)) != 0 &&
                        (proxy->m_collisionFilterMask & body_group) != 0;
        if (filtered && object != trigger && object != own_body) found.push_back(object);
        return true;
    }
};

// Hits of a time-of-impact sweep, for shapes that are not convex (meshes, bodies' compounds).
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    std::vector<int> children;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return m_closestHitFraction; // keep going: every hit counts
    }
};

// Whether two convex shapes touch: plain GJK, with no penetration depth to find.
bool touches(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b,
             const btTransform& at_b) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, at_a, &b, at_b, at_b.getOrigin() - at_a.getOrigin(), result))
        return true; // overlapping (or GJK gave up: better a contact than a tunnel)
    return result.distance <= a.getMargin() + b.getMargin();
}

} // namespace

// A trigger that moved far in one step is tested as the volume it swept: its
// shape, turned as at the start, slid along the move. Convex objects take one
// overlap test each; meshes and bodies a time-of-impact sweep.
void PhysicsWorld::Impl::sweep_triggers() {
    for (auto& b : bodies) {
        for (ColliderEntry* e : b->triggers) {
            bool first = !e->placed;
            e->placed = true;
            const btTransform& from = e->last_world;
            const btTransform& to = e->object->getWorldTransform();
            btVector3 path = to.getOrigin() - from.getOrigin();
            if (first || path.length2() <= e->sweep_distance * e->sweep_distance) continue;
            auto* convex = dynamic_cast<btConvexShape*>(e->shape.get());
            if (convex) sweep_trigger(*e, *convex, from, to);
        }
    }
}

void PhysicsWorld::Impl::sweep_trigger(ColliderEntry& e, const btConvexShape& shape,
                                       const btTransform& from, const btTransform& to) {
    btVector3 path = to.getOrigin() - from.getOrigin();
    btVector3 low, high, low_to, high_to;
    shape.getAabb(btTransform(from.getBasis()), low, high);
    shape.getAabb(btTransform(to.getBasis()), low_to, high_to);
    low.setMin(low_to);
    high.setMax(high_to);
    SweepCandidates candidates(path, e.object.get(), e.body->body.get());
    broadphase.rayTest(from.getOrigin(), to.getOrigin(), candidates, low, high);

    // btMinkowskiSumShape takes A minus B: the segment runs backwards.
    btConvexHullShape segment;
    segment.addPoint(btVector3(0, 0, 0), false);
    segment.addPoint(-(from.getBasis().transpose() * path));
    segment.setMargin(0);
    btMinkowskiSumShape swept(&shape, &segment);
    btVector3 normal = -path.normalized();
    for (btCollisionObject* object : candidates.found) {
        const btCollisionShape* other = object->getCollisionShape();
        if (other->isConvex()) {
            if (touches(swept, from, *static_cast<const btConvexShape*>(other),
                        object->getWorldTransform()))
                add_contact(&e, resolve(object, -1), 0, to.getOrigin(), normal, true);
            continue;
        }
        SweepHits hits;
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, other,
                                            object->getWorldTransform(), hits,
                                            world.getDispatchInfo().m_allowedCcdPenetration);
        for (int child : hits.children)
            add_contact(&e, resolve(object, child), 0, to.getOrigin(), normal, true);
    }
}

void PhysicsWorld::Impl::write_back() {
    for (auto& b : bodies) {
        if (b->rigidbody->is_kinematic) continue;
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

ColliderEntry* PhysicsWorld::Impl::resolve(const btCollisionObject* object, int child) const {
    if (object->getUserIndex() == collider_kind)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (!b || child < 0 || child >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<std::size_t>(child)];
}

void PhysicsWorld::Impl::add_contact(ColliderEntry* a, ColliderEntry* b, float distance,
                                     btVector3 point, btVector3 normal_towards_a, bool swept) {
    if (!a || !b || a == b) return;
    if (!a->body && !b->body) return;
    if (a->body && a->body == b->body) return;
    bool trigger = a->trigger || b->trigger;
    if (distance > (trigger ? 0.0f : solid_touch_distance)) return;
    if (a->id > b->id) {
        std::swap(a, b);
        normal_towards_a = -normal_towards_a;
    }
    auto order = static_cast<std::uint32_t>(contacts.size());
    contacts.push_back(
        Contact{{a->id, b->id}, a, b, trigger, swept, order, distance, point, normal_towards_a});
}

void PhysicsWorld::Impl::find_contacts() {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* a = resolve(manifold->getBody0(), point.m_index0);
            ColliderEntry* b = resolve(manifold->getBody1(), point.m_index1);
            add_contact(a, b, point.getDistance(), point.getPositionWorldOnB(),
                        point.m_normalWorldOnB, false);
        }
    }
}

// Keeps one contact per pair, sorted by pair.
void PhysicsWorld::Impl::settle_contacts() {
    std::sort(contacts.begin(), contacts.end(), comes_before);
    auto same_pair = [](const Contact& x, const Contact& y) { return x.key == y.key; };
    contacts.erase(std::unique(contacts.begin(), contacts.end(), same_pair), contacts.end());
}

// --- Events ---

Collision PhysicsWorld::Impl::make_collision(const Contact& c, bool seen_by_a) const {
    const ColliderEntry& self = seen_by_a ? *c.a : *c.b;
    const ColliderEntry& other = seen_by_a ? *c.b : *c.a;
    Collision collision;
    collision.collider = other.collider;
    collision.object = &other.collider->object();
    collision.rigidbody = other.body ? other.body->rigidbody : nullptr;
    collision.relative_velocity =
        from_bt(point_velocity(self, c.point) - point_velocity(other, c.point));
    collision.relative_speed = collision.relative_velocity.length();
    collision.point = from_bt(c.point);
    collision.normal = from_bt(seen_by_a ? c.normal : -c.normal);
    return collision;
}

Event PhysicsWorld::Impl::make_event(Event::Kind kind, ColliderEntry& a, ColliderEntry& b,
                                     bool from_removal) const {
    return Event{kind,           a.collider,   b.collider, body_object(a),
                 body_object(b), from_removal, {},         {}};
}

// Both lists are sorted by pair, so one walk along each finds what changed.
void PhysicsWorld::Impl::compare_pairs() {
    std::size_t j = 0;
    for (const PairInfo& pair : touching) {
        while (j < contacts.size() && contacts[j].key < pair.key)
            ++j;
        bool still = j < contacts.size() && contacts[j].key == pair.key;
        if (pair.trigger && !still)
            events.push_back(make_event(Event::Exit, *pair.a, *pair.b, false));
    }
    next_touching.clear();
    std::size_t i = 0;
    for (const Contact& c : contacts) {
        next_touching.push_back(PairInfo{c.key, c.a, c.b, c.trigger});
        while (i < touching.size() && touching[i].key < c.key)
            ++i;
        if (i < touching.size() && touching[i].key == c.key) continue;
        if (c.trigger) {
            events.push_back(make_event(Event::Enter, *c.a, *c.b, false));
        } else {
            Event event = make_event(Event::Collide, *c.a, *c.b, false);
            event.seen_by_a = make_collision(c, true);
            event.seen_by_b = make_collision(c, false);
            events.push_back(event);
        }
    }
    touching.swap(next_touching);
    contacts.clear(); // its colliders may leave during delivery
}

void PhysicsWorld::Impl::deliver_to(const Event& event, bool side_a) {
    Collider& self = side_a ? *event.a : *event.b;
    Collider& other = side_a ? *event.b : *event.a;
    Object* targets[2] = {&self.object(), side_a ? event.a_body : event.b_body};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (Object* target : targets) {
        if (!target || !target->active_in_hierarchy()) continue;
        if (event.from_removal && target->is_destroying()) continue;
        std::vector<std::shared_ptr<Component>> components = target->components();
        for (const auto& component : components) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!behaviour || !behaviour->is_active_and_enabled()) continue;
            switch (event.kind) {
            case Event::Enter:
                behaviour->on_trigger_enter(other);
                break;
            case Event::Exit:
                behaviour->on_trigger_exit(other);
                break;
            case Event::Collide:
                behaviour->on_collision_enter(side_a ? event.seen_by_a : event.seen_by_b);
                break;
            }
        }
    }
}

// Handlers may switch colliders off, which queues more exits: they are
// delivered in turn by the same loop.
void PhysicsWorld::Impl::deliver() {
    if (delivering) return;
    delivering = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Event event = events[i];
        deliver_to(event, true);
        deliver_to(event, false);
    }
    events.clear();
    delivering = false;
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->colliders) {
        impl_->detach(*e);
        e->collider->physics_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->in_world) impl_->world.removeRigidBody(b->body.get());
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* found = world.system<PhysicsWorld>()) return *found;
    return world.add_system<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return from_bt(impl_->world.getGravity());
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    impl_->world.setGravity(to_bt(gravity));
    for (auto& b : impl_->bodies)
        b->applied = {}; // gravity is given per body
}

void PhysicsWorld::physics_step(World&, float fixed_delta) {
    Impl& m = *impl_;
    m.flush_layout();
    m.last_dt = fixed_delta;
    m.push_poses(fixed_delta);
    m.sweep_triggers();
    m.world.stepSimulation(fixed_delta, 0);
    m.write_back();
    m.find_contacts();
    m.settle_contacts();
    m.compare_pairs();
    m.deliver();
}

void PhysicsWorld::add_collider(Collider& collider) {
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->id = static_cast<std::uint64_t>(++collider_ids);
    collider.physics_ = this;
    collider.entry_ = entry.get();
    impl_->colliders.push_back(std::move(entry));
    impl_->layout_dirty = true;
}

void PhysicsWorld::remove_collider(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    Impl& m = *impl_;
    auto involves = [e](const PairInfo& pair) { return pair.a == e || pair.b == e; };
    for (const PairInfo& pair : m.touching) {
        if (involves(pair) && pair.trigger)
            m.events.push_back(m.make_event(Event::Exit, *pair.a, *pair.b, true));
    }
    std::erase_if(m.touching, involves);
    m.detach(*e);
    collider.entry_ = nullptr;
    collider.physics_ = nullptr;
    erase_entry(m.colliders, *e);
    m.deliver();
}

void PhysicsWorld::add_body(Rigidbody& rigidbody) {
    if (rigidbody.entry_) return;
    Impl& m = *impl_;
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rigidbody;
    b->transform = &rigidbody.transform();
    b->id = m.next_body_id++;
    b->compound = std::make_unique<btCompoundShape>();
    b->last_position = rigidbody.transform().position();
    b->last_rotation = rigidbody.transform().rotation();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(body_kind);
    b->body->setUserPointer(b.get());
    b->body->setWorldTransform(m.body_transform(*b));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    m.apply_settings(*b, m.last_dt);
    b->body->setLinearVelocity(to_bt(rigidbody.velocity_));
    b->body->setAngularVelocity(to_bt(rigidbody.angular_velocity_));
    rigidbody.physics_ = this;
    rigidbody.entry_ = b.get();
    m.bodies.push_back(std::move(b));
    // Colliders below may now belong to this body.
    for (Collider* collider : rigidbody.object().get_components_in_children<Collider>()) {
        if (collider->entry_) collider->entry_->dirty = true;
    }
    m.layout_dirty = true;
}

void PhysicsWorld::remove_body(Rigidbody& rigidbody) {
    BodyEntry* b = rigidbody.entry_;
    if (!b) return;
    Impl& m = *impl_;
    rigidbody.velocity_ = from_bt(b->body->getLinearVelocity());
    rigidbody.angular_velocity_ = from_bt(b->body->getAngularVelocity());
    std::vector<ColliderEntry*> owned = b->solids;
    owned.insert(owned.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderEntry* e : owned) {
        m.detach(*e);
        e->dirty = true;
    }
    m.layout_dirty = m.layout_dirty || !owned.empty();
    if (b->in_world) m.world.removeRigidBody(b->body.get());
    rigidbody.entry_ = nullptr;
    rigidbody.physics_ = nullptr;
    erase_entry(m.bodies, *b);
}

Vec3 PhysicsWorld::velocity(const Rigidbody& body) const {
    return body.entry_ ? from_bt(body.entry_->body->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::set_velocity(Rigidbody& body, Vec3 velocity) {
    if (!body.entry_) return;
    impl_->apply_settings(*body.entry_, impl_->last_dt);
    body.entry_->body->setLinearVelocity(to_bt(velocity) * body.entry_->body->getLinearFactor());
}

Vec3 PhysicsWorld::angular_velocity(const Rigidbody& body) const {
    return body.entry_ ? from_bt(body.entry_->body->getAngularVelocity()) : body.angular_velocity_;
}

void PhysicsWorld::set_angular_velocity(Rigidbody& body, Vec3 radians_per_second) {
    if (!body.entry_) return;
    impl_->apply_settings(*body.entry_, impl_->last_dt);
    body.entry_->body->setAngularVelocity(to_bt(radians_per_second) *
                                          body.entry_->body->getAngularFactor());
}

void PhysicsWorld::add_force(Rigidbody& body, Vec3 force, bool impulse, bool scale_by_mass) {
    if (!body.entry_ || body.is_kinematic) return;
    impl_->apply_settings(*body.entry_, impl_->last_dt); // forces are filtered by the frozen axes
    btRigidBody& b = *body.entry_->body;
    btVector3 f = to_bt(force) * (scale_by_mass ? std::max(body.mass, 1e-6f) : 1.0f);
    if (impulse) {
        b.applyCentralImpulse(f);
    } else {
        b.applyCentralForce(f);
    }
}

void PhysicsWorld::add_torque(Rigidbody& body, Vec3 torque, bool impulse, bool scale_by_mass) {
    if (!body.entry_ || body.is_kinematic) return;
    impl_->apply_settings(*body.entry_, impl_->last_dt);
    btRigidBody& b = *body.entry_->body;
    btVector3 t = to_bt(torque);
    if (scale_by_mass) t = b.getInvInertiaTensorWorld().inverse() * t;
    if (impulse) {
        b.applyTorqueImpulse(t);
    } else {
        b.applyTorque(t);
    }
}

// --- Ray casts ---

namespace {

struct RayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = normal_in_world
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        hits.push_back({result.m_collisionObject, child, result.m_hitFraction, normal});
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction; // keep going: the nearest real hit is chosen afterwards
    }
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::ray_cast(Vec3 origin, Vec3 direction, float max_distance,
                                                 TriggerHits triggers) {
    Impl& m = *impl_;
    m.flush_layout();
    Vec3 unit = direction.normalized();
    if (unit.sqr_length() == 0 || !(max_distance > 0)) return std::nullopt;
    float length = std::min(max_distance, longest_ray);
    btVector3 from = to_bt(origin);
    btVector3 to = to_bt(origin + unit * length);
    RayHits hits;
    hits.m_collisionFilterGroup = static_group | body_group;
    hits.m_collisionFilterMask = static_group | body_group;
    m.world.rayTest(from, to, hits);
    std::sort(hits.hits.begin(), hits.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& hit : hits.hits) {
        ColliderEntry* e = m.resolve(hit.object, hit.child);
        if (!e || (e->trigger && triggers == TriggerHits::Ignore)) continue;
        // Bullet reports a ray from inside a convex shape at its start; we do not.
        if (hit.fraction <= 0) continue;
        RaycastHit result;
        result.collider = e->collider;
        result.object = &e->collider->object();
        result.rigidbody = e->body ? e->body->rigidbody : nullptr;
        result.distance = hit.fraction * length;
        result.point = origin + unit * result.distance;
        result.normal = from_bt(hit.normal.normalized());
        return result;
    }
    return std::nullopt;
}

} // namespace engine
