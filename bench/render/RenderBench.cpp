// bench_render: frame times of a ~30k-triangle scene at 1280x720 offscreen,
// against the same triangles in one plain draw call measured in the same run.

#include "engine/geometry/HeightField.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GpuMesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

// Flies a circle of radius 300 around x = z = 1000 at height 80, turning 0.01 radians per fixed
// step, so a lap takes about 628 steps. Phase 0 puts it at (1300, 80, 1000).
class Circler : public Behaviour {
  public:
    float phase = 0;
    void fixed_update() override {
        phase += 0.01f;
        transform().set_pose({1000 + 300 * std::cos(phase), 80, 1000 + 300 * std::sin(phase)},
                             Quat::euler(0, -phase * rad_to_deg, 20));
    }
};

// Each call wraps its mesh in a new shared pointer, so no two parts share a Mesh even when their
// shapes are equal. The position is local to the parent.
MeshRenderer& add(World& world, Transform* parent, Mesh mesh, Color color, Vec3 at,
                  bool is_static) {
    Object& object = world.create_object("Part", parent);
    object.transform().set_local_position(at);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>(std::move(mesh));
    renderer.material().set_color("_Color", color);
    renderer.is_static = is_static;
    return renderer;
}

void build_scene(World& world) {
    auto height = [](float x, float z) { return 20 * std::sin(x * 0.01f) * std::cos(z * 0.012f); };
    auto paint = [](Vec3, Vec3 n) {
        return n.y > 0.95f ? Color::rgb(80, 160, 60) : Color::rgb(120, 110, 90);
    };
    add(world, nullptr,
        std::move(*HeightField({-1000, -1000}, {2000, 2000}, 100, 100, height).build_mesh(paint)),
        Color::white(), {1000, 0, 1000}, true);
    for (int i = 0; i < 400; ++i) {
        // A grid of 20 by 20 with a spacing of 90: the remainder picks the column and the integer
        // division the row. For i = 45 that is column 5, row 2, so x = 550 and z = 280.
        Vec3 at{100 + static_cast<float>(i % 20) * 90, 25, 100 + static_cast<float>(i / 20) * 90};
        add(world, nullptr, make_box({12, 20, 12}), Color::rgb(190, 180, 170), at, true);
    }
    for (int i = 0; i < 40; ++i) {
        Object& plane = world.create_object("Aircraft");
        // 40 steps of 0.157 add up to about 6.28, a full turn, which spreads the aircraft evenly
        // around the circle.
        plane.add_component<Circler>().phase = static_cast<float>(i) * 0.157f;
        Transform* t = &plane.transform();
        // The four parts are children of the moving object and so are not static; their offsets
        // are in its local space.
        add(world, t, make_box({1.6f, 1.6f, 9}), Color::rgb(210, 214, 220), {}, false);
        add(world, t, make_wedge({11, 0.35f, 2.6f}), Color::rgb(40, 110, 220), {0, 0, 0.6f}, false);
        add(world, t, make_cone(0.9f, 2, 10), Color::rgb(210, 214, 220), {0, 0, 5.3f}, false);
        add(world, t, make_sphere(0.7f, 5, 8), Color::rgb(40, 60, 80), {0, 0.9f, 1.4f}, false);
    }
    Object& smoke = world.create_object("Smoke");
    smoke.transform().set_position({1000, 10, 1000});
    smoke.add_component<ParticleSystem>().rate = 60;

    Object& eye = world.create_object("Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({1000, 150, 300});
    eye.transform().look_at({1000, 0, 1100});
    eye.add_component<Camera>().field_of_view = 70;
}

// Takes the samples by value, so sorting leaves the caller's order alone. The index is rounded
// down without interpolation: with 200 samples, 0.5 picks index 99 and 0.99 picks index 197. The
// list must not be empty, as size() - 1 would wrap around.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Positions arrive already in world space, so the view-projection matrix is the only transform,
// and the vertex color passes through unlit.
const char* plain_vertex = R"(
uniform mat4 u_view_proj;
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
out vec4 v_color;
void main() { v_color = a_color; gl_Position = u_view_proj * vec4(a_position, 1.0); }
)";
const char* plain_fragment = R"(
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";

// Every renderer's triangles at their current world pose, in one mesh, one call.
double raw_draw_ms(World& world, Renderer& renderer, const Camera& camera, std::size_t& triangles) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Nothing is culled here, so the count covers the whole scene and not just what the camera
    // sees. The mesh pointer is used unchecked, which relies on add having given each renderer
    // one.
    for (MeshRenderer* r : world.find_objects_of_type<MeshRenderer>())
        append_vertices(*r->mesh, r->transform().local_to_world(), Color::white(), vertices,
                        indices);
    triangles = indices.size() / 3;
    ShaderProgram program(plain_vertex, plain_fragment, false);
    GpuMesh mesh;
    mesh.upload(vertices, indices, false);
    // Program and matrix are set once, ahead of the loop, which leaves only the clear, the draw
    // and the finish inside the timing.
    program.use();
    program.set("u_view_proj", camera.projection_matrix() * camera.view_matrix());
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        auto start = std::chrono::steady_clock::now();
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mesh.draw();
        // Called before the clock is read, as in main's loop, so both timings end at the same
        // point.
        renderer.finish();
        times.push_back(ms_since(start));
    }
    return percentile(times, 0.5);
}

} // namespace

int main() {
    World world;
    Renderer& renderer = world.add_system<Renderer>(OffscreenContext::create({1280, 720}));
    build_scene(world);
    // Ten untimed frames come first, so one-time work in them stays out of the samples.
    for (int i = 0; i < 10; ++i)
        world.frame(1.0f / 60);
    std::vector<double> frames;
    for (int i = 0; i < 200; ++i) {
        auto start = std::chrono::steady_clock::now();
        world.frame(1.0f / 60);
        renderer.finish();
        frames.push_back(ms_since(start));
    }
    // Read before the raw draw, so these numbers belong to the world's own frames.
    Renderer::Stats stats = renderer.stats();
    std::size_t triangles = 0;
    // Runs after the timed frames, so the aircraft are baked in at the poses they have reached by
    // then.
    double raw = raw_draw_ms(world, renderer, *Camera::main(world), triangles);
    double p50 = percentile(frames, 0.5);
    std::printf("scene_triangles: %zu\n", triangles);
    std::printf("frame_draw_calls: %d\n", stats.draw_calls);
    std::printf("frame_ms_p50: %.3f\n", p50);
    std::printf("frame_ms_p99: %.3f\n", percentile(frames, 0.99));
    std::printf("raw_draw_ms: %.3f\n", raw);
    // Median over median: a frame of 2 ms against a raw draw of 0.5 ms prints 4.000.
    std::printf("render_overhead_ratio: %.3f\n", p50 / raw);
    world.clear();
    return 0;
}
