/*
 * Checks that a world is written out as scene JSON with its fields, references and running
 * sequences. The fixture loads one scene and dumps it for each test, which then reads single
 * values or loads the dump again and compares. Cases that the scene does not cover, such as
 * references into a template or live sequences, build a small world in code and dump that.
 */
#include "engine/data/SceneDump.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_data;

namespace {

using json = nlohmann::ordered_json;

// The order of the members matters, as they are initialised from top to bottom: types are
// registered, then the scene is loaded, then it is dumped. The comma expression lets the
// registering call run as a member's initialiser.
struct DumpTest : ::testing::Test {
    bool registered = (register_test_types(), true);
    Resources resources{STORMWING_DATA_FIXTURES};
    std::unique_ptr<World> scene = resources.load_scene("Test");
    json dump = dump_scene(*scene, resources);

    const json& component(std::size_t root, std::size_t index) {
        return dump["objects"][root]["components"][index];
    }
};

TEST_F(DumpTest, ShowsTheTreeWithEveryFieldAndReferencesAsPaths) {
    const json& leader = dump["objects"][0];
    EXPECT_EQ(leader["name"], "Leader");
    EXPECT_EQ(leader["position"], json::array({10, 100, 20}));
    EXPECT_EQ(leader["children"].size(), 4u);
    EXPECT_EQ(leader["children"][3]["name"], "Antenna");

    const json& craft = component(0, 0);
    EXPECT_EQ(craft["type"], "Craft");
    const json& fields = craft["fields"];
    // ordered_json keeps keys in the order they were inserted, so this checks the order in which
    // fields are written as well as their names.
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"armed", "rockets", "speed", "label", "mode",
                                               "lights", "size", "offset", "weights", "turn",
                                               "tint", "explosion", "muzzle", "wingman", "marker",
                                               "sound", "surfaces", "gears", "friends"}));
    EXPECT_EQ(fields["speed"], 7.5);
    EXPECT_EQ(fields["muzzle"], "@Leader/Gun");
    EXPECT_EQ(fields["wingman"], "@Wingman");
    EXPECT_EQ(fields["marker"], "@HUD/Armor");
    EXPECT_EQ(fields["explosion"], "template:Explosion");
    EXPECT_EQ(fields["sound"], "clip:engine");
    EXPECT_EQ(fields["surfaces"][1]["part"], "@Leader/Aileron R");
    EXPECT_EQ(fields["surfaces"][1]["axis"], json::array({-1, 0, 0}));
    // An empty reference inside a list is kept as null, so the entries after it would not shift.
    EXPECT_EQ(fields["friends"], json::array({"@Wingman", "@HUD", nullptr}));
    // A float 0.1 widened to a double is about 0.1000000015 and would not equal the 0.1 expected
    // here.
    EXPECT_EQ(component(1, 0)["fields"]["offset"],
              json::array({0.1, 0.2, 0.3})); // shortest decimals
    EXPECT_EQ(component(1, 0)["enabled"], false);
    EXPECT_EQ(component(1, 0)["fields"]["mode"], "attack");
    EXPECT_EQ(component(1, 0)["fields"]["lights"], json::array({"nav", "landing"}));
    // With no flag set the field is still written, as an empty array.
    EXPECT_EQ(fields["lights"], json::array());
}

TEST_F(DumpTest, ADumpIsASceneFileThatLoadsBackToTheSameDump) {
    std::unique_ptr<World> again = resources.load_scene_text(dump.dump(), "dump.json");
    // Compares the two dumps as text, so key order and number format have to survive the trip
    // along with the values.
    EXPECT_EQ(dump_scene(*again, resources).dump(2), dump.dump(2));
}

TEST_F(DumpTest, ReferencesIntoATemplateNameIt) {
    Object& fighter = *resources.template_named("Fighter");
    World holder{World::Lifecycle::Dormant};
    Craft& craft = holder.create_object("Holder").add_component<Craft>();
    // Both references are set in code to the template's own objects, which are not in the holder's
    // world, so a plain "@" path could not name them.
    craft.muzzle = Ref<Transform>(fighter.transform().child(0));
    craft.explosion = Ref<Object>(fighter);
    json holder_dump = dump_scene(holder, resources);
    const json& fields = holder_dump["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["muzzle"], "template:Fighter/Gun");
    EXPECT_EQ(fields["explosion"], "template:Fighter");
}

// Patrols with one named and one unnamed runner, as a live fighter might.
class Patroller : public Behaviour {
  public:
    // Never finishes, so both sequences are still running when the dump is taken.
    Sequence Patrol() {
        for (;;)
            co_await next_frame();
    }
    void start() override {
        start_sequence(Patrol().named("Patrol"));
        start_sequence(Patrol());
    }
};

TEST(LiveDump, ListsEachBehavioursRunningSequencesByName) {
    Resources resources{STORMWING_DATA_FIXTURES};
    World world;
    world.create_object("Fighter").add_component<Patroller>();
    // Runs one frame so that start() has begun the sequences before the dump looks for them.
    world.frame(0.02f);
    json dump = dump_scene(world, resources);
    EXPECT_EQ(dump["objects"][0]["components"][0]["sequences"],
              json::array({"Patrol", "(unnamed)"}));
}

} // namespace
