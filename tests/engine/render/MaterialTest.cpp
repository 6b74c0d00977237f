/*
 * Checks how renderers share a material and when they split from it, then how the named properties
 * become the values used for shading. A renderer draws the shared material until material() is
 * called on it, which gives it an instance of its own, so the tests write through material() and
 * then look at the shared object and the other renderer.
 */
#include "engine/geometry/Shapes.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialTest, OwnInstanceChangesNeverReachOtherRenderersOfTheSameMaterial) {
    World world;
    auto shared = std::make_shared<Material>();
    shared->set_color("_Color", Color::green());
    MeshRenderer& a = world.create_object("A").add_component<MeshRenderer>();
    MeshRenderer& b = world.create_object("B").add_component<MeshRenderer>();
    a.set_shared_material(shared);
    b.set_shared_material(shared);

    a.material().set_color("_Color", Color::red());
    a.material().set_texture_offset("_MainTex", {0.5f, 0.25f});
    a.material().enable_keyword("_EMISSION");
    a.material().set_float("_BumpAmt", 30);

    EXPECT_EQ(a.drawn_material()->color("_Color"), Color::red());
    // B has not called material() yet, so it must still point at the shared object itself, not at
    // an equal copy.
    EXPECT_EQ(b.drawn_material(), shared.get());
    EXPECT_EQ(shared->color("_Color"), Color::green());
    EXPECT_EQ(shared->texture_offset("_MainTex").x, 0);
    EXPECT_FALSE(shared->is_keyword_enabled("_EMISSION"));
    EXPECT_EQ(shared->get_float("_BumpAmt"), 0);
    // B's own instance starts from the shared material, not from A's.
    EXPECT_EQ(b.material().color("_Color"), Color::green());
    // The same instance is handed out every time.
    EXPECT_EQ(&a.material(), &a.material());
}

TEST(MaterialTest, ClonesGetTheSharedMaterialAndTheirOwnInstances) {
    World world;
    auto shared = std::make_shared<Material>();
    Object& original = world.create_object("Original");
    MeshRenderer& renderer = original.add_component<MeshRenderer>();
    renderer.set_shared_material(shared);
    renderer.mesh = std::make_shared<Mesh>(make_box(Vec3::one()));
    // Cloned before either renderer has an instance of its own, so the blue below can reach the
    // original only through the shared material.
    MeshRenderer& copy = *world.clone(original).get_component<MeshRenderer>();
    copy.material().set_color("_Color", Color::blue());
    EXPECT_EQ(copy.shared_material(), shared);
    EXPECT_EQ(copy.mesh, renderer.mesh);
    EXPECT_EQ(renderer.drawn_material()->color("_Color"), Color::white());
}

TEST(MaterialTest, ShadingResolvesTheNamedProperties) {
    Material m;
    EXPECT_EQ(m.shading().tint, Color::white());
    m.set_color("_Color", Color::blue());
    EXPECT_EQ(m.shading().tint, Color::blue());
    // The two names differ only in case and are separate properties: blue stays stored under the
    // first while black is drawn.
    m.set_color("_color", Color::black()); // the glow fade wins once set
    EXPECT_EQ(m.shading().tint, Color::black());

    m.set_color("_EmissionColor", Color::yellow());
    EXPECT_EQ(m.shading().emission, Color::black()) << "emission shows only with the keyword on";
    m.enable_keyword("_EMISSION");
    EXPECT_EQ(m.shading().emission, Color::yellow());
    // The yellow stays set, so black here comes from the keyword alone.
    m.disable_keyword("_EMISSION");
    EXPECT_EQ(m.shading().emission, Color::black());

    m.set_texture_offset("_LightMap", {0, 3});
    m.set_texture_offset("_MainTex", {1, 2});
    m.set_float("_BumpAmt", 50);
    EXPECT_EQ(m.shading().light_offset.y, 3);
    EXPECT_EQ(m.shading().main_offset.x, 1);
    EXPECT_EQ(m.shading().bump, 50);
}

} // namespace
} // namespace engine
