/*
 * Draws a frame by running the passes in a fixed order over shared state. render binds the target,
 * sets the environment and sorts the mesh renderers into batches once; each camera then draws from
 * those same batches through its own frustum. GL state carries over between steps, so their order
 * matters. The 3D view may be smaller than the screen, which is why both sizes are passed along.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/detail/DynamicBatches.hpp"
#include "engine/render/detail/Frustum.hpp"
#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/detail/OverlayPass.hpp"
#include "engine/render/detail/ParticlePass.hpp"
#include "engine/render/detail/RenderTarget.hpp"
#include "engine/render/detail/ScaledView.hpp"
#include "engine/render/detail/SkyPass.hpp"
#include "engine/render/detail/StaticBatches.hpp"
#include "engine/render/detail/StreamMeshes.hpp"
#include "engine/render/detail/SurfacePass.hpp"
#include "engine/render/detail/WorldSpritePass.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

struct PixelRect {
    int x, y, width, height;
};

Environment environment_of(World& world) {
    const std::vector<RenderSettings*>& settings = world.enabled_components<RenderSettings>();
    return settings.empty() ? Environment{} : settings.front()->environment;
}

void prepare_frame(const Environment& env, PixelSize screen) {
    gl::FrontFace(GL_CW); // our triangles turn clockwise seen from the front
    gl::CullFace(GL_BACK);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Viewport(0, 0, screen.width, screen.height);
    // Clearing depth obeys the depth mask, so writes are switched on first in case an earlier pass
    // left them off.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(env.sky_horizon.r, env.sky_horizon.g, env.sky_horizon.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<Camera*> cameras_in_order(World& world) {
    std::vector<Camera*> cameras = world.enabled_components<Camera>();
    // Stable, so cameras of equal depth keep the world's order and do not swap places between
    // frames.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The camera's rect (fractions of the screen) in pixels; none when it covers no pixel.
std::optional<PixelRect> viewport_of(const Camera& camera, PixelSize screen) {
    // Rounds to the nearest pixel: half of a 1281 pixel width is 640.5 and gives 641, while a
    // width of 0.0004 on 1000 pixels gives 0, which drops the camera.
    auto pixels = [](float fraction, int size) {
        return static_cast<int>(std::lround(fraction * static_cast<float>(size)));
    };
    PixelRect rect{pixels(camera.rect.x, screen.width), pixels(camera.rect.y, screen.height),
                   pixels(camera.rect.z, screen.width), pixels(camera.rect.w, screen.height)};
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    return rect;
}

// Each camera draws only into its rect, over a depth buffer of its own.
void begin_view(const PixelRect& rect) {
    gl::Viewport(rect.x, rect.y, rect.width, rect.height);
    // Clear ignores the viewport but obeys the scissor; without it the depth of the whole
    // framebuffer would be wiped, not just this rect.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(rect.x, rect.y, rect.width, rect.height);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
}

} // namespace

struct Renderer::Impl {
    explicit Impl(std::unique_ptr<GlContext> made)
        : context(std::move(made)), target(*context), surfaces(context->is_gles(), cache),
          sky(context->is_gles()), particles(surfaces, stream), sprites(surfaces, stream),
          overlay(context->is_gles(), cache, stream),
          dynamic_batches(merge_vertex_limit, cache, stream) {}

    void sort_renderers(World& world, float alpha);
    void draw_camera(World& world, Camera& camera, PixelSize screen, PixelSize view,
                     const Environment& env, float alpha, Stats& stats);
    std::vector<SurfaceDraw> visible_draws(const Mat4& view_proj, Vec3 eye,
                                           const Environment& env) const;

    // First, so it is destroyed last: everything below frees GL objects.
    std::unique_ptr<GlContext> context;
    RenderTarget target;
    ScaledView scaled_view;
    // Members are built in the order declared here, whatever the initialiser list says: `cache`
    // and `stream` must stay above the passes that are given them, and `surfaces` above
    // `particles` and `sprites`.
    GpuCache cache;
    StreamMeshes stream;
    SurfacePass surfaces;
    SkyPass sky;
    ParticlePass particles;
    WorldSpritePass sprites;
    OverlayPass overlay;
    StaticBatches static_batches{static_cell_size};
    DynamicBatches dynamic_batches;
};

// Runs once a frame, before the cameras. Dynamic batches start empty, as their meshes may have
// moved; static ones are not cleared here, but are offered each static renderer again before their
// update.
void Renderer::Impl::sort_renderers(World& world, float alpha) {
    dynamic_batches.clear();
    Material::Shading fallback;
    for (MeshRenderer* renderer : world.enabled_components<MeshRenderer>()) {
        if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
        const Material* material = renderer->drawn_material();
        // A separate object in either case, so moving it into a batch leaves `fallback` intact for
        // the next renderer without a material.
        Material::Shading shading = material ? material->shading() : fallback;
        if (renderer->is_static) {
            static_batches.add(*renderer, std::move(shading));
        } else {
            dynamic_batches.add(*renderer, std::move(shading),
                                renderer->transform().interpolated_local_to_world(alpha));
        }
    }
    static_batches.update();
    dynamic_batches.upload();
}

// `screen` is what the camera's screen points refer to; `view` the pixels drawn.
void Renderer::Impl::draw_camera(World& world, Camera& camera, PixelSize screen, PixelSize view,
                                 const Environment& env, float alpha, Stats& stats) {
    // Done before the early return, so a camera whose rect covers no pixel still learns the screen
    // size.
    camera.set_screen_size(screen);
    std::optional<PixelRect> rect = viewport_of(camera, view);
    if (!rect) return;
    begin_view(*rect);
    Mat4 pose = camera.transform().interpolated_local_to_world(alpha);
    Mat4 view_proj = camera.projection_matrix() * Camera::view_from_pose(pose);
    Vec3 eye = pose.translation_part();
    surfaces.set_view(view_proj, eye);
    std::vector<SurfaceDraw> draws = visible_draws(view_proj, eye, env);
    // Views the storage of `draws`, so it shows the order that sort leaves behind, and is good
    // only while that vector does not reallocate. The count from sort splits it: of 10 draws with
    // 7 opaque, first(7) goes before the sky and the other 3 after.
    std::span<const SurfaceDraw> sorted = draws;
    std::size_t opaque = SurfacePass::sort(draws, eye);
    surfaces.draw(sorted.first(opaque), stats);
    sky.draw(view_proj, stats);
    surfaces.draw(sorted.subspan(opaque), stats);
    particles.draw(world, pose, stats);
    sprites.draw(world, pose, alpha, stats);
    // Left on, it would clip the stretch, the overlay and the next frame's clear to this camera's
    // rect.
    gl::Disable(GL_SCISSOR_TEST);
}

std::vector<SurfaceDraw> Renderer::Impl::visible_draws(const Mat4& view_proj, Vec3 eye,
                                                       const Environment& env) const {
    // Default fog, 250 to 1600, gives a limit of 1600; a start and end both at 300 give 301.
    Frustum frustum(view_proj);
    // Where the surface shader's fog is full (it spreads over at least one unit).
    frustum.hide_in_fog(eye, std::max(env.fog_end, env.fog_start + 1));
    std::vector<SurfaceDraw> draws;
    static_batches.append_visible(frustum, draws);
    dynamic_batches.append_visible(frustum, draws);
    return draws;
}

Renderer::Renderer(std::unique_ptr<GlContext> context)
    : impl_(std::make_unique<Impl>(std::move(context))) {}

// Defaulted here, where Impl is complete, as unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

PixelSize Renderer::size() const {
    return impl_->context->drawable_size();
}

void Renderer::render(World& world, float alpha) {
    Impl& r = *impl_;
    stats_ = {};
    r.stream.rewind();
    PixelSize screen = size();
    r.target.bind(screen);
    Environment env = environment_of(world);
    r.surfaces.set_environment(env, world.clock().time());
    r.sky.set_environment(env);
    // Comes before prepare_frame, whose clear acts on whatever framebuffer is bound. `view` is the
    // size the cameras draw at.
    PixelSize view = r.scaled_view.begin(screen, render_scale_);
    prepare_frame(env, view);

    r.sort_renderers(world, alpha);
    for (Camera* camera : cameras_in_order(world))
        r.draw_camera(world, *camera, screen, view, env, alpha, stats_);
    r.scaled_view.end(r.target, screen);
    r.overlay.draw(overlay_, screen, stats_);
    r.cache.prune();
    r.context->present();
}

void Renderer::set_render_scale(float scale) {
    // 0.1 becomes 0.25, and 1.5 becomes 1.
    render_scale_ = std::clamp(scale, min_render_scale, 1.0f);
}

PixelBuffer Renderer::read_pixels() const {
    PixelSize screen = size();
    PixelBuffer image{screen.width, screen.height, {}};
    image.pixels.resize(static_cast<std::size_t>(screen.width) * screen.height * 4);
    impl_->target.bind_for_reading();
    // Rows are packed without padding, to match the buffer's width * 4 bytes a row; a 1280 by 720
    // frame takes 3,686,400 bytes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.pixels.data());
    return image;
}

void Renderer::finish() const {
    gl::Finish();
}

} // namespace engine
