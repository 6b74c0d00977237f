/*
 * Draws small scenes into a 160x120 offscreen target and judges the pixels read back. Most tests
 * follow one path: place objects, call frame() to run the world and fetch the image, then use at()
 * to project a world point through the camera and look at the colour there. Others compare two
 * frames of the same scene, or read the renderer's draw statistics. Since at() uses the camera's
 * present pose, an image has to be sampled before the camera is moved again.
 */
#include "engine/render/Renderer.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/WorldSprite.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace engine {
namespace {

// Channels run from 0 to 255 but are held as int, so sums and differences of two colours neither
// wrap nor lose their sign.
struct Rgb {
    int r, g, b;
};

// A camera at the origin looking along +Z at a 160x120 offscreen target.
// Creating the context throws (and so fails the test) where EGL is missing.
class RendererTest : public ::testing::Test {
  protected:
    // The system is added before the objects, and the context is made at the size the pixel
    // positions in the tests rely on.
    void SetUp() override {
        renderer = &world.add_system<Renderer>(OffscreenContext::create({160, 120}));
        Object& eye = world.create_object("Camera");
        eye.set_tag("MainCamera");
        camera = &eye.add_component<Camera>();
    }

    // The position is the box's centre and the size its full edge lengths. Without a material each
    // box gets a fresh one, so no two boxes share properties by accident.
    MeshRenderer& box(Vec3 position, Vec3 size = {2, 2, 2},
                      std::shared_ptr<Material> material = nullptr) {
        Object& object = world.create_object("Box");
        object.transform().set_position(position);
        auto& renderer_component = object.add_component<MeshRenderer>();
        renderer_component.mesh = std::make_shared<Mesh>(make_box(size));
        renderer_component.set_shared_material(material ? material : std::make_shared<Material>());
        return renderer_component;
    }

    // Every call advances the world by a sixtieth of a second as well as drawing, so two calls are
    // two moments in time, not two views of one.
    PixelBuffer frame() {
        world.frame(1.0f / 60);
        return renderer->read_pixels();
    }

    // The point must project inside the image, as nothing here checks the range. The casts drop
    // the fraction: a screen x of 80.7 reads column 80.
    Rgb at(const PixelBuffer& image, Vec3 world_point) {
        Vec3 s = camera->world_to_screen_point(world_point);
        const std::uint8_t* p = image.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
        return {p[0], p[1], p[2]};
    }

    // Counts pixels whose red, green and blue changes add up to more than 12: a change of 4 in
    // each channel is ignored, 5 in each is counted. Alpha is left out. The loop runs over the
    // first image's size, so both must be equally large.
    static int difference(const PixelBuffer& a, const PixelBuffer& b) {
        int changed = 0;
        for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
            if (std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                    std::abs(a.pixels[i + 2] - b.pixels[i + 2]) >
                12)
                ++changed;
        }
        return changed;
    }

    World world;
    // Both pointers are set in SetUp to objects made through the world above, and this fixture
    // does not delete them.
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, ScreenshotShowsTheSceneAndChangesWhenTheCameraMoves) {
    Object& ground = world.create_object("Ground");
    ground.transform().set_position({0, -3, 30});
    auto& plane = ground.add_component<MeshRenderer>();
    plane.mesh = std::make_shared<Mesh>(make_plane({200, 200}, 1, 1, Color::rgb(60, 160, 60)));
    plane.is_static = true;
    box({0, 0, 10}).material().set_color("_Color", Color::red());
    box({5, 1, 20}).material().set_color("_Color", Color::blue());

    PixelBuffer first = frame();
    ASSERT_EQ(first.width, 160);
    ASSERT_EQ(first.height, 120);
    std::set<int> colours;
    for (std::size_t i = 0; i < first.pixels.size(); i += 4)
        colours.insert(first.pixels[i] << 16 | first.pixels[i + 1] << 8 | first.pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "sky, ground and two shaded boxes, not a blank frame";
    // The box is 2 deep and centred at z = 10, so z = 9 is the middle of the face towards the
    // camera.
    Rgb red = at(first, {0, 0, 9});
    EXPECT_GT(red.r, red.g + 60);
    Rgb sky = at(first, {0, 8, 40});
    EXPECT_GT(sky.b, sky.r) << "the sky above is blue";

    camera->transform().set_position({-4, 2, 0});
    camera->transform().rotate({0, 15, 0});
    PixelBuffer second = frame();
    // A tenth of the frame is 1920 pixels, far more than small differences along the edges would
    // give.
    EXPECT_GT(difference(first, second), 160 * 120 / 10);
}

TEST_F(RendererTest, PropertyOnOneInstanceDoesNotShowOnAnotherRendererOfTheSameMaterial) {
    auto shared = std::make_shared<Material>();
    // Without lighting the drawn colour stays close to the material's own, which lets the limits
    // below be tight.
    shared->lit = false;
    shared->set_color("_Color", Color::rgb(200, 200, 200));
    MeshRenderer& left = box({-3, 0, 10}, {2, 2, 2}, shared);
    box({3, 0, 10}, {2, 2, 2}, shared);
    left.material().set_color("_Color", Color::red());

    PixelBuffer image = frame();
    Rgb l = at(image, {-3, 0, 9}), r = at(image, {3, 0, 9});
    EXPECT_GT(l.r, 180);
    EXPECT_LT(l.g, 40);
    EXPECT_GT(r.g, 150) << "the other renderer keeps the shared grey";
}

// One material change, applied between two frames of an otherwise unchanged scene.
struct PropertyCase {
    std::string name;
    std::function<void(Material&)> set;
};

// Lets a failing case be reported by its name; GoogleTest finds this overload by
// argument-dependent lookup.
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface rather than TestWithParam, because RendererTest already derives from Test and
// a second Test base would be ambiguous.
class MaterialPropertyTest : public RendererTest,
                             public ::testing::WithParamInterface<PropertyCase> {};

// Each property the game writes must change what is drawn.
TEST_P(MaterialPropertyTest, VisiblyChangesTheSurface) {
    MeshRenderer& target = box({0, 0, 6}, {6, 6, 1});
    Material& m = target.material();
    // Both textures go on before the first frame. The offset cases need a pattern to move, and if
    // a texture arrived together with the property, the texture alone could account for the
    // change.
    m.set_texture("_MainTex", make_checker_texture(64, 4, Color::white(), Color::rgb(40, 40, 40)));
    m.set_texture("_LightMap", make_bands_texture(64, 2, Color::rgb(0, 200, 255)));
    PixelBuffer before = frame();
    GetParam().set(m);
    PixelBuffer after = frame();
    EXPECT_GT(difference(before, after), 200) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Named, MaterialPropertyTest,
    ::testing::Values(
        PropertyCase{"Color", [](Material& m) { m.set_color("_Color", Color::red()); }},
        PropertyCase{"color", [](Material& m) { m.set_color("_color", Color::black()); }},
        PropertyCase{"MainTex_offset",
                     [](Material& m) {
                         m.set_texture_offset("_MainTex", {0.125f, 0});
                     }},
        PropertyCase{"EMISSION",
                     [](Material& m) {
                         // The colour alone shows nothing; emission is drawn only once the keyword
                         // is on too.
                         m.set_color("_EmissionColor", Color::rgb(0, 0, 200));
                         m.enable_keyword("_EMISSION");
                     }},
        PropertyCase{"BumpAmt", [](Material& m) { m.set_float("_BumpAmt", 200); }},
        PropertyCase{"LightMap_offset",
                     [](Material& m) {
                         m.set_texture_offset("_LightMap", {0, 0.25f});
                     }}),
    [](const auto& info) { return info.param.name; });

// A feature switched on with values that have no visible effect, such as a white main texture,
// which multiplies the colour by one.
struct StandInCase {
    std::string name;
    std::function<void(Material&)> set_stand_in; // changes nothing drawn
};

void PrintTo(const StandInCase& c, std::ostream* os) {
    *os << c.name;
}

class StandInTest : public RendererTest, public ::testing::WithParamInterface<StandInCase> {};

// A surface is shaded by the shader variant of the features it uses; one that
// uses a feature to no effect must look exactly like one without it, lit,
// unlit, blended and in fog alike.
TEST_P(StandInTest, LooksLikeTheSurfaceWithoutIt) {
    Environment& env = world.create_object("Sky").add_component<RenderSettings>().environment;
    // The boxes stand at depths 10, 16, 22 and 28, all between these two distances, so each is
    // partly fogged and fog is part of what gets compared.
    env.fog_start = 5;
    env.fog_end = 40;
    auto plain = [](bool lit, BlendMode blend) {
        auto m = std::make_shared<Material>();
        m->lit = lit;
        m->blend = blend;
        // An alpha below 1 lets the blended kinds show what is behind them, so a wrong alpha would
        // change the picture as well.
        m->set_color("_Color", Color{0.9f, 0.4f, 0.2f, 0.7f});
        return m;
    };
    const std::pair<bool, BlendMode> kinds[] = {{true, BlendMode::Opaque},
                                                {false, BlendMode::Opaque},
                                                {true, BlendMode::Alpha},
                                                {false, BlendMode::Additive}};
    std::vector<std::shared_ptr<Material>> without, with;
    for (const auto& [lit, blend] : kinds) {
        without.push_back(plain(lit, blend));
        with.push_back(plain(lit, blend));
        GetParam().set_stand_in(*with.back());
    }
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = -7.5, -2.5, 2.5 and 7.5.
        float x = -7.5f + 5 * static_cast<float>(i);
        boxes.push_back(&box({x, 0, 10 + 6 * static_cast<float>(i)}, {4, 5, 4}, without[i]));
        // Turned about two axes, so that faces with different normals are seen and shaded.
        boxes.back()->transform().rotate({25, 35, 0});
    }
    PixelBuffer reference = frame();
    for (int i = 0; i < 4; ++i)
        boxes[i]->set_shared_material(with[i]);
    // The same boxes are redrawn with only their materials swapped, so geometry and placement
    // cannot add differences.
    PixelBuffer stand_in = frame();

    int largest = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i)
        largest = std::max(largest, std::abs(reference.pixels[i] - stand_in.pixels[i]));
    // The worst single byte counts, alpha included; one step is left for rounding between shader
    // variants.
    EXPECT_LE(largest, 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Named, StandInTest,
    ::testing::Values(StandInCase{"WhiteMainTexture",
                                  [](Material& m) {
                                      m.set_texture("_MainTex", make_flat_texture(Color::white()));
                                  }},
                      StandInCase{"BlackLightMap",
                                  [](Material& m) {
                                      m.set_texture("_LightMap", make_flat_texture(Color::black()));
                                  }},
                      StandInCase{"BothTextures",
                                  [](Material& m) {
                                      m.set_texture("_MainTex", make_flat_texture(Color::white()));
                                      m.set_texture("_LightMap", make_flat_texture(Color::black()));
                                  }}),
    [](const auto& info) { return info.param.name; });

// The sky's colour follows the view ray's height: the horizon colour level
// with the eye, the zenith's straight up, between them by the height's 0.55th power.
TEST_F(RendererTest, SkyColourFollowsTheHeightOfTheViewRay) {
    Environment& env = world.create_object("Sky").add_component<RenderSettings>().environment;
    env.sun_color = Color::black(); // no glow or disc
    env.sky_horizon = Color{0.9f, 0.8f, 0.2f, 1};
    env.sky_zenith = Color{0.1f, 0.2f, 0.9f, 1};
    for (float degrees : {10.0f, 30.0f, 60.0f, 85.0f}) {
        // The target's height is the tangent times its horizontal distance, hypot(0.6, 1) or about
        // 1.166, so the ray rises by exactly this angle. At 30 degrees the height is about 0.673.
        float radians = degrees * 3.14159265f / 180;
        // Turned sideways too, so a ray taken from the wrong axis shows.
        camera->transform().look_at({0.6f, std::tan(radians) * std::hypot(0.6f, 1.0f), 1});
        PixelBuffer image = frame();
        // The middle of the 160x120 image, where the view ray is the camera's forward direction.
        const std::uint8_t* p = image.pixel(80, 60);
        // The sine is the height of the ray at unit length. At 30 degrees 0.5 to the power 0.55 is
        // about 0.683, so red should be 0.9 - 0.8 * 0.683, or about 0.354, which is 90 of 255.
        float t = std::pow(std::sin(radians), 0.55f);
        Color expected = env.sky_horizon + (env.sky_zenith - env.sky_horizon) * t;
        EXPECT_NEAR(p[0], expected.r * 255, 3) << degrees << " degrees up";
        EXPECT_NEAR(p[1], expected.g * 255, 3) << degrees << " degrees up";
        EXPECT_NEAR(p[2], expected.b * 255, 3) << degrees << " degrees up";
    }
}

// Moves 2 units right each physics step.
class Stepper : public Behaviour {
  public:
    void fixed_update() override { transform().translate(Vec3{2, 0, 0}, Space::World); }
};

// Averages the columns of all strongly red pixels, dropping the fraction. Returns -1 when there
// are none, which avoids dividing by zero and lies outside any image.
int red_centre_column(const PixelBuffer& image) {
    long sum = 0, count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            if (p[0] > 150 && p[1] < 60 && p[2] < 60) sum += x, ++count;
        }
    }
    return count ? static_cast<int>(sum / count) : -1;
}

TEST_F(RendererTest, DrawsPhysicsSteppedObjectsBetweenTheirLastTwoPoses) {
    auto red = std::make_shared<Material>();
    red->lit = false;
    red->set_color("_Color", Color::red());
    MeshRenderer& mover = box({-4, 0, 20}, {1, 1, 1}, red);
    mover.object().add_component<Stepper>();

    // 0.03 s: one step (from x = -4 to -2) with 0.01 s left over, so alpha = 0.5.
    world.frame(0.03f);
    ASSERT_NEAR(world.interpolation_alpha(), 0.5f, 1e-3f);
    // The transform already holds the newest pose; the blend with the one before it affects
    // drawing only.
    ASSERT_NEAR(mover.transform().position().x, -2, 1e-5f);
    int drawn = red_centre_column(renderer->read_pixels());
    // An alpha of 0.5 between x = -4 and x = -2 gives -3.
    int halfway = static_cast<int>(camera->world_to_screen_point({-3, 0, 20}).x);
    int latest = static_cast<int>(camera->world_to_screen_point({-2, 0, 20}).x);
    EXPECT_NEAR(drawn, halfway, 1);
    EXPECT_GT(std::abs(drawn - latest), 3) << "drawn at the true pose, not between";
}

TEST_F(RendererTest, LevelSizedSceneDrawsInFewCalls) {
    std::shared_ptr<Material> materials[4];
    for (int i = 0; i < 4; ++i) {
        materials[i] = std::make_shared<Material>();
        materials[i]->set_color("_Color", Color{0.2f * static_cast<float>(i + 1), 0.5f, 0.5f, 1});
    }
    camera->transform().set_position({1000, 200, 0});
    camera->transform().look_at({1000, 0, 1000});
    for (int i = 0; i < 800; ++i) {
        // Forty columns 50 apart and twenty rows 100 apart: box 45 lands in column 5 of row 1, at
        // (250, 0, 100). Neighbours take different materials, so each material is spread over the
        // whole level.
        Vec3 at{static_cast<float>(i % 40) * 50, 0, static_cast<float>(i / 40) * 100};
        box(at, {8, 8, 8}, materials[i % 4]).is_static = true;
    }
    for (int i = 0; i < 120; ++i) {
        MeshRenderer& moving =
            box({1000 + static_cast<float>(i % 12) * 10, 50, 300 + static_cast<float>(i / 12) * 10},
                {2, 1, 4}, materials[i % 3]);
        // Calling material() gives every tenth box, twelve in all, an instance of its own, so
        // these no longer share a material object with the rest.
        if (i % 10 == 0) moving.material().enable_keyword("_EMISSION"); // lights on some
    }
    Object& smoke = world.create_object("Smoke");
    smoke.transform().set_position({1000, 20, 400});
    smoke.add_component<ParticleSystem>().burst = 50;

    frame();
    EXPECT_LT(renderer->stats().draw_calls, 100) << "920 renderers, 4 materials, 16 ground cells";
    EXPECT_GT(renderer->stats().triangles, 1000u);
    // Comparing with a second frame also shows that the count starts afresh each frame, as a
    // running total would have doubled.
    int first = renderer->stats().draw_calls;
    frame();
    EXPECT_EQ(renderer->stats().draw_calls, first)
        << "merged groups are kept, not rebuilt differently";
}

// The sky is drawn after the opaque surfaces and before the blended ones: a wall
// hides it, glass shows it through, and the glass is not painted over.
TEST_F(RendererTest, SkyFillsWhatNoWallCoversAndShowsThroughGlass) {
    // Mirrored about the view's middle, so both points see sky at the same height.
    Vec3 up_left{-6, 8, 20}, up_right{6, 8, 20};
    // Taken before the wall and the glass exist, to know the sky colour that the glass should let
    // through.
    PixelBuffer open_sky = frame();
    box(up_left, {4, 4, 1}).material().set_color("_Color", Color::red());
    auto glass = std::make_shared<Material>();
    glass->blend = BlendMode::Alpha;
    glass->lit = false;
    glass->set_color("_Color", Color{1, 1, 1, 0.5f});
    box(up_right, {4, 4, 1}, glass);
    PixelBuffer image = frame();

    Rgb sky = at(open_sky, up_right), wall = at(image, up_left), seen = at(image, up_right);
    EXPECT_GT(sky.b, sky.r + 40) << "the open sky up there is blue";
    EXPECT_GT(wall.r, wall.b + 40) << "the wall covers the sky";
    // Alpha 0.5 mixes equal parts of white and sky: a sky red of 100 would give about 177.
    EXPECT_NEAR(seen.r, (sky.r + 255) / 2, 6) << "half-white glass over the sky";
    EXPECT_NEAR(seen.b, (sky.b + 255) / 2, 6);
    Vec3 s = camera->world_to_screen_point(up_right);
    EXPECT_EQ(image.pixel(static_cast<int>(s.x), static_cast<int>(s.y))[3], 255)
        << "glass leaves the frame opaque";
}

TEST_F(RendererTest, OverlayDrawsOverTheSceneInOrderAndIsEmptiedAfter) {
    box({0, 0, 10}).material().set_color("_Color", Color::blue());
    // A single white texel leaves the vertex colours unchanged, so the textured batch can be
    // judged by the same arithmetic as the one without a texture.
    auto tex = std::make_shared<OverlayTexture>();
    tex->width = tex->height = 1;
    tex->pixels = {255, 255, 255, 255};
    OverlayVertex quad_a[] = {{{0, 0}, {0, 0}, Color::red()},
                              {{160, 0}, {1, 0}, Color::red()},
                              {{160, 120}, {1, 1}, Color::red()}};
    OverlayVertex quad_b[] = {{{0, 0}, {0, 0}, Color{0, 1, 0, 0.5f}},
                              {{160, 0}, {1, 0}, Color{0, 1, 0, 0.5f}},
                              {{160, 120}, {1, 1}, Color{0, 1, 0, 0.5f}}};
    // The order of these two calls is what is tested: added the other way round, opaque red would
    // cover the green completely.
    renderer->overlay().add(nullptr, quad_a);
    renderer->overlay().add(tex, quad_b);
    PixelBuffer image = frame();
    const std::uint8_t* p = image.pixel(150, 10); // inside the lower-right triangle
    EXPECT_NEAR(p[0], 128, 3) << "half-transparent green over red";
    EXPECT_NEAR(p[1], 128, 3);
    EXPECT_EQ(p[3], 255) << "the frame stays opaque under a translucent overlay";
    EXPECT_TRUE(renderer->overlay().batches().empty());
    PixelBuffer next = frame();
    const std::uint8_t* q = next.pixel(150, 10);
    EXPECT_LT(q[1], 250);
    EXPECT_FALSE(q[0] > 120 && q[1] > 120 && q[2] < 10) << "last frame's overlay is gone";
}

// Returns the sprite itself, so that a test can change its fill, background or scale between
// frames.
WorldSprite& world_sprite(World& world, Vec3 position, Vec2 size, Color color) {
    Object& object = world.create_object("Sprite");
    object.transform().set_position(position);
    auto& sprite = object.add_component<WorldSprite>();
    sprite.size = size;
    sprite.color = color;
    return sprite;
}

// The limits leave a margin for rounding but reject any even mix: half red over blue gives about
// 128 in both channels.
bool is_red(Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool is_blue(Rgb c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}

// A health bar a quarter full: red on the left quarter, its dark background
// after; without a background what is behind shows through.
TEST_F(RendererTest, WorldSpriteFillsFromTheLeftOverItsBackground) {
    WorldSprite& bar = world_sprite(world, {0, 0, 10}, {4, 2}, Color::red());
    // The bar spans x = -2 to 2, so a quarter ends at x = -1: the sample at -1.5 is filled and the
    // one at -0.5 is background.
    bar.fill = 0.25f;
    bar.background = Color::blue();
    PixelBuffer image = frame();
    EXPECT_TRUE(is_red(at(image, {-1.5f, 0, 10})));
    EXPECT_TRUE(is_blue(at(image, {-0.5f, 0, 10})));
    EXPECT_TRUE(is_blue(at(image, {1.5f, 0.5f, 10})));
    Rgb sky = at(image, {0, 2, 10});
    EXPECT_FALSE(is_red(sky) || is_blue(sky)) << "nothing above the bar";
    bar.background = Color{0, 0, 0, 0};
    Rgb behind = at(frame(), {1.5f, 0, 10});
    EXPECT_FALSE(is_blue(behind) || is_red(behind));
}

// Seen from the side, a quad lying in the world's XY plane would be a line;
// a world sprite turns to face the camera, and scales with its object.
TEST_F(RendererTest, WorldSpriteFacesTheCameraAndScalesWithItsObject) {
    camera->transform().set_euler_angles({0, 90, 0}); // looking along +X
    WorldSprite& sprite = world_sprite(world, {10, 0, 0}, {1, 1}, Color::red());
    PixelBuffer image = frame();
    EXPECT_TRUE(is_red(at(image, {10, 0, 0})));
    // The sprite reaches 0.5 above its centre, so 0.8 misses it; at twice the scale it reaches 1
    // and the same point is covered.
    EXPECT_FALSE(is_red(at(image, {10, 0.8f, 0})));
    sprite.transform().set_local_scale({2, 2, 2});
    EXPECT_TRUE(is_red(at(frame(), {10, 0.8f, 0})));
    sprite.set_enabled(false);
    EXPECT_FALSE(is_red(at(frame(), {10, 0, 0})));
}

// Depth-tested: a wall in front hides a sprite; a sprite in front of a wall shows.
TEST_F(RendererTest, WorldSpriteIsHiddenByWhatStandsInFront) {
    box({0, 0, 10}, {2, 2, 0.5f}).material().set_color("_Color", Color::blue());
    // Seen from the origin, x = -0.5 at depth 20 crosses depth 10 at x = -0.25, inside the wall's
    // -1 to 1.
    world_sprite(world, {-0.5f, 0, 20}, {1, 1}, Color::red());
    world_sprite(world, {0.5f, 0, 5}, {0.5f, 0.5f}, Color::red());
    PixelBuffer image = frame();
    EXPECT_FALSE(is_red(at(image, {-0.5f, 0, 20}))) << "behind the wall";
    EXPECT_TRUE(is_red(at(image, {0.5f, 0, 5}))) << "in front of the wall";
    // At depth 5 the near sprite covers x = 0.25 to 0.75, so this point shows the wall behind it.
    EXPECT_FALSE(is_red(at(image, {-0.25f, 0, 5}))) << "the wall beside it";
}

// Pixels on row `y` that are neither the box's red nor the wall's blue: a
// sharp edge has none or one, a stretched low-resolution view several.
int blurred_pixels_in_row(const PixelBuffer& image, int y) {
    int blurred = 0;
    for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.pixel(x, y);
        bool red = p[0] > 240 && p[2]<15, blue = p[2]> 240 && p[0] < 15;
        if (!red && !blue) ++blurred;
    }
    return blurred;
}

// At a render scale under 1 the 3D view is drawn smaller and stretched over
// the whole frame, while the overlay keeps its full resolution.
TEST_F(RendererTest, RenderScaleShrinksTheViewButNotTheOverlay) {
    auto unlit = [](Color color) {
        auto material = std::make_shared<Material>();
        material->lit = false;
        material->set_color("_Color", color);
        return material;
    };
    // Large enough to fill the view, so the tested row holds only blue, the red box and the
    // overlay strip.
    box({0, 0, 30}, {100, 100, 1}, unlit(Color::blue()));
    box({0, 0, 10}, {3, 3, 1}, unlit(Color::red()));
    // Two triangles covering pixel column 40 over the full height. White has both red and blue, so
    // it counts as one of the blurred pixels in the row.
    OverlayVertex strip[] = {
        {{40, 0}, {0, 0}, Color::white()},   {{41, 0}, {1, 0}, Color::white()},
        {{41, 120}, {1, 1}, Color::white()}, {{40, 0}, {0, 0}, Color::white()},
        {{41, 120}, {1, 1}, Color::white()}, {{40, 120}, {0, 1}, Color::white()}};
    auto shot = [&](float scale) {
        renderer->set_render_scale(scale);
        // The overlay is emptied after each frame, so the strip has to be added again for every
        // shot.
        renderer->overlay().add(nullptr, strip);
        return frame();
    };
    // At a quarter the view is 40x30 pixels, each stretched over four columns and four rows. The
    // renderer keeps that scale until the shot at full scale further down.
    PixelBuffer full = shot(1), quarter = shot(0.25f);
    int row = static_cast<int>(camera->world_to_screen_point({0, 0, 10}).y);
    EXPECT_LE(blurred_pixels_in_row(full, row), 3) << "two sharp edges and the strip";
    EXPECT_GE(blurred_pixels_in_row(quarter, row), 7) << "edges four pixels wide";
    ASSERT_EQ(quarter.width, 160);
    ASSERT_EQ(quarter.height, 120);
    EXPECT_TRUE(is_red(at(quarter, {0, 0, 10}))) << "the box where it was";
    Rgb wall = at(quarter, {8, 4, 30});
    EXPECT_TRUE(is_blue(wall)) << wall.r << " " << wall.g << " " << wall.b;
    for (int x : {39, 40, 41}) {
        const std::uint8_t* p = quarter.pixel(x, 60);
        // Only column 40 may be white: a strip drawn at the reduced size would spread into its
        // neighbours or fade.
        EXPECT_EQ(p[1] > 240 && p[0] > 240, x == 40) << "a one-pixel overlay strip at " << x;
    }
    EXPECT_EQ(shot(1).pixels, full.pixels) << "back at full scale the frame is as before";
    renderer->set_render_scale(0.1f);
    // A scale below the minimum is raised to it rather than refused.
    EXPECT_EQ(renderer->render_scale(), Renderer::min_render_scale);
}

// The largest gap in one channel, so a strong shift in blue alone is not averaged away.
int channel_gap(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// In full fog a surface takes the horizon colour, which the sky below the
// horizon has too: a box wholly past the full fog and below the eye is
// skipped, and one just short of it already looks like the sky. Above the
// eye the fogged box stands out against the bluer sky, so it is drawn.
TEST_F(RendererTest, WhatTheFullFogHidesBelowTheEyeIsSkipped) {
    Environment& fog = world.create_object("Sky").add_component<RenderSettings>().environment;
    fog.fog_start = 10;
    fog.fog_end = 50;
    PixelBuffer open = frame();
    // What the scene costs without any box, the baseline for the counts that follow.
    std::size_t open_triangles = renderer->stats().triangles;

    // Its nearest face is at z = 78, beyond the fog's end at 50, and it spans y = -40 to -20, all
    // below the eye at 0.
    box({0, -30, 80}, {20, 20, 4});
    frame();
    EXPECT_EQ(renderer->stats().triangles, open_triangles) << "past the fog, below the eye";

    // The farthest corner of this box is about 48.9 from the eye, still short of 50, so it must be
    // drawn although the fog has nearly swallowed it.
    Vec3 short_of_it{0, -8, 47};
    box(short_of_it, {6, 2, 2});
    PixelBuffer fogged = frame();
    EXPECT_GT(renderer->stats().triangles, open_triangles);
    EXPECT_LE(channel_gap(at(fogged, short_of_it), at(open, short_of_it)), 4);

    // The first box mirrored above the eye: same size and depth, so only its height can explain
    // why it is drawn.
    Vec3 above{0, 30, 80};
    box(above, {20, 20, 4});
    PixelBuffer silhouette = frame();
    EXPECT_GT(channel_gap(at(silhouette, above), at(open, above)), 10) << "drawn above the eye";
}

} // namespace
} // namespace engine
