/*
 * Steps an Animator through small hand-built controllers in a World and checks the state it
 * reports and the pose it writes on the transforms. The helper functions build the clips,
 * transitions and three sample controllers, and the fixture supplies a body with one leg below it
 * and a way to run simulated time. A test sets a controller first, then changes parameters, then
 * runs frames, because a parameter change shows in the state only after a frame. Later tests
 * capture the log to check how faulty controllers, absent targets and unknown parameters are
 * reported.
 */
#include "engine/anim/Animator.hpp"

#include "engine/anim/RegisterAnim.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A clip that holds one pose of one target (Euler degrees).
AnimationClip pose(std::string target, Vec3 euler, Vec3 position = {}) {
    // Both key lists get one key at time 0, so a pose sets the target's local position as well as
    // its rotation. With the default argument that position is the origin.
    TransformTrack track{std::move(target), {{0, position}}, {{0, euler}}};
    return {{track}, false};
}

// Builds a transition that waits on conditions alone, without exit time. With the default duration
// of 0 the new pose applies at once, without a cross fade.
AnimatorTransition when(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                        float duration = 0) {
    return {std::move(from), std::move(to), std::move(conditions), false, duration};
}

// Landing gear: the leg turns 90 degrees about X over half a second.
AnimatorController gear() {
    AnimatorController c;
    c.parameters = {{"Shassy", false, false}};
    c.states = {{"Up", pose("Leg", {0, 0, 0}), 1}, {"Down", pose("Leg", {90, 0, 0}), 1}};
    // The two conditions are opposites on one bool, so exactly one direction can fire for a given
    // value and the gear settles in the matching state.
    c.transitions = {when("Up", "Down", {{"Shassy", true}}, 0.5f),
                     when("Down", "Up", {{"Shassy", false}}, 0.5f)};
    return c;
}

// A walker's poses, each reached by its own trigger from any state.
AnimatorController walker() {
    // An empty target name in these poses means the animator's own object, so the states move the
    // body itself. The distinct positions let a test tell from the body which state is playing.
    AnimatorController c;
    c.parameters = {{"Idle", true, false}, {"Land", true, false}, {"Step", true, false}};
    c.states = {{"Idle", pose("", {}, {0, 0, 0}), 1},
                {"Land", pose("", {}, {0, -1, 0}), 1},
                {"Step", pose("", {}, {0, 0, 1}), 1}};
    for (const char* name : {"Idle", "Land", "Step"})
        c.transitions.push_back(when("*", name, {{name, true}}));
    c.default_state = "Idle";
    return c;
}

// A display stand turning once every 4 s; "Show" plays a one-second lift, then it turns on.
AnimatorController stand() {
    AnimatorController c;
    c.parameters = {{"Show", true, false}};
    // The end keys are the same orientation, so the turn shows only if the angles between them are
    // interpolated as degrees: 90 at 1 s, 180 at 2 s.
    TransformTrack turn{"", {}, {{0, {0, 0, 0}}, {4, {0, 360, 0}}}};
    TransformTrack lift{"", {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}}, {}};
    c.states = {{"Turn", {{turn}, true}, 1}, {"Show", {{lift}, false}, 1}};
    // The way back has no conditions and relies on exit time, so it fires when the one-second lift
    // has played. No default state is named here; the tests see "Turn", the first in the list,
    // playing from the start.
    c.transitions = {when("Turn", "Show", {{"Show", true}}), {"Show", "Turn", {}, true, 0}};
    return c;
}

// The animator starts without a controller, and each test gives it one. The references point to
// objects the world owns, so the world has to be declared before them.
struct AnimatorWorld : ::testing::Test {
    World world;
    Object& body = world.create_object("Body");
    Object& leg = world.create_object("Leg", &body.transform());
    Animator& animator = body.add_component<Animator>();

    // Rounds the frame count instead of truncating it, since a quotient such as 0.3 / 0.1 in
    // floats may land just under 3 and lose a frame.
    void run(float seconds, float dt = 0.1f) {
        for (int n = static_cast<int>(std::lround(seconds / dt)); n > 0; --n)
            world.frame(dt);
    }
    float leg_pitch() const { return leg.transform().local_euler_angles().x; }
};

TEST_F(AnimatorWorld, TriggerIsConsumedByOneTransition) {
    AnimatorController c = walker();
    // A second transition tests the same trigger from the state the first leads to.
    c.transitions.push_back(when("Land", "Step", {{"Land", true}}));
    animator.set_controller(c);
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Idle");

    animator.set_trigger("Land");
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Land");
    EXPECT_FALSE(animator.is_trigger_set("Land"));
    EXPECT_FLOAT_EQ(body.transform().local_position().y, -1);
    run(1.0f);
    EXPECT_EQ(animator.current_state(), "Land");

    animator.set_trigger("Step");
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Step");
    EXPECT_EQ(body.transform().local_position(), (Vec3{0, 0, 1}));
}

TEST_F(AnimatorWorld, TriggerWaitsForATransitionThatTestsIt) {
    animator.set_controller(stand());
    world.frame(0.1f);
    animator.set_trigger("Show");
    world.frame(0.1f);
    ASSERT_EQ(animator.current_state(), "Show");
    // Set again during the lift, which no transition from "Show" tests: kept for later.
    animator.set_trigger("Show");
    // Ten frames play the lift to its end and the exit moves to "Turn". The waiting trigger is not
    // used in that same frame; it takes the next one, so one frame takes one transition here.
    run(1.0f);
    EXPECT_EQ(animator.current_state(), "Turn");
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Show");
    EXPECT_FALSE(animator.is_trigger_set("Show"));

    // Nothing is pending now, so once the lift ends, the two frames left over must stay in "Turn".
    animator.reset_trigger("Show");
    run(1.1f);
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Turn");
}

TEST_F(AnimatorWorld, RetriggeringFromAnyStateRestartsTheState) {
    animator.set_controller(walker());
    animator.set_trigger("Step");
    run(0.5f);
    ASSERT_EQ(animator.current_state(), "Step");
    animator.set_trigger("Step");
    world.frame(0.1f);
    EXPECT_EQ(animator.current_state(), "Step");
    // "*" also matches the state already playing, so "Step" is entered again. The half second
    // played before is dropped, and the frame that takes the transition leaves the time at 0.
    EXPECT_FLOAT_EQ(animator.state_time(), 0);
    EXPECT_FALSE(animator.is_trigger_set("Step"));
}

TEST_F(AnimatorWorld, BoolFoldsTheGearDownAndBackUpWithACrossFade) {
    animator.set_controller(gear());
    world.frame(0.1f);
    EXPECT_NEAR(leg_pitch(), 0, 1e-3);

    animator.set_bool("Shassy", true);
    EXPECT_TRUE(animator.get_bool("Shassy"));
    world.frame(0.1f); // the transition is taken: fade starts at the old pose
    run(0.2f);
    // 0.2 s of the 0.5 s fade is 0.4 of the way, and 0.4 of 90 degrees is 36.
    EXPECT_NEAR(leg_pitch(), 36, 0.5);
    run(0.3f);
    EXPECT_EQ(animator.current_state(), "Down");
    EXPECT_NEAR(leg_pitch(), 90, 0.5);
    run(1.0f);
    EXPECT_NEAR(leg_pitch(), 90, 0.5);

    animator.set_bool("Shassy", false);
    // Six frames: one takes the transition, five cover the 0.5 s fade.
    run(0.6f);
    EXPECT_EQ(animator.current_state(), "Up");
    // The quaternion's w is the cosine of half the angle, so 1 means no turn, however Euler angles
    // near zero are read out.
    EXPECT_NEAR(leg.transform().local_rotation().w, 1, 1e-4);
}

TEST_F(AnimatorWorld, ChangingTheBoolMidFoldTurnsBackFromWhereTheLegIs) {
    animator.set_controller(gear());
    animator.set_bool("Shassy", true);
    run(0.3f); // 0.2 s into the fade: 36 degrees
    animator.set_bool("Shassy", false);
    run(0.2f); // the fade back up starts from 36 degrees, not from 90
    // One of the two frames takes the transition and the other advances 0.1 s, a fifth of the
    // fade, leaving 36 * 0.8 = 28.8 degrees. A fade starting from 90 would give 72.
    EXPECT_NEAR(leg_pitch(), 36 * 0.8f, 0.5);
}

TEST_F(AnimatorWorld, LoopingClipStartsOver) {
    animator.set_controller(stand());
    run(1.0f);
    EXPECT_NEAR(body.transform().local_euler_angles().y, 90, 0.5);
    // Five seconds in all is one 4 s turn plus 1 s, hence 90 degrees again. A clip that stopped at
    // its last key would read as no turn.
    run(4.0f);
    EXPECT_NEAR(body.transform().local_euler_angles().y, 90, 0.5);
    EXPECT_EQ(animator.current_state(), "Turn");
}

TEST_F(AnimatorWorld, ExitTimeReturnsOnceTheClipHasPlayed) {
    animator.set_controller(stand());
    animator.set_trigger("Show");
    world.frame(0.1f);
    // Halfway through the lift is its peak key, height 1; the next half second reaches the end and
    // the exit.
    run(0.5f);
    EXPECT_NEAR(body.transform().local_position().y, 1, 1e-4);
    run(0.5f);
    EXPECT_EQ(animator.current_state(), "Turn");
}

TEST_F(AnimatorWorld, StateSpeedAndTimeScaleSetThePace) {
    AnimatorController c = stand();
    c.states[0].speed = 2;
    animator.set_controller(c);
    // At speed 2, one second of world time plays two seconds of the 4 s turn: 180 degrees. With
    // time scale 0 the frames still run but the pose must hold.
    run(1.0f);
    EXPECT_NEAR(body.transform().local_euler_angles().y, 180, 0.5);
    world.clock().set_time_scale(0);
    run(1.0f);
    EXPECT_NEAR(body.transform().local_euler_angles().y, 180, 0.5);
}

// Track targets are names looked up below the animator's object, so a clone has to find its own
// "Leg" and not keep the one from the template.
TEST_F(AnimatorWorld, CloneCarriesTheControllerAndAnimatesItsOwnChildren) {
    World templates(World::Lifecycle::Dormant);
    Object& plane = templates.create_object("Plane");
    templates.create_object("Leg", &plane.transform());
    plane.add_component<Animator>().set_controller(gear());

    Object& copy = world.clone(plane);
    auto* copied = copy.get_component<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->set_bool("Shassy", true);
    run(1.0f);
    EXPECT_NEAR(copy.transform().find("Leg")->local_euler_angles().x, 90, 0.5);
    EXPECT_NEAR(leg_pitch(), 0, 1e-3); // the test world's own leg is not the copy's
}

// Collects log lines while it lives and puts the former sink back when destroyed. The sink holds a
// pointer to this object, so it must not be copied or moved, and the lines are declared first so
// they exist before the sink is installed.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous =
        set_log_sink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ~LogCapture() { set_log_sink(previous); }
    bool mentions(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(AnimatorWorld, BadControllerIsReportedAndPlaysNothing) {
    struct Case {
        const char* what;
        void (*spoil)(AnimatorController&);
        const char* message;
    };
    const Case cases[] = {
        {"unknown target state", [](AnimatorController& c) { c.transitions[0].to = "Dwn"; },
         "unknown state"},
        {"unknown parameter",
         [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Gear"; },
         "unknown parameter 'Gear'"},
        {"nothing to wait for", [](AnimatorController& c) { c.transitions[0].conditions.clear(); },
         "neither conditions nor exit_time"},
        {"keys out of order",
         [](AnimatorController& c) {
             c.states[0].clip.tracks[0].rotation = {{1, {}}, {0.5f, {}}};
         },
         "out of time order"},
        {"missing default", [](AnimatorController& c) { c.default_state = "Middle"; },
         "default state 'Middle'"},
        {"twin states", [](AnimatorController& c) { c.states[1].name = "Up"; },
         "two states named 'Up'"},
    };
    // Each case spoils a fresh controller in one way and has its own capture, so an earlier
    // message cannot satisfy a later case. The leg starts at 10 degrees, which neither gear pose
    // uses, so playback of either would show.
    for (const Case& test : cases) {
        LogCapture log;
        AnimatorController c = gear();
        test.spoil(c);
        leg.transform().set_local_euler_angles({10, 0, 0});
        animator.set_controller(c);
        animator.set_bool("Shassy", true);
        run(1.0f);
        EXPECT_TRUE(log.mentions(test.message)) << test.what;
        EXPECT_TRUE(log.mentions("'Body'")) << test.what;
        EXPECT_EQ(animator.current_state(), "") << test.what;
        EXPECT_NEAR(leg_pitch(), 10, 1e-3) << test.what;
    }
}

TEST_F(AnimatorWorld, MissingTargetIsReportedAndTheRestPlays) {
    LogCapture log;
    AnimatorController c = gear();
    // Unlike a faulty controller, a track whose target is absent does not stop the state: the
    // leg's track beside it must still reach 90 degrees.
    c.states[1].clip.tracks.push_back({"Wheel", {{0, {0, 0, 1}}}, {}});
    animator.set_controller(c);
    animator.set_bool("Shassy", true);
    run(1.0f);
    EXPECT_TRUE(log.mentions("'Wheel', which is not below it"));
    EXPECT_NEAR(leg_pitch(), 90, 0.5);
}

TEST_F(AnimatorWorld, UnknownParametersAreReportedOnceAndIgnored) {
    LogCapture log;
    animator.set_controller(gear());
    animator.set_trigger("Shassy"); // a bool, not a trigger
    animator.set_bool("Gear", true);
    animator.set_bool("Gear", true);
    EXPECT_FALSE(animator.get_bool("Gear"));
    EXPECT_FALSE(animator.get_bool("Shassy"));
    // One line is for the trigger call on a bool and one for "Gear", whose second set and later
    // read add nothing.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(RegisterAnim, DataNameMakesAnAnimator) {
    ComponentRegistry components;
    AssetRegistry assets;
    register_anim_components(components, assets);
    World world;
    ComponentFactory factory = components.find("Animator");
    ASSERT_TRUE(factory);
    // The factory hands back a base component, so the cast proves that the name makes an actual
    // Animator.
    EXPECT_NE(dynamic_cast<Animator*>(&factory(world.create_object())), nullptr);
}

} // namespace
} // namespace engine
