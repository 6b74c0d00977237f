/*
 * Fills a ring with cloned rocks and keeps it turning. start() takes child 0 as the model and lets
 * CreateRock() scatter copies only when that is the sole child; a ring with more children is left
 * as it stands. The merge comes last, since it has to find the copies already in place.
 */
#include "game/base/Asteroid.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/render/CombineChildren.hpp"
#include "engine/scene/World.hpp"
#include "game/ground/RandomDraws.hpp"

#include <cmath>

namespace game {

void Asteroid::describe(engine::Fields& f) {
    f("speed", speed);
}

void Asteroid::start() {
    if (transform().child_count() == 0) return;
    rock = transform().child(0).object();
    if (transform().child_count() != 1) return;
    CreateRock();
    engine::combine_children(object());
}

void Asteroid::update() {
    transform().rotate(engine::Vec3::up(), speed * delta_time(), engine::Space::Self);
}

void Asteroid::CreateRock() {
    for (int i = 0; i < rocks; ++i) {
        float r = draw_real(world(), -spread, spread);
        float h = draw_real(world(), -spread, spread);
        engine::Object& copy = world().clone(*rock, transform().position() + engine::Vec3{0, h, 0},
                                             engine::Quat::identity(), &transform());
        engine::Transform& t = copy.transform();
        t.set_euler_angles({0, draw_real(world(), 0, 360), 0});
        // The yaw set just before turns the copy's own forward, so this step carries it 260 to 300
        // units outward. The full random rotation must wait until after it, or the rock would be
        // pushed off in a tilted direction.
        t.translate(engine::Vec3::forward() * (ring_radius + r), engine::Space::Self);
        t.set_rotation(random_rotation());
        float s = draw_real(world(), smallest, largest);
        t.set_local_scale({s, s, s});
    }
}

// Uniform over all orientations: three uniform draws mapped onto the unit quaternions.
engine::Quat Asteroid::random_rotation() const {
    float u1 = draw_real(world(), 0, 1);
    float u2 = draw_real(world(), 0, 2 * engine::pi);
    float u3 = draw_real(world(), 0, 2 * engine::pi);
    float a = std::sqrt(1 - u1);
    float b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

} // namespace game
