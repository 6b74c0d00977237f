/*
 * Holds the choice between a shared material and a private copy, and places the mesh's bounds in
 * the world. The private copy wins until a new shared material is set.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/render/detail/WorldBounds.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace engine {

void MeshRenderer::describe(Fields& f) {
    f("mesh", mesh)("material", shared_material_)("static", is_static);
}

void MeshRenderer::on_enable() {
    world().enlist(*this);
}

void MeshRenderer::on_disable() {
    world().delist(*this);
}

Material& MeshRenderer::material() {
    if (!own_material_) {
        // The copy has its own colours, offsets and keywords, but its textures are still the same
        // shared objects.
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
    // Without this the old copy would go on hiding the new material. References from an earlier
    // material() call end here.
    own_material_.reset();
}

Bounds MeshRenderer::world_bounds() const {
    // With no mesh the result is a default Bounds, not an error.
    if (!mesh) return {};
    return transformed_bounds(mesh->bounds(), transform().local_to_world());
}

} // namespace engine
