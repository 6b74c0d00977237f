/*
 * Rebuilds the particle squares on the CPU at each draw(). The camera pose gives two world-space
 * axes, append_square() spans four corners along them, and systems of the same blend kind share
 * one stream mesh, which SurfacePass draws. Within a mesh the particles keep system and list
 * order; they are not sorted by depth.
 */
#include "engine/render/detail/ParticlePass.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace engine {

namespace {

// Particles grow toward end_size and fade out over the second half of their life.
void append_square(const ParticleSystem& system, const Particle& p, Vec3 right, Vec3 up,
                   std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // t goes from 0 to 1 over the lifetime. end_size is a factor on the starting size: size 2,
    // end_size 3 and t = 0.5 give a side of 4, so half is 2.
    float t = clamp01(p.age / p.lifetime);
    float half = 0.5f * lerp(p.size, p.size * system.end_size, t);
    Color c = p.color;
    // The factor stays 1 up to t = 0.5, then falls in a line: 0.5 at t = 0.75 and 0 at t = 1.
    c.a *= std::min(1.0f, 2.0f * (1.0f - t));
    auto base = static_cast<std::uint32_t>(vertices.size());
    Vec3 r = right * half, u = up * half;
    Vec3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                       p.position + r - u};
    Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        vertices.push_back(make_vertex(corners[i], c, uvs[i]));
    // Two triangles share the diagonal from corner 0 to corner 2; base shifts them past the
    // squares already in the mesh.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

ParticlePass::ParticlePass(SurfacePass& surfaces, StreamMeshes& stream)
    : surfaces_(surfaces), stream_(stream), spot_(make_spot_texture()) {}

void ParticlePass::draw(World& world, const Mat4& camera_pose, RenderStats& stats) {
    // The pose's first two columns are its x and y axes; normalizing keeps a scaled camera from
    // resizing the particles.
    Vec3 right =
        Vec3{camera_pose.at(0, 0), camera_pose.at(1, 0), camera_pose.at(2, 0)}.normalized();
    Vec3 up = Vec3{camera_pose.at(0, 1), camera_pose.at(1, 1), camera_pose.at(2, 1)}.normalized();
    const std::vector<ParticleSystem*>& systems = world.enabled_components<ParticleSystem>();
    for (bool additive : {false, true}) {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const ParticleSystem* system : systems) {
            if (system->additive != additive) continue;
            for (const Particle& p : system->particles())
                append_square(*system, p, right, up, vertices, indices);
        }
        if (indices.empty()) continue;
        GpuMesh& gpu = stream_.next();
        gpu.upload(vertices, indices, true);
        surfaces_.draw_mesh(facing_camera_shading(additive, spot_), gpu, stats);
    }
}

} // namespace engine
