/*
 * Bakes the meshes under a root into one mesh in the root's space and puts it on the root's
 * renderer. Parts are read and merged before any object is switched off or the root's mesh
 * replaced, since the parts hold plain pointers into those meshes.
 */
#include "engine/render/CombineChildren.hpp"

#include "engine/geometry/MeshCombine.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Object.hpp"

#include <vector>

namespace engine {

MeshRenderer& combine_children(Object& root) {
    std::vector<MeshRenderer*> renderers = root.get_components_in_children<MeshRenderer>();
    Mat4 to_root = root.transform().world_to_local();
    std::vector<MeshPart> parts;
    std::shared_ptr<Material> first_material;
    for (MeshRenderer* part : renderers) {
        if (!part->enabled() || !part->mesh) continue;
        const Material* drawn = part->drawn_material();
        // A copy, so that whitening it below doesn't recolour other renderers sharing the
        // original.
        if (!first_material && drawn) first_material = std::make_shared<Material>(*drawn);
        Color tint = drawn ? drawn->shading().tint : Color::white();
        parts.push_back({part->mesh.get(), to_root * part->transform().local_to_world(), tint});
    }
    auto merged = std::make_shared<Mesh>(combine_meshes(parts));
    merged->set_asset_name(root.name() + " (combined)");

    for (MeshRenderer* part : renderers) {
        if (&part->object() != &root && part->mesh) part->object().set_active(false);
    }
    MeshRenderer* target = root.get_component<MeshRenderer>();
    if (!target) target = &root.add_component<MeshRenderer>();
    if (first_material) {
        // The tint is already in the vertex colours; kept here it would apply twice, turning 0.5
        // into 0.25.
        first_material->set_color("_Color", Color::white());
        if (first_material->has_color("_color"))
            first_material->set_color("_color", Color::white());
    }
    target->mesh = std::move(merged);
    target->set_shared_material(std::move(first_material));
    return *target;
}

} // namespace engine
