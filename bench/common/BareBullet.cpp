/*
 * Wraps a Bullet dynamics world that holds only static and kinematic objects. Callers add objects,
 * then move them, cast rays and step. The raw pointers handed out stay valid until remove or the
 * end of this world. Static shapes are owned here, while movers only borrow theirs.
 */
#include "bench/common/BareBullet.hpp"

#include "engine/geometry/Mesh.hpp"

#include <algorithm>
#include <cstdint>

namespace bench {

namespace {

// Skips objects without contact response, which is how add_mover marks its triggers, then applies
// Bullet's usual group and mask test.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
};

} // namespace

BareBullet::BareBullet() {
    world_.setForceUpdateAllAabbs(false);
}

// The world is declared before the objects and so is destroyed after them; its destructor would
// visit freed objects if they were still listed.
BareBullet::~BareBullet() {
    for (auto& o : objects_)
        world_.removeCollisionObject(o.get());
}

void BareBullet::add_ground(engine::Mesh& mesh, engine::Vec3 position) {
    // Bullet reads the indices and positions in place, stepping 12 bytes per triangle and one Vec3
    // per vertex. The mesh needs at least one vertex, and the array is kept in arrays_ because the
    // shape refers to it.
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.triangle_count()), reinterpret_cast<int*>(mesh.indices.data()),
        3 * static_cast<int>(sizeof(std::uint32_t)), static_cast<int>(mesh.positions.size()),
        &mesh.positions[0].x, static_cast<int>(sizeof(engine::Vec3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    arrays_.push_back(std::move(array));
    add_static(std::move(shape), btTransform(btQuaternion::getIdentity(),
                                             btVector3(position.x, position.y, position.z)));
}

btCollisionObject* BareBullet::add_static(std::unique_ptr<btCollisionShape> shape,
                                          const btTransform& pose, Filter filter) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setWorldTransform(pose);
    world_.addCollisionObject(o.get(), filter.group, filter.mask);
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

btCollisionObject* BareBullet::add_mover(btCollisionShape& shape, Filter filter) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips a pair when neither object is active, so a mover must not fall asleep.
    o->setActivationState(DISABLE_DEACTIVATION);
    world_.addCollisionObject(o.get(), filter.group, filter.mask);
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

void BareBullet::remove(btCollisionObject* object) {
    world_.removeCollisionObject(object);
    auto kept = std::find_if(objects_.begin(), objects_.end(),
                             [&](const auto& o) { return o.get() == object; });
    if (kept == objects_.end()) return;
    // Finds a shape only if this world owns it; a mover's shape belongs to the caller and is left
    // alone. The lookup reads the object, so the object is erased last.
    auto shape = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) {
        return s.get() == object->getCollisionShape();
    });
    if (shape != shapes_.end()) shapes_.erase(shape);
    objects_.erase(kept);
}

void BareBullet::move(btCollisionObject* object, const btTransform& pose) {
    object->setWorldTransform(pose);
    // Refreshes the bounding box at once, so rays cast before the next step find the object at its
    // new pose.
    world_.updateSingleAabb(object);
}

bool BareBullet::ray(const btVector3& from, const btVector3& to, int mask) {
    SolidRay hit(from, to);
    hit.m_collisionFilterGroup = -1; // only the ray's mask decides
    hit.m_collisionFilterMask = mask;
    world_.rayTest(from, to, hit);
    return hit.hasHit();
}

int BareBullet::step(float dt) {
    // With 0 substeps Bullet takes one step of exactly dt, instead of cutting time into fixed
    // pieces and carrying the rest over.
    world_.stepSimulation(dt, 0);
    // A manifold can exist while only the bounding boxes overlap, so it counts only once it has a
    // contact point.
    int touching = 0;
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m)
        touching += dispatcher_.getManifoldByIndexInternal(m)->getNumContacts() > 0 ? 1 : 0;
    return touching;
}

} // namespace bench
