// Timers last their length whoever starts them, in a frame or in a physics
// step, even after slow frames whose extra time the physics steps dropped.

#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <ostream>

using namespace engine;

namespace {

// Four ways to start a half-second delay, crossed with the two hooks that can start it, give the
// eight cases below.
enum class TimerKind { Wait, Invoke, DestroyObject, DestroyComponent };
enum class StartedIn { Update, FixedUpdate };

class Timer : public Behaviour {
  public:
    TimerKind kind = TimerKind::Wait;
    StartedIn in = StartedIn::Update;
    bool armed = false;
    bool rang = false;
    // A separate object, so the timer survives the destroy and can still be asked for its state.
    Object* victim = nullptr;

    void update() override {
        if (in == StartedIn::Update) start_if_armed();
    }
    void fixed_update() override {
        if (in == StartedIn::FixedUpdate) start_if_armed();
    }
    void Ring() { rang = true; }
    Sequence Wait() {
        co_await wait_seconds(0.5f);
        rang = true;
    }

  private:
    void start_if_armed() {
        if (!armed) return;
        // Cleared first, so one arming starts one timer however many updates or steps follow. The
        // test also reads the flag to confirm that the start took place.
        armed = false;
        switch (kind) {
        case TimerKind::Wait:
            start_sequence(Wait());
            break;
        case TimerKind::Invoke:
            invoke(&Timer::Ring, 0.5f);
            break;
        case TimerKind::DestroyObject:
            world().destroy(*victim, 0.5f);
            break;
        case TimerKind::DestroyComponent:
            // The victim's only added component is the Marker, so the front one is the one the
            // test watches.
            world().destroy(*victim->components().front(), 0.5f);
            break;
        }
    }
};

class Marker : public Component {};

struct TimerCase {
    TimerKind kind;
    StartedIn in;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    // Indexed by the value of TimerKind, so the names must keep the order of the enum.
    const char* kinds[] = {"wait_seconds", "invoke", "destroy(object)", "destroy(component)"};
    *os << kinds[static_cast<int>(c.kind)]
        << (c.in == StartedIn::Update ? " from update" : " from fixed_update");
}

class AfterSlowFrames : public ::testing::TestWithParam<TimerCase> {};

TEST_P(AfterSlowFrames, HalfASecondLastsHalfASecond) {
    World world;
    Timer& timer = world.create_object("timer").add_component<Timer>();
    Object& victim = world.create_object("victim");
    Ref<Marker> marker(victim.add_component<Marker>());
    Ref<Object> victim_ref(victim);
    timer.kind = GetParam().kind;
    timer.in = GetParam().in;
    timer.victim = &victim;
    // Wait and Invoke set a flag, while the destroy kinds show only through a Ref that has turned
    // empty.
    auto fired = [&] {
        switch (timer.kind) {
        case TimerKind::Wait:
        case TimerKind::Invoke:
            return timer.rang;
        case TimerKind::DestroyObject:
            return !victim_ref;
        case TimerKind::DestroyComponent:
            return !marker;
        }
        return false;
    };

    // Leaves the clock at 1.0 s after only 20 steps, or 0.4 s of stepping. If steps kept time by
    // their own sum they would be 0.6 s behind, and a 0.5 s timer started from fixed_update could
    // end at once.
    for (int i = 0; i < 4; ++i)
        world.frame(0.3f); // capped at 0.25 s, of which five steps run 0.1 s
    timer.armed = true;
    world.frame(0.02f);
    ASSERT_FALSE(timer.armed) << "the timer started in this frame";
    int frames = 0;
    // The limit of 100 frames makes a timer that does not fire fail the check below rather than
    // loop forever.
    while (!fired() && frames < 100) {
        world.frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 25) << "0.5 s of 0.02 s frames after the one that started it";
}

INSTANTIATE_TEST_SUITE_P(
    Timers, AfterSlowFrames,
    ::testing::Values(TimerCase{TimerKind::Wait, StartedIn::Update},
                      TimerCase{TimerKind::Wait, StartedIn::FixedUpdate},
                      TimerCase{TimerKind::Invoke, StartedIn::Update},
                      TimerCase{TimerKind::Invoke, StartedIn::FixedUpdate},
                      TimerCase{TimerKind::DestroyObject, StartedIn::Update},
                      TimerCase{TimerKind::DestroyObject, StartedIn::FixedUpdate},
                      TimerCase{TimerKind::DestroyComponent, StartedIn::Update},
                      TimerCase{TimerKind::DestroyComponent, StartedIn::FixedUpdate}));

TEST(StepClock, StaysOnTheFrameClockAfterCappedFrames) {
    World world;
    for (int i = 0; i < 4; ++i)
        world.frame(0.3f);
    EXPECT_NEAR(world.clock().time(), 1.0f, 1e-5f);

    class Probe : public Behaviour {
      public:
        // Starts at a value the clock cannot show, so the test fails if no step runs.
        float step_time = -1;
        void fixed_update() override { step_time = time(); }
    };
    Probe& probe = world.create_object("probe").add_component<Probe>();
    world.frame(0.02f); // one step, ending with the frame
    // Both should read about 1.02 s. Adding up the 21 steps alone would give 0.42 s.
    EXPECT_NEAR(probe.step_time, world.clock().time(), 1e-5f);
}

} // namespace
