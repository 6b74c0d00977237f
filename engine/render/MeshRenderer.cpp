#include "engine/render/MeshRenderer.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

#include <cmath>

namespace engine {

void MeshRenderer::describe(Fields& f) {
    f("mesh", mesh)("material", shared_material_)("static", is_static);
}

Material& MeshRenderer::material() {
    if (!own_material_) {
        own_material_ = shared_material_ ? std::make_shared<Material>(*shared_material_)
                                         : std::make_shared<Material>();
        own_material_->set_asset_name(own_material_->asset_name() + " (instance)");
    }
    return *own_material_;
}

const Material* MeshRenderer::drawn_material() const {
    return own_material_ ? own_material_.get() : shared_material_.get();
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> material) {
    shared_material_ = std::move(material);
    own_material_.reset();
}

Bounds MeshRenderer::world_bounds() const {
    if (!mesh) return {};
    Bounds local = mesh->bounds();
    const Mat4& m = transform().local_to_world();
    Vec3 center = m.transform_point(local.center());
    Vec3 half = local.size() * 0.5f;
    // Each world axis spans the absolute sum of the box's turned half extents.
    Vec3 extent;
    for (int row = 0; row < 3; ++row) {
        float e = std::fabs(m.at(row, 0)) * half.x + std::fabs(m.at(row, 1)) * half.y +
                  std::fabs(m.at(row, 2)) * half.z;
        (row == 0 ? extent.x : row == 1 ? extent.y : extent.z) = e;
    }
    return {center - extent, center + extent};
}

} // namespace engine
