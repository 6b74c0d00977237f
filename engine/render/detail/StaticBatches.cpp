/*
 * Groups static renderers by shading and ground cell, and rebuilds a group only when its contents
 * differ from the last update. add() files renderers into pending_; update() hashes each pending
 * group and either moves the matching old group over or merges the meshes again; append_visible()
 * lists the groups in view. The hash follows the order of the add() calls, so the same renderers
 * added in another order are merged again.
 */
#include "engine/render/detail/StaticBatches.hpp"

#include "engine/render/detail/WorldBounds.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// FNV-1a: cheap, and a changed member, mesh or pose changes it.
constexpr std::uint64_t hash_start = 14695981039346656037ull;

std::uint64_t hash_bytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Hashes the raw bytes of the value, so a pointer counts by its address and not by what it points
// to. A type with padding would give unsteady results.
template <class T>
std::uint64_t hash_value(std::uint64_t h, const T& value) {
    return hash_bytes(h, &value, sizeof value);
}

} // namespace

void StaticBatches::add(const MeshRenderer& renderer, Material::Shading shading) {
    const Mat4& pose = renderer.transform().local_to_world();
    Vec3 center = transformed_bounds(renderer.mesh->bounds(), pose).center();
    // floor keeps cells the same width around zero: with a cell size of 10, x = -3 falls in cell
    // -1 and x = 3 in cell 0, where a plain cast would put both in 0.
    int cx = static_cast<int>(std::floor(center.x / cell_size_));
    int cz = static_cast<int>(std::floor(center.z / cell_size_));
    for (Pending& group : pending_) {
        if (group.cell_x == cx && group.cell_z == cz && group.shading == shading) {
            // The pose is copied but the renderer is held by pointer, so it must live until
            // update() has run.
            group.members.push_back({&renderer, pose});
            return;
        }
    }
    pending_.push_back({std::move(shading), cx, cz, {{&renderer, pose}}});
}

void StaticBatches::update() {
    std::vector<Group> kept;
    for (const Pending& pending : pending_) {
        std::uint64_t signature = signature_of(pending);
        Group* old = find_group(pending);
        if (old && old->signature == signature) {
            kept.push_back(std::move(*old));
        } else {
            kept.push_back(merge(pending, signature, old ? std::move(old->gpu) : nullptr));
        }
    }
    // Old groups that got no renderer this time are destroyed here along with their GPU meshes.
    groups_ = std::move(kept);
    pending_.clear();
}

void StaticBatches::append_visible(const Frustum& frustum, std::vector<SurfaceDraw>& draws) const {
    // The draws point into groups_, so they are good only until the next update().
    for (const Group& g : groups_) {
        if (frustum.sees(g.bounds))
            draws.push_back({&g.shading, g.gpu.get(), Mat4::identity(), g.bounds.center()});
    }
}

std::uint64_t StaticBatches::signature_of(const Pending& pending) {
    std::uint64_t h = hash_start;
    for (const Member& m : pending.members) {
        h = hash_value(h, m.renderer);
        h = hash_value(h, m.renderer->mesh.get());
        // Catches a mesh whose version changed while its address stayed the same.
        h = hash_value(h, m.renderer->mesh->version);
        h = hash_bytes(h, m.pose.m, sizeof m.pose.m);
    }
    return h;
}

// Groups already taken over this frame have lost their GPU mesh and never match.
StaticBatches::Group* StaticBatches::find_group(const Pending& pending) {
    auto found = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) {
        return g.gpu && g.cell_x == pending.cell_x && g.cell_z == pending.cell_z &&
               g.shading == pending.shading;
    });
    return found == groups_.end() ? nullptr : &*found;
}

// Reuses the old group's GPU mesh (when there was one) to keep its buffers.
StaticBatches::Group StaticBatches::merge(const Pending& pending, std::uint64_t signature,
                                          std::unique_ptr<GpuMesh> gpu) {
    Group made{pending.shading, pending.cell_x, pending.cell_z, signature, {}, std::move(gpu)};
    if (!made.gpu) made.gpu = std::make_unique<GpuMesh>();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // add() creates each group with a member, so front() is valid. Starting from its box keeps a
    // default one out of the union.
    const Member& first = pending.members.front();
    made.bounds = transformed_bounds(first.renderer->mesh->bounds(), first.pose);
    for (const Member& m : pending.members) {
        append_vertices(*m.renderer->mesh, m.pose, Color::white(), vertices, indices);
        made.bounds =
            merged_bounds(made.bounds, transformed_bounds(m.renderer->mesh->bounds(), m.pose));
    }
    made.gpu->upload(vertices, indices, false);
    return made;
}

} // namespace engine
