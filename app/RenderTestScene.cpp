/*
 * Builds a whole scene from generated shapes, with no scene file. A height function shapes the
 * ground and also sets the trees' footing, so the two agree. Ground and buildings are marked
 * static, while the aircraft are groups of parts under an empty root that effects and markers can
 * hang on. The height function works around the origin, but the scene is laid out around (1000,
 * 1000), so heights are looked up at world x and z less 1000.
 */
#include "app/RenderTestScene.hpp"

#include "engine/geometry/HeightField.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/WorldSprite.hpp"

#include <cmath>

namespace app {

namespace {

using namespace engine;

// Climbs slowly along the runway in physics steps, so drawing interpolates it.
class Climber : public Behaviour {
  public:
    void fixed_update() override {
        // The step time cancels the step rate: the speed is 0.5 up and 12 forward per second, ten
        // times the vector.
        transform().translate(Vec3{0, 0.05f, 1.2f} * (delta_time() * 10));
    }
};

// The position and angles are relative to the parent, or to the world when it is null. Only parts
// that never move may pass is_static; the aircraft's parts leave it false.
Object& part(World& world, Transform* parent, const char* name, Mesh mesh, Color color,
             Vec3 position, Vec3 euler = {}, bool is_static = false) {
    Object& object = world.create_object(name, parent);
    object.transform().set_local_position(position);
    object.transform().set_local_euler_angles(euler);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>(std::move(mesh));
    renderer.material().set_color("_Color", color);
    renderer.is_static = is_static;
    return object;
}

float hills(float x, float z) {
    // Open in the middle, rising toward the edges, with a lake hollow to the east.
    float r = std::sqrt(x * x + z * z) / 1000.0f;
    // The cube keeps the middle low: 150 at 1000 units from the centre, but under 19 at 500.
    float rise = 150.0f * r * r * r;
    // Two waves of at most 6 and 3 units; the last line fades them in, reaching full strength
    // about 333 units out.
    float roll = 6.0f * std::sin(x * 0.011f) * std::cos(z * 0.013f) +
                 3.0f * std::sin(x * 0.031f + z * 0.027f);
    // A round hollow 14 deep centred at (260, -120), about a third as deep 95 units away.
    float lake = -14.0f * std::exp(-((x - 260) * (x - 260) + (z + 120) * (z + 120)) / 9000.0f);
    // The airfield strip stays flat.
    float strip = std::exp(-(x * x) / 9000.0f) * std::exp(-std::pow((z + 100) / 320.0f, 8.0f));
    // The strip factor is 1 on the runway's centre, which makes the height 0 there. The eighth
    // power holds it near 1 along the length: 210 units from the centre, at the runway's end, it
    // is still about 0.97.
    return (rise + roll * std::min(1.0f, r * 3) + lake) * (1 - strip);
}

// The first match wins, so a steep bank under the water keeps the lake colour and a steep summit
// stays rock. A normal.y below 0.8 means a slope of more than about 37 degrees. The rest blends
// two greens, with v running from 0 to 1.
Color paint_ground(Vec3 centre, Vec3 normal) {
    if (centre.y < -3) return Color::rgb(52, 130, 200); // lake bed shows through the water colour
    if (normal.y < 0.8f) return Color::rgb(128, 118, 100); // steep rock
    if (centre.y > 95) return Color::rgb(236, 240, 244);   // snowy tops
    float v = 0.5f + 0.5f * std::sin(centre.x * 0.05f) * std::cos(centre.z * 0.04f);
    return lerp(Color::rgb(70, 140, 52), Color::rgb(112, 168, 60), v);
}

void build_ground(World& world) {
    HeightField terrain({-1000, -1000}, {2000, 2000}, 80, 80, hills);
    // The shift by 1000 moves the height function's origin to world (1000, 1000). The lake below
    // follows it: 260 and -120 become 1260 and 880.
    Object& ground = part(world, nullptr, "Ground", std::move(*terrain.build_mesh(paint_ground)),
                          Color::white(), {1000, 0, 1000}, {}, true);
    (void)ground;
    part(world, nullptr, "Lake", make_plane({260, 220}), Color::rgb(40, 120, 210),
         {1260, -2.5f, 880}, {}, true);
    Object& runway = part(world, nullptr, "Runway", make_box({30, 0.4f, 420}),
                          Color::rgb(70, 72, 78), {1000, 0.3f, 900}, {}, true);
    runway.set_tag("Ground");
    // Stripes run from z 710 to 1084, inside the runway's 690 to 1110. They are 0.05 thicker than
    // the runway, so their tops stand clear of its surface instead of flickering in it.
    for (int i = 0; i < 12; ++i)
        part(world, nullptr, "Stripe", make_box({1.2f, 0.45f, 14}), Color::rgb(245, 245, 235),
             {1000, 0.3f, 710 + 34.0f * static_cast<float>(i)}, {}, true);
}

void build_airfield(World& world) {
    for (int i = 0; i < 3; ++i) {
        float z = 760 + 60.0f * static_cast<float>(i);
        part(world, nullptr, "Hangar", make_box({26, 10, 34}), Color::rgb(196, 190, 176),
             {1045, 5, z}, {}, true);
        // Turned 90 degrees about x, the cylinder lies along the hangar's length, and its upper
        // half forms a rounded roof.
        part(world, nullptr, "Hangar roof", make_cylinder(12.6f, 35, 10), Color::rgb(200, 70, 52),
             {1045, 10, z}, {90, 0, 0}, true);
    }
    part(world, nullptr, "Tower", make_cylinder(3, 24, 10), Color::rgb(230, 226, 214),
         {960, 12, 800}, {}, true);
    part(world, nullptr, "Tower cab", make_box({9, 4, 9}), Color::rgb(60, 140, 200), {960, 26, 800},
         {}, true);
    for (int i = 0; i < 60; ++i) {
        // Each tree turns by the golden angle, about 137.5 degrees, while the radius grows from
        // 120 to 474, which spreads them evenly without visible rows.
        float a = static_cast<float>(i) * 2.39996f, r = 120 + 6.0f * static_cast<float>(i);
        float x = 1000 + r * std::cos(a), z = 1000 + r * std::sin(a);
        // Keeps trees off the airfield: 70 units to either side of the runway's centre line,
        // hangars and tower included.
        if (std::fabs(x - 1000) < 70 && z > 650 && z < 1150) continue;
        // The same function that shaped the ground, shifted back, so trunks stand on the slope.
        float y = hills(x - 1000, z - 1000);
        part(world, nullptr, "Trunk", make_cylinder(0.6f, 4, 6), Color::rgb(110, 74, 40),
             {x, y + 2, z}, {}, true);
        part(world, nullptr, "Crown", make_cone(4, 11, 7), Color::rgb(34, 120, 52), {x, y + 9, z},
             {}, true);
    }
}

// The root carries no mesh, just the pose, so moving it moves the whole aircraft. The nose lies
// toward +z; the cone is tipped 90 degrees about x to point that way.
Object& build_aircraft(World& world, const char* name, Color body, Color wings, Vec3 position,
                       Vec3 euler) {
    Object& root = world.create_object(name);
    root.transform().set_position(position);
    root.transform().set_euler_angles(euler);
    Transform* t = &root.transform();
    part(world, t, "Fuselage", make_box({1.6f, 1.6f, 9}), body, {0, 0, 0});
    part(world, t, "Nose", make_cone(0.9f, 2, 10), body, {0, 0, 5.3f}, {90, 0, 0});
    part(world, t, "Wing", make_wedge({11, 0.35f, 2.6f}), wings, {0, -0.2f, 0.6f});
    part(world, t, "Tail", make_wedge({4.4f, 0.3f, 1.6f}), wings, {0, 0.2f, -4});
    part(world, t, "Fin", make_wedge({0.3f, 2.2f, 1.8f}), wings, {0, 1.4f, -3.9f});
    part(world, t, "Canopy", make_sphere(0.7f, 5, 8), Color::rgb(40, 60, 80), {0, 0.9f, 1.4f});
    return root;
}

void build_effects(World& world, Object& plane) {
    Object& smoke = world.create_object("Smoke");
    smoke.transform().set_position({1036, 1, 965});
    // Turns +z upward, so the puffs rise; at speed 6 for a lifetime of 4 they travel about 24
    // units.
    smoke.transform().set_euler_angles({-90, 0, 0});
    auto& puffs = smoke.add_component<ParticleSystem>();
    puffs.start_color = Color{0.35f, 0.35f, 0.38f, 0.8f};
    puffs.start_size = 5;
    puffs.end_size = 4;
    puffs.start_speed = 6;
    puffs.start_lifetime = 4;
    puffs.rate = 14;
    puffs.spread = 12;
    puffs.burst = 30;

    // A child of the aircraft, so it follows the climb. It sits at the tail and is turned to face
    // backward.
    Object& exhaust = world.create_object("Exhaust", &plane.transform());
    exhaust.transform().set_local_position({0, 0, -4.8f});
    exhaust.transform().set_local_euler_angles({0, 180, 0});
    auto& flame = exhaust.add_component<ParticleSystem>();
    flame.start_color = Color{1.0f, 0.55f, 0.15f, 1};
    flame.start_size = 1.4f;
    flame.end_size = 0.3f;
    flame.start_speed = 14;
    flame.start_lifetime = 0.35f;
    flame.rate = 90;
    flame.spread = 6;
    flame.additive = true;
}

WorldSprite& sprite(World& world, Transform* parent, const char* name, Vec3 position, Vec2 size,
                    Color color) {
    Object& object = world.create_object(name, parent);
    object.transform().set_local_position(position);
    auto& s = object.add_component<WorldSprite>();
    s.size = size;
    s.color = color;
    return s;
}

// A health bar over the enemy, a marker over a hangar and two glowing flares.
void build_markers(World& world, Object& enemy) {
    // Parented to the enemy, so its offset of 6 is along the enemy's own tilted up axis. The
    // marker and flares have no parent, and their positions are in the world.
    WorldSprite& bar = sprite(world, &enemy.transform(), "Health bar", {0, 6, 0}, {14, 1.8f},
                              Color::rgb(70, 220, 60));
    bar.fill = 0.6f;
    bar.background = Color{0.1f, 0.1f, 0.1f, 0.75f};
    WorldSprite& marker =
        sprite(world, nullptr, "Marker", {1045, 32, 820}, {6, 6}, Color::rgb(255, 60, 40));
    marker.texture = make_spot_texture();
    for (int i = 0; i < 2; ++i) {
        WorldSprite& flare =
            sprite(world, nullptr, "Flare", {1024 - 5.0f * i, 36.0f - 3.0f * i, 904}, {3, 3},
                   Color::rgb(255, 170, 60));
        flare.texture = make_spot_texture();
        flare.additive = true;
    }
}

} // namespace

void build_render_test_scene(World& world) {
    world.create_object("Render settings").add_component<RenderSettings>();
    build_ground(world);
    build_airfield(world);
    Object& friendly = build_aircraft(world, "Friendly", Color::rgb(214, 218, 224),
                                      Color::rgb(40, 110, 220), {996, 9, 742}, {-8, 4, 0});
    friendly.add_component<Climber>();
    build_effects(world, friendly);
    Object& enemy = build_aircraft(world, "Enemy", Color::rgb(40, 36, 40), Color::rgb(170, 24, 28),
                                   {1030, 42, 900}, {10, -150, 25});
    build_markers(world, enemy);

    Object& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({972, 20, 690});
    camera.transform().look_at({1010, 10, 790});
    camera.add_component<Camera>();
}

} // namespace app
