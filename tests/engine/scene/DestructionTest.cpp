// Destruction meeting the rest of the frame: switching off a dying tree,
// removed components, children moved out of a dying tree, delayed removal.

#include "Recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAreArray;

namespace {

using DestructionTest = engine::testing::RecorderTest;

// What happens to P (with child C) between destroy(P) and the end of the frame.
struct Meanwhile {
    // Shown by PrintTo when a case is listed or fails.
    const char* what;
    std::function<void(Object& parent, Object& child)> act;
    // The journal from destroy(P) onwards, including entries made by act itself.
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Meanwhile. Without it the parameter would be printed as raw bytes.
void PrintTo(const Meanwhile& c, std::ostream* os) {
    *os << c.what;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DestroyedAndSwitched : public DestructionTest,
                             public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(DestroyedAndSwitched, EveryComponentHearsOnDisableExactlyOnce) {
    Object& parent = world.create_object("P");
    Object& child = world.create_object("C", &parent.transform());
    parent.add_component<Recorder>();
    child.add_component<Recorder>();
    world.frame(0.02f);
    // Drops what creation and the first frame recorded, leaving only entries that follow the
    // destruction.
    journal.clear();

    world.destroy(parent);
    GetParam().act(parent, child);
    world.frame(0.01f); // no step: only update and late_update run
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
    EXPECT_TRUE(world.objects().empty());
}

// With no interference the dying tree still gets its update and late_update, then on_disable runs
// for the whole tree before the first on_destroy. Switching something off early moves its
// on_disable ahead of the updates and drops it from them, and the end of the frame does not repeat
// the call. For example, with the child switched off, C:on_disable comes first and only
// P:on_disable follows later, yet both still get on_destroy.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyedAndSwitched,
    ::testing::Values(
        Meanwhile{"nothing",
                  [](Object&, Object&) {},
                  {"P:update", "C:update", "P:late_update", "C:late_update", "P:on_disable",
                   "C:on_disable", "P:on_destroy", "C:on_destroy"}},
        Meanwhile{"the object switched off",
                  [](Object& p, Object&) { p.set_active(false); },
                  {"P:on_disable", "C:on_disable", "P:on_destroy", "C:on_destroy"}},
        Meanwhile{"a child switched off",
                  [](Object&, Object& c) { c.set_active(false); },
                  {"C:on_disable", "P:update", "P:late_update", "P:on_disable", "P:on_destroy",
                   "C:on_destroy"}},
        Meanwhile{"switched off and on again: a dying object stays off",
                  [](Object& p, Object&) {
                      p.set_active(false);
                      // Has no effect on a dying object: the expected journal holds no on_enable
                      // and no updates after it.
                      p.set_active(true);
                  },
                  {"P:on_disable", "C:on_disable", "P:on_destroy", "C:on_destroy"}},
        Meanwhile{"a component disabled",
                  [](Object&, Object& c) { c.get_component<Recorder>()->set_enabled(false); },
                  {"C:on_disable", "P:update", "P:late_update", "P:on_disable", "P:on_destroy",
                   "C:on_destroy"}}));

// The mark follows the tree, not the moment of the call: an object created under a dying parent is
// marked at once, and moving a subtree out clears the mark from everything in it.
TEST_F(DestructionTest, TheWholeTreeIsMarkedAtTheCall) {
    Object& parent = world.create_object("P");
    Object& child = world.create_object("C", &parent.transform());
    Object& grandchild = world.create_object("G", &child.transform());
    world.destroy(parent);
    EXPECT_TRUE(child.is_destroying());
    EXPECT_TRUE(grandchild.is_destroying());
    Object& late = world.create_object("L", &child.transform());
    EXPECT_TRUE(late.is_destroying()) << "made inside a dying tree";

    // The grandchild and the late object travel with the child, so both are spared although
    // neither is moved directly.
    child.transform().set_parent(nullptr);
    EXPECT_FALSE(child.is_destroying()) << "moved out: spared";
    EXPECT_FALSE(late.is_destroying());
    world.frame(0.01f);
    EXPECT_EQ(world.find("P"), nullptr);
    EXPECT_EQ(world.find("G"), &grandchild);
}

// A camera riding a rocket goes back to the aircraft when the rocket dies.
class Rocket : public Recorder {
  public:
    Transform* rider = nullptr;
    Transform* home = nullptr;
    // Picks the hook that moves the rider, so one class serves both variants of the test.
    bool in_on_destroy = false;
    void on_disable() override {
        // The base hook writes the journal entry. It goes first so that entries caused by the move
        // come after it, as Camera:on_enable does after Rocket:on_destroy.
        Recorder::on_disable();
        // The move happens before the switch-off reaches the rider, so the camera never hears
        // on_disable.
        if (!in_on_destroy) rider->set_parent(home);
    }
    void on_destroy() override {
        Recorder::on_destroy();
        if (in_on_destroy) rider->set_parent(home);
    }
};

class MovedOutOfADyingTree : public DestructionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedOutOfADyingTree, Survives) {
    bool in_on_destroy = GetParam();
    Object& aircraft = world.create_object("Aircraft");
    Object& rocket = world.create_object("Rocket");
    Object& camera = world.create_object("Camera", &rocket.transform());
    // A Ref turns false once its component is gone, which lets the test ask whether the camera
    // survived without touching the object.
    Ref<Recorder> lens(camera.add_component<Recorder>());
    // Added after the camera's recorder, which is why Camera updates before Rocket in the expected
    // journals, while on_disable runs from the rocket down to its child.
    Rocket& hooks = rocket.add_component<Rocket>();
    hooks.rider = &camera.transform();
    hooks.home = &aircraft.transform();
    hooks.in_on_destroy = in_on_destroy;
    world.frame(0.02f);
    journal.clear();

    world.destroy(rocket);
    world.frame(0.01f);
    // Has to stop the test on failure: camera is a plain reference and would dangle below if the
    // object had been removed.
    ASSERT_TRUE(lens);
    EXPECT_EQ(camera.transform().parent(), &aircraft.transform());
    EXPECT_TRUE(camera.active_in_hierarchy());
    EXPECT_FALSE(camera.is_destroying());
    // Moved during on_destroy it was already switched off with the rocket: it
    // comes back on under its new parent.
    Journal expected = in_on_destroy ? Journal{"Camera:update", "Rocket:update",
                                               "Camera:late_update", "Rocket:late_update",
                                               "Rocket:on_disable", "Camera:on_disable",
                                               "Rocket:on_destroy", "Camera:on_enable"}
                                     : Journal{"Camera:update", "Rocket:update",
                                               "Camera:late_update", "Rocket:late_update",
                                               "Rocket:on_disable", "Rocket:on_destroy"};
    EXPECT_THAT(journal, ElementsAreArray(expected));
    journal.clear();
    // A further frame shows that the camera is updated normally again, once per phase, and that
    // the rocket sends nothing more.
    world.frame(0.005f); // no step
    EXPECT_THAT(journal, ElementsAreArray({"Camera:update", "Camera:late_update"}));
    EXPECT_EQ(world.find("Rocket"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hooks, MovedOutOfADyingTree, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDestroy" : "OnDisable"; });

// A behaviour that takes itself out, as a target does when it is killed.
class Target : public Behaviour {
  public:
    int kills = 0;
    void Kill() {
        ++kills;
        // Passes the component, not its object, so the object itself stays in the world.
        world().destroy(*this);
    }
};

TEST_F(DestructionTest, AComponentGivenToDestroyIsNoLongerFound) {
    Object& parent = world.create_object("P");
    Object& object = world.create_object("T", &parent.transform());
    Target& target = object.add_component<Target>();
    // Tracks the component's lifetime, which outlasts its visibility to searches: the lookups
    // below miss it at once, while this stays true until the frame ends.
    Ref<Target> ref(target);

    // Two bullets in one step: the second finds nothing to kill.
    for (int bullet = 0; bullet < 2; ++bullet) {
        // The first pass finds the target and raises kills to 1; the second gets null, so Kill
        // does not run twice.
        if (Target* found = object.get_component<Target>()) found->Kill();
    }
    EXPECT_EQ(target.kills, 1);
    EXPECT_EQ(object.get_component<Target>(), nullptr);
    EXPECT_TRUE(object.get_components<Target>().empty());
    EXPECT_EQ(parent.get_component_in_children<Target>(), nullptr);
    EXPECT_TRUE(parent.get_components_in_children<Target>().empty());
    EXPECT_EQ(object.get_component_in_parent<Target>(), nullptr);
    EXPECT_EQ(world.find_object_of_type<Target>(), nullptr);
    EXPECT_TRUE(world.find_objects_of_type<Target>().empty());
    EXPECT_TRUE(ref) << "removed at the end of the frame";
    world.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, AComponentRemovedAfterADelayEvenWhenItsRequesterIsGone) {
    Object& debris = world.create_object("Debris");
    Ref<Recorder> body(debris.add_component<Recorder>());
    Object& thrower = world.create_object("Thrower");
    // The delay is counted in world time. The frame below and the three in the loop bring it to
    // 0.08, the paused one adds nothing, and the last reaches 0.1 and removes the component.
    world.destroy(*body, 0.1f);
    world.destroy(thrower);
    world.frame(0.02f);
    EXPECT_EQ(debris.get_component<Recorder>(), body.get()) << "found until the delay passes";
    for (int frame = 2; frame <= 4; ++frame) {
        world.frame(0.02f);
        ASSERT_TRUE(body) << "frame " << frame;
    }
    world.clock().set_time_scale(0);
    world.frame(0.02f);
    EXPECT_TRUE(body) << "a paused clock does not count";
    world.clock().set_time_scale(1);
    journal.clear();
    world.frame(0.02f);
    EXPECT_FALSE(body);
    EXPECT_EQ(journal.back(), "Debris:on_destroy");
    // Only the component was due for removal; its object remains.
    EXPECT_EQ(world.find("Debris"), &debris);
}

// Starts a sequence from the hook the test names.
class LateStarter : public Behaviour {
  public:
    enum class From { OnDisable, OnDestroy } from = From::OnDisable;
    // Points at a counter owned by the test, since the component may be gone by the time the count
    // is read.
    int* passes = nullptr;
    Sequence Run() {
        // Counts before the first suspension as well as after it, so a count of 0 proves that not
        // even the opening part of the sequence ran.
        ++*passes;
        co_await next_frame();
        ++*passes;
    }
    void on_disable() override {
        if (from == From::OnDisable) start_sequence(Run());
    }
    void on_destroy() override {
        if (from == From::OnDestroy) start_sequence(Run());
    }
};

struct LateStart {
    const char* what;
    LateStarter::From from;
    std::function<void(World&, LateStarter&)> end;
};

// Needed for readable case names, as with Meanwhile above.
void PrintTo(const LateStart& c, std::ostream* os) {
    *os << c.what;
}

class SequenceFromAnEndingHook : public ::testing::TestWithParam<LateStart> {};

// A sequence started while its component is being switched off or removed must be refused
// outright. Three frames give a wrongly accepted one time to pass its co_await, and the runner
// count shows that nothing is left waiting in the scheduler.
TEST_P(SequenceFromAnEndingHook, NeverRuns) {
    World world;
    int passes = 0;
    LateStarter& starter = world.create_object("S").add_component<LateStarter>();
    starter.passes = &passes;
    starter.from = GetParam().from;
    // Brings the component into normal running before it is ended, so the hooks fire as they would
    // in the middle of play.
    world.frame(0.02f);
    GetParam().end(world, starter);
    for (int i = 0; i < 3; ++i)
        world.frame(0.02f);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(world.scheduler().runner_count(), 0u);
}

using From = LateStarter::From;
// Covers both hooks and three ways of ending: switching the object off, destroying it, and
// removing just the component. Switching off has no on_destroy case because the object lives on.
INSTANTIATE_TEST_SUITE_P(
    Hooks, SequenceFromAnEndingHook,
    ::testing::Values(
        LateStart{"on_disable of a switch-off", From::OnDisable,
                  [](World&, LateStarter& s) { s.object().set_active(false); }},
        LateStart{"on_disable of a destruction", From::OnDisable,
                  [](World& w, LateStarter& s) { w.destroy(s.object()); }},
        LateStart{"on_destroy of a destruction", From::OnDestroy,
                  [](World& w, LateStarter& s) { w.destroy(s.object()); }},
        LateStart{"on_disable of a removed component", From::OnDisable,
                  [](World& w, LateStarter& s) { w.destroy(s); }},
        LateStart{"on_destroy of a removed component", From::OnDestroy,
                  [](World& w, LateStarter& s) { w.destroy(s); }}));

} // namespace
