/*
 * Takes a snapshot of one view of the world and redraws it from GPU meshes built once. The
 * constructor stores environment, matrices, eye and clock time, bakes the visible meshes into
 * world-space groups and captures the overlay. draw_frame then reads only those members, so later
 * changes to the scene don't show.
 */
#include "bench/render/RawDraw.hpp"

#include "engine/render/detail/Frustum.hpp"
#include "engine/render/detail/Gl.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/detail/Vertex.hpp"
#include "engine/render/detail/WorldBounds.hpp"
#include "engine/ui/UiSystem.hpp"

#include <cmath>

using namespace engine;

namespace {

// Ground cells as big as the renderer's, so the merged groups still sort nearest first.
constexpr float cell_size = 500;

struct Merged {
    Material::Shading shading;
    int cell_x, cell_z;
    Bounds bounds;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Finds the group by linear search on shading and on the ground cell of the box's center. Floor
// keeps cells equal in size across zero: x = -20 gives cell -1, where plain truncation would give
// 0. The reference points into the vector and lasts only until the next group is added.
Merged& group_for(std::vector<Merged>& groups, const Material::Shading& shading,
                  const Bounds& box) {
    Vec3 c = box.center();
    auto cell_x = static_cast<int>(std::floor(c.x / cell_size));
    auto cell_z = static_cast<int>(std::floor(c.z / cell_size));
    for (Merged& g : groups) {
        if (g.shading == shading && g.cell_x == cell_x && g.cell_z == cell_z) {
            g.bounds = merged_bounds(g.bounds, box);
            return g;
        }
    }
    groups.push_back({shading, cell_x, cell_z, box, {}, {}});
    return groups.back();
}

} // namespace

RawDraw::RawDraw(World& world, const Camera& camera, PixelSize screen) : screen_(screen) {
    if (auto* settings = world.find_object_of_type<RenderSettings>())
        environment_ = settings->environment;
    Mat4 pose = camera.transform().local_to_world();
    view_proj_ = camera.projection_matrix() * Camera::view_from_pose(pose);
    eye_ = pose.translation_part();
    time_ = world.clock().time();
    // Needs view_proj_, which the frustum is built from, so the matrices are set first.
    merge_visible(world);
    if (auto* ui = world.system<UiSystem>()) ui->fill(world, overlay_);
}

void RawDraw::merge_visible(World& world) {
    Frustum frustum(view_proj_);
    std::vector<Merged> merged;
    Material::Shading fallback;
    for (MeshRenderer* r : world.find_objects_of_type<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
        Mat4 pose = r->transform().local_to_world();
        Bounds box = transformed_bounds(r->mesh->bounds(), pose);
        if (!frustum.sees(box)) continue;
        const Material* material = r->drawn_material();
        Merged& g = group_for(merged, material ? material->shading() : fallback, box);
        append_vertices(*r->mesh, pose, Color::white(), g.vertices, g.indices);
    }
    for (Merged& g : merged) {
        auto gpu = std::make_unique<GpuMesh>();
        gpu->upload(g.vertices, g.indices, false);
        triangles_ += gpu->triangle_count();
        // Each group is drawn as a whole, so the center of its merged bounds stands for all its
        // meshes when sorting by distance.
        groups_.push_back({std::move(g.shading), std::move(gpu), g.bounds.center()});
    }
}

void RawDraw::draw_frame() {
    RenderStats stats;
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Viewport(0, 0, screen_.width, screen_.height);
    // glClear obeys the depth mask, so depth writes must be on before the clear.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(environment_.sky_horizon.r, environment_.sky_horizon.g,
                   environment_.sky_horizon.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surfaces_.set_environment(environment_, time_);
    sky_.set_environment(environment_);
    std::vector<SurfaceDraw> draws;
    for (const Group& g : groups_)
        draws.push_back({&g.shading, g.gpu.get(), Mat4::identity(), g.center});
    surfaces_.set_view(view_proj_, eye_);
    // Views the vector's own storage, so it shows the sorted order, and draws must not grow from
    // here on.
    std::span<const SurfaceDraw> sorted = draws;
    std::size_t opaque = SurfacePass::sort(draws, eye_);
    surfaces_.draw(sorted.first(opaque), stats);
    // The sky goes between the opaque draws and the rest, because blended surfaces need what lies
    // behind them already in the color buffer.
    sky_.draw(view_proj_, stats);
    surfaces_.draw(sorted.subspan(opaque), stats);
    // Draws from a copy, which leaves the captured overlay as it was for the next frame.
    Overlay overlay = overlay_;
    overlay_pass_.draw(overlay, screen_, stats);
    gl::Finish();
}
