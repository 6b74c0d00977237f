/*
 * Settles the overlap of a trigger sphere and another convex object by comparing bounding spheres
 * where that is enough, and leaves the rest to Bullet. The configuration wraps Bullet's create
 * function for a shape type pair; the wrapper builds Bullet's algorithm for an object pair and,
 * where it qualifies, puts it inside a SphereTriggerAlgorithm. That algorithm owns both Bullet's
 * algorithm and a manifold of its own, and after a step only one of the two holds contacts.
 */
#include "engine/physics/detail/SphereTrigger.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace engine {

namespace {

// Well past Bullet's contact breaking threshold and rounding.
constexpr btScalar room_to_spare = 0.1f;

bool is_sphere(int type) {
    return type == SPHERE_SHAPE_PROXYTYPE;
}

// An object's own shape, not a child of a compound or a triangle of a mesh.
bool whole_object(const btCollisionObjectWrapper& w) {
    return w.getCollisionShape() == w.getCollisionObject()->getCollisionShape();
}

// How far inside the sphere the shape's bounding sphere lies (negative: not wholly inside).
btScalar depth_inside(const btCollisionObjectWrapper& sphere,
                      const btCollisionObjectWrapper& other) {
    btVector3 centre;
    btScalar radius;
    other.getCollisionShape()->getBoundingSphere(centre, radius);
    btScalar apart =
        (other.getWorldTransform()(centre) - sphere.getWorldTransform().getOrigin()).length();
    // With a sphere of radius 10 and another of radius 1 whose centre is 5 away, this gives 10 - 5
    // - 1 = 4. At 9.5 away it gives -0.5: the shapes may or may not touch, so Bullet has to
    // decide.
    return sphere.getCollisionShape()->getMargin() - apart - radius; // a sphere is all margin
}

class SphereTriggerAlgorithm : public btCollisionAlgorithm {
  public:
    SphereTriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                           btCollisionAlgorithm* bullets, const btCollisionObjectWrapper& a,
                           const btCollisionObjectWrapper& b)
        : btCollisionAlgorithm(info), bullets_(bullets),
          manifold_(m_dispatcher->getNewManifold(a.getCollisionObject(), b.getCollisionObject())),
          sphere_first_(is_sphere(a.getCollisionShape()->getShapeType())) {}

    ~SphereTriggerAlgorithm() override {
        // The memory came from the dispatcher, so the destructor is called by hand before the
        // block goes back to it.
        bullets_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(bullets_);
        m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper& sphere = sphere_first_ ? *a : *b;
        const btCollisionObjectWrapper& other = sphere_first_ ? *b : *a;
        btScalar depth = depth_inside(sphere, other);
        // The point of the step before goes first: if Bullet decides this time, a leftover would
        // keep the pair touching after it parts.
        m_dispatcher->clearManifold(manifold_);
        if (depth < room_to_spare) {
            bullets_->processCollision(a, b, info, result);
            return;
        }
        // Contacts Bullet left from a step near the surface are dropped, so that the one point
        // added below stands for the pair.
        btManifoldArray bullets_manifolds;
        bullets_->getAllContactManifolds(bullets_manifolds);
        for (int i = 0; i < bullets_manifolds.size(); ++i)
            m_dispatcher->clearManifold(bullets_manifolds[i]);
        // Bullet's normal points from b to a, and a negative distance means penetration. Objects
        // with the same origin give no direction, so up is used. These rough values push nothing,
        // since one of the two has no contact response.
        btVector3 normal = a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin();
        normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
        result->setPersistentManifold(manifold_);
        result->addContactPoint(normal, b->getWorldTransform().getOrigin(), -depth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                   const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return bullets_->calculateTimeOfImpact(a, b, info, result);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        manifolds.push_back(manifold_);
        bullets_->getAllContactManifolds(manifolds);
    }

  private:
    btCollisionAlgorithm* bullets_;
    btPersistentManifold* manifold_;
    bool sphere_first_;
};

} // namespace

struct SphereTriggerConfiguration::CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* bullets;

    explicit CreateFunc(btCollisionAlgorithmCreateFunc* bullets) : bullets(bullets) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        btCollisionAlgorithm* own = bullets->CreateCollisionAlgorithm(info, a, b);
        bool trigger = !a->getCollisionObject()->hasContactResponse() ||
                       !b->getCollisionObject()->hasContactResponse();
        // Shape types alone do not tell a trigger, so the choice is made here, per object pair. A
        // manifold supplied by the caller or a child shape leaves Bullet's algorithm unwrapped,
        // and a null result is passed on.
        if (!own || !trigger || info.m_manifold || !whole_object(*a) || !whole_object(*b))
            return own;
        void* memory =
            info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereTriggerAlgorithm));
        return new (memory) SphereTriggerAlgorithm(info, own, *a, *b);
    }
};

SphereTriggerConfiguration::SphereTriggerConfiguration() = default;

SphereTriggerConfiguration::~SphereTriggerConfiguration() = default;

btCollisionAlgorithmCreateFunc*
SphereTriggerConfiguration::getCollisionAlgorithmCreateFunc(int type0, int type1) {
    btCollisionAlgorithmCreateFunc* bullets =
        btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(type0, type1);
    bool one_sphere = is_sphere(type0) != is_sphere(type1);
    if (!one_sphere || !btBroadphaseProxy::isConvex(type0) || !btBroadphaseProxy::isConvex(type1))
        return bullets;
    // The caller gets a raw pointer while funcs_ owns the object, so this configuration must
    // outlive the dispatcher that uses it. The unique_ptrs keep the addresses steady as the vector
    // grows.
    funcs_.push_back(std::make_unique<CreateFunc>(bullets));
    return funcs_.back().get();
}

} // namespace engine
