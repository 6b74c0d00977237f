/*
 * Runs an emitter through world frames without any renderer and counts its live particles. The
 * fixture builds the emitter either stopped and empty or already playing, and run() then advances
 * the world in steps of 0.02 s, so rates and lifetimes turn into particle counts that can be
 * predicted.
 */
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem& make(bool play_on_awake) {
        Object& object = world.create_object("Emitter");
        object.transform().set_position({0, 10, 0});
        ParticleSystem& ps = object.add_component<ParticleSystem>();
        ps.rate = 50;
        ps.start_lifetime = 0.5f;
        ps.start_speed = 4;
        ps.play_on_awake = play_on_awake;
        if (!play_on_awake) {
            // Set after the component was added (and so enabled): undo its start.
            ps.stop();
            ps.clear();
        }
        return ps;
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.4 s gives 20 frames.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i)
            world.frame(0.02f);
    }
    World world;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndLetsParticlesDieAfterStop) {
    ParticleSystem& ps = make(false);
    run(0.2f);
    EXPECT_FALSE(ps.is_playing());
    EXPECT_TRUE(ps.particles().empty());

    ps.play();
    EXPECT_TRUE(ps.is_playing());
    run(0.4f); // 50 a second, none old enough to die yet
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 20, 1);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.position.z, 0); // out along the emitter's +Z
        EXPECT_LE(p.age, ps.start_lifetime);
    }
    ps.stop();
    EXPECT_FALSE(ps.is_playing());
    run(0.1f);
    EXPECT_FALSE(ps.particles().empty()) << "stopping leaves the live particles";
    // Together with the 0.1 s above this makes 0.6 s since the stop, longer than the 0.5 s
    // lifetime of even the youngest particle.
    run(0.5f);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleSystemTest, BurstDurationAndCapBoundEmission) {
    ParticleSystem& ps = make(false);
    ps.burst = 7;
    ps.rate = 0;
    ps.duration = 0.3f;
    ps.play();
    // The burst comes out inside play(), before any frame has run.
    EXPECT_EQ(ps.particles().size(), 7u);
    run(0.4f);
    EXPECT_FALSE(ps.is_playing()) << "a duration stops the system by itself";

    ps.max_particles = 5;
    ps.emit(20);
    // With 7 alive and a cap of 5 nothing is added, and those over the cap are not removed.
    EXPECT_EQ(ps.particles().size(), 7u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndSimulatesHeadless) {
    ParticleSystem& ps = make(true);
    EXPECT_TRUE(ps.is_playing());
    run(0.1f);
    EXPECT_FALSE(ps.particles().empty());
}

} // namespace
} // namespace engine
