/*
 * Draws an object tree once into RGBA pixels. The parts are collected in the root's space, their
 * boxes and vertices decide where the eye stands, and a temporary framebuffer, mesh cache and
 * surface pass draw them before the pixels are read back. The GL objects last only for the call,
 * but the GL state set on the way is not restored.
 */
#include "engine/render/ModelPicture.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/detail/Framebuffer.hpp"
#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/SurfacePass.hpp"
#include "engine/render/detail/WorldBounds.hpp"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {

namespace {

struct Part {
    const MeshRenderer* renderer;
    Mat4 model; // relative to the picture's root
};

// The root's own active flag is not tested, so a switched-off template can still be pictured. A
// switched-off child is skipped with everything below it. to_root goes down unchanged because
// local_to_world already covers the whole parent chain.
void collect(const Object& object, const Mat4& to_root, std::vector<Part>& out) {
    for (const MeshRenderer* renderer : object.get_components<MeshRenderer>()) {
        // Later steps use each part's mesh without checking it, so this test must keep null meshes
        // out.
        if (renderer->enabled() && renderer->mesh && !renderer->mesh->indices.empty())
            out.push_back({renderer, to_root * object.transform().local_to_world()});
    }
    for (const Transform* child : object.transform().children()) {
        if (child->object().active_self()) collect(child->object(), to_root, out);
    }
}

bool context_is_gles() {
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    // GetString can return null, which counts as desktop GL here.
    return version && std::string_view(version).starts_with("OpenGL ES");
}

// The eye, and the view and projection that fit every vertex of the parts
// into the picture, with a small margin.
struct Framing {
    Vec3 eye;
    Mat4 view_proj;
};

Framing frame(const std::vector<Part>& parts, const Bounds& bounds, const PictureView& view) {
    float aspect = static_cast<float>(view.size.width) / static_cast<float>(view.size.height);
    // Tangent of half the vertical angle: 30 degrees gives tan 15, about 0.268.
    float tan_y = std::tan(view.field_of_view * 0.5f * deg_to_rad);
    float tan_x = tan_y * aspect;
    // A zero direction can't be normalized, so it falls back to a fixed one.
    Vec3 toward_eye = view.view_from.sqr_length() > 0 ? view.view_from.normalized() : Vec3::back();
    Vec3 center = bounds.center();
    Quat look = Quat::look_rotation(-toward_eye);
    Quat to_view = look.inverse();
    float distance = 0;
    // Far enough that each vertex, seen from the eye, lies inside both half angles.
    for (const Part& part : parts) {
        for (Vec3 p : part.renderer->mesh->positions) {
            Vec3 c = to_view * (part.model.transform_point(p) - center); // z away from the eye
            // A vertex is in view while |c.x| <= tan_x * (distance + c.z), solved here for
            // distance. With a tangent of 0.268, a vertex at x 1, z 0 needs about 3.73; at z -1,
            // nearer the eye, it needs 4.73.
            distance = std::fmax(distance, std::fabs(c.x) / tan_x - c.z);
            distance = std::fmax(distance, std::fabs(c.y) / tan_y - c.z);
        }
    }
    // Half the box's diagonal, so a sphere this size around the centre holds the box from any
    // side. The floor keeps the near and far planes apart for a model that is a single point.
    float radius = std::fmax(bounds.size().length() * 0.5f, 1e-3f);
    // The first term adds a 5% margin. The second keeps the eye outside the sphere, so the near
    // plane below stays at least 0.01 radius in front of it.
    distance = std::fmax(distance * 1.05f, radius * 1.02f);
    Vec3 eye = center + toward_eye * distance;
    Mat4 pose = Mat4::trs(eye, look, Vec3::one());
    Mat4 projection = Mat4::perspective(view.field_of_view, aspect, distance - radius * 1.01f,
                                        distance + radius * 1.01f);
    return {eye, projection * Camera::view_from_pose(pose)};
}

} // namespace

std::shared_ptr<OverlayTexture> draw_model_picture(const Object& root, const PictureView& view) {
    auto picture = std::make_shared<OverlayTexture>();
    picture->width = view.size.width;
    picture->height = view.size.height;
    // Cleared before the early return below, so a tree with nothing to draw gives a fully clear
    // picture.
    picture->pixels.assign(static_cast<std::size_t>(view.size.width) * view.size.height * 4, 0);
    picture->version = 1;

    std::vector<Part> parts;
    collect(root, root.transform().world_to_local(), parts);
    if (parts.empty() || view.size.width <= 0 || view.size.height <= 0) return picture;
    // Starts from the first part's box, so a default box can't widen the result.
    Bounds bounds = transformed_bounds(parts[0].renderer->mesh->bounds(), parts[0].model);
    for (const Part& part : parts)
        bounds =
            merged_bounds(bounds, transformed_bounds(part.renderer->mesh->bounds(), part.model));
    Framing framing = frame(parts, bounds, view);

    Framebuffer target(view.size);
    gl::Viewport(0, 0, view.size.width, view.size.height);
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Must come before the clear: glClear leaves the depth buffer alone while depth writes are
    // off.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        // The pass is built on the cache, so it is declared second and destroyed first; both are
        // gone before the framebuffer.
        GpuCache cache;
        SurfacePass surfaces(context_is_gles(), cache);
        Environment light = view.light;
        // Pushes the fog out of reach, on a copy that leaves the caller's light alone.
        light.fog_start = light.fog_end = std::numeric_limits<float>::max();
        surfaces.set_environment(light, 0);
        surfaces.set_view(framing.view_proj, framing.eye);
        // Exactly one shading per part is added, matching the reserve. Adding more could move the
        // storage and leave the draws with dangling pointers.
        std::vector<Material::Shading> shadings;
        shadings.reserve(parts.size()); // the draws point into it
        std::vector<SurfaceDraw> draws;
        for (const Part& part : parts) {
            const Material* material = part.renderer->drawn_material();
            shadings.push_back(material ? material->shading() : Material::Shading{});
            draws.push_back({&shadings.back(), &cache.mesh(part.renderer->mesh), part.model,
                             part.model.transform_point(part.renderer->mesh->bounds().center())});
        }
        SurfacePass::sort(draws, framing.eye);
        RenderStats stats;
        surfaces.draw(draws, stats);
        // Rows must be packed tightly to fit the buffer. At width 3 a row is 12 bytes; a leftover
        // alignment of 8 would pad it to 16 and write past the end.
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, view.size.width, view.size.height, GL_RGBA, GL_UNSIGNED_BYTE,
                       picture->pixels.data());
    }
    return picture;
}

} // namespace engine
