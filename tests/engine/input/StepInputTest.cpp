// Physics-step code sees each frame's key presses and touch phases exactly once,
// whether frames run no step (144 fps), one (50 fps) or two (30 fps).

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts the same key press from both sides: fixed_update for step code, update for frame code.
// Touch phases are counted in steps alone.
class StepReader : public Behaviour {
  public:
    // Set by Rig right after construction. Both callbacks use it without a null check, so it has
    // to be in place before the first frame.
    Input* input = nullptr;
    int presses = 0;
    int frame_presses = 0;
    int began = 0;
    int ended = 0;
    int steps_with_touch = 0;
    // Latches to false once an Ended outnumbers the Began phases so far, for example when the very
    // first phase seen is Ended (1 > 0).
    bool began_before_ended = true;

    void fixed_update() override {
        if (input->key_down(Key::Left)) ++presses;
        if (input->touch_count() > 0) ++steps_with_touch;
        for (const Touch& t : input->touches()) {
            if (t.phase == TouchPhase::Began) ++began;
            if (t.phase == TouchPhase::Ended) {
                ++ended;
                if (ended > began) began_before_ended = false;
            }
        }
    }
    void update() override {
        if (input->key_down(Key::Left)) ++frame_presses;
    }
};

// Members are initialised in the order they are declared, and each later one uses earlier ones:
// input needs the world and the script, reader needs the world. Keep that order. The test holds on
// to script so it can feed events between frames.
struct Rig {
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    StepReader& reader = world.create_object("Reader").add_component<StepReader>();
    Rig() { reader.input = &input; }
};

class StepInputAtFps : public testing::TestWithParam<int> {};

} // namespace

TEST_P(StepInputAtFps, KeyPressSeenOnceByPhysicsStepCode) {
    Rig rig;
    float frame_time = 1.0f / static_cast<float>(GetParam());
    int taps = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Taps fall on frames 3, 10, ... 297, which makes 43. Even at 144 fps seven frames last
        // about 49 ms, so at least two 0.02 s steps lie between taps and each press can be counted
        // on its own.
        if (frame % 7 == 3) {
            rig.script->tap(Key::Left);
            ++taps;
        }
        rig.world.frame(frame_time);
    }
    // At 144 fps a frame lasts about 7 ms, less than a step, so the tap of frame 297 may still be
    // waiting when the loop ends. Ten more frames give about 69 ms, enough for three steps.
    for (int frame = 0; frame < 10; ++frame)
        rig.world.frame(frame_time); // the last press meets a step
    EXPECT_EQ(rig.reader.presses, taps);
    EXPECT_EQ(rig.reader.frame_presses, taps);
}

TEST_P(StepInputAtFps, QuickSwipesShowBeganAndEndedOnceEach) {
    Rig rig;
    float frame_time = 1.0f / static_cast<float>(GetParam());
    int swipes = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Each swipe is a ten-frame cycle: down on frame 0, moves on 1 and 2, up on 3, then
        // nothing until the next. 400 frames make 40 swipes. At 144 fps down and up are about 21
        // ms apart, close to one step, so phases pile up between steps.
        int t = frame % 10;
        float x = static_cast<float>(t) * 100;
        if (t == 0) {
            rig.script->finger_down(0, {x, 50});
            ++swipes;
        }
        if (t == 1 || t == 2) rig.script->finger_move(0, {x, 50});
        if (t == 3) rig.script->finger_up(0, {x, 50});
        rig.world.frame(frame_time);
    }
    for (int frame = 0; frame < 10; ++frame)
        rig.world.frame(frame_time);
    EXPECT_EQ(rig.reader.began, swipes);
    EXPECT_EQ(rig.reader.ended, swipes);
    EXPECT_TRUE(rig.reader.began_before_ended);
}

// With 0.02 s steps, 30 fps averages 1.67 steps a frame, 50 fps exactly one and 144 fps about
// 0.35.
INSTANTIATE_TEST_SUITE_P(Fps, StepInputAtFps, testing::Values(30, 50, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

namespace {

// What one physics step saw. The touches are held by value, so a later step or frame can't change
// what was recorded.
struct StepSeen {
    bool pressed = false;
    std::vector<Touch> touches;
};

class StepRecorder : public Behaviour {
  public:
    Input* input = nullptr;
    // While false, steps still run but ask the input nothing and record nothing.
    bool reading = true;
    std::vector<StepSeen> steps;
    void fixed_update() override {
        if (reading) steps.push_back({input->key_down(Key::Space), input->touches()});
    }
};

// The declaration order matters twice: each member is built from earlier ones, and the tests
// unpack the struct by position.
struct RecorderRig {
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    StepRecorder& recorder = world.create_object("Recorder").add_component<StepRecorder>();
    RecorderRig() { recorder.input = &input; }
};

} // namespace

TEST(StepInput, SecondStepOfAFrameSeesNoPressButTheHeldFinger) {
    RecorderRig rig;
    // Structured bindings go by declaration order, not by name, and must name each member. Adding
    // or reordering members of RecorderRig means changing this line too.
    auto& [world, script, input, recorder] = rig;

    // press leaves the key down, unlike a tap, so the key can still be checked as held after the
    // frame.
    script->press(Key::Space);
    script->finger_down(4, {300, 200});
    world.frame(0.04f); // two steps
    ASSERT_EQ(recorder.steps.size(), 2u);
    EXPECT_TRUE(recorder.steps[0].pressed);
    ASSERT_EQ(recorder.steps[0].touches.size(), 1u);
    EXPECT_EQ(recorder.steps[0].touches[0].phase, TouchPhase::Began);
    EXPECT_FALSE(recorder.steps[1].pressed);
    ASSERT_EQ(recorder.steps[1].touches.size(), 1u);
    EXPECT_EQ(recorder.steps[1].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(recorder.steps[1].touches[0].position, (Vec2{300, 200}));
    EXPECT_TRUE(input.key(Key::Space));      // still held
    // The same key_down call answers by who asks: false inside the second step, true again once
    // the steps are over.
    EXPECT_TRUE(input.key_down(Key::Space)); // frame code still sees this frame's press
}

// A press that meets steps where nothing reads input is spent with them: the
// first step that asks later must not see it.
TEST(StepInput, StepsThatReadNothingStillSpendThePress) {
    RecorderRig rig;
    auto& [world, script, input, recorder] = rig;
    recorder.reading = false;

    script->press(Key::Space);
    // Each 0.02 s frame runs one step, so the press is already spent in the first of these two
    // frames.
    world.frame(0.02f);
    world.frame(0.02f);
    recorder.reading = true;
    world.frame(0.02f);
    // One entry, because the two steps run with reading off recorded nothing.
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_FALSE(recorder.steps[0].pressed);
}

// Drives StepInput by hand: add_frame hands over the touches of a frame, take_for_step moves what
// has gathered into view for the next step.
TEST(StepInput, MovesBetweenStepsMergeIntoOneMoved) {
    StepInput view;
    StepInput::Keys none;
    view.add_frame({{0, TouchPhase::Began, {0, 0}, {}}}, none);
    // Takes the Began out first, so that the four frames added next hold just moves and a release.
    view.take_for_step();
    view.add_frame({{0, TouchPhase::Moved, {10, 0}, {10, 0}}}, none);
    view.add_frame({{0, TouchPhase::Stationary, {10, 0}, {}}}, none);
    view.add_frame({{0, TouchPhase::Moved, {25, 5}, {15, 5}}}, none);
    view.add_frame({{0, TouchPhase::Ended, {25, 5}, {}}}, none);
    view.take_for_step();
    ASSERT_EQ(view.touches().size(), 1u);
    EXPECT_EQ(view.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(view.touches()[0].position, (Vec2{25, 5}));
    // The deltas of the gathered frames add up: 10 + 0 + 15 = 25 in x and 0 + 0 + 5 = 5 in y. The
    // Stationary frame in the middle does not reset them.
    EXPECT_EQ(view.touches()[0].delta_position, (Vec2{25, 5}));
    // The release arrived along with the moves but was held back, so the movement gets a step of
    // its own before Ended. After that the finger is gone.
    view.take_for_step();
    ASSERT_EQ(view.touches().size(), 1u);
    EXPECT_EQ(view.touches()[0].phase, TouchPhase::Ended);
    view.take_for_step();
    EXPECT_TRUE(view.touches().empty());
}

namespace {

enum class Act { None, Down, Move, Up, Press };

// One row of the table: what the player does in each of three periods, and what step code should
// have seen by the end.
struct StopCase {
    const char* name;
    Act before, during, after; // one frame each: running, time stopped, running again
    // Time scale for the middle period: 0 stops time, 1 keeps it running and makes the row a
    // control.
    float during_scale;
    std::vector<TouchPhase> seen; // by steps, Stationary left out
    int presses_seen;
};

// Uses finger 0 throughout, at x = 100, 700 and 900, so a move or a release always differs in
// place from what came before.
void act(ScriptedInputSource& script, Act a) {
    switch (a) {
    case Act::None:
        break;
    case Act::Down:
        script.finger_down(0, {100, 100});
        break;
    case Act::Move:
        script.finger_move(0, {700, 100});
        break;
    case Act::Up:
        script.finger_up(0, {900, 100});
        break;
    case Act::Press:
        script.press(Key::Space);
        break;
    }
}

class InputWhileTimeStops : public testing::TestWithParam<StopCase> {};

} // namespace

// Time stays at during_scale for six frames in all, then returns to 1 for five more. Input that
// arrives during a stop must not turn up in the steps that follow it.
TEST_P(InputWhileTimeStops, IsDroppedNotReplayedToLaterSteps) {
    const StopCase c = GetParam();
    World world;
    auto script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    StepRecorder& recorder = world.create_object("Recorder").add_component<StepRecorder>();
    recorder.input = &input;

    act(*script, c.before);
    // Runs one step at normal speed, so a finger put down before the stop has already shown its
    // Began to step code.
    world.frame(0.02f);
    world.clock().set_time_scale(c.during_scale);
    act(*script, c.during);
    world.frame(0.02f);
    // The input goes on tracking fingers for frame code while time is stopped; it is the view for
    // steps that drops them.
    if (c.during == Act::Down) {
        EXPECT_EQ(input.touch_count(), 1) << "frame code sees the finger";
    }
    for (int i = 0; i < 5; ++i)
        world.frame(0.02f);
    world.clock().set_time_scale(1);
    act(*script, c.after);
    for (int i = 0; i < 5; ++i)
        world.frame(0.02f);

    // Flattens the recorded steps into one list of phases. Stationary is left out because its
    // count depends on how many steps a finger is held for.
    std::vector<TouchPhase> seen;
    int presses = 0;
    for (const StepSeen& step : recorder.steps) {
        presses += step.pressed ? 1 : 0;
        for (const Touch& touch : step.touches) {
            if (touch.phase != TouchPhase::Stationary) seen.push_back(touch.phase);
        }
    }
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(presses, c.presses_seen);
}

// The rows at scale 1 show that the same acts reach the steps when time runs. A finger whose Began
// was seen before the stop ends in Canceled, even if it is lifted after time resumes, so step code
// isn't left with an open touch. A finger that went down during the stop is not shown to steps at
// all.
INSTANTIATE_TEST_SUITE_P(
    Stops, InputWhileTimeStops,
    testing::Values(StopCase{"running",
                             Act::Down,
                             Act::Move,
                             Act::Up,
                             1,
                             {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended},
                             0},
                    StopCase{"liftedWhileStopped",
                             Act::Down,
                             Act::Up,
                             Act::None,
                             0,
                             {TouchPhase::Began, TouchPhase::Canceled},
                             0},
                    StopCase{"draggedThroughTheStop",
                             Act::Down,
                             Act::Move,
                             Act::Up,
                             0,
                             {TouchPhase::Began, TouchPhase::Canceled},
                             0},
                    StopCase{"downWhileStopped", Act::None, Act::Down, Act::Up, 0, {}, 0},
                    StopCase{"pressWhileStopped", Act::None, Act::Press, Act::None, 0, {}, 0},
                    StopCase{"pressWhileRunning", Act::None, Act::Press, Act::None, 1, {}, 1}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });
