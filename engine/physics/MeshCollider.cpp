/*
 * Turns a mesh into a Bullet shape once its indices are checked: a convex hull where convexity is
 * asked for, otherwise the triangles themselves. The scale is multiplied into the vertices rather
 * than set on the shape. A mesh that fails the check gives a null shape.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Object.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

namespace {

// Bullet's triangle shape only points at its triangles; this one keeps them.
class OwningTriangleMeshShape : public btBvhTriangleMeshShape {
  public:
    // The base is constructed before the member, so triangles.get() is read before the pointer is
    // moved. Moving it leaves the triangles at the same address, and the base's pointer stays
    // valid.
    explicit OwningTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), triangles_(std::move(triangles)) {}

  private:
    std::unique_ptr<btTriangleMesh> triangles_;
};

btVector3 scaled(Vec3 p, Vec3 scale) {
    return btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
}

bool check_mesh(const Mesh* mesh, const Object& object) {
    if (!mesh || mesh->indices.size() < 3) {
        log_error("mesh collider on '", object.name(),
                  "' has no triangles; it is left out of physics");
        return false;
    }
    // make_shape looks positions up without a bounds check, so each index is checked here. With 4
    // positions, index 3 passes and 4 fails.
    for (std::uint32_t index : mesh->indices) {
        if (index >= mesh->positions.size()) {
            log_error("mesh collider on '", object.name(), "': mesh '", mesh->asset_name(),
                      "' has index ", index, " past its ", mesh->positions.size(), " positions");
            return false;
        }
    }
    return true;
}

} // namespace

void MeshCollider::describe(Fields& f) {
    Collider::describe(f);
    f("mesh", mesh)("convex", convex);
}

std::unique_ptr<btCollisionShape> MeshCollider::make_shape(Vec3 scale, bool convex_needed) const {
    if (!check_mesh(mesh.get(), object())) return nullptr;
    if (convex || convex_needed) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, so recalcLocalAabb must follow the last
        // point.
        for (Vec3 p : mesh->positions)
            hull->addPoint(scaled(p, scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto& i = mesh->indices;
    // An incomplete last triangle is dropped: 7 indices give triangles at 0 and 3 only.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        triangles->addTriangle(scaled(mesh->positions[i[t]], scale),
                               scaled(mesh->positions[i[t + 1]], scale),
                               scaled(mesh->positions[i[t + 2]], scale));
    }
    return std::make_unique<OwningTriangleMeshShape>(std::move(triangles));
}

} // namespace engine
