#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Alarm : public Behaviour {
  public:
    int rings = 0;
    int beeps = 0;
    int* calls = nullptr; // kept outside the object, so it outlives it
    void Ring() {
        ++rings;
        if (calls) ++*calls;
    }
    void Beep() {
        ++beeps;
        if (calls) ++*calls;
    }
};

struct InvokeTest : ::testing::Test {
    World world;
    Object& object = world.create_object("alarm");
    Alarm& alarm = object.add_component<Alarm>();

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.frame(0.02f);
    }
};

TEST_F(InvokeTest, RunsOnceAfterItsDelay) {
    alarm.invoke(&Alarm::Ring, 0.1f);
    frames(4);
    EXPECT_EQ(alarm.rings, 0);
    frames(1);
    EXPECT_EQ(alarm.rings, 1);
    frames(10);
    EXPECT_EQ(alarm.rings, 1);
}

TEST_F(InvokeTest, RepeatsAtItsRateUntilCancelled) {
    alarm.invoke_repeating(&Alarm::Beep, 0.04f, 0.1f);
    frames(2);
    EXPECT_EQ(alarm.beeps, 1);
    frames(10); // 0.24 s: two more
    EXPECT_EQ(alarm.beeps, 3);
    alarm.cancel_invoke(&Alarm::Beep);
    frames(20);
    EXPECT_EQ(alarm.beeps, 3);
}

TEST_F(InvokeTest, CancellingOneMethodKeepsTheOther) {
    alarm.invoke(&Alarm::Ring, 0.02f);
    alarm.invoke(&Alarm::Beep, 0.02f);
    EXPECT_TRUE(alarm.is_invoking(&Alarm::Ring));
    alarm.cancel_invoke(&Alarm::Ring);
    EXPECT_FALSE(alarm.is_invoking(&Alarm::Ring));
    EXPECT_TRUE(alarm.is_invoking());
    frames(1);
    EXPECT_EQ(alarm.rings, 0);
    EXPECT_EQ(alarm.beeps, 1);
}

TEST_F(InvokeTest, NeverRunsOnceItsObjectIsGone) {
    int calls = 0;
    alarm.calls = &calls;
    alarm.invoke(&Alarm::Ring, 0.1f);
    alarm.invoke_repeating(&Alarm::Beep, 0.02f, 0.02f);
    frames(1);
    ASSERT_EQ(calls, 1); // the first beep
    world.destroy(object);
    frames(1); // the object goes at the end of this frame, after its second beep
    ASSERT_EQ(calls, 2);
    // The alarm's memory is gone: a stray call is a use after free, and it
    // counts here even where no sanitizer watches.
    frames(10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(world.scheduler().runner_count(), 0u);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(InvokeTest, PausedTimeHoldsItBack) {
    alarm.invoke(&Alarm::Ring, 0.04f);
    world.clock().set_time_scale(0);
    frames(5);
    EXPECT_EQ(alarm.rings, 0);
    world.clock().set_time_scale(1);
    frames(2);
    EXPECT_EQ(alarm.rings, 1);
}

} // namespace
