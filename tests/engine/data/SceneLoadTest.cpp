/*
 * Loads the "Test" scene from the fixture folder through Resources and checks the live World that
 * results: the tree, values merged over templates, remapped references and assets. The fixture
 * registers the component types, then creates Resources, then loads the scene, so each of its
 * tests gets a freshly built scene and looks objects up by path. The plain Resources tests at the
 * end load by name and cover refused names, logging and cycles. Bad data shows in two ways:
 * template_named throws DataError, while load logs it and returns null.
 */
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_data;

namespace {

struct SceneLoadTest : ::testing::Test {
    // Members initialise in declaration order, so the types are registered before the scene that
    // uses them loads. The comma expression turns the call into a value that can initialise a
    // bool.
    bool registered = (register_test_types(), true);
    Resources resources{STORMWING_DATA_FIXTURES};
    std::unique_ptr<World> scene = resources.load_scene("Test");

    // Resolves a slash path: for "HUD/Armor", "HUD" picks the root and root->find looks up
    // "Armor". If a matching root lacks the child, the loop goes on to later roots, so the throw
    // comes only after none fits.
    Object& at(std::string_view path) {
        for (Transform* root : scene->roots()) {
            std::string_view name = path.substr(0, path.find('/'));
            if (root->object().name() != name) continue;
            // Without a slash, find returns npos and name is the whole path, so equal sizes mean
            // that the root itself was asked for.
            if (name.size() == path.size()) return root->object();
            if (Transform* found = root->find(path.substr(name.size() + 1))) return found->object();
        }
        throw std::runtime_error("no object at " + std::string(path));
    }
    // The object at path has to carry a Craft, since the pointer is dereferenced without a check.
    Craft& craft(std::string_view path) { return *at(path).get_component<Craft>(); }
};

TEST_F(SceneLoadTest, BuildsTheTreeWithPosesAndFlags) {
    ASSERT_EQ(scene->roots().size(), 3u);
    EXPECT_TRUE(scene->dormant());
    Object& leader = at("Leader");
    EXPECT_EQ(leader.tag(), "Enemy"); // from the template
    EXPECT_FLOAT_EQ(leader.transform().local_position().y, 100);
    EXPECT_NEAR(leader.transform().local_euler_angles().y, 90, 1e-3);
    EXPECT_EQ(at("Wingman").tag(), "Wing"); // overridden
    // Armor is inactive and at() still reaches it, so lookup by path does not skip inactive
    // children.
    EXPECT_FALSE(at("HUD/Armor").active_self());
    EXPECT_EQ(at("HUD/Armor").get_component<Marker>()->note, "armour bar");
}

TEST_F(SceneLoadTest, TemplateInstanceMergesChildrenByNameAndComponentsByType) {
    Object& leader = at("Leader");
    ASSERT_EQ(leader.transform().child_count(),
              4u); // Gun, Aileron L, Aileron R from the template, plus Antenna
    EXPECT_FLOAT_EQ(at("Leader/Gun").transform().local_position().z, 5);
    EXPECT_FLOAT_EQ(at("Leader/Aileron L").transform().local_position().x, -3);
    // One Craft, not two: scene data for a component type the template already has changes that
    // component in place.
    EXPECT_EQ(leader.get_components<Craft>().size(), 1u);
    EXPECT_EQ(leader.get_component<Marker>()->note, "lead"); // added
    Craft& lead = craft("Leader");
    // The template's own speed is 5, as the clone test below shows, so 7.5 has to come from the
    // scene.
    EXPECT_FLOAT_EQ(lead.speed, 7.5f);        // overridden
    EXPECT_EQ(lead.label, "fighter");         // kept from the template
    EXPECT_FALSE(craft("Wingman").enabled()); // "enabled": false
}

TEST_F(SceneLoadTest, ReferencesInsideTheTemplateAreRemappedToTheInstance) {
    Craft& lead = craft("Leader");
    Craft& wing = craft("Wingman");
    // Each instance has to point at its own Gun. A reference copied unchanged would still lead to
    // the template's Transform, which pointer equality catches and a comparison of values might
    // not.
    EXPECT_EQ(lead.muzzle.get(), &at("Leader/Gun").transform());
    EXPECT_EQ(wing.muzzle.get(), &at("Wingman/Gun").transform());
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lead.surfaces.size(), 2u);
    EXPECT_EQ(lead.surfaces[0].part.get(), &at("Leader/Aileron L").transform());
    EXPECT_EQ(lead.surfaces[1].part.get(), &at("Leader/Aileron R").transform());
    EXPECT_FLOAT_EQ(lead.surfaces[1].axis.x, -1);
    // A record list element merges: the part stays, the angle changes.
    ASSERT_EQ(wing.surfaces.size(), 1u);
    EXPECT_EQ(wing.surfaces[0].part.get(), &at("Wingman/Aileron L").transform());
    EXPECT_FLOAT_EQ(wing.surfaces[0].max_angle, 35);
}

TEST_F(SceneLoadTest, CrossReferencesTemplatesAndAssetsResolve) {
    Craft& lead = craft("Leader");
    EXPECT_EQ(lead.wingman.get(), &craft("Wingman")); // a component on another root
    EXPECT_EQ(lead.marker.get(), at("HUD/Armor").get_component<Marker>()); // a later root's child
    ASSERT_EQ(lead.friends.size(), 3u);
    EXPECT_EQ(lead.friends[0].get(), &at("Wingman"));
    EXPECT_EQ(lead.friends[1].get(), &at("HUD"));
    EXPECT_FALSE(lead.friends[2]);
    // A reference to a template is the cached object itself, not a copy of it.
    EXPECT_EQ(lead.explosion.get(), resources.template_named("Explosion"));
    ASSERT_TRUE(lead.sound);
    EXPECT_EQ(lead.sound->asset_name(), "engine");
    EXPECT_FALSE(craft("Wingman").sound); // null clears the template's clip
    // Both numbers are exact in binary, so comparing the vectors with == needs no tolerance.
    EXPECT_EQ(lead.gears, (std::vector<float>{0.5f, 1.25f}));
}

TEST_F(SceneLoadTest, EveryValueTypeReads) {
    Craft& wing = craft("Wingman");
    EXPECT_TRUE(wing.armed);
    EXPECT_EQ(wing.rockets, -3);
    EXPECT_EQ(wing.mode, Mode::Attack);
    // nav 1 and landing 4 from light_names, combined.
    EXPECT_EQ(wing.lights, 5);
    EXPECT_FLOAT_EQ(wing.size.y, 2);
    EXPECT_FLOAT_EQ(wing.offset.z, 0.3f);
    EXPECT_FLOAT_EQ(wing.weights.w, 4);
    EXPECT_FLOAT_EQ(wing.turn.w, 1); // normalised
    EXPECT_FLOAT_EQ(wing.tint.b, 0.25f);
    EXPECT_FLOAT_EQ(wing.tint.a, 1);
}

TEST_F(SceneLoadTest, TemplatesAreCachedLiveObjectsThatLaterClonesFollow) {
    Object* fighter = resources.template_named("Fighter");
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(resources.template_named("Fighter"), fighter);
    EXPECT_EQ(resources.template_name_of(*fighter), "Fighter");
    EXPECT_EQ(resources.template_name_of(at("Leader")), "");

    World live;
    // Cloned while the template's speed is still 5. The edit below must not reach this clone,
    // which has its own values.
    Object& before = live.clone(*fighter);
    // Changes the cached object of this test's own resources, so other tests still read 5.
    fighter->get_component<Craft>()->speed = 42;
    Object& after = live.clone(*fighter, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_FLOAT_EQ(before.get_component<Craft>()->speed, 5);
    EXPECT_FLOAT_EQ(after.get_component<Craft>()->speed, 42);
    // muzzle points inside the cloned tree and is remapped to the clone's child; explosion points
    // outside it and keeps its target.
    EXPECT_EQ(after.get_component<Craft>()->muzzle.get(), &after.transform().child(0));
    EXPECT_EQ(after.get_component<Craft>()->explosion.get(), resources.template_named("Explosion"));
}

TEST(Resources, MissingTemplatesReadAsNoneAndNamesCannotLeaveTheFolder) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    for (std::string name :
         {"Nowhere", "", "../scenes/Test", "templates/Fighter", ".hidden", "a\nb"}) {
        // The same name is merely absent for template_named but an error for load_scene.
        EXPECT_EQ(resources.template_named(name), nullptr) << name;
        EXPECT_THROW(resources.load_scene(name), DataError) << name;
    }
}

TEST(Resources, GameLoadsLogBadTemplatesOnceAndReturnNothing) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    std::vector<std::string> lines;
    // The lambda holds a reference to the local lines, so the earlier sink, returned here, must be
    // back in place before this function ends.
    LogSink previous =
        set_log_sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(resources.load("Broken"), nullptr);
    EXPECT_EQ(resources.load("Broken"), nullptr);
    EXPECT_NE(resources.load("Explosion"), nullptr);
    EXPECT_EQ(resources.load("Nowhere"), nullptr);
    EXPECT_EQ(resources.load("Nowhere"), nullptr);
    // Restored before the assertions: a failing ASSERT_EQ returns at once and would leave a sink
    // that writes to a dead vector.
    set_log_sink(previous);
    // Four failed loads, two lines: asking again for a name that failed stays quiet. Broken was
    // asked for first, so its line is lines[0].
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Broken.json"), std::string::npos);
    EXPECT_NE(lines[0].find("malformed JSON"), std::string::npos);
}

TEST(Resources, TemplatesThatIncludeThemselvesAreDataErrors) {
    register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    // A try block and not EXPECT_THROW, because the problem text is examined too.
    try {
        resources.template_named("Loop A");
        FAIL() << "a template cycle loaded";
    } catch (const DataError& error) {
        EXPECT_NE(error.problem().find("itself"), std::string::npos) << error.what();
    }
    // Nothing half-built was kept: asking again fails the same way.
    EXPECT_THROW(resources.template_named("Loop B"), DataError);
}

} // namespace
