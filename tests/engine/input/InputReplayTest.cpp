// Replays deliver a recording's gestures through Input as a device would, the
// same at every frame rate; the recorder writes what a device made.

#include "engine/input/InputReplay.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Holds R for 3 seconds, swipes for 0.1 seconds, then tilts. Positions count on a 1280 x 720
// screen, which is also the default screen of replay().
const char* const take = R"({"stormwing_input": 1,
 "events": [
   {"t": 0.0,  "key": "R", "down": true},
   {"t": 3.0,  "key": "R", "down": false},
   {"t": 4.0,  "finger": 0, "phase": "down", "x": 900, "y": 360},
   {"t": 4.05, "finger": 0, "phase": "move", "x": 500, "y": 360},
   {"t": 4.1,  "finger": 0, "phase": "up",   "x": 100, "y": 360},
   {"t": 5.0,  "tilt": [0.0, 0.0, -0.5]}
 ]})";

const char* phase_name(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Ended:
        return "ended";
    // Watcher leaves out Stationary, so "other" in a log means a phase that no test expects.
    default:
        return "other";
    }
}

// The cast drops the fraction: 900.7 prints as 900, but 899.99 prints as 899.
std::string at(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Writes down what frames and physics steps see: every change, not each frame.
class Watcher : public Behaviour {
  public:
    // Has to be set before the first frame, since both update methods use it without a check.
    Input* input = nullptr;
    std::vector<std::string> frames; // gestures as frames see them
    std::vector<std::string> steps;  // presses and touches beginning, with the step's number

    void update() override {
        for (const Touch& t : input->touches()) {
            // How many frames a resting finger spans depends on the frame rate, so logging them
            // would make the runs differ.
            if (t.phase != TouchPhase::Stationary)
                frames.push_back(std::string(phase_name(t.phase)) + " " + at(t.position));
        }
        if (input->key_down(Key::R)) frames.push_back("R down");
        // held_ is the state one frame ago: if it was true and now differs, the key has come up.
        // On the frame of the press both lines apply, which gives "R down" and then "R held".
        if (input->key(Key::R) != held_) frames.push_back(held_ ? "R up" : "R held");
        held_ = input->key(Key::R);
        if (input->acceleration() != tilt_)
            frames.push_back("tilt " + std::to_string(input->acceleration().z));
        tilt_ = input->acceleration();
    }
    void fixed_update() override {
        std::string step = std::to_string(world().clock().step_count());
        if (input->key_down(Key::R)) steps.push_back("R down at step " + step);
        for (const Touch& t : input->touches()) {
            if (t.phase == TouchPhase::Began) steps.push_back("began at step " + step);
        }
    }

  private:
    bool held_ = false;
    // Starts flat, so a device lying flat adds no line to the log.
    Vec3 tilt_ = Input::flat_acceleration;
};

// A device that reports its screen and a flat tilt every frame, as SDL does.
class Device : public ScriptedInputSource {
  public:
    Vec2 screen{1280, 720};
    void poll(InputEvents& out) override {
        // Both values are set before the base poll, so they are in place when it fills out. The
        // flat tilt comes every frame, and a replayed tilt has to hold against it.
        set_screen_size(screen);
        set_acceleration(Input::flat_acceleration);
        ScriptedInputSource::poll(out);
    }
};

// Holds copies of the logs, because the Watcher goes away with its World when replay() returns.
struct Seen {
    std::vector<std::string> frames;
    std::vector<std::string> steps;
};

Seen replay(const InputRecording& recording, int fps, Vec2 screen = {1280, 720}) {
    World world;
    auto device = std::make_shared<Device>();
    device->screen = screen;
    // The replay wraps the device and takes the world's clock, so events fall due by game time and
    // not by how fast the test runs.
    auto source = std::make_shared<InputReplay>(device, recording, world.clock());
    Input& input = world.add_system<Input>(world.clock(), source);
    Watcher& watcher = world.create_object("Watcher").add_component<Watcher>();
    watcher.input = &input;
    float frame_time = 1.0f / static_cast<float>(fps);
    // Six seconds at any rate, 180 frames at 30 fps and 1440 at 240, which passes the last event
    // at 5 seconds.
    for (int frame = 0; frame < 6 * fps; ++frame)
        world.frame(frame_time);
    EXPECT_TRUE(source->finished());
    return {watcher.frames, watcher.steps};
}

// One list for all rates. The tilt line shows z alone, with the six decimals of std::to_string.
const std::vector<std::string> gestures = {"R down",        "R held",        "R up",
                                           "began 900,360", "moved 500,360", "ended 100,360",
                                           "tilt -0.500000"};

class ReplayAtFps : public ::testing::TestWithParam<int> {};

TEST_P(ReplayAtFps, DeliversTheSameGestures) {
    Seen run = replay(InputRecording::parse(take, "take.json"), GetParam());
    EXPECT_EQ(run.frames, gestures);
    // Events at times where frames of every rate begin reach the same step.
    EXPECT_EQ(run.steps, (std::vector<std::string>{"R down at step 1", "began at step 201"}));
}

// Rates below, at and above the 50 physics steps a second; 144 is no multiple of it, so frames and
// steps keep shifting against each other.
INSTANTIATE_TEST_SUITE_P(Rates, ReplayAtFps, ::testing::Values(30, 50, 60, 144, 240));

TEST(Replay, ScalesPositionsToTheScreen) {
    Seen run = replay(InputRecording::parse(take, "take.json"), 60, {2560, 1440});
    // The screen is twice 1280 x 720 each way, so 900,360 becomes 1800,720. Indices 3 and 5 are
    // the touch's begin and end in gestures.
    EXPECT_EQ(run.frames[3], "began 1800,720");
    EXPECT_EQ(run.frames[5], "ended 200,720");
}

// What a device made at 60 fps on a double-size screen, recorded, written and
// read back, replays at 144 fps as the same gestures.
TEST(Recorder, KeepsWhatTheDeviceMadeForAReplay) {
    World world;
    auto device = std::make_shared<Device>();
    device->screen = {2560, 1440};
    auto recorder = std::make_shared<InputRecorder>(device, world.clock());
    // Nothing reads this Input; it is there to poll the recorder, and through it the device, each
    // frame.
    world.add_system<Input>(world.clock(), recorder);
    // Frame numbers are the times of take at 60 fps: 180 is 3.0 s, 240 is 4.0 s, 243 is 4.05 s and
    // 246 is 4.1 s.
    for (int frame = 0; frame < 360; ++frame) {
        if (frame == 0) device->press(Key::R);
        if (frame == 180) device->release(Key::R);
        if (frame == 240) device->finger_down(0, {1800, 720});
        if (frame == 243) device->finger_move(0, {1000, 720});
        if (frame == 246) device->finger_up(0, {200, 720});
        if (frame == 300) device->finger_down(1, {10, 10});
        if (frame == 301) device->finger_cancel(1);
        world.frame(1.0f / 60);
    }
    const InputRecording& kept = recorder->recording();
    ASSERT_FALSE(kept.events.empty());
    EXPECT_EQ(kept.events[1].kind, RecordedInput::Kind::Tilt); // the device's first tilt, once
    InputRecording read = InputRecording::parse(kept.to_json(), "kept.json");
    // R down, one tilt, R up, three events of the first finger and two of the second. The flat
    // tilt repeated in every later frame adds nothing.
    ASSERT_EQ(read.events.size(), 8u);
    EXPECT_NEAR(read.events[4].t, 4.05, 1e-6);
    // Recorded positions are scaled back to 1280 x 720, so x 1000 on the 2560 wide screen is kept
    // as 500.
    EXPECT_EQ(read.events[4].finger.position, (Vec2{500, 360}));
    EXPECT_EQ(read.events[7].finger.type, FingerEvent::Type::Up); // the cancel
    // finger_cancel passes no position, so this is where the finger last was: 10,10 halved.
    EXPECT_EQ(read.events[7].finger.position, (Vec2{5, 5}));
    // No tilt line is expected, since the one recorded tilt equals the flat value that Watcher
    // starts from.
    std::vector<std::string> frames = replay(read, 144).frames;
    EXPECT_EQ(frames, (std::vector<std::string>{"R down", "R held", "R up", "began 900,360",
                                                "moved 500,360", "ended 100,360", "began 5,5",
                                                "ended 5,5"}));
}

} // namespace
