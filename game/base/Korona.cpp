/*
 * Makes a body wander and hover through two independent parts. Move(), started once and endless,
 * replaces its velocities at random intervals, while fixed_update() adds a vertical force worked
 * out from a downward ray. Without a rigidbody both still run but move nothing.
 */
#include "game/base/Korona.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/World.hpp"
#include "game/ground/RandomDraws.hpp"

namespace game {

void Korona::describe(engine::Fields& f) {
    f("speed", speed);
}

void Korona::start() {
    if (auto* body = object().get_component<engine::Rigidbody>()) rb = *body;
    start_sequence(Move().named("Korona Move"));
}

engine::Sequence Korona::Move() {
    for (;;) {
        co_await engine::wait_seconds(draw_real(world(), 1, 3));
        float drift = static_cast<float>(speed);
        engine::Vec3 velocity{draw_real(world(), -1, 1) * drift, 0, draw_real(world(), -1, 1) * drift};
        engine::Vec3 spin{draw_real(world(), -1, 1), draw_real(world(), -1, 1),
                          draw_real(world(), -1, 1)};
        // The draws come before this check, so the same random numbers are used up with or without
        // a body.
        if (!rb) continue;
        rb->set_velocity(velocity);
        rb->set_angular_velocity_radians(spin);
    }
}

void Korona::fixed_update() {
    auto hit = engine::PhysicsWorld::of(world()).ray_cast(transform().position(),
                                                          engine::Vec3::down());
    // At 45 units the correction is 5 and the force 25 upward; at 80 it stops at -20, a pull of
    // 100.
    if (hit)
        dist = engine::clamp(hover_height - hit->distance, lowest_correction, highest_correction);
    if (rb) rb->add_force(engine::Vec3::up() * (dist * force_per_unit));
}

} // namespace game
