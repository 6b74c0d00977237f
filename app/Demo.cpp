/*
 * Flies five circling objects in a world of their own, stepping equal frames as fast as they
 * compute, and prints one line of JSON. Simulated time comes from the world's clock and decides
 * when the run ends; wall time is measured beside it and only reported.
 */
#include "app/Demo.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/World.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace app {

namespace {

using namespace engine;

// Circles the arena centre and banks a little every two seconds.
class Circler : public Behaviour {
public:
    float radius = 300;
    float degrees_per_second = 20;
    int banks = 0;

    void start() override { start_sequence(Bank()); }

    void fixed_update() override {
        angle_ += degrees_per_second * delta_time();
        float radians = angle_ * deg_to_rad;
        // With radius 300, angle 0 puts the object at x 1300, z 1000, and 90 degrees at x 1000, z
        // 1300.
        transform().set_position(Vec3{1000 + radius * std::cos(radians), 100, 1000 + radius * std::sin(radians)});
        transform().set_rotation(Quat::euler(0, -angle_, 0));
    }

private:
    Sequence Bank() {
        for (;;) {
            co_await wait_seconds(2);
            ++banks;
        }
    }

    float angle_ = 0;
};

} // namespace

int run_demo(const Options& options) {
    auto wall_start = std::chrono::steady_clock::now();
    World world;
    for (int i = 0; i < 5; ++i) {
        Circler& circler = world.create_object("Circler " + std::to_string(i)).add_component<Circler>();
        circler.radius = 200.0f + 100.0f * static_cast<float>(i);
    }

    double seconds = options.seconds.value_or(10);
    // The loop takes a clock within a nanosecond of the limit as having reached it, so a tiny
    // rounding shortfall costs no further frame.
    float frame_time = static_cast<float>(1.0 / options.fps);
    while (world.clock().time_precise() + 1e-9 < seconds) world.frame(frame_time);

    auto wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    std::printf("{\"scene\":\"demo\",\"outcome\":\"timeout\",\"reason\":\"time is up\",\"kills\":0,\"score\":0,"
                "\"sim_seconds\":%.3f,\"frames\":%llu,\"wall_ms\":%.1f}\n",
                world.clock().time_precise(), static_cast<unsigned long long>(world.clock().frame_count()), wall_ms);
    return 0;
}

} // namespace app
