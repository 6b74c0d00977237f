// Widget events that call operations set in data: loading, calling, cloning, dumping.

#include "engine/data/Resources.hpp"
#include "engine/data/SceneDump.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_data;

namespace {

using json = nlohmann::ordered_json;

// Covers each kind of argument: none, a real number, a whole number, a flag, a text, an object and
// no object. The tests pick calls by position, so a new one belongs at the end. Menu carries a
// Marker ahead of its Panel, so taking the first component as the target would be wrong.
const char* every_kind = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Marker"}, {"type": "Panel"}]},
  {"name": "Button", "components": [{"type": "Switch", "fields": {"on_click": [
    {"target": "@Menu", "operation": "Open"},
    {"target": "@Menu", "operation": "Zoom", "argument": 2.5},
    {"target": "@Menu", "operation": "Go", "argument": 7},
    {"target": "@Menu", "operation": "Pause", "argument": false},
    {"target": "@Menu", "operation": "Say", "argument": "hello"},
    {"target": "@Menu", "operation": "Show", "argument": "@Button"},
    {"target": "@Menu", "operation": "Show", "argument": null}
  ]}}]}
]})";

// The first call stays within Dialog, in both its target and its argument, and the second points
// outside it. Cloning Dialog has to redirect the first and leave the second alone.
const char* dialog = R"({"objects": [
  {"name": "Outside", "components": [{"type": "Panel"}]},
  {"name": "Dialog", "children": [
    {"name": "Body", "components": [{"type": "Panel"}]},
    {"name": "OK", "components": [{"type": "Switch", "fields": {"on_click": [
      {"target": "@Dialog/Body", "operation": "Show", "argument": "@Dialog/OK"},
      {"target": "@Outside", "operation": "Show", "argument": "@Outside"}
    ]}}]}
  ]}
]})";

struct OperationCallTest : ::testing::Test {
    // Registers the component types as the fixture is built, before any test body loads a scene.
    bool registered = (register_test_types(), true);
    Resources resources{STORMWING_DATA_FIXTURES};

    // Throws when the object is missing, so the test fails with its name where a null pointer
    // would crash.
    static Object& find(World& world, const char* name) {
        Object* found = world.find(name);
        if (!found) throw std::runtime_error(std::string("no ") + name);
        return *found;
    }
};

TEST_F(OperationCallTest, ACallReachesTheComponentOfferingItWithItsFixedArgument) {
    std::unique_ptr<World> scene = resources.load_scene_text(every_kind, "calls.json");
    Panel& panel = *find(*scene, "Menu").get_component<Panel>();
    Switch& button = *find(*scene, "Button").get_component<Switch>();
    // Stops the test on a wrong count, since the next line indexes into the list.
    ASSERT_EQ(button.on_click.size(), 7u);
    EXPECT_EQ(button.on_click[0].target.get(), &panel); // not the Marker before it
    button.click();
    // The calls arrive in the order of the data, with the arguments fixed there; the null object
    // is passed on as a call of its own and not skipped.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"Open", "Zoom 2.500000", "Go 7", "Pause false",
                                                     "Say hello", "Show Button", "Show null"}));
}

TEST_F(OperationCallTest, ACallToAGoneTargetDoesNothing) {
    std::unique_ptr<World> scene = resources.load_scene_text(every_kind, "calls.json");
    Switch& button = *find(*scene, "Button").get_component<Switch>();
    scene->destroy(find(*scene, "Menu"));
    // A frame passes after the destruction before the target is looked at. The reference must then
    // read as empty, although the button still holds the call.
    scene->frame(0.02f);
    EXPECT_FALSE(button.on_click[0].target);
    button.click(); // no crash, nothing to call
}

TEST_F(OperationCallTest, ClonesCallTheirOwnCopiesAndKeepOutsideTargets) {
    std::unique_ptr<World> scene = resources.load_scene_text(dialog, "dialog.json");
    Object& copy = scene->clone(find(*scene, "Dialog"));
    // Looked up below the copy, because the original dialog has children with the same names.
    Object& ok = copy.transform().find("OK")->object();
    Panel& body = *copy.transform().find("Body")->object().get_component<Panel>();
    Panel& outside = *find(*scene, "Outside").get_component<Panel>();
    const Switch& button = *ok.get_component<Switch>();
    // The target and the object argument are separate references, and both have to move to the
    // clone. Redirecting just one would show the wrong object or call the wrong panel.
    EXPECT_EQ(button.on_click[0].target.get(), &body);
    EXPECT_EQ(button.on_click[0].argument.object.get(), &ok);
    // Outside was not cloned, so there is no copy to redirect to and the call keeps the original.
    EXPECT_EQ(button.on_click[1].target.get(), &outside);
    EXPECT_EQ(button.on_click[1].argument.object.get(), &outside.object());
    button.click();
    EXPECT_EQ(body.calls, std::vector<std::string>{"Show OK"});
    EXPECT_EQ(outside.calls, std::vector<std::string>{"Show Outside"});
    // The original's Body must have stayed silent: had the clone kept its old target, "Show OK"
    // would have landed here.
    EXPECT_TRUE(find(*scene, "Dialog")
                    .transform()
                    .find("Body")
                    ->object()
                    .get_component<Panel>()
                    ->calls.empty());
}

TEST_F(OperationCallTest, ADumpWritesCallsAsDataWritesThemAndLoadsBack) {
    std::unique_ptr<World> scene = resources.load_scene_text(every_kind, "calls.json");
    json dump = dump_scene(*scene, resources);
    const json& calls = dump["objects"][1]["components"][0]["fields"]["on_click"];
    // Compares the whole object, so an operation without an argument must be written with no
    // "argument" key. Loading would refuse one, even in a file that the dump itself wrote.
    EXPECT_EQ(calls[0], json::parse(R"({"target": "@Menu", "operation": "Open"})"));
    EXPECT_EQ(calls[1],
              json::parse(R"({"target": "@Menu", "operation": "Zoom", "argument": 2.5})"));
    EXPECT_EQ(calls[5]["argument"], "@Button");
    // A missing object is written as an explicit null, unlike call 0, which has no such key. The
    // reload below needs it, because Show takes an argument.
    EXPECT_EQ(calls[6]["argument"], nullptr);
    std::unique_ptr<World> again = resources.load_scene_text(dump.dump(), "dump.json");
    // Comparing dumps as text shows that the targets, operations and arguments were all read back
    // as they were written.
    EXPECT_EQ(dump_scene(*again, resources).dump(2), dump.dump(2));
}

} // namespace
