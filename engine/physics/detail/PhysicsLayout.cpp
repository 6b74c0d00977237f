/*
 * Keeps an entry for each collider and body switched on and builds or tears down their Bullet
 * objects. Adding a collider only records it as dirty; flush later detaches each dirty entry and
 * attaches it afresh, choosing between a compound child, a trigger that follows a body and a
 * static object. Detaching is the exact undoing of that choice and can be repeated without harm.
 * Entries own the shapes and objects, while Bullet, the components and the other lists hold bare
 * pointers to them, so those links are cut before an entry is erased.
 */
#include "engine/physics/detail/PhysicsLayout.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BodySettings.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/scene/Object.hpp"

#include <algorithm>

namespace engine {

namespace {

int collider_ids = 0;

template <typename Entry>
void erase_entry(std::vector<std::unique_ptr<Entry>>& entries, const Entry& entry) {
    // A binary search, so the list must be sorted by id and must contain the entry. The erase
    // destroys it: callers may not touch the reference afterwards.
    auto by_id = [](const std::unique_ptr<Entry>& e, std::uint64_t id) { return e->id < id; };
    entries.erase(std::lower_bound(entries.begin(), entries.end(), entry.id, by_id));
}

std::unique_ptr<btCollisionObject> make_object(ColliderEntry& e, int flags) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape.get());
    object->setUserIndex(BulletWorld::collider_kind);
    // Leads from a Bullet hit back to the entry, whose address stays put because the list holds it
    // by unique_ptr.
    object->setUserPointer(&e);
    object->setCollisionFlags(flags);
    return object;
}

// An empty body where the rigid body's transform stands.
std::unique_ptr<BodyEntry> make_body(Rigidbody& rigidbody, std::uint64_t id) {
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rigidbody;
    b->transform = &rigidbody.transform();
    b->id = id;
    b->compound = std::make_unique<btCompoundShape>();
    b->last_position = rigidbody.transform().position();
    b->last_rotation = rigidbody.transform().rotation();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(BulletWorld::body_kind);
    b->body->setUserPointer(b.get());
    b->body->setWorldTransform(b->pose());
    // A new body has no previous pose to blend from, so both start equal.
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    return b;
}

} // namespace

PhysicsLayout::PhysicsLayout(BulletWorld& bullet) : bullet_(bullet) {}

PhysicsLayout::~PhysicsLayout() {
    // Colliders go first, because detaching a solid still works on its body's compound and mass.
    for (auto& e : colliders_) {
        detach(*e);
        e->collider->physics_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->in_world) bullet_.world.removeRigidBody(b->body.get());
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
}

void PhysicsLayout::add_collider(Collider& collider, PhysicsWorld& physics) {
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->id = static_cast<std::uint64_t>(++collider_ids);
    collider.physics_ = &physics;
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
    dirty_ = true;
}

void PhysicsLayout::remove_collider(ColliderEntry& e) {
    Collider& collider = *e.collider;
    // Detach while the entry and its collider still know each other; it clears the collider's
    // attached_ through the entry.
    detach(e);
    collider.entry_ = nullptr;
    collider.physics_ = nullptr;
    erase_entry(colliders_, e);
}

void PhysicsLayout::add_body(Rigidbody& rigidbody, PhysicsWorld& physics, float dt) {
    if (rigidbody.entry_) return;
    std::unique_ptr<BodyEntry> b = make_body(rigidbody, next_body_id_++);
    apply_settings(bullet_, *b, dt);
    // Picks up the velocities remove_body saved, so a body switched off and on again carries on
    // moving.
    b->body->setLinearVelocity(to_bt(rigidbody.velocity_));
    b->body->setAngularVelocity(to_bt(rigidbody.angular_velocity_));
    rigidbody.physics_ = &physics;
    rigidbody.entry_ = b.get();
    bodies_.push_back(std::move(b));
    // Colliders below may now belong to this body.
    for (Collider* collider : rigidbody.object().get_components_in_children<Collider>()) {
        // A mark only: find_owner may still give the collider to a nearer body. Colliders that are
        // switched off have no entry and are skipped.
        if (collider->entry_) collider->entry_->dirty = true;
    }
    dirty_ = true;
}

void PhysicsLayout::remove_body(BodyEntry& b) {
    Rigidbody& rigidbody = *b.rigidbody;
    rigidbody.velocity_ = from_bt(b.body->getLinearVelocity());
    rigidbody.angular_velocity_ = from_bt(b.body->getAngularVelocity());
    // A copy, since each detach takes its entry out of b.solids or b.triggers.
    std::vector<ColliderEntry*> owned = b.solids;
    owned.insert(owned.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderEntry* e : owned) {
        detach(*e);
        // The next flush finds these colliders a new owner further up, or makes them static.
        e->dirty = true;
    }
    dirty_ = dirty_ || !owned.empty();
    if (b.in_world) bullet_.world.removeRigidBody(b.body.get());
    rigidbody.entry_ = nullptr;
    rigidbody.physics_ = nullptr;
    erase_entry(bodies_, b);
}

void PhysicsLayout::flush() {
    if (!dirty_) return;
    dirty_ = false;
    for (auto& e : colliders_) {
        if (!e->dirty) continue;
        detach(*e);
        attach(*e);
    }
}

BodyEntry* PhysicsLayout::find_owner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->object().get_components<Rigidbody>()) {
            // Bodies that are switched off have no entry and are passed over, so the search goes
            // on to the ancestors.
            if (body->entry_) return body->entry_;
        }
    }
    return nullptr;
}

// Expects a detached entry. Trigger state, layer and scale are read here and kept, so later
// changes to them need the entry marked dirty and flushed.
void PhysicsLayout::attach(ColliderEntry& e) {
    Collider& collider = *e.collider;
    BodyEntry* owner = find_owner(collider);
    e.trigger = collider.is_trigger;
    e.layer = collider.layer ? collider.layer->bit() : default_layer;
    e.meets = collider.layer ? collider.layer->meets() : all_layers;
    e.shape = collider.make_shape(collider.transform().lossy_scale(), owner || e.trigger);
    e.dirty = false;
    // Without a shape the entry stays listed but out of Bullet, with no body and no object. It is
    // no longer dirty, so it waits for something to mark it again.
    if (!e.shape) return;
    e.shape->setUserPointer(&e);
    e.body = owner;
    collider.attached_ = owner ? owner->rigidbody : nullptr;
    btVector3 low, high;
    e.shape->getAabb(btTransform::getIdentity(), low, high);
    // A shape 2 long on x reaches 1 on x.
    e.sweep_reach = 0.5f * (high - low);
    if (!owner) {
        attach_static(e);
        return;
    }
    const Transform& t = collider.transform();
    const Transform& bt = owner->rigidbody->transform();
    if (&t == &bt) {
        e.relative_position = {};
        e.relative_rotation = {};
    } else {
        // World offset turned into the body's frame: if the body has made the quarter turn that
        // takes x to y, a collider 2 away along world y sits at (2, 0, 0).
        Quat inverse = bt.rotation().inverse();
        e.relative_position = inverse * (t.position() - bt.position());
        e.relative_rotation = inverse * t.rotation();
    }
    e.offset = owner->offset_of(e);
    if (e.trigger) {
        attach_body_trigger(e, *owner);
    } else {
        attach_solid(e, *owner);
    }
}

void PhysicsLayout::attach_solid(ColliderEntry& e, BodyEntry& owner) {
    // The index the new child is about to get. solids and the compound's children must stay in
    // step, as solids[i] has to describe child i.
    e.child = owner.compound->getNumChildShapes();
    owner.compound->addChildShape(e.offset, e.shape.get());
    owner.solids.push_back(&e);
    refresh_mass(bullet_, owner);
}

// Kinematic objects of their own, moved with the body and never touching it.
void PhysicsLayout::attach_body_trigger(ColliderEntry& e, BodyEntry& owner) {
    e.object = make_object(e, btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    e.object->setActivationState(DISABLE_DEACTIVATION);
    // The trigger travels with its body, and with the body's other triggers, so they would overlap
    // all the time without telling anything.
    e.object->setIgnoreCollisionCheck(owner.body.get(), true);
    for (ColliderEntry* other : owner.triggers)
        e.object->setIgnoreCollisionCheck(other->object.get(), true);
    e.last_world = owner.body->getWorldTransform() * e.offset;
    e.object->setWorldTransform(e.last_world);
    e.placed = false;
    owner.triggers.push_back(&e);
    bullet_.world.addCollisionObject(e.object.get(), BulletWorld::body_group,
                                     BulletWorld::static_group | BulletWorld::body_group);
}

void PhysicsLayout::attach_static(ColliderEntry& e) {
    int response = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    e.object = make_object(e, response | btCollisionObject::CF_STATIC_OBJECT);
    e.last_position = e.transform->position();
    e.last_rotation = e.transform->rotation();
    e.object->setWorldTransform(e.static_pose(e.last_position, e.last_rotation));
    // Bullet pairs two objects only if each one's mask holds the other's group, so two static
    // objects never pair up.
    bullet_.world.addCollisionObject(e.object.get(), BulletWorld::static_group,
                                     BulletWorld::body_group);
    statics_.push_back(&e);
    e.object->setActivationState(ISLAND_SLEEPING);
    bullet_.world.updateSingleAabb(e.object.get());
}

void PhysicsLayout::detach(ColliderEntry& e) {
    // A trigger on a body has a body too, but its child stays -1.
    if (BodyEntry* b = e.body; b && e.child >= 0) detach_solid(e, *b);
    if (e.object) {
        if (e.body) {
            std::erase(e.body->triggers, &e);
        } else {
            std::erase(statics_, &e);
        }
        // Has to come before the removal, while Bullet still knows what touches the object.
        bullet_.wake_touching(*e.object);
        bullet_.world.removeCollisionObject(e.object.get());
        e.object.reset();
    }
    // Last, because the object and the compound point at the shape without owning it.
    e.shape.reset();
    e.body = nullptr;
    e.child = -1;
    e.collider->attached_ = nullptr;
}

void PhysicsLayout::detach_solid(ColliderEntry& e, BodyEntry& b) {
    int index = e.child;
    b.compound->removeChildShapeByIndex(index); // moves the last child into `index`
    // Repeats Bullet's move in our list: taking A out of [A, B, C] leaves [C, B], and C's child
    // becomes 0. For the last solid it is a harmless self-assignment.
    b.solids[static_cast<std::size_t>(index)] = b.solids.back();
    b.solids[static_cast<std::size_t>(index)]->child = index;
    b.solids.pop_back();
    bullet_.wake_touching(*b.body);
    b.body->activate();
    bullet_.clean_pairs(*b.body);
    // After the lists are changed, so that the mass is worked out from the remaining solids.
    refresh_mass(bullet_, b);
}

} // namespace engine
