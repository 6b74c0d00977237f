/*
 * Checks which hooks a component receives, and in what order, as objects are created, switched on
 * and off, and destroyed. Recorders append "name:hook" to the fixture's journal, and each test
 * runs a few frames and compares the journal with the exact expected sequence. Frame lengths are
 * chosen for the physics steps they give: 0.02 s makes one step, while 0.01 s makes one only when
 * an earlier 0.01 s is left over. Clearing the journal between phases keeps each comparison to the
 * hooks of that phase.
 */
#include "Recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

using LifecycleTest = engine::testing::RecorderTest;

// Makes a recorder named `name` during another behaviour's update.
class Spawner : public Recorder {
  public:
    bool spawn = false;
    void update() override {
        Recorder::update();
        if (!spawn) return;
        // Cleared before the creation, so a single request makes a single B however many updates
        // follow.
        spawn = false;
        world().create_object("B").add_component<Recorder>();
    }
};

TEST_F(LifecycleTest, OrderForAnObjectPresentAtLoad) {
    world.create_object("A").add_component<Recorder>();
    EXPECT_THAT(journal, ElementsAre("A:awake", "A:on_enable"));
    journal.clear();

    world.frame(0.02f); // exactly one physics step
    EXPECT_THAT(journal, ElementsAre("A:start", "A:fixed_update", "A:update", "A:late_update"));
    journal.clear();

    world.frame(0.01f); // no physics step this frame
    EXPECT_THAT(journal, ElementsAre("A:update", "A:late_update"));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstWork) {
    Spawner& spawner = world.create_object("A").add_component<Spawner>();
    world.frame(0.02f);
    journal.clear();

    // Set after the first frame, so A has already started and its own start does not mix with B's
    // hooks.
    spawner.spawn = true;
    world.frame(0.01f);
    // B wakes at once, but has no update in the frame that made it.
    EXPECT_THAT(journal, ElementsAre("A:update", "B:awake", "B:on_enable", "A:late_update"));
    journal.clear();

    // The 0.01 s left from the previous frame and this 0.01 s add up to one 0.02 s step.
    world.frame(0.01f); // one step, in which B starts first
    EXPECT_THAT(journal, ElementsAre("B:start", "A:fixed_update", "B:fixed_update", "A:update",
                                     "B:update", "A:late_update", "B:late_update"));
}

// Switches its own object off as it wakes, as an object kept out of a level does.
class SwitchOffOnAwake : public Component {
  public:
    // Runs while the object is still being switched on, so set_active is entered again from inside
    // the outer set_active(true).
    void awake() override { object().set_active(false); }
};

TEST_F(LifecycleTest, AnObjectSwitchedOffByItsLastComponentsAwakeKeepsItsChildrenAsleep) {
    Object& parent = world.create_object("P");
    // The parent must be off before anything is added: otherwise awake would run inside
    // add_component, and not during the set_active(true) under test.
    parent.set_active(false);
    Object& child = world.create_object("C", &parent.transform());
    child.add_component<Recorder>();
    parent.add_component<SwitchOffOnAwake>();
    // Wakes the component, whose awake switches the parent off again. The walk down to the child
    // must notice this, or the child's recorder would journal awake and on_enable under an
    // inactive parent.
    parent.set_active(true);
    EXPECT_FALSE(parent.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    world.frame(0.02f);
    EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(LifecycleTest, SwitchingOffAndOnCallsTheHooksOfTheWholeSubtree) {
    Object& parent = world.create_object("P");
    Object& child = world.create_object("C", &parent.transform());
    parent.add_component<Recorder>();
    child.add_component<Recorder>();
    world.frame(0.02f);
    journal.clear();

    parent.set_active(false);
    // The parent's hook comes before the child's. The child's own flag stays on, which is why
    // switching the parent on later brings the child back without touching it.
    EXPECT_THAT(journal, ElementsAre("P:on_disable", "C:on_disable"));
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());
    journal.clear();

    world.frame(0.02f);
    EXPECT_TRUE(journal.empty());

    parent.set_active(true);
    EXPECT_THAT(journal, ElementsAre("P:on_enable", "C:on_enable"));
}

TEST_F(LifecycleTest, AnObjectCreatedOffWakesWhenFirstSwitchedOn) {
    Object& object = world.create_object("A");
    // Switched off before the recorder is added, since on an active object add_component would
    // call awake at once.
    object.set_active(false);
    object.add_component<Recorder>();
    world.frame(0.02f);
    EXPECT_TRUE(journal.empty());

    object.set_active(true);
    world.frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("A:awake", "A:on_enable", "A:start", "A:fixed_update",
                                     "A:update", "A:late_update"));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoWorkAndStartsWhenEnabled) {
    Object& object = world.create_object("A");
    Recorder& recorder = object.add_component<Recorder>();
    // By now awake and on_enable have run inside add_component, so on_disable pairs with that
    // on_enable. Start has not run yet and is held until the first frame in which the recorder is
    // enabled.
    recorder.set_enabled(false);
    world.frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("A:awake", "A:on_enable", "A:on_disable"));
    journal.clear();

    recorder.set_enabled(true);
    world.frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("A:on_enable", "A:start", "A:fixed_update", "A:update",
                                     "A:late_update"));
}

// A recorder whose type states its place among behaviours.
template <int Order>
class Ordered : public Recorder {
  public:
    int execution_order() const override { return Order; }
};

// Creation order is A, Late, B, Early, so neither order alone explains the result: Early (-5)
// moves to the front, Late (5) to the back, and A and B, which state no order, keep their places
// between them. The same ranking holds within each phase, and a whole phase ends before the next
// begins.
TEST_F(LifecycleTest, ExplicitOrdersComeFirstAndEqualsKeepCreationOrder) {
    world.create_object("A").add_component<Recorder>();
    world.create_object("Late").add_component<Ordered<5>>();
    world.create_object("B").add_component<Recorder>();
    world.create_object("Early").add_component<Ordered<-5>>();
    journal.clear();
    world.frame(0.02f);
    EXPECT_THAT(journal,
                ElementsAre("Early:start", "A:start", "B:start", "Late:start", "Early:fixed_update",
                            "A:fixed_update", "B:fixed_update", "Late:fixed_update", "Early:update",
                            "A:update", "B:update", "Late:update", "Early:late_update",
                            "A:late_update", "B:late_update", "Late:late_update"));
}

// Stands for the input system: notes whether a behaviour had started when
// the frame's pointer events were routed.
class RoutingProbe : public System {
  public:
    Ref<Recorder> target;
    // Both flags begin at the opposite of what the test expects, so a hook that is never called
    // makes the test fail.
    bool started_when_polled = true;
    bool started_when_routed = false;
    void begin_frame(World&) override { started_when_polled = target && target->has_started(); }
    void dispatch_input(World&) override { started_when_routed = target && target->has_started(); }
};

TEST_F(LifecycleTest, BehavioursStartBeforeTheFramesInputIsRouted) {
    RoutingProbe& probe = world.add_system<RoutingProbe>();
    probe.target = Ref<Recorder>(world.create_object("A").add_component<Recorder>());
    // Too short for a physics step, which shows that start does not depend on one: it still runs
    // between begin_frame and dispatch_input.
    world.frame(0.01f);
    EXPECT_FALSE(probe.started_when_polled) << "start sees the frame's input";
    EXPECT_TRUE(probe.started_when_routed);
}

// Destroys its target on update and counts later updates of itself.
class Destroyer : public Recorder {
  public:
    Ref<Object> target;
    void update() override {
        Recorder::update();
        // The Ref turns empty once the object is gone, so later updates skip the call and do not
        // use a dead object.
        if (target) world().destroy(*target);
    }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Destroyer& destroyer = world.create_object("K").add_component<Destroyer>();
    Object& doomed = world.create_object("D");
    doomed.add_component<Recorder>();
    // A plain reference would dangle after the destroy, so the test asks this Ref whether the
    // object still exists.
    Ref<Object> ref(doomed);
    world.frame(0.02f);
    journal.clear();

    // K destroys D in its update; D's work already queued in this frame still runs.
    destroyer.target = ref;
    // No step fits in 0.01 s, so no fixed_update appears. D's on_disable and on_destroy come after
    // every late_update, K's included.
    world.frame(0.01f);
    EXPECT_THAT(journal, ElementsAre("K:update", "D:update", "K:late_update", "D:late_update",
                                     "D:on_disable", "D:on_destroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("D"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndEmptiesTheirRefs) {
    Object& parent = world.create_object("P");
    Object& child = world.create_object("C", &parent.transform());
    // Refs to the child's recorder and to its transform show that parts of a child are invalidated
    // too, though only the parent is passed to destroy.
    Ref<Recorder> child_recorder(child.add_component<Recorder>());
    Ref<Transform> child_transform(child.transform());
    world.destroy(parent);
    EXPECT_TRUE(child_recorder); // still there until the end of the frame
    world.frame(0.01f);
    EXPECT_FALSE(child_recorder);
    EXPECT_FALSE(child_transform);
    EXPECT_TRUE(world.objects().empty());
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, DestroyAfterADelayOfScaledTime) {
    Object& object = world.create_object("A");
    Ref<Object> ref(object);
    world.destroy(object, 0.1f);
    // A delay of 0.1 s is five frames of 0.02 s. The object must survive four of them and the
    // paused frame, which adds nothing, and go in the fifth counted frame.
    for (int frame = 1; frame <= 4; ++frame) {
        world.frame(0.02f);
        EXPECT_TRUE(ref) << "frame " << frame;
    }
    world.clock().set_time_scale(0);
    world.frame(0.02f);
    EXPECT_TRUE(ref) << "a paused clock does not count";
    world.clock().set_time_scale(1);
    world.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    Object& object = world.create_object("A");
    Ref<Recorder> recorder(object.add_component<Recorder>());
    journal.clear();
    // Destroyed before its first frame, the recorder still gets start and a full frame of work
    // before its closing hooks. The object itself stays, with no components left.
    world.destroy(*recorder);
    world.frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("A:start", "A:fixed_update", "A:update", "A:late_update",
                                     "A:on_disable", "A:on_destroy"));
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(object.components().empty());
}

} // namespace
