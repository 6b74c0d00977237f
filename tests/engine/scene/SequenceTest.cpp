/*
 * Checks how sequences, which are coroutines run by a behaviour, start, wait, pause and end. Most
 * rules sit in a table: each case gives a list of waits, a drive that starts or stops the script
 * and runs frames, and the journal expected from it. The script writes "s0", "s1" and so on before
 * its waits and "end" after the last, while the harness writes "f1", "f2" before each frame, so
 * the journal shows in which frame each resume happened. A global count of live coroutine frames
 * checks that none outlasts its world.
 */
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/CaseName.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAreArray;

namespace {

using Journal = std::vector<std::string>;
using Wait = Sequence::Wait;
using Kind = Sequence::WaitKind;

// "s3", "f12": built by appending (GCC 12 at -O3 warns falsely on "s" + string).
std::string label(char prefix, std::uint64_t number) {
    std::string text(1, prefix);
    return text.append(std::to_string(number));
}

// Counts live coroutine frames: one lives in each running script.
int live_frames = 0;
// A local of the script's body, so it counts from the first resume until the body ends or the
// suspended coroutine is destroyed. A script that was created but not started is not counted.
struct FrameGuard {
    FrameGuard() { ++live_frames; }
    ~FrameGuard() { --live_frames; }
};

class Probe : public Behaviour {
  public:
    Journal* journal = nullptr;
    // Points at a handle owned by the test, which must stay alive until the next update has read
    // it.
    const Sequence* start_in_update = nullptr; // started by the next update, then cleared

    void update() override {
        if (!start_in_update) return;
        start_sequence(*start_in_update);
        start_in_update = nullptr;
    }

    // Writes "s0", waits waits[0], writes "s1", ... then "end".
    Sequence Script(std::vector<Wait> waits) {
        // The waits are taken by value and so live in the coroutine's own frame. A reference to
        // the caller's vector could dangle once the script is suspended.
        FrameGuard guard;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            journal->push_back(label('s', i));
            co_await SequenceWait{waits[i]};
        }
        journal->push_back("end");
    }
};

// Members are destroyed in reverse order, so the world and its scripts go before the journal they
// write to.
struct Harness {
    Journal journal;
    World world;
    Object& object = world.create_object("probe");
    Probe& probe = object.add_component<Probe>();
    Sequence sequence;

    explicit Harness(std::vector<Wait> waits) {
        probe.journal = &journal;
        // Only creates the script. Nothing is journaled until a case's drive starts it.
        sequence = probe.Script(std::move(waits));
    }
    // Runs frames of `dt`, journaling each frame's number first.
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            // The count goes up when the frame runs, so the frame about to run is one more than
            // the count.
            journal.push_back(label('f', world.clock().frame_count() + 1));
            world.frame(dt);
        }
    }
};

const Wait frame{Kind::Frame, 0};
const Wait step{Kind::PhysicsStep, 0};
Wait seconds(float s) {
    return {Kind::Seconds, s};
}
// A condition the drive opens; every case starts with it shut.
bool gate = false;
// The lambda captures nothing and reads the global at each check, so a case can open the gate
// halfway through its drive.
const Wait until_gate = wait_until([] { return gate; }).wait;

struct Case {
    const char* name;
    std::vector<Wait> waits;
    std::function<void(Harness&)> drive;
    Journal expected;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

const std::vector<Case> cases = {
    {"created suspended, nothing runs until started",
     {frame},
     [](Harness& h) { h.frames(2); },
     {"f1", "f2"}},
    {"start runs at once up to the first wait",
     {frame, frame},
     [](Harness& h) {
         // Start runs the script to its first wait before returning, hence "s0" ahead of "f1".
         h.probe.start_sequence(h.sequence);
         h.frames(3);
     },
     {"s0", "f1", "s1", "f2", "end", "f3"}},
    {"started from update, neither a frame wait nor a zero seconds wait ends in that frame",
     {frame, seconds(0)},
     [](Harness& h) {
         // The start happens inside frame 1, so "s0" follows "f1". Each wait then holds until the
         // next frame, the zero seconds one included.
         h.probe.start_in_update = &h.sequence;
         h.frames(3);
     },
     {"f1", "s0", "f2", "s1", "f3", "end"}},
    {"seconds wait of 0.1 ends on the fifth 0.02 s frame",
     {seconds(0.1f)},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.frames(5);
     },
     {"s0", "f1", "f2", "f3", "f4", "f5", "end"}},
    {"physics-step wait ends after the next step, not in a frame without one",
     {step},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         // The first 0.01 s makes no step and the script stays suspended. The second completes
         // 0.02 s, and the step it brings ends the wait.
         h.frames(1, 0.01f);
         h.frames(1, 0.01f);
     },
     {"s0", "f1", "f2", "end"}},
    {"stopping pauses; starting the kept handle again resumes at once",
     {frame, frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.probe.stop_sequence(h.sequence);
         h.frames(2);
         // The second start passes the first wait at once, so "s1" comes before "f3" and not after
         // it.
         h.probe.start_sequence(h.sequence);
         h.frames(1);
     },
     {"s0", "f1", "f2", "s1", "f3", "end"}},
    {"restarting skips the rest of a seconds wait",
     {seconds(10)},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.frames(1);
         h.probe.stop_sequence(h.sequence);
         h.probe.start_sequence(h.sequence);
     },
     {"s0", "f1", "end"}},
    {"stopping a handle never started does nothing",
     {frame},
     [](Harness& h) {
         h.probe.stop_sequence(h.sequence);
         // An empty handle must be accepted as well.
         h.probe.stop_sequence(Sequence{});
         h.frames(1);
     },
     {"f1"}},
    {"stopping or starting an ended handle does nothing",
     {frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.frames(2);
         h.probe.stop_sequence(h.sequence);
         h.probe.start_sequence(h.sequence);
         h.frames(1);
     },
     {"s0", "f1", "end", "f2", "f3"}},
    {"a second runner asked for: two resumes per wait",
     {frame, frame, frame, frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         // The added runner resumes the script at once, giving "s1" before any frame. In frame 1
         // both runners resume it, giving "s2" and "s3", and in frame 2 the first resume reaches
         // "end".
         h.probe.add_sequence_runner(h.sequence);
         h.frames(2);
     },
     {"s0", "s1", "f1", "s2", "s3", "f2", "end"}},
    {"starting a running handle again adds no runner",
     {frame, frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.probe.start_sequence(h.sequence);
         h.frames(2);
     },
     {"s0", "f1", "s1", "f2", "end"}},
    {"stopping stops every runner",
     {frame, frame, frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.probe.add_sequence_runner(h.sequence);
         // Both runners have resumed once by now, hence "s0" and "s1". One call removes both, so
         // the two frames add nothing.
         h.probe.stop_sequence(h.sequence);
         h.frames(2);
     },
     {"s0", "s1", "f1", "f2"}},
    {"wait_until resumes in the first frame whose check finds the condition true",
     {until_gate},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.frames(2);
         // Opened between frames 2 and 3, so the check in frame 3 is the first to pass.
         gate = true;
         h.frames(2);
     },
     {"s0", "f1", "f2", "f3", "end", "f4"}},
    {"wait_until already true still waits for the next frame",
     {until_gate},
     [](Harness& h) {
         gate = true;
         h.probe.start_sequence(h.sequence);
         h.frames(1);
     },
     {"s0", "f1", "end"}},
    {"switching the object off stops it; switching on does not restart it",
     {frame, frame},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.object.set_active(false);
         h.frames(1);
         h.object.set_active(true);
         h.frames(1);
         // Switching on left the script paused but the handle still valid, so an explicit start
         // resumes it at "s1".
         h.probe.start_sequence(h.sequence);
     },
     {"s0", "f1", "f2", "s1"}},
    {"an object switched off cannot start one",
     {frame},
     [](Harness& h) {
         h.object.set_active(false);
         h.probe.start_sequence(h.sequence);
         // The start made while the object was off is dropped, not kept for later: the next frame
         // journals nothing from the script.
         h.object.set_active(true);
         h.frames(1);
     },
     {"f1"}},
    {"a time scale of 0 freezes seconds waits",
     {seconds(0.04f)},
     [](Harness& h) {
         h.probe.start_sequence(h.sequence);
         h.world.clock().set_time_scale(0);
         h.frames(3);
         h.world.clock().set_time_scale(1);
         // The three frozen frames do not count, so the 0.04 s wait needs two more frames and ends
         // in frame 5.
         h.frames(2);
     },
     {"s0", "f1", "f2", "f3", "f4", "f5", "end"}},
    {"a time scale of 0 lets frame waits go on",
     {frame},
     [](Harness& h) {
         h.world.clock().set_time_scale(0);
         h.probe.start_sequence(h.sequence);
         h.frames(1);
     },
     {"s0", "f1", "end"}},
};

struct SequenceRules : ::testing::TestWithParam<Case> {};

TEST_P(SequenceRules, Journal) {
    const Case& c = GetParam();
    // The gate is global, so a case that opened it would otherwise leave it open for the next.
    gate = false;
    {
        // The inner block destroys the harness before the count is checked. Many cases leave the
        // script suspended, and its coroutine frame must be freed with the world and the handle.
        Harness harness(c.waits);
        c.drive(harness);
        EXPECT_THAT(harness.journal, ElementsAreArray(c.expected));
    }
    EXPECT_EQ(live_frames, 0) << "a coroutine frame outlived its world";
}

INSTANTIATE_TEST_SUITE_P(Table, SequenceRules, ::testing::ValuesIn(cases), CaseName{});

// Drops flares once the rocket it waits for has ended, as a targeted fighter does.
class Awaiting : public Probe {
  public:
    // Takes the handle by value, so the coroutine keeps its own handle to the rocket while it
    // waits.
    Sequence Flares(Sequence rocket) {
        co_await wait_for(rocket);
        journal->push_back("flares");
    }
};

TEST(Sequence, AwaitingAnotherResumesOnceItHasEnded) {
    Journal journal;
    World world;
    Awaiting& probe = world.create_object("probe").add_component<Awaiting>();
    probe.journal = &journal;
    Sequence rocket = probe.Script({frame, frame});
    Sequence flares = probe.Flares(rocket);
    // Frame 1 passes with the rocket not started, and this wait must not take that for ended. The
    // rocket then ends in frame 3 and the flares follow in frame 4.
    probe.start_sequence(flares); // waits for a rocket not yet started
    world.frame(0.02f);
    probe.start_sequence(rocket);
    for (int i = 0; i < 3; ++i) {
        journal.push_back(label('f', world.clock().frame_count() + 1));
        world.frame(0.02f);
    }
    EXPECT_EQ(journal, (Journal{"s0", "f2", "s1", "f3", "end", "f4", "flares"}));
    EXPECT_TRUE(flares.done());
}

TEST(Sequence, ANameShowsInTheWarningAboutADoubleStart) {
    World world;
    Probe& probe = world.create_object("Fighter").add_component<Probe>();
    Journal journal;
    probe.journal = &journal;
    Sequence patrol = probe.Script({frame}).named("Patrol");
    probe.start_sequence(patrol);
    std::vector<std::string> lines;
    LogSink previous =
        set_log_sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    probe.start_sequence(patrol);
    // Restored before the assertions, because the sink holds a reference to the local `lines` and
    // a failed ASSERT returns early.
    set_log_sink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Patrol' on 'Fighter'"), std::string::npos) << lines[0];
    EXPECT_EQ(world.scheduler().running_sequence_names(probe), (std::vector<std::string>{"Patrol"}));
    probe.add_sequence_runner(probe.Script({frame}));
    EXPECT_EQ(world.scheduler().running_sequence_names(probe),
              (std::vector<std::string>{"Patrol", "(unnamed)"}));
}

TEST(Sequence, DestroyingTheObjectStopsItAndFreesTheFrame) {
    Journal journal;
    World world;
    Object& object = world.create_object("probe");
    Probe& probe = object.add_component<Probe>();
    probe.journal = &journal;
    // The temporary handle dies at the end of this statement, so the running script must be kept
    // alive by its runner alone.
    probe.start_sequence(probe.Script({frame, frame, frame})); // no handle kept
    EXPECT_EQ(live_frames, 1);
    world.frame(0.02f);
    world.destroy(object);
    // The destroy takes effect at the end of this frame, so the script still resumes once and
    // writes "s2". "end" is missing because the coroutine is destroyed at its third wait.
    world.frame(0.02f);
    EXPECT_EQ(live_frames, 0);
    EXPECT_EQ(journal, (Journal{"s0", "s1", "s2"}));
}

// A sequence that waits for one physics step at a time sees every step.
class StepCounter : public Behaviour {
  public:
    int resumes = 0;
    Sequence Count() {
        // Has no end of its own, so it runs until its runner is stopped or its world goes.
        for (;;) {
            co_await next_physics_step();
            ++resumes;
        }
    }
};

TEST(Sequence, PhysicsStepWaitsResumeOncePerStep) {
    World world;
    StepCounter& counter = world.create_object("c").add_component<StepCounter>();
    counter.start_sequence(counter.Count());
    // The start only reaches the first wait and counts nothing. Each of the five steps must then
    // resume the script separately: one resume per frame would give 1.
    world.frame(0.1f); // five steps in one frame
    EXPECT_EQ(counter.resumes, 5);
    EXPECT_EQ(world.clock().step_count(), 5u);
}

} // namespace
