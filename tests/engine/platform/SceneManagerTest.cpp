/*
 * Tests how scenes are loaded and swapped in a world, using scenes from the data fixtures. A load
 * is either immediate, through load_now, or requested with load and carried out at the end of the
 * next frame. A load builds the whole scene before any of its objects wakes, then tells the
 * systems; a failed one leaves the current scene as it was. Objects marked to be kept outlive the
 * swap. The last test covers the mechanism of holding activation in the world by itself, without a
 * scene manager.
 */
#include "engine/platform/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_data;

namespace {

// Counts the hooks of the objects a load destroys.
struct Watcher : Behaviour {
    // Static because it has to outlive the components it counts. It is shared by the whole
    // program, so a test resets it before counting.
    static inline int destroyed = 0;
    void on_destroy() override { ++destroyed; }
};

struct SceneManagerTest : ::testing::Test {
    // The comma expression registers the component types during member initialisation, ahead of
    // the resources and the world, so any scene a test loads can find them.
    bool registered = (register_test_types(), true);
    Resources resources{STORMWING_DATA_FIXTURES};
    World world;
    SceneManager& scenes = world.add_system<SceneManager>(world, resources);
};

TEST_F(SceneManagerTest, LoadsASceneWholeBeforeAnyAwake) {
    scenes.load_now("Test");
    EXPECT_EQ(scenes.active_scene(), "Test");
    Object* leader = world.find("Leader");
    ASSERT_NE(leader, nullptr);
    Marker* marker = leader->get_component<Marker>();
    // HUD is a later root: it exists, switched on, when Leader's awake runs, and fields are set.
    EXPECT_TRUE(marker->saw_hud_in_awake);
    EXPECT_EQ(marker->note_in_awake, "lead");
    // References across roots point into the live world, not the staging copy.
    Craft* craft = leader->get_component<Craft>();
    EXPECT_EQ(craft->wingman.get(), world.find("Wingman")->get_component<Craft>());
    EXPECT_EQ(&craft->muzzle->object(), world.find("Leader/Gun"));
    EXPECT_EQ(&craft->marker->object().world(), &world);
    world.frame(0.02f);
    // Waking happens within load_now, but start waits for the first frame.
    EXPECT_TRUE(marker->has_started());
}

TEST_F(SceneManagerTest, ALoadAtTheEndOfTheFrameReplacesAllButWhatIsKept) {
    scenes.load_now("Test");
    Object& kept = world.create_object("Controller");
    world.create_object("Child", &kept.transform());
    scenes.keep_across_loads(*world.find("Child")); // keeps the whole tree
    // This reference turns false once its object is destroyed, where a plain pointer would dangle.
    Ref<Object> leader(world.find("Leader"));
    leader->add_component<Watcher>();
    Watcher::destroyed = 0;

    scenes.load("Other");
    EXPECT_EQ(scenes.active_scene(), "Test"); // not before the end of the frame
    world.frame(0.02f);
    EXPECT_EQ(scenes.active_scene(), "Other");
    EXPECT_FALSE(leader);
    EXPECT_EQ(Watcher::destroyed, 1);
    EXPECT_NE(world.find("Controller/Child"), nullptr);
    EXPECT_NE(world.find("Ground"), nullptr);
    EXPECT_NE(world.find("Boom"), nullptr);
    // The three roots are the kept Controller and the two that "Other" brings. Loading "Other"
    // again gives 3 and not 5, because its earlier objects are replaced while Controller stays.
    EXPECT_EQ(world.roots().size(), 3u);

    scenes.load("Other"); // loading the same scene again replaces it too
    world.frame(0.02f);
    EXPECT_EQ(world.roots().size(), 3u);
}

// Notes each scene_loaded with what the scene looked like then.
struct LoadListener : System {
    std::vector<std::string> heard;
    void scene_loaded(World& world, const std::string& name) override {
        Object* leader = world.find("Leader");
        Marker* marker = leader ? leader->get_component<Marker>() : nullptr;
        // The suffixes record how far Leader had come when the call arrived; a scene without
        // Leader leaves just its name.
        heard.push_back(name + (marker && marker->saw_hud_in_awake ? " awake" : "") +
                        (marker && marker->has_started() ? " started" : ""));
    }
};

TEST_F(SceneManagerTest, SystemsHearEachLoadOnceItsObjectsAreAwake) {
    LoadListener& listener = world.add_system<LoadListener>();
    scenes.load_now("Test");
    scenes.load("Other");
    world.frame(0.02f);
    // The failing load writes to the log, which would only clutter the test output.
    LogSink previous = set_log_sink([](LogLevel, std::string_view) {});
    scenes.load("Broken scene"); // a failed load is not heard
    world.frame(0.02f);
    set_log_sink(previous);
    // "Test awake" without " started" places the call after the objects wake and before their
    // first frame.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Test awake", "Other"}));
}

TEST_F(SceneManagerTest, ABadSceneNeverHalfLoadsAndTheCurrentOneStays) {
    scenes.load_now("Other");
    std::vector<std::string> lines;
    LogSink previous =
        set_log_sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A requested load that fails does not throw out of the frame. It logs one line, which makes
    // the two counted below, and keeps the error for failed_load, with the scene's name in its
    // text.
    for (std::string bad : {"Broken scene", "No such scene"}) {
        scenes.load(bad);
        world.frame(0.02f);
        EXPECT_EQ(scenes.active_scene(), "Other");
        ASSERT_TRUE(scenes.failed_load()) << bad;
        EXPECT_NE(std::string(scenes.failed_load()->what()).find(bad), std::string::npos);
    }
    set_log_sink(previous);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(world.find("Fine"), nullptr);
    EXPECT_NE(world.find("Ground"), nullptr);
    EXPECT_EQ(world.roots().size(), 2u);
    // An immediate load throws to its caller instead, and the current scene still stays.
    EXPECT_THROW(scenes.load_now("Broken scene"), DataError);
    EXPECT_NE(world.find("Ground"), nullptr);
}

TEST(HeldActivation, ComponentsAddedWhileHeldWakeAtTheReleaseInOrder) {
    World world;
    std::vector<std::string> order;
    struct Probe : Behaviour {
        // Null until the test sets it, which works because awake is held back. Without the hold,
        // awake would run inside add_component and dereference null.
        std::vector<std::string>* order = nullptr;
        void awake() override { order->push_back(object().name() + " awake"); }
        void on_enable() override { order->push_back(object().name() + " enable"); }
    };
    world.hold_activation();
    Object& a = world.create_object("A");
    Object& b = world.create_object("B", &a.transform());
    Object& c = world.create_object("C");
    for (Object* o : {&a, &b, &c})
        o->add_component<Probe>().order = &order;
    Object& off = world.create_object("Off");
    // Switched off before the release, so the release passes it over and it appears nowhere in the
    // expected order.
    off.set_active(false);
    off.add_component<Probe>().order = &order;
    EXPECT_TRUE(order.empty());
    world.release_activation();
    // Each object is woken and enabled before the next one wakes, in the order of creation, with
    // child B directly after its parent A.
    EXPECT_EQ(order, (std::vector<std::string>{"A awake", "A enable", "B awake", "B enable",
                                               "C awake", "C enable"}));
    // Its held-back awake and enable run now, on first being switched on, so enable is the last
    // entry.
    off.set_active(true);
    EXPECT_EQ(order.back(), "Off enable");
}

} // namespace
