/*
 * Gathers the world's enabled sprites, sorts them for blending, builds their quads and hands each
 * run that shares blending and texture to the surface pass as one streamed mesh. All quads of a
 * view share the right and up directions of the camera pose, so they lie parallel to its view
 * plane instead of each turning towards the eye. The surface pass must already hold this camera's
 * view, as draw() does not set it.
 */
#include "engine/render/detail/WorldSpritePass.hpp"

#include "engine/render/WorldSprite.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace engine {

namespace {

struct Placed {
    const WorldSprite* sprite;
    Vec3 position;
    Vec2 half_size;
    float distance; // squared, from the eye
};

void append_quad(Vec3 left, Vec3 right, Vec3 up, Color color, float u0, float u1,
                 std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // A bar that is full or empty has one part of no width, with u1 equal to u0, and that part
    // adds no vertices.
    if (color.a <= 0 || u1 <= u0) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(make_vertex(left - up, color, {u0, 0}));
    vertices.push_back(make_vertex(left + up, color, {u0, 1}));
    vertices.push_back(make_vertex(right + up, color, {u1, 1}));
    vertices.push_back(make_vertex(right - up, color, {u1, 0}));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The filled part in the sprite's colour, the rest in its background.
void append_sprite(const Placed& p, Vec3 right, Vec3 up, std::vector<Vertex>& vertices,
                   std::vector<std::uint32_t>& indices) {
    float fill = clamp01(p.sprite->fill);
    Vec3 r = right * p.half_size.x, u = up * p.half_size.y;
    Vec3 left_edge = p.position - r;
    // r is half the width, so with fill 0.25 the cut lies 0.5 r from the left edge, a quarter of
    // the way across.
    Vec3 cut = left_edge + r * (2 * fill);
    // The texture is cut at the same fraction as the quad, so the picture keeps its proportions
    // whatever the fill.
    append_quad(left_edge, cut, u, p.sprite->color, 0, fill, vertices, indices);
    append_quad(cut, p.position + r, u, p.sprite->background, fill, 1, vertices, indices);
}

std::vector<Placed> place(World& world, Vec3 eye, float alpha) {
    std::vector<Placed> placed;
    for (const WorldSprite* sprite : world.find_objects_of_type<WorldSprite>()) {
        if (!sprite->enabled()) continue;
        // Only the position is interpolated; the size below uses the transform's current scale.
        Vec3 position = sprite->transform().interpolated_local_to_world(alpha).translation_part();
        Vec3 scale = sprite->transform().lossy_scale();
        Vec2 half{0.5f * sprite->size.x * scale.x, 0.5f * sprite->size.y * scale.y};
        placed.push_back({sprite, position, half, (position - eye).sqr_length()});
    }
    // Additive ones last; alpha ones farthest first, so nearer ones blend over them.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // When the two differ, a goes first exactly when b is the additive one.
        if (a.sprite->additive != b.sprite->additive) return b.sprite->additive;
        return a.distance > b.distance;
    });
    return placed;
}

} // namespace

WorldSpritePass::WorldSpritePass(SurfacePass& surfaces, StreamMeshes& stream)
    : surfaces_(surfaces), stream_(stream) {}

void WorldSpritePass::draw(World& world, const Mat4& camera_pose, float alpha, RenderStats& stats) {
    Vec3 right =
        Vec3{camera_pose.at(0, 0), camera_pose.at(1, 0), camera_pose.at(2, 0)}.normalized();
    Vec3 up = Vec3{camera_pose.at(0, 1), camera_pose.at(1, 1), camera_pose.at(2, 1)}.normalized();
    std::vector<Placed> placed = place(world, camera_pose.translation_part(), alpha);
    std::size_t i = 0;
    while (i < placed.size()) {
        // One mesh per run of sprites drawn alike.
        const WorldSprite& first = *placed[i].sprite;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // Only neighbours in the sorted order join a run: textures A, B, A make three meshes,
        // since merging both As would break the far-to-near order. The first sprite matches
        // itself, so each run advances i and the outer loop ends.
        for (; i < placed.size() && placed[i].sprite->additive == first.additive &&
               placed[i].sprite->texture == first.texture;
             ++i)
            append_sprite(placed[i], right, up, vertices, indices);
        if (indices.empty()) continue;
        GpuMesh& gpu = stream_.next();
        gpu.upload(vertices, indices, true);
        surfaces_.draw_mesh(facing_camera_shading(first.additive, first.texture), gpu, stats);
    }
}

} // namespace engine
