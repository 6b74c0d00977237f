#pragma once
// BareBullet: a plain Bullet collision world with nothing of ours around it,
// the reference the benchmarks hold the engine's physics against: static
// shapes, kinematic trigger bodies moved by hand, rays, one step a frame and
// the touching pairs read back, as the engine reads them for its events.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {
class Mesh;
struct Vec3;
} // namespace engine

namespace bench {

class BareBullet {
  public:
    // Bullet's broadphase filter: two objects meet when each one's group is in the other's mask.
    struct Filter {
        int group, mask;
    };
    static constexpr Filter ground{1, 2};
    static constexpr Filter meets_ground{2, 1};

    BareBullet();
    ~BareBullet();
    BareBullet(const BareBullet&) = delete;
    BareBullet& operator=(const BareBullet&) = delete;

    // A static triangle mesh at `position`; the mesh must outlive this world.
    void add_ground(engine::Mesh& mesh, engine::Vec3 position);
    // A static shape at `pose`, kept by this world; it can be moved like a mover.
    btCollisionObject* add_static(std::unique_ptr<btCollisionShape> shape, const btTransform& pose,
                                  Filter filter = ground);
    // A kinematic trigger body; the shape must outlive it.
    btCollisionObject* add_mover(btCollisionShape& shape, Filter filter = meets_ground);
    void remove(btCollisionObject* object);
    void move(btCollisionObject* object, const btTransform& pose);
    // Whether the segment hits anything solid whose group is in `mask`; like
    // the engine's ray casts it passes through triggers.
    bool ray(const btVector3& from, const btVector3& to, int mask = -1);
    // One step of `dt`; returns the pairs touching after it.
    int step(float dt);

  private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

} // namespace bench
