#include "engine/render/Renderer.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/Shaders.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

std::uint64_t hash_bytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <class T>
std::uint64_t hash_value(std::uint64_t h, const T& value) {
    return hash_bytes(h, &value, sizeof value);
}

// The six planes of a view, from its view-projection matrix (w >= |x|, |y|, |z|).
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& m) {
        auto row = [&m](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
        Vec4 w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            planes[axis * 2] = w + row(axis);
            planes[axis * 2 + 1] = w - row(axis);
        }
    }

    bool sees(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y,
                     p.z > 0 ? b.max.z : b.min.z};
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
        }
        return true;
    }
};

Bounds transformed_bounds(const Bounds& local, const Mat4& m) {
    Vec3 center = m.transform_point(local.center());
    Vec3 half = local.size() * 0.5f;
    float e[3];
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * half.x + std::fabs(m.at(row, 1)) * half.y +
                 std::fabs(m.at(row, 2)) * half.z;
    Vec3 extent{e[0], e[1], e[2]};
    return {center - extent, center + extent};
}

Bounds merge(const Bounds& a, const Bounds& b) {
    return {min(a.min, b.min), max(a.max, b.max)};
}

int order_of(BlendMode blend) {
    return blend == BlendMode::Opaque ? 0 : blend == BlendMode::Alpha ? 1 : 2;
}

// A soft round spot for particles.
std::shared_ptr<Texture> make_spot_texture() {
    auto texture = std::make_shared<Texture>();
    const int size = 32;
    texture->width = texture->height = size;
    texture->pixels.resize(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            texture->set_pixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    }
    return texture;
}

std::shared_ptr<Texture> make_flat_texture(Color color) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->pixels.resize(4);
    texture->set_pixel(0, 0, color);
    return texture;
}

} // namespace

struct Renderer::Impl {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<ShaderProgram> surface, sky, overlay;
    unsigned empty_vao = 0;
    unsigned fbo = 0, color_buffer = 0, depth_buffer = 0;
    PixelSize fbo_size;

    std::shared_ptr<Texture> white = make_flat_texture(Color::white());
    std::shared_ptr<Texture> black = make_flat_texture(Color::black());
    std::shared_ptr<Texture> spot = make_spot_texture();

    struct GpuTexture {
        std::weak_ptr<const void> owner;
        std::uint64_t version = 0;
        unsigned id = 0;
        bool used = false;
    };
    std::unordered_map<const void*, GpuTexture> textures;

    struct CachedMesh {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        std::unique_ptr<GpuMesh> gpu;
        bool used = false;
    };
    std::unordered_map<const Mesh*, CachedMesh> meshes;

    struct StaticGroup {
        Material::Shading shading;
        int cell_x = 0, cell_z = 0;
        std::uint64_t signature = 0;
        Bounds bounds;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::vector<StaticGroup> static_groups;

    // One frame's work.
    struct Member {
        const MeshRenderer* renderer;
        Mat4 pose;
    };
    struct PendingStatic {
        Material::Shading shading;
        int cell_x, cell_z;
        std::vector<Member> members;
    };
    struct DynamicBatch {
        Material::Shading shading;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        Bounds bounds;
    };
    struct LargeDraw {
        Material::Shading shading;
        const GpuMesh* gpu;
        Mat4 pose;
        Bounds bounds;
    };
    struct Draw {
        const Material::Shading* shading;
        const GpuMesh* gpu;
        Mat4 model;
        Vec3 center;
    };
    std::vector<DynamicBatch> dynamic_batches;
    std::vector<LargeDraw> large_draws;
    std::vector<std::unique_ptr<GpuMesh>> stream_pool;
    std::size_t stream_used = 0;
    Stats* stats = nullptr;

    explicit Impl(std::unique_ptr<GlContext> made) : context(std::move(made)) {
        bool gles = context->is_gles();
        surface = std::make_unique<ShaderProgram>(shaders::surface_vertex,
                                                  shaders::surface_fragment, gles);
        sky = std::make_unique<ShaderProgram>(shaders::sky_vertex, shaders::sky_fragment, gles);
        overlay = std::make_unique<ShaderProgram>(shaders::overlay_vertex,
                                                  shaders::overlay_fragment, gles);
        gl::GenVertexArrays(1, &empty_vao);
    }

    ~Impl() {
        for (auto& [key, texture] : textures)
            gl::DeleteTextures(1, &texture.id);
        meshes.clear();
        static_groups.clear();
        stream_pool.clear();
        gl::DeleteVertexArrays(1, &empty_vao);
        release_framebuffer();
    }

    void release_framebuffer() {
        if (!fbo) return;
        gl::DeleteFramebuffers(1, &fbo);
        gl::DeleteRenderbuffers(1, &color_buffer);
        gl::DeleteRenderbuffers(1, &depth_buffer);
        fbo = color_buffer = depth_buffer = 0;
    }

    // Offscreen contexts draw into a framebuffer object of the context's size.
    void bind_target(PixelSize size) {
        if (context->has_window()) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        if (fbo && fbo_size.width == size.width && fbo_size.height == size.height) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
            return;
        }
        release_framebuffer();
        gl::GenFramebuffers(1, &fbo);
        gl::GenRenderbuffers(1, &color_buffer);
        gl::GenRenderbuffers(1, &depth_buffer);
        gl::BindRenderbuffer(GL_RENDERBUFFER, color_buffer);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_buffer);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                    color_buffer);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                    depth_buffer);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("offscreen framebuffer is incomplete");
        fbo_size = size;
    }

    // --- GPU copies of textures and meshes, refreshed when their version changes ---

    template <class T>
    unsigned texture_id(const std::shared_ptr<T>& texture) {
        GpuTexture& entry = textures[texture.get()];
        entry.used = true;
        bool stale = entry.owner.lock() != std::static_pointer_cast<const void>(texture);
        if (entry.id && !stale && entry.version == texture->version) return entry.id;
        if (!entry.id) gl::GenTextures(1, &entry.id);
        entry.owner = texture;
        entry.version = texture->version;
        gl::BindTexture(GL_TEXTURE_2D, entry.id);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texture->pixels.data());
        GLint filter = smooth_of(*texture) ? GL_LINEAR : GL_NEAREST;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return entry.id;
    }
    static bool smooth_of(const Texture& texture) { return texture.smooth; }
    static bool smooth_of(const OverlayTexture&) { return true; }

    void prune_caches() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (!it->second.used && it->second.owner.expired()) {
                gl::DeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
        std::erase_if(
            meshes, [](auto& entry) { return !entry.second.used && entry.second.owner.expired(); });
        for (auto& [key, entry] : meshes)
            entry.used = false;
    }

    const GpuMesh* cached_mesh(const std::shared_ptr<Mesh>& mesh) {
        CachedMesh& entry = meshes[mesh.get()];
        entry.used = true;
        bool stale = entry.owner.lock() != mesh;
        if (entry.gpu && !stale && entry.version == mesh->version) return entry.gpu.get();
        if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        append_vertices(*mesh, Mat4::identity(), Color::white(), vertices, indices);
        entry.gpu->upload(vertices, indices, false);
        entry.owner = mesh;
        entry.version = mesh->version;
        return entry.gpu.get();
    }

    GpuMesh& stream_mesh() {
        if (stream_used == stream_pool.size()) stream_pool.push_back(std::make_unique<GpuMesh>());
        return *stream_pool[stream_used++];
    }

    // --- Gathering the frame's renderers ---

    void gather(World& world, float alpha) {
        dynamic_batches.clear();
        large_draws.clear();
        std::vector<PendingStatic> pending;
        Material::Shading fallback;
        for (MeshRenderer* renderer : world.find_objects_of_type<MeshRenderer>()) {
            if (!renderer->enabled() || !renderer->mesh || renderer->mesh->indices.empty())
                continue;
            const Material* material = renderer->drawn_material();
            Material::Shading shading = material ? material->shading() : fallback;
            if (renderer->is_static) {
                add_static(pending, *renderer, std::move(shading));
            } else {
                add_dynamic(*renderer, std::move(shading),
                            renderer->transform().interpolated_local_to_world(alpha));
            }
        }
        update_static_groups(pending);
    }

    void add_static(std::vector<PendingStatic>& pending, const MeshRenderer& renderer,
                    Material::Shading shading) {
        const Mat4& pose = renderer.transform().local_to_world();
        Vec3 center = transformed_bounds(renderer.mesh->bounds(), pose).center();
        int cx = static_cast<int>(std::floor(center.x / static_cell_size));
        int cz = static_cast<int>(std::floor(center.z / static_cell_size));
        for (PendingStatic& group : pending) {
            if (group.cell_x == cx && group.cell_z == cz && group.shading == shading) {
                group.members.push_back({&renderer, pose});
                return;
            }
        }
        pending.push_back({std::move(shading), cx, cz, {{&renderer, pose}}});
    }

    void add_dynamic(const MeshRenderer& renderer, Material::Shading shading, const Mat4& pose) {
        const Mesh& mesh = *renderer.mesh;
        Bounds bounds = transformed_bounds(mesh.bounds(), pose);
        if (mesh.positions.size() > merge_vertex_limit) {
            large_draws.push_back({std::move(shading), cached_mesh(renderer.mesh), pose, bounds});
            return;
        }
        auto batch = std::find_if(dynamic_batches.begin(), dynamic_batches.end(),
                                  [&](const DynamicBatch& b) { return b.shading == shading; });
        if (batch == dynamic_batches.end()) {
            dynamic_batches.push_back({std::move(shading), {}, {}, bounds});
            batch = dynamic_batches.end() - 1;
        }
        append_vertices(mesh, pose, Color::white(), batch->vertices, batch->indices);
        batch->bounds = merge(batch->bounds, bounds);
    }

    static std::uint64_t signature_of(const PendingStatic& group) {
        std::uint64_t h = 14695981039346656037ull;
        for (const Member& m : group.members) {
            h = hash_value(h, m.renderer);
            h = hash_value(h, m.renderer->mesh.get());
            h = hash_value(h, m.renderer->mesh->version);
            h = hash_bytes(h, m.pose.m, sizeof m.pose.m);
        }
        return h;
    }

    // Re-merges only the groups whose members, meshes or poses changed.
    void update_static_groups(const std::vector<PendingStatic>& pending) {
        std::vector<StaticGroup> kept;
        for (const PendingStatic& group : pending) {
            std::uint64_t signature = signature_of(group);
            auto old =
                std::find_if(static_groups.begin(), static_groups.end(), [&](const StaticGroup& g) {
                    return g.gpu && g.cell_x == group.cell_x && g.cell_z == group.cell_z &&
                           g.shading == group.shading;
                });
            if (old != static_groups.end() && old->signature == signature) {
                kept.push_back(std::move(*old));
                continue;
            }
            StaticGroup made{group.shading, group.cell_x, group.cell_z, signature, {}, nullptr};
            if (old != static_groups.end()) made.gpu = std::move(old->gpu);
            if (!made.gpu) made.gpu = std::make_unique<GpuMesh>();
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            made.bounds = transformed_bounds(group.members.front().renderer->mesh->bounds(),
                                             group.members.front().pose);
            for (const Member& m : group.members) {
                append_vertices(*m.renderer->mesh, m.pose, Color::white(), vertices, indices);
                made.bounds =
                    merge(made.bounds, transformed_bounds(m.renderer->mesh->bounds(), m.pose));
            }
            made.gpu->upload(vertices, indices, false);
            kept.push_back(std::move(made));
        }
        static_groups = std::move(kept);
    }

    // --- Drawing ---

    void count(std::size_t triangles) {
        ++stats->draw_calls;
        stats->triangles += triangles;
    }

    void apply_shading(const Material::Shading& s) {
        surface->set("u_tint", s.tint);
        surface->set("u_emission", s.emission);
        surface->set("u_main_offset", s.main_offset);
        surface->set("u_light_offset", s.light_offset);
        surface->set("u_bump", s.bump);
        surface->set("u_lit", s.lit ? 1.0f : 0.0f);
        surface->set("u_additive", s.blend == BlendMode::Additive ? 1.0f : 0.0f);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, texture_id(s.main_texture ? s.main_texture : white));
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, texture_id(s.light_map ? s.light_map : black));
        set_blend(s.blend);
        if (s.double_sided) {
            gl::Disable(GL_CULL_FACE);
        } else {
            gl::Enable(GL_CULL_FACE);
        }
    }

    static void set_blend(BlendMode blend) {
        if (blend == BlendMode::Opaque) {
            gl::Disable(GL_BLEND);
            gl::DepthMask(GL_TRUE);
            return;
        }
        gl::Enable(GL_BLEND);
        gl::DepthMask(GL_FALSE);
        gl::BlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }

    void set_environment(const Environment& env, float time) {
        surface->use();
        surface->set("u_sun_dir", env.sun_direction.normalized());
        surface->set("u_sun_color", env.sun_color);
        surface->set("u_horizon", env.sky_horizon);
        surface->set("u_zenith", env.sky_zenith);
        surface->set("u_ambient_sky", env.ambient_sky);
        surface->set("u_ambient_ground", env.ambient_ground);
        surface->set("u_fog", Vec2{env.fog_start, env.fog_end});
        surface->set("u_time", time);
        surface->set("u_main_tex", 0);
        surface->set("u_light_tex", 1);
        sky->use();
        sky->set("u_sun_dir", env.sun_direction.normalized());
        sky->set("u_sun_color", env.sun_color);
        sky->set("u_horizon", env.sky_horizon);
        sky->set("u_zenith", env.sky_zenith);
    }

    void draw_sky(const Mat4& view_proj) {
        sky->use();
        sky->set("u_inverse_view_proj", view_proj.inverse());
        gl::Disable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        gl::BindVertexArray(empty_vao);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        count(1);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_TRUE);
    }

    std::vector<Draw> visible_draws(const Frustum& frustum) {
        std::vector<Draw> draws;
        for (const StaticGroup& g : static_groups) {
            if (frustum.sees(g.bounds))
                draws.push_back({&g.shading, g.gpu.get(), Mat4::identity(), g.bounds.center()});
        }
        for (std::size_t i = 0; i < dynamic_batches.size(); ++i) {
            const DynamicBatch& b = dynamic_batches[i];
            if (frustum.sees(b.bounds))
                draws.push_back({&b.shading, dynamic_gpu[i], Mat4::identity(), b.bounds.center()});
        }
        for (const LargeDraw& d : large_draws) {
            if (frustum.sees(d.bounds))
                draws.push_back({&d.shading, d.gpu, d.pose, d.bounds.center()});
        }
        return draws;
    }
    std::vector<const GpuMesh*> dynamic_gpu;

    void upload_dynamic_batches() {
        dynamic_gpu.clear();
        for (const DynamicBatch& b : dynamic_batches) {
            GpuMesh& gpu = stream_mesh();
            gpu.upload(b.vertices, b.indices, true);
            dynamic_gpu.push_back(&gpu);
        }
    }

    void draw_surfaces(std::vector<Draw>& draws, Vec3 eye) {
        // Opaque first, grouped by shading; then blended ones, farthest first.
        std::stable_sort(draws.begin(), draws.end(), [eye](const Draw& a, const Draw& b) {
            int oa = order_of(a.shading->blend), ob = order_of(b.shading->blend);
            if (oa != ob) return oa < ob;
            if (oa == 0) return a.shading->main_texture.get() < b.shading->main_texture.get();
            return (a.center - eye).sqr_length() > (b.center - eye).sqr_length();
        });
        surface->use();
        const Material::Shading* applied = nullptr;
        for (const Draw& d : draws) {
            if (!applied || !(*applied == *d.shading)) apply_shading(*d.shading);
            applied = d.shading;
            surface->set("u_model", d.model);
            d.gpu->draw();
            count(d.gpu->triangle_count());
        }
    }

    void draw_particles(World& world, const Mat4& camera_pose) {
        Vec3 right{camera_pose.at(0, 0), camera_pose.at(1, 0), camera_pose.at(2, 0)};
        Vec3 up{camera_pose.at(0, 1), camera_pose.at(1, 1), camera_pose.at(2, 1)};
        right = right.normalized();
        up = up.normalized();
        for (bool additive : {false, true}) {
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (ParticleSystem* system : world.find_objects_of_type<ParticleSystem>()) {
                if (system->additive == additive && system->enabled())
                    append_particles(*system, right, up, vertices, indices);
            }
            if (indices.empty()) continue;
            Material::Shading shading;
            shading.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
            shading.lit = false;
            shading.double_sided = true;
            shading.main_texture = spot;
            surface->use();
            apply_shading(shading);
            surface->set("u_model", Mat4::identity());
            GpuMesh& gpu = stream_mesh();
            gpu.upload(vertices, indices, true);
            gpu.draw();
            count(gpu.triangle_count());
        }
    }

    static void append_particles(const ParticleSystem& system, Vec3 right, Vec3 up,
                                 std::vector<Vertex>& vertices,
                                 std::vector<std::uint32_t>& indices) {
        for (const Particle& p : system.particles()) {
            float t = clamp01(p.age / p.lifetime);
            float half = 0.5f * lerp(p.size, p.size * system.end_size, t);
            Color c = p.color;
            c.a *= std::min(1.0f, 2.0f * (1.0f - t));
            std::uint8_t rgba[4];
            for (int i = 0; i < 4; ++i)
                rgba[i] = static_cast<std::uint8_t>(std::lround(clamp01((&c.r)[i]) * 255.0f));
            auto base = static_cast<std::uint32_t>(vertices.size());
            Vec3 r = right * half, u = up * half;
            Vec3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                               p.position + r - u};
            Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int i = 0; i < 4; ++i)
                vertices.push_back({corners[i], {rgba[0], rgba[1], rgba[2], rgba[3]}, uvs[i]});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }

    void draw_camera(World& world, Camera& camera, PixelSize size, float alpha) {
        camera.set_screen_size(size);
        int x = static_cast<int>(std::lround(camera.rect.x * static_cast<float>(size.width)));
        int y = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(size.height)));
        int w = static_cast<int>(std::lround(camera.rect.z * static_cast<float>(size.width)));
        int h = static_cast<int>(std::lround(camera.rect.w * static_cast<float>(size.height)));
        if (w <= 0 || h <= 0) return;
        gl::Viewport(x, y, w, h);
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(x, y, w, h);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_DEPTH_BUFFER_BIT);

        Mat4 pose = camera.transform().interpolated_local_to_world(alpha);
        Mat4 view_proj = camera.projection_matrix() * Camera::view_from_pose(pose);
        Vec3 eye = pose.translation_part();
        draw_sky(view_proj);
        surface->use();
        surface->set("u_view_proj", view_proj);
        surface->set("u_camera", eye);
        std::vector<Draw> draws = visible_draws(Frustum(view_proj));
        draw_surfaces(draws, eye);
        draw_particles(world, pose);
        gl::Disable(GL_SCISSOR_TEST);
    }

    void draw_overlay(Overlay& overlay_data, PixelSize size) {
        gl::Viewport(0, 0, size.width, size.height);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_CULL_FACE);
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        overlay->use();
        overlay->set("u_screen",
                     Vec2{static_cast<float>(size.width), static_cast<float>(size.height)});
        overlay->set("u_texture", 0);
        gl::ActiveTexture(GL_TEXTURE0);
        for (const Overlay::Batch& batch : overlay_data.batches()) {
            if (batch.triangles.size() < 3) continue;
            gl::BindTexture(GL_TEXTURE_2D,
                            batch.texture ? texture_id(batch.texture) : texture_id(white));
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (const OverlayVertex& v : batch.triangles) {
                Color c = v.color;
                indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back({{v.position.x, v.position.y, 0},
                                    {static_cast<std::uint8_t>(std::lround(clamp01(c.r) * 255)),
                                     static_cast<std::uint8_t>(std::lround(clamp01(c.g) * 255)),
                                     static_cast<std::uint8_t>(std::lround(clamp01(c.b) * 255)),
                                     static_cast<std::uint8_t>(std::lround(clamp01(c.a) * 255))},
                                    v.uv});
            }
            indices.resize(indices.size() / 3 * 3);
            GpuMesh& gpu = stream_mesh();
            gpu.upload(vertices, indices, true);
            gpu.draw();
            count(gpu.triangle_count());
        }
        gl::Enable(GL_DEPTH_TEST);
        overlay_data.clear();
    }
};

Renderer::Renderer(std::unique_ptr<GlContext> context)
    : impl_(std::make_unique<Impl>(std::move(context))) {
    impl_->stats = &stats_;
}

Renderer::~Renderer() = default;

PixelSize Renderer::size() const {
    return impl_->context->drawable_size();
}

void Renderer::render(World& world, float alpha) {
    Impl& r = *impl_;
    stats_ = {};
    r.stream_used = 0;
    PixelSize screen = size();
    r.bind_target(screen);

    Environment env;
    if (auto* settings = world.find_object_of_type<RenderSettings>()) env = settings->environment;
    r.set_environment(env, world.clock().time());
    gl::FrontFace(GL_CW); // our triangles turn clockwise seen from the front
    gl::CullFace(GL_BACK);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Viewport(0, 0, screen.width, screen.height);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(env.sky_horizon.r, env.sky_horizon.g, env.sky_horizon.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    r.gather(world, alpha);
    r.upload_dynamic_batches();
    std::vector<Camera*> cameras = world.find_objects_of_type<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras)
        r.draw_camera(world, *camera, screen, alpha);

    r.draw_overlay(overlay_, screen);
    r.prune_caches();
    r.context->present();
}

PixelBuffer Renderer::read_pixels() const {
    PixelSize screen = size();
    PixelBuffer image{screen.width, screen.height, {}};
    image.pixels.resize(static_cast<std::size_t>(screen.width) * screen.height * 4);
    if (!impl_->context->has_window() && impl_->fbo)
        gl::BindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.pixels.data());
    return image;
}

void Renderer::finish() const {
    gl::Finish();
}

} // namespace engine
